// The batch debit/credit window as a user drives it: typing into the boxes,
// clicking buttons, list rows and headers, closing it.

#include "common/Amounts.h"
#include "common/GlobalVar.h"
#include "media/debitcredit/ui/frmNewOBTDTA.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes an account the window's check accepts out of eleven digits, so the tests need not spell
// out the full number.
QString account(const QString& eleven) { return ValidAccount(eleven); }

// A window whose save either completes (clears the dirty flag) or not.
class SavingWindow : public frmNewOBTDTA {
public:
    using frmNewOBTDTA::frmNewOBTDTA;
    // Set by a test before the save it wants to succeed. While it is false a save returns with the
    // data still changed, like one the user cancels.
    bool completes = false;
    // Tells a close that went through the save from one that did not.
    int saves = 0;
    // Takes the place of the window's own save, so no weight or file prompt comes up. SavedAs
    // clears the changed flag, and closing depends on the save getting that far: with completes
    // false the window stays open.
    void cmdSaveFile_Click() override
    {
        ++saves;
        if (completes) state().SavedAs(QStringLiteral("obtdta.txt"));
    }
};

// Puts the window on a temporary folder, scripted dialogs and a state the test can read directly.
// Input goes mainly through key and mouse events, because setting texts from the program would
// bypass the key filters and focus rules under test. The state is shared with the window, so a
// test can still look at it after the window has closed.
struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    std::shared_ptr<BatchDcEditor> state = std::make_shared<BatchDcEditor>();
    std::unique_ptr<SavingWindow> w;

    // The date and the data types are set first, as a new window shows them at once, with the
    // first entry of DataType.txt chosen. The wait for activation matters to the focus checks:
    // focusWidget() has nothing to report while no window of the program is active.
    WindowFixture()
    {
        g_strToday = QStringLiteral("20261217");
        writeFileBytes(folder.file(QStringLiteral("DataType.txt")),
                       Big5::encode(QStringLiteral("001 薪資;002 貨款")));
        w = std::make_unique<SavingWindow>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~WindowFixture() override
    {
        if (w && w->isVisible()) {
            // A test may end with unsaved records; clearing the flag keeps this close from asking
            // a question the script has no answer for.
            state->m_IsDirty = false;
            w->close();
        }
        w.reset();
    }

    template <class T = QWidget> T* child(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QLatin1String(name)); }
    QString cellText(int column, int row) const { return w->cell(column, row)->text(); }
    // Gives the object name of the widget with the keyboard focus, or an empty text when there is
    // none, so a failed check prints a readable name.
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Clicks into the box, selects its text and types over it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        // An empty text has no key that could replace the selection, so Delete has to clear the
        // box.
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
        // Sends the characters one by one, so the box's filter judges each by itself; the first
        // one accepted replaces the selection.
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(b, c.toLatin1());
            } else {
                // What an input method delivers for a Chinese character.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(b, &press);
            }
        }
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(QLatin1String(name));
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The row counts from 0 among the rows on screen; it is not the record's serial.
    void clickRow(int row) { QTest::mouseClick(w->cell(1, row), Qt::LeftButton); }
    // Leaves the ID, memo and name boxes alone, so what a test typed there goes into the next
    // record too. cd is the index in the list: 0 for debit, 1 for credit.
    void typeRecord(const QString& acno, const QString& amount, int cd = 0)
    {
        type("txtCustID", QStringLiteral("AB123"));
        type("txtAcno", acno);
        type("txtAmount", amount);
        child<QComboBox>(QStringLiteral("cboCD"))->setCurrentIndex(cd);
    }
};

using frmNewOBTDTATest = WindowFixture;

