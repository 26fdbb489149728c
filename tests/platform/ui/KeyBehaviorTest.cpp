#include "platform/ui/KeyBehavior.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A small data-entry window: three boxes, a combo, a button, all in tab order.
struct Form {
    QWidget window;
    QLineEdit* txtA = new QLineEdit(QStringLiteral("alpha"), &window);
    QLineEdit* txtB = new QLineEdit(QStringLiteral("bravo"), &window);
    QLineEdit* txtAmount = new QLineEdit(&window);
    QComboBox* cboBank = new QComboBox(&window);
    QComboBox* cboType = new QComboBox(&window);
    QPushButton* cmdSave = new QPushButton(QStringLiteral("存檔"), &window);
    int saves = 0;

    explicit Form(bool enterMovesFocus = true)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(txtA), static_cast<QWidget*>(txtB),
                           static_cast<QWidget*>(txtAmount), static_cast<QWidget*>(cboBank),
                           static_cast<QWidget*>(cboType), static_cast<QWidget*>(cmdSave)})
            layout->addWidget(w);
        cboBank->addItems({QStringLiteral("9900001 總行"), QStringLiteral("9900002 分行")});
        cboType->addItems({QStringLiteral("TRN"), QStringLiteral("SPU")});
        KeyBehavior::setDropDownOnFocus(cboBank, true);
        QObject::connect(cmdSave, &QPushButton::clicked, [this] { ++saves; });
        KeyBehavior::setDigitsOnly(txtAmount);
        KeyBehavior::install(&window, enterMovesFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focus(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        w->setFocus(reason);
        QApplication::processEvents();
    }
};

bool wholeTextSelected(const QLineEdit* box)
{
    return !box->text().isEmpty() && box->selectedText() == box->text();
}
} // namespace

TEST(KeyBehavior, EnterMovesToTheNextFieldAndPressesAButton)
{
    Form f;
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtB);
    QTest::keyClick(f.txtB, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.txtAmount);
    // Enter is taken by the move: the box sees no Return.
    EXPECT_EQ(f.txtB->text(), QStringLiteral("bravo"));

    f.focus(f.cmdSave);
    QTest::keyClick(f.cmdSave, Qt::Key_Return);
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdSave);
}

TEST(KeyBehavior, EnterStaysWhenTheWindowDoesNotMoveOnEnter)
{
    Form f(false);
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtA);
}

TEST(KeyBehavior, BoxSelectsItsTextOnEntryUnlessOptedOut)
{
    Form f;
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);   // into txtB by Enter
    QApplication::processEvents();
    EXPECT_TRUE(wholeTextSelected(f.txtB));

    // Given by the program or by a click, the focus selects all too.
    f.focus(f.txtA, Qt::OtherFocusReason);
    EXPECT_TRUE(wholeTextSelected(f.txtA));
    f.focus(f.txtB);
    QTest::mouseClick(f.txtA, Qt::LeftButton, {}, QPoint(5, f.txtA->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.txtA);
    EXPECT_TRUE(wholeTextSelected(f.txtA));

    // Opted out: neither Tab (where QLineEdit would select by itself) nor
    // Enter nor the program selects anything.
    KeyBehavior::setSelectOnEntry(f.txtB, false);
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.txtB);
    EXPECT_FALSE(f.txtB->hasSelectedText());
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f.txtB->hasSelectedText());

    KeyBehavior::setSelectOnEntry(f.txtB, true);
    f.focus(f.txtA);
    f.focus(f.txtB);
    EXPECT_TRUE(wholeTextSelected(f.txtB));
}

TEST(KeyBehavior, DigitsOnlyBoxTakesDigitsAndEditingKeysOnly)
{
    Form f;
    f.focus(f.txtAmount);
    QTest::keyClicks(f.txtAmount, QStringLiteral("1a2 b3-.,"));
    // A full-width digit is no digit for a bank file.
    QTest::sendKeyEvent(QTest::Click, f.txtAmount, Qt::Key_unknown, QStringLiteral("４"), {});
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("123"));
    QTest::keyClick(f.txtAmount, Qt::Key_Backspace);
    QTest::keyClick(f.txtAmount, Qt::Key_Home);
    QTest::keyClick(f.txtAmount, Qt::Key_Delete);
    QTest::keyClick(f.txtAmount, Qt::Key_End);
    QTest::keyClicks(f.txtAmount, QStringLiteral("9"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("29"));
    // What an input method commits goes in as its digits.
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("１0元5"));
    QApplication::sendEvent(f.txtAmount, &ime);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("2905"));

    // A box that is not digits-only takes anything.
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_End);
    QTest::keyClicks(f.txtA, QStringLiteral("x1"));
    EXPECT_EQ(f.txtA->text(), QStringLiteral("alphax1"));
}

