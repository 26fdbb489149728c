#pragma once
// The keyboard and focus behaviour every data-entry window shares, as one
// event filter installed on the window's controls:
//  - Enter (Return or keypad Enter) moves the focus to the next field, as
//    Tab would (on a push button it presses the button);
//  - a line edit selects its whole text when it gets the focus (unless the
//    box opted out with setSelectOnEntry(box, false));
//  - a digits-only box takes the digits 0-9, Backspace, Delete and the keys
//    that move the cursor; pasted text goes in as its digits only, while the
//    program's own setText() is kept as given;
//  - a combo box drops its list down when it gets the focus, where the
//    window asked for it (setDropDownOnFocus); other lists stay closed;
//  - Tab or Shift+Tab in an open list, however it opened, closes it with its
//    highlighted item chosen (as Enter would) and moves the focus on;
//  - a box's typing limit (setTypingLimit) stops what the user types or
//    pastes, never what the program puts into the box: a value loaded from a
//    file or a store is shown whole, and a save that cannot keep it says so;
//  - text typed or pasted into a line edit loses its control characters
//    (line breaks, tabs), which no field of a file may hold.

#include <QObject>

#include <functional>

class QWidget;
class QLineEdit;
class QComboBox;

class KeyBehavior : public QObject {
    Q_OBJECT
public:
    explicit KeyBehavior(QObject* parent = nullptr);

    // Installs the filter on every QLineEdit, QComboBox, QPushButton,
    // QCheckBox, QRadioButton, QTextEdit and QPlainTextEdit below `root`
    // (the returned filter is a child of `root`). enterMovesFocus=false keeps
    // Enter to the controls (windows where Enter does not move on). A control
    // covered by a later install() follows the later one only.
    static KeyBehavior* install(QWidget* root, bool enterMovesFocus = true);

    // Both are stored on the box itself, so they may be set before or after
    // install().
    static void setSelectOnEntry(QLineEdit* box, bool on);
    static void setDigitsOnly(QLineEdit* box, bool on = true);
    // What QLineEdit::maxLength does for typing and pasting, without cutting
    // setText(): a box holding more may be shortened, not lengthened. The
    // limit counts characters, or Big5 bytes (a Chinese character takes two)
    // for a box whose field is measured in bytes.
    enum class LimitUnit { Characters, Big5Bytes };
    static void setTypingLimit(QLineEdit* box, int limit, LimitUnit unit = LimitUnit::Characters);
    static int typingLimit(const QLineEdit* box);
    // The list drops down on entry always (on), never (off, the default), or
    // while `when` answers true at the moment the list gets the focus.
    static void setDropDownOnFocus(QComboBox* list, bool on);
    static void setDropDownOnFocus(QComboBox* list, std::function<bool()> when);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterMovesFocus_ = true;
};