TEST_F(frmNewOBTDTATest, OpensEmpty)
{
    EXPECT_EQ(w->windowTitle(), "新版整批借貸媒體資料");
    EXPECT_EQ(box("txtDate")->text(), "20261217");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboDataType"))->currentText(), "001 薪資");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboCD"))->currentText(), "D 借(扣帳)");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblSerial"))->text(), "1");
    for (const char* name : {"lblCountD", "lblAmountSumD", "lblCountC", "lblAmountSumC"})
        EXPECT_EQ(child<QLabel>(QLatin1String(name))->text(), "0") << name;
    // With no row picked, a record can be added but not inserted, updated or deleted.
    const std::pair<const char*, bool> enabled[] = {
        {"cmdAdd", true}, {"cmdInsert", false}, {"cmdUpdate", false}, {"cmdDelete", false},
        {"cmdCancel", false}, {"cmdRefresh", true}, {"cmdPrevious", true}, {"cmdNext", true},
        {"cmdNewFile", true}, {"cmdExit", true},
    };
    for (const auto& [name, on] : enabled)
        EXPECT_EQ(child<QPushButton>(QLatin1String(name))->isEnabled(), on) << name;
    EXPECT_FALSE(child<QLabel>(QStringLiteral("lblDelete"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdUnDelete"))->isVisible());
    for (int r = 0; r < 8; ++r) EXPECT_EQ(cellText(2, r), "");
    EXPECT_EQ(w->header(3)->text(), "客戶自訂(戶名)");
}

TEST_F(frmNewOBTDTATest, TypingARecordAndAddingIt)
{
    const QString acno = account(QStringLiteral("99000012345"));
    typeRecord(acno, QStringLiteral("1500"), 1);
    type("txtIdno", QStringLiteral("04595252"));
    // One Chinese character turns the whole memo full-width: A1中 comes out as Ａ１中 in the list and
    // in the box itself.
    type("txtRemark", QStringLiteral("A1中"));
    type("txtCustName", QStringLiteral("王小明"));
    click("cmdAdd");

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(cellText(1, 0), "1");
    EXPECT_EQ(cellText(2, 0), FormatAccount(acno));
    EXPECT_EQ(cellText(4, 0), "貸");
    EXPECT_EQ(cellText(5, 0), "1,500");
    EXPECT_EQ(cellText(6, 0), "04595252");
    EXPECT_EQ(cellText(7, 0), "Ａ１中");
    EXPECT_EQ(cellText(3, 0), "王小明");
    EXPECT_EQ(box("txtRemark")->text(), "Ａ１中");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblCountC"))->text(), "1");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblAmountSumC"))->text(), "1,500");
    // The serial moves on to the next free one, ready for another record.
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblSerial"))->text(), "2");
    // There is no file name yet, so only the star for unsaved changes follows the dash.
    EXPECT_EQ(w->windowTitle(), "整批借貸媒體資料 -  *");
    EXPECT_EQ(focused(), "txtCustID");
    EXPECT_EQ(state->m_RecData.cell(1, BatchDc::CustId), "AB123");
}

TEST_F(frmNewOBTDTATest, TextLongerThanTheTypingLimitIsShownWhole)
{
    // An opened amount with cents can be longer than the eleven typed digits.
    state->setFieldText(BatchDcEditor::txtAmount, QStringLiteral("1234567890.12"));
    // The program may set 13 characters in a box that takes 11 by typing.
    EXPECT_EQ(box("txtAmount")->text(), "1234567890.12");
    box("txtAmount")->setFocus(Qt::MouseFocusReason);
    box("txtAmount")->end(false);
    // Four backspaces leave 123456789. Of the 012 typed next only 0 and 1 fit, which gives
    // 12345678901.
    for (int i = 0; i < 4; ++i) QTest::keyClick(box("txtAmount"), Qt::Key_Backspace);
    QTest::keyClicks(box("txtAmount"), QStringLiteral("012"));   // the limit is back at 11
    EXPECT_EQ(box("txtAmount")->text(), "12345678901");
    EXPECT_EQ(state->fieldText(BatchDcEditor::txtAmount), "12345678901");
}

TEST_F(frmNewOBTDTATest, CustomerCodeTakesLettersAndDigitsOnly)
{
    // The filter lets aB1234 through, and the five-character limit then stops the 4. Upper and
    // lower case stay as typed.
    type("txtCustID", QStringLiteral("a-B.1 2_34"));
    EXPECT_EQ(box("txtCustID")->text(), "aB123");
}

