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
    QPushButton* cmdSave = new QPushButton(QStringLiteral("存檔"), &window);
    int saves = 0;

    explicit Form(bool enterMovesFocus = true)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(txtA), static_cast<QWidget*>(txtB),
                           static_cast<QWidget*>(txtAmount), static_cast<QWidget*>(cboBank),
                           static_cast<QWidget*>(cmdSave)})
            layout->addWidget(w);
        cboBank->addItems({QStringLiteral("9900001 總行"), QStringLiteral("9900002 分行")});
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

TEST(KeyBehavior, InstallingTwiceMovesOnlyOneField)
{
    Form f;
    KeyBehavior::install(&f.window);
    f.focus(f.txtA);
    QTest::keyClick(f.txtA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtB);
}