TEST(KeyBehavior, PasteIntoDigitsOnlyBoxKeepsItsDigits)
{
    Form f;
    f.focus(f.txtAmount);
    QApplication::clipboard()->setText(QStringLiteral("NT$ 1,234元"));
    QTest::keyClick(f.txtAmount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("1234"));
    QApplication::clipboard()->setText(QStringLiteral("-5 "));
    QTest::keyClick(f.txtAmount, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12345"));

    // A clipboard without digits, or with a number with decimals (which
    // would come out a hundred times larger), leaves the box as it was.
    for (const QString& refused : {QStringLiteral("abc"), QStringLiteral("1,234.50")}) {
        QApplication::clipboard()->setText(refused);
        QTest::keyClick(f.txtAmount, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12345")) << refused.toStdString();
    }

    // Paste from the box's context menu.
    QApplication::clipboard()->setText(QStringLiteral("0-9"));
    f.txtAmount->setCursorPosition(0);
    QTimer menuDriver;
    bool pasted = false;
    QObject::connect(&menuDriver, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menuDriver.stop();
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
                pasted = true;
                action->trigger();
            }
        menu->close();
    });
    menuDriver.start(5);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                f.txtAmount->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.txtAmount, &menuEvent);
    EXPECT_TRUE(pasted);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("0912345"));

    // Any other way in (drop, middle click) is refused whole rather than
    // leaving a non-digit in the box.
    QApplication::clipboard()->setText(QStringLiteral("7x"));
    f.txtAmount->paste();
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("0912345"));
}

// A copied spreadsheet cell ends in CR LF, a copied row holds tabs: what is
// typed or pasted keeps none of them, wherever the caret was.
TEST(KeyBehavior, PastedTextLosesItsControlCharacters)
{
    Form f;
    f.focus(f.txtA);
    f.txtA->setCursorPosition(2);
    f.txtA->deselect();
    QApplication::clipboard()->setText(QStringLiteral("AB\tC\r\n"));
    QTest::keyClick(f.txtA, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtA->text(), QStringLiteral("alABCpha"));
    EXPECT_EQ(f.txtA->cursorPosition(), 5);
    f.txtA->insert(QStringLiteral("\n"));
    EXPECT_EQ(f.txtA->text(), QStringLiteral("alABCpha"));
}

