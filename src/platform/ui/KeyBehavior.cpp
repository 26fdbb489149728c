#include "platform/ui/KeyBehavior.h"

#include "platform/Big5Text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

namespace {
// Dynamic properties kept on the controls.
constexpr char kOwner[] = "mediatool_keyBehavior";          // the KeyBehavior in charge
constexpr char kSelectOnEntry[] = "mediatool_selectOnEntry"; // false: opted out
constexpr char kDigitsOnly[] = "mediatool_digitsOnly";
constexpr char kValidatorName[] = "mediatool_boxValidator";
constexpr char kTypingLimit[] = "mediatool_typingLimit";
constexpr char kLimitInBytes[] = "mediatool_limitInBytes";

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString digitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (isDigit(c)) digits += c;
    return digits;
}

bool isDigitsOnly(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) && object->property(kDigitsOnly).toBool();
}

// "1,234.50" would become 123450: a number with decimals is refused whole
// rather than read a hundred times too large.
bool hasDecimals(const QString& text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        if (text.at(i) == QLatin1Char('.') && isDigit(text.at(i - 1)) && isDigit(text.at(i + 1)))
            return true;
    return false;
}

// Pasted text goes in as its digits ("0123-456 789" as 0123456789).
void pasteDigits(QLineEdit* box)
{
    if (box->isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text();
    const QString digits = digitsOf(text);
    if (!digits.isEmpty() && !hasDecimals(text))
        box->insert(digits);
}

// A key that would put a character other than 0-9 into the box. Keys that
// type nothing (Backspace, Delete, arrows, Home, End, Tab, Enter, Ctrl+C, ...)
// carry no text or only control characters.
bool typesNonDigit(const QKeyEvent* key)
{
    for (QChar c : key->text())
        if (c.isPrint() && !isDigit(c)) return true;
    return false;
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// QWidget::focusNextChild() is protected; this is the same call, made from
// outside: the focus goes where Tab would send it.
struct FocusChain : QWidget {
    static bool next(QWidget* from, bool forward = true)
    {
        return (from->*(&FocusChain::focusNextPrevChild))(forward);
    }
};

// Tab or Shift+Tab (which arrives as Backtab), with no other modifier.
bool isTab(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}
bool isBacktab(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

// The combo whose drop-down list `watched` is (the list's view sits in a
// popup frame that the combo owns).
QComboBox* comboOfList(QObject* watched)
{
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view)
        return nullptr;
    for (QObject* p = view->parent(); p; p = p->parent())
        if (auto* combo = qobject_cast<QComboBox*>(p))
            return combo->view() == view ? combo : nullptr;
    return nullptr;
}

// Tab in an open list: the list closes with its highlighted item as the
// choice, exactly as Enter leaves it (the combo's own popup answers the
// Enter, so the choice is made and announced as any other), and the focus
// moves on from the combo as Tab would have from the closed list.
void chooseAndMoveOn(QComboBox* combo, bool forward)
{
    QAbstractItemView* view = combo->view();
    QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    if (view->isVisible())   // nothing highlighted: the list just closes
        combo->hidePopup();
    QWidget* from = QApplication::focusWidget();
    if (!from || (from != combo && !combo->isAncestorOf(from)))
        from = combo;
    FocusChain::next(from, forward);
}

QComboBox* comboOf(QObject* watched)
{
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        return combo;
    // An editable combo hands its focus to its line edit.
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        if (auto* combo = qobject_cast<QComboBox*>(box->parent()); combo && combo->lineEdit() == box)
            return combo;
    return nullptr;
}

bool isHandled(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w)
           || qobject_cast<const QRadioButton*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w);
}
bool isDigitsOnlyBox(const QObject* box) { return box && box->property(kDigitsOnly).toBool(); }