TEST_F(frmNewOBTDTATest, KeyFiltersAndFocusRules)
{
    // These boxes take digits only: the letter, the minus, the blank and the point are dropped.
    for (const char* name : {"txtDate", "txtAcno", "txtAmount"}) {
        type(name, QStringLiteral("1a2-3 ."));
        EXPECT_EQ(box(name)->text(), "123") << name;
    }
    // The ID box lets a letter and a minus through; what is wrong with an ID is found when the
    // record is added.
    type("txtIdno", QStringLiteral("a1-"));
    EXPECT_EQ(box("txtIdno")->text(), "a1-");
    // "123" in the date box: every time the focus left it, the date check spoke.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    for (const QString& m : dialogs.messages())
        EXPECT_EQ(m, "日期格式有誤，請檢查!!");
    type("txtDate", QStringLiteral("20261217"));   // a date, so that the focus may leave
    dialogs.clearShown();

    // Entering a box selects its text, except the memo.
    box("txtRemark")->setText(QStringLiteral("memo"));
    for (const char* name : {"txtCustID", "txtDate", "txtAcno", "txtIdno", "txtAmount", "txtRemark", "txtCustName"}) {
        QLineEdit* b = box(name);
        // An empty box would equal its empty selection and prove nothing.
        if (b->text().isEmpty()) b->setText(QStringLiteral("12345"));
        // Moves the focus off b, where b is another box, so that it is entered afresh below.
        box("txtCustName")->setFocus(Qt::TabFocusReason);
        b->deselect();
        b->setFocus(Qt::TabFocusReason);
        // Work queued by the focus change has to run before the selection is read.
        QApplication::processEvents();
        // Compares two truth values: the whole text is to be selected in each box but the memo,
        // where the left side must be false.
        EXPECT_EQ(b->selectedText() == b->text(), QByteArray(name) != "txtRemark") << name;
    }

    // Enter moves on in tab order; from the last field to 新增, or past it
    // when it is off.
    box("txtCustID")->setFocus(Qt::TabFocusReason);
    QStringList path;
    for (int i = 0; i < 9; ++i) {
        // Goes to whatever holds the focus now, so each Enter starts from where the last one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << focused();
    }
    EXPECT_EQ(path, QStringList({"txtDate", "cboDataType", "txtAcno", "txtIdno", "cboCD", "txtAmount",
                                 "txtRemark", "txtCustName", "cmdAdd"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join("|").toStdString();

    typeRecord(account(QStringLiteral("99000012345")), QStringLiteral("1"));
    click("cmdAdd");
    // Picking a row turns 新增 off, so Enter in the last field lands on cmdInsert, the next button
    // that is on.
    clickRow(0);
    box("txtCustName")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box("txtCustName"), Qt::Key_Return);
    EXPECT_EQ(focused(), "cmdInsert");
}

TEST_F(frmNewOBTDTATest, EachCheckInputMessageInOrder)
{
    const QString good = account(QStringLiteral("99000012345"));
    // Each step mends what the step before tripped over and brings in or uncovers the next fault,
    // so the messages show the order of the checks. The first step sets two faults, a
    // four-character code and a bad account, to show that the customer code is looked at first.
    struct Step { std::function<void()> fix; QString message; const char* focus; };
    // In the ID steps, nine characters fit neither form, eight digits are checked as a company
    // number and a letter with nine digits as a personal one, both with a last digit that fails.
    // 中ABCDEF widens to seven full-width characters, one over six, and 29 Chinese characters are
    // 58 bytes, over 56.
    const std::vector<Step> steps = {
        {[&] { type("txtCustID", QStringLiteral("AB12")); type("txtAcno", QStringLiteral("123")); },
         "請輸入五位客戶代號！", "txtCustID"},
        {[&] { type("txtCustID", QStringLiteral("AB123")); }, "Korvane銀行帳號錯誤！！", "txtAcno"},
        {[&] { type("txtAcno", good); type("txtAmount", QString()); }, "請輸入金額！", "txtAmount"},
        // only pasting brings a sign in: the program sets it as pasted text would
        {[&] { box("txtAmount")->setText(QStringLiteral("-5")); }, "金額不可以為負數！", "txtAmount"},
        {[&] { type("txtAmount", QStringLiteral("5")); type("txtIdno", QStringLiteral("A12345678")); },
         "轉帳帳號ID有誤，請檢查後重新輸入!!", "txtIdno"},
        {[&] { type("txtIdno", QStringLiteral("04595253")); }, "輸入之統一編號有誤，請檢查!", "txtIdno"},
        {[&] { type("txtIdno", QStringLiteral("A123456788")); }, "輸入之身份證編號有誤，請檢查!", "txtIdno"},
        {[&] { type("txtIdno", QStringLiteral("A123456789")); type("txtRemark", QStringLiteral("中ABCDEF")); },
         "存摺備註欄位轉全型，最多 6 位全型字!!", "txtRemark"},
        {[&] { type("txtRemark", QString()); type("txtCustName", QString(29, QChar(0x4E2D))); },
         "客戶自訂欄位，不可超過 56 Bytes", "txtCustName"},
    };
    for (const Step& s : steps) {
        dialogs.clearShown();
        s.fix();
        click("cmdAdd");
        // Exactly one message: checking stops at the first fault.
        EXPECT_EQ(dialogs.messages(), QStringList{s.message});
        EXPECT_EQ(focused(), QLatin1String(s.focus)) << s.message.toStdString();
        // A refused record takes no serial.
        EXPECT_EQ(state->m_NextSerial, 1);
    }
    dialogs.clearShown();
    // 28 characters are exactly 56 bytes, the longest text accepted here.
    type("txtCustName", QString(28, QChar(0x4E2D)));
    click("cmdAdd");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(state->m_NextSerial, 2);
}

TEST_F(frmNewOBTDTATest, LeavingTheDateBoxChecksTheDate)
{
    // Eight digits, but month 13: the length is right and the date is not.
    type("txtDate", QStringLiteral("20261301"));
    box("txtAcno")->setFocus(Qt::TabFocusReason);
    // Events run before the focus is checked, so that a move back to the date box has had its
    // chance to happen.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList{"日期格式有誤，請檢查!!"});
    EXPECT_EQ(focused(), "txtDate");

    dialogs.clearShown();
    type("txtDate", QStringLiteral("20261231"));
    box("txtAcno")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(focused(), "txtAcno");
}

TEST_F(frmNewOBTDTATest, RowClickHighlightsAndDeleteShowsTheMark)
{
    for (int i = 1; i <= 3; ++i) {
        typeRecord(account(QStringLiteral("9900001234%1").arg(i)), QString::number(i * 100));
        click("cmdAdd");
    }
    // Row 1 is the second record, with the amount 200.
    clickRow(1);
    EXPECT_EQ(box("txtAmount")->text(), "200");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblSerial"))->text(), "2");
    // The highlight covers all eight columns of the picked row, while the row above keeps the
    // normal background.
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(w->cell(c, 1)->palette().color(QPalette::Window), MediaEditorView::highlightBackground());
        EXPECT_EQ(w->cell(c, 1)->palette().color(QPalette::WindowText), MediaEditorView::highlightText());
        EXPECT_EQ(w->cell(c, 0)->palette().color(QPalette::Window), MediaEditorView::normalBackground());
    }
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdAdd"))->isEnabled());
    // Deleting only sets the mark in column 0. The record stays in its row and can be picked
    // again, which brings up the label and cmdUnDelete.
    click("cmdDelete");
    EXPECT_EQ(cellText(0, 1), "*");
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("cmdAdd"))->isEnabled());
    clickRow(1);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lblDelete"))->isVisible());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("cmdUnDelete"))->isVisible());
    click("cmdUnDelete");
    EXPECT_EQ(cellText(0, 1), "");
    EXPECT_FALSE(child<QLabel>(QStringLiteral("lblDelete"))->isVisible());
    // The highlight stays on the row last clicked.
    EXPECT_EQ(w->cell(2, 1)->palette().color(QPalette::Window), MediaEditorView::highlightBackground());
}