TEST(KeyBehavior, ProgramMaySetAnyTextInADigitsOnlyBox)
{
    Form f;
    f.txtAmount->setText(QStringLiteral("12A4"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12A4"));
    KeyBehavior::setDigitsOnly(f.txtAmount, false);
    f.focus(f.txtAmount);
    QTest::keyClick(f.txtAmount, Qt::Key_End);
    QTest::keyClicks(f.txtAmount, QStringLiteral("z"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("12A4z"));
}

TEST(KeyBehavior, ComboDropsItsListOnEntryByKeyOrClick)
{
    Form f;
    f.focus(f.txtAmount);
    QTest::keyClick(f.txtAmount, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.cboBank);
    QApplication::processEvents();
    EXPECT_TRUE(f.cboBank->view()->isVisible());
    // Choosing from the list brings the focus back without dropping it again.
    QTest::keyClick(f.cboBank->view(), Qt::Key_Down);
    QTest::keyClick(f.cboBank->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f.cboBank->view()->isVisible());
    EXPECT_EQ(f.cboBank->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.cboBank);

    f.focus(f.txtA);
    QTest::mouseClick(f.cboBank, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.cboBank->view()->isVisible());
    f.cboBank->hidePopup();
}

// An open list, whether it dropped down by itself or the user opened it,
// lets Tab and Shift+Tab through: the list closes, its highlighted item
// becomes the choice, as Enter makes it, and the focus moves on.
TEST(KeyBehavior, TabInAnOpenListChoosesTheHighlightedItemAndMovesOn)
{
    struct Case {
        const char* name;
        bool editable;
        bool userOpens;    // the user opens the list instead of it dropping down
        Qt::KeyboardModifiers modifiers;
        bool forward;
    };
    for (const Case c : {Case{"tab", false, false, Qt::NoModifier, true},
                         Case{"shift+tab", false, false, Qt::ShiftModifier, false},
                         Case{"opened by the user", false, true, Qt::NoModifier, true},
                         Case{"editable", true, false, Qt::NoModifier, true}}) {
        Form f;
        KeyBehavior::setDropDownOnFocus(f.cboBank, !c.userOpens);
        if (c.editable) {
            f.cboBank->setEditable(true);
            KeyBehavior::install(&f.window);
        }
        int activated = -1;
        QObject::connect(f.cboBank, qOverload<int>(&QComboBox::activated),
                         [&activated](int index) { activated = index; });
        f.focus(f.cboBank);
        if (c.userOpens)
            f.cboBank->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(f.cboBank->view()->isVisible()) << c.name;
        QTest::keyClick(f.cboBank->view(), Qt::Key_Down);
        QTest::keyClick(f.cboBank->view(), Qt::Key_Tab, c.modifiers);
        QApplication::processEvents();
        EXPECT_FALSE(f.cboBank->view()->isVisible()) << c.name;
        EXPECT_EQ(f.cboBank->currentIndex(), 1) << c.name;
        EXPECT_EQ(activated, 1) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), c.forward ? static_cast<QWidget*>(f.cboType)
                                                         : static_cast<QWidget*>(f.txtAmount))
            << c.name;
    }
}

TEST(KeyBehavior, EditableComboDropsItsListToo)
{
    Form f;
    f.cboBank->setEditable(true);
    KeyBehavior::install(&f.window);   // again, after the combo made its line edit
    f.focus(f.txtAmount);
    QTest::keyClick(f.txtAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cboBank);
    QApplication::processEvents();
    EXPECT_TRUE(f.cboBank->view()->isVisible());
    f.cboBank->hidePopup();
}

TEST(KeyBehavior, OnlyTheListsAskedForDropDown)
{
    Form f;
    f.focus(f.txtA);
    f.focus(f.cboType);
    EXPECT_FALSE(f.cboType->view()->isVisible());   // not asked for

    // Asked for while a condition holds: the condition at the moment of entry.
    bool filled = true;
    KeyBehavior::setDropDownOnFocus(f.cboType, [&filled] { return !filled; });
    f.focus(f.txtA);
    f.focus(f.cboType);
    EXPECT_FALSE(f.cboType->view()->isVisible());
    filled = false;
    f.focus(f.txtA);
    f.focus(f.cboType);
    EXPECT_TRUE(f.cboType->view()->isVisible());
    f.cboType->hidePopup();

    KeyBehavior::setDropDownOnFocus(f.cboBank, false);
    f.focus(f.txtA);
    f.focus(f.cboBank);
    EXPECT_FALSE(f.cboBank->view()->isVisible());
}

// The limit stops typing and pasting where QLineEdit::maxLength would; what
// the program puts in is never cut, and may be shortened but not lengthened.
TEST(KeyBehavior, TypingLimitStopsTheUserNotTheProgram)
{
    Form f;
    KeyBehavior::setTypingLimit(f.txtA, 6);
    KeyBehavior::setTypingLimit(f.txtAmount, 4);
    f.focus(f.txtA);
    f.txtA->setText(QStringLiteral("ab"));
    QTest::keyClicks(f.txtA, QStringLiteral("cdefgh"));
    EXPECT_EQ(f.txtA->text(), QStringLiteral("abcdef"));
    f.txtA->setCursorPosition(2);
    QTest::keyClick(f.txtA, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QTest::keyClick(f.txtA, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtA->text(), QStringLiteral("aXcdef"));   // the paste's head fits
    EXPECT_EQ(f.txtA->cursorPosition(), 2);

    const QString loaded = QStringLiteral("9999999999999.98");
    f.txtA->setText(loaded);
    EXPECT_EQ(f.txtA->text(), loaded);
    QTest::keyClick(f.txtA, Qt::Key_End);
    QTest::keyClicks(f.txtA, QStringLiteral("7"));
    EXPECT_EQ(f.txtA->text(), loaded);
    f.txtA->setSelection(15, 1);
    QTest::keyClicks(f.txtA, QStringLiteral("67"));
    EXPECT_EQ(f.txtA->text(), QStringLiteral("9999999999999.96"));
    QTest::keyClick(f.txtA, Qt::Key_Backspace);
    QTest::keyClicks(f.txtA, QStringLiteral("5"));
    EXPECT_EQ(f.txtA->text(), QStringLiteral("9999999999999.9"));

    // A digits-only box keeps both rules, and an editable list's box too.
    f.txtAmount->setText(QStringLiteral("123456"));
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("123456"));
    f.txtAmount->clear();
    f.focus(f.txtAmount);
    QApplication::clipboard()->setText(QStringLiteral("12-345-678"));
    QTest::keyClick(f.txtAmount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtAmount->text(), QStringLiteral("1234"));
    f.cboBank->setEditable(true);
    KeyBehavior::setTypingLimit(f.cboBank->lineEdit(), 7);
    f.cboBank->setEditText(QStringLiteral("9900001 總行"));
    EXPECT_EQ(f.cboBank->currentText(), QStringLiteral("9900001 總行"));
}

// A box with a pattern of its own keeps it under the shared rules.
TEST(KeyBehavior, ABoxsOwnPatternStillRules)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(box);
    KeyBehavior::setTypingLimit(box, 3);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z]*")), box));
    KeyBehavior::install(&window);
    window.show();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("AbCDE"));
    EXPECT_EQ(box->text(), QStringLiteral("ACD"));
    box->setText(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEFG"));
}

TEST(KeyBehavior, InstallingTwiceMovesOnlyOneField)
{
    Form f;
    KeyBehavior::install(&f.window);
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtB);
}