// The one validator of every box the filter looks after; a box's own
// validator (a pattern) is asked first and keeps its word.
//  - A digits-only box: any user edit that would leave a non-digit is undone
//    by the line edit.
//  - Any other box: a spreadsheet cell copies as "ABC\r\n" and a cell range
//    with tabs, and what the user types or pastes keeps no control character,
//    which would otherwise split or corrupt the fixed-width line the box is
//    written to. A validator may change what is typed before the box takes it,
//    so the box's text and every listener of its changes only see clean text.
//  - The typing limit: the part of a typed or pasted text that would pass the
//    limit is dropped, as a full QLineEdit drops it.
// Text the program sets is never cut or undone. QLineEdit::setText() clears
// the box's undo history before the validator runs, while every user edit
// (key, paste, drop, input method) has just added to it: that is how the two
// are told apart.
class BoxValidator : public QValidator {
public:
    BoxValidator(QLineEdit* box, QValidator* own) : QValidator(box), own_(own), last_(box->text())
    {
        setObjectName(QLatin1String(kValidatorName));
    }
    State validate(QString& input, int& pos) const override
    {
        auto* box = static_cast<const QLineEdit*>(parent());
        const bool userEdit = box->isUndoAvailable();
        State state = Acceptable;
        if (own_) state = own_->validate(input, pos);
        if (state != Invalid && isDigitsOnlyBox(box)) {
            for (QChar c : input)
                if (!isDigit(c)) state = Invalid;
        } else if (state != Invalid) {
            stripControls(input, pos);
        }
        if (state != Invalid && userEdit) keepWithinLimit(box, input, pos);
        if (state != Invalid || !userEdit) last_ = input;
        return state;
    }
    void fixup(QString& input) const override
    {
        if (own_) own_->fixup(input);
    }

private:
    static void stripControls(QString& input, int& pos)
    {
        if (Big5::controlCharAt(input) < 0) return;
        QString clean;
        int cleanPos = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (Big5::controlCharAt(QStringView(input).mid(i, 1)) >= 0) continue;
            clean += input[i];
            if (i < pos) ++cleanPos;
        }
        input = clean;
        pos = cleanPos;
    }
    // A box holding more than its limit (a value the program put in) may be
    // shortened but not lengthened. What was just typed or pasted ends at the
    // caret, so its tail is what goes.
    void keepWithinLimit(const QLineEdit* box, QString& input, int& pos) const
    {
        const int limit = KeyBehavior::typingLimit(box);
        if (limit <= 0) return;
        if (box->property(kLimitInBytes).toBool()) {
            const qsizetype room = std::max<qsizetype>(limit, Big5::byteLength(last_));
            // Characters go from just before the caret until the text fits.
            while (Big5::byteLength(input) > room && pos > 0) {
                input.remove(--pos, 1);
            }
            while (Big5::byteLength(input) > room) input.chop(1);
            return;
        }
        const qsizetype room = std::max<qsizetype>(limit, last_.size());
        const qsizetype excess = input.size() - room;
        if (excess <= 0) return;
        const qsizetype from = std::max<qsizetype>(0, pos - excess);
        input.remove(from, pos - from);
        pos = int(from);
        if (input.size() > room) input.truncate(room);
    }

    QPointer<QValidator> own_;
    mutable QString last_;   // the box's text after the last change
};

bool isOurValidator(const QValidator* v)
{
    return v && v->objectName() == QLatin1String(kValidatorName);
}

void ensureValidator(QLineEdit* box)
{
    QValidator* current = const_cast<QValidator*>(box->validator());
    if (!isOurValidator(current)) box->setValidator(new BoxValidator(box, current));
}

// Kept on a list: when its list drops down on entry.
constexpr char kDropWhenName[] = "mediatool_dropDownOnFocus";
class DropWhen : public QObject {
public:
    DropWhen(QComboBox* list, std::function<bool()> when) : QObject(list), when(std::move(when))
    {
        setObjectName(QLatin1String(kDropWhenName));
    }
    std::function<bool()> when;
};

bool dropsOnFocus(const QComboBox* list)
{
    for (QObject* child : list->children())
        if (auto* drop = dynamic_cast<DropWhen*>(child))
            return !drop->when || drop->when();
    return false;
}
} // namespace

KeyBehavior::KeyBehavior(QObject* parent) : QObject(parent) {}

KeyBehavior* KeyBehavior::install(QWidget* root, bool enterMovesFocus)
{
    auto* behavior = new KeyBehavior(root);
    behavior->enterMovesFocus_ = enterMovesFocus;
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!isHandled(w)) continue;
        // Only the latest install acts on a control, so Enter never moves twice.
        const QVariant owner = QVariant::fromValue(reinterpret_cast<quintptr>(behavior));
        w->installEventFilter(behavior);
        if (auto* box = qobject_cast<QLineEdit*>(w)) ensureValidator(box);
        w->setProperty(kOwner, owner);
        // A combo's list, however it was opened, hands Tab back to the window.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->view()->installEventFilter(behavior);
            combo->view()->setProperty(kOwner, owner);
        }
    }
    return behavior;
}