TEST_F(frmNewOBTDTATest, HeaderDoubleClicks)
{
    typeRecord(account(QStringLiteral("99000012341")), QStringLiteral("100"), 0);
    click("cmdAdd");
    typeRecord(account(QStringLiteral("99000012342")), QStringLiteral("200"), 0);
    click("cmdAdd");

    // The lower-case c is taken as credit, and after Yes it applies to both records, not just to
    // one picked row.
    dialogs.answerInput(QStringLiteral("c")).answer(MsgResult::Yes);
    QTest::mouseDClick(w->header(4), Qt::LeftButton);
    EXPECT_EQ(cellText(4, 0), "貸");
    EXPECT_EQ(cellText(4, 1), "貸");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblCountC"))->text(), "2");
    EXPECT_EQ(focused(), "txtAcno");

    // Both amounts become 2500 and the credit sum follows: 2 * 2500 = 5,000.
    dialogs.answerInput(QStringLiteral("2500")).answer(MsgResult::Yes);
    QTest::mouseDClick(w->header(5), Qt::LeftButton);
    EXPECT_EQ(cellText(5, 0), "2,500");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblAmountSumC"))->text(), "5,000");

    // Clears the changed flag first, so the star in the title can only come from the double click
    // on column 2.
    state->SavedAs(QStringLiteral("f.txt"));
    QTest::mouseDClick(w->header(2), Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), "整批借貸媒體資料 - f.txt *");
}

TEST_F(frmNewOBTDTATest, PagingShowsFullPages)
{
    // Nine records on eight rows: after the last one is added the list shows 2 to 9. Going back
    // stops at 1, and going forward returns to 2 to 9 rather than to a page with 9 alone.
    for (int i = 1; i <= 9; ++i) {
        typeRecord(account(QStringLiteral("9900001234%1").arg(i)), QString::number(i));
        click("cmdAdd");
    }
    EXPECT_EQ(cellText(1, 0), "2");
    EXPECT_EQ(cellText(1, 7), "9");
    click("cmdPrevious");
    EXPECT_EQ(cellText(1, 0), "1");
    click("cmdNext");
    EXPECT_EQ(cellText(1, 0), "2");
}

