#pragma once
// The keyboard and focus behaviour every data-entry window shares, as one
// event filter installed on the window's controls:
//  - Enter (Return or keypad Enter) moves the focus to the next field;
//  - a line edit selects its whole text when it gets the focus (unless the
//    box opted out with setSelectOnEntry(box, false));
//  - a digits-only box takes the digits 0-9 and Backspace, and filters
//    pasted or programmatically set text typed by the user the same way;
//  - a combo box drops its list down when it gets the focus.

#include <QObject>

class QWidget;
class QLineEdit;

class KeyBehavior : public QObject {
    Q_OBJECT
public:
    explicit KeyBehavior(QObject* parent = nullptr);

    // Installs the filter on every QLineEdit, QComboBox, QPushButton,
    // QCheckBox, QRadioButton, QTextEdit and QPlainTextEdit below `root`.
    // enterMovesFocus=false keeps Enter to itself (windows where Enter does
    // not move on).
    static KeyBehavior* install(QWidget* root, bool enterMovesFocus = true);

    static void setSelectOnEntry(QLineEdit* box, bool on);
    static void setDigitsOnly(QLineEdit* box, bool on = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterMovesFocus_ = true;
};