void KeyBehavior::setSelectOnEntry(QLineEdit* box, bool on)
{
    box->setProperty(kSelectOnEntry, on);
}

void KeyBehavior::setDigitsOnly(QLineEdit* box, bool on)
{
    box->setProperty(kDigitsOnly, on);
    ensureValidator(box);
    if (on)
        box->setInputMethodHints(box->inputMethodHints() | Qt::ImhDigitsOnly);
    else
        box->setInputMethodHints(box->inputMethodHints() & ~Qt::ImhDigitsOnly);
}

void KeyBehavior::setTypingLimit(QLineEdit* box, int limit, LimitUnit unit)
{
    box->setProperty(kTypingLimit, limit);
    box->setProperty(kLimitInBytes, unit == LimitUnit::Big5Bytes);
    ensureValidator(box);
}

int KeyBehavior::typingLimit(const QLineEdit* box)
{
    return box->property(kTypingLimit).toInt();
}

void KeyBehavior::setDropDownOnFocus(QComboBox* list, bool on)
{
    if (on)
        setDropDownOnFocus(list, std::function<bool()>());
    else
        for (QObject* child : list->children())
            if (dynamic_cast<DropWhen*>(child)) delete child;
}

void KeyBehavior::setDropDownOnFocus(QComboBox* list, std::function<bool()> when)
{
    setDropDownOnFocus(list, false);
    new DropWhen(list, std::move(when));
}

bool KeyBehavior::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->property(kOwner).value<quintptr>() != reinterpret_cast<quintptr>(this))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (QComboBox* combo = comboOfList(watched)) {
        if (event->type() != QEvent::KeyPress || !widget->isVisible())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isTab(key))
            return false;
        chooseAndMoveOn(combo, !isBacktab(key));
        return true;
    }

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (enterMovesFocus_ && isEnter(key)) {
            // Enter on a button presses it, as it always did; elsewhere the
            // focus moves on.
            if (auto* button = qobject_cast<QPushButton*>(widget))
                button->click();
            else
                FocusChain::next(widget);
            return true;
        }
        if (isDigitsOnly(watched)) {
            auto* box = static_cast<QLineEdit*>(widget);
            if (key->matches(QKeySequence::Paste)) {
                pasteDigits(box);
                return true;
            }
            if (typesNonDigit(key))
                return true;
        }
        return false;
    }
    case QEvent::InputMethod:
        if (isDigitsOnly(watched)) {
            auto* ime = static_cast<QInputMethodEvent*>(event);
            ime->setCommitString(digitsOf(ime->commitString()), ime->replacementStart(),
                                 ime->replacementLength());
        }
        return false;
    case QEvent::ContextMenu:
        if (isDigitsOnly(watched)) {
            // The menu's Paste goes in as digits too.
            auto* box = static_cast<QLineEdit*>(widget);
            QPointer<QMenu> menu = box->createStandardContextMenu();
            // The menu's own Paste: named so by newer Qt versions, known by the
            // line edit's own caption by the older ones.
            const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QLatin1String("edit-paste")
                    || (!pasteCaption.isEmpty() && action->text().startsWith(pasteCaption))) {
                    action->disconnect();
                    connect(action, &QAction::triggered, box, [box] { pasteDigits(box); });
                }
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        return false;
    case QEvent::FocusIn: {
        auto* focus = static_cast<QFocusEvent*>(event);
        const Qt::FocusReason reason = focus->reason();
        // Focus coming back from a closed popup or another window is no entry.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // Asked now: a lookup that just filled the window decides for the
        // list that the focus moves into, not whatever holds later.
        if (QComboBox* combo = comboOf(watched); combo && dropsOnFocus(combo)) {
            QPointer<QComboBox> guard(combo);
            QTimer::singleShot(0, combo, [guard] {
                if (guard && guard->hasFocus() && guard->isEnabled() && !guard->view()->isVisible())
                    guard->showPopup();
            });
        }
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            if (box->property(kSelectOnEntry).toBool() || !box->property(kSelectOnEntry).isValid()) {
                // After the event: a mouse press would put the caret back.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) box->selectAll();
                });
            } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                       || reason == Qt::ShortcutFocusReason) {
                // QLineEdit selects all by itself on these; an opted-out box
                // takes the focus as if given by the program.
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(box, &plain);
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}