TEST_F(frmNewOBTDTATest, CloseQuestionOutcomes)
{
    // Nothing changed: no question.
    EXPECT_TRUE(w->close());
    w->show();

    // An added record sets the changed flag, and from here on closing asks.
    typeRecord(account(QStringLiteral("99000012345")), QStringLiteral("1"));
    click("cmdAdd");

    // Yes, and the save does not complete: the window stays open.
    dialogs.answer(MsgResult::Yes);
    // The exit button leads to the same question as close().
    click("cmdExit");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->saves, 1);
    EXPECT_EQ(dialogs.shown.back().text, "您的資料已經變更，是否要存檔？");
    EXPECT_EQ(dialogs.shown.back().defaultButton, MsgResult::Yes);

    // Yes, and the save completes: it closes.
    w->completes = true;
    dialogs.answer(MsgResult::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->saves, 2);
    EXPECT_FALSE(state->m_IsDirty);

    // No: it closes with the changes unsaved, and the flag outlives it.
    w->show();
    // The completed save has cleared the flag, so a new record is needed to bring the question
    // back.
    typeRecord(account(QStringLiteral("99000012345")), QStringLiteral("1"));
    click("cmdAdd");
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->saves, 2);
    EXPECT_TRUE(state->m_IsDirty);

    // Loaded again on the same state: empty, initial caption, and closing asks again.
    auto again = std::make_unique<SavingWindow>(state);
    EXPECT_EQ(again->windowTitle(), "新版整批借貸媒體資料");
    // A new window empties the shared state but leaves its changed flag set, which is why closing
    // it still asks.
    EXPECT_EQ(state->m_NextSerial, 1);
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(again->close());
}

TEST_F(frmNewOBTDTATest, InAnMdiAreaTheFrameStaysWhenTheSaveFails)
{
    // The fixture's own window is not used here; the test makes its windows inside an area.
    w.reset();
    QMdiArea area;
    area.resize(1000, 700);
    // The main window keeps a State per window kind and makes each new window on it.
    auto kept = std::make_unique<frmNewOBTDTA::State>();
    auto* win = new SavingWindow(*kept);
    win->setAttribute(Qt::WA_DeleteOnClose);
    // The area wraps the window in a frame, and the two have to stay or go together when the
    // window refuses to close.
    QMdiSubWindow* frame = area.addSubWindow(win);
    area.show();
    frame->show();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));

    // Sets the changed flag without typing a record, which is enough to bring up the close
    // question.
    win->state().MarkChanged();
    dialogs.answer(MsgResult::Yes);
    QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    // With completes still false the save has not gone through, so the frame must remain in the
    // area.
    EXPECT_EQ(area.subWindowList().size(), 1);

    win->completes = true;
    dialogs.answer(MsgResult::Yes);
    // This close comes from the frame, not from the button, and the window is asked all the same.
    // WA_DeleteOnClose makes win go away with it, so win is not used after this.
    frame->close();
    QApplication::processEvents();
    EXPECT_EQ(area.subWindowList().size(), 0);

    // A window may outlive the kept state (the main window drops its states
    // before its area deletes the windows): the window shares the editor.
    auto* other = new SavingWindow(*kept);
    area.addSubWindow(other)->show();
    kept.reset();
    other->findChild<QLineEdit*>(QStringLiteral("txtCustID"))->setText(QStringLiteral("AB123"));
    EXPECT_EQ(other->state().fieldText(BatchDcEditor::txtCustID), "AB123");
}

TEST_F(frmNewOBTDTATest, ClearLoadsAgainAndPutsTheWindowBackInTheCorner)
{
    w.reset();
    QMdiArea area;
    area.resize(1000, 700);
    auto* win = new SavingWindow(std::make_shared<BatchDcEditor>());
    QMdiSubWindow* frame = area.addSubWindow(win);
    area.show();
    frame->show();
    // Moved out of the corner, so that a return to it can be seen.
    frame->move(60, 40);

    // The question comes even though nothing has been entered. No leaves the window where it is,
    // and Yes below loads it again and puts the frame back at 0, 0.
    dialogs.answer(MsgResult::No);
    QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("cmdNewFile")), Qt::LeftButton);
    EXPECT_EQ(frame->pos(), QPoint(60, 40));

    dialogs.answer(MsgResult::Yes);
    QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("cmdNewFile")), Qt::LeftButton);
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_EQ(dialogs.messages(), QStringList({"是否清除所有輸入之交易？", "是否清除所有輸入之交易？"}));
}

} // namespace
