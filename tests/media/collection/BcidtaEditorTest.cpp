// The check-collection editor's own rules: its checks, its page and totals,
// 重新整理 without a sort, and the code boxes paired with their lists.

#include "BcidtaSupport.h"
#include "common/GlobalVar.h"

using namespace BcidtaTest;
using E = BcidtaEditor;

using BcidtaEditorTest = EditorFixture;

// Checks the check-collection editor without a window, by setting its fields and calling its
// button handlers directly. The shared fixture supplies the editor, a log of the focus moves it
// asks for and the scripted dialogs. Each test follows one stretch of the work: loading the lists,
// checking the input, adding a record, paging and totals, and keeping the code boxes in step with
// their lists. This one also starts a new file twice, which must neither double the list entries
// nor ask anything.
TEST_F(BcidtaEditorTest, LoadFillsTheListsAndTheDepositAccount)
{
    EXPECT_EQ(ed.caption(), U("支票託收入庫媒體資料"));
    EXPECT_EQ(ed.fieldItems(E::cboPayBank).size(), 3);
    EXPECT_EQ(ed.fieldText(E::cboPayBank), U(""));
    EXPECT_EQ(ed.fieldItems(E::cboDept), E::departmentItems());
    EXPECT_EQ(ed.fieldText(E::txtDept), U("1"));
    EXPECT_EQ(ed.fieldText(E::txtAcno), A1);
    EXPECT_EQ(ed.fieldText(E::txtDate), U(""));
    EXPECT_EQ(ed.lblCount(), U("0"));
    EXPECT_EQ(ed.lblAmountSum(), U("0"));

    // 開新檔案 again: the lists keep their items, no question when unchanged.
    ed.cmdNewFile_Click();
    ed.cmdNewFile_Click();
    EXPECT_EQ(ed.fieldItems(E::cboPayBank).size(), 3);
    EXPECT_EQ(ed.fieldItems(E::cboDept).size(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Each case starts from a full set of valid fields and spoils one, so the message and the focus
// can be traced to that field alone.
TEST_F(BcidtaEditorTest, CheckInputStopsAtTheFirstFailureInOrder)
{
    struct Case { int field; const char* value; const char* message; int focus; };
    // The account differs from the accepted 990000123455 in its last digit, and the bank code from
    // the listed 0040015 in the same way. A six-digit date is refused when typed, although the
    // file reader accepts one in an older line.
    const Case cases[] = {
        {E::txtDate, "1151331", "日期格式錯誤！", E::txtDate},
        {E::txtDate, "11512", "日期格式或長度錯誤！", E::txtDate},
        {E::txtDate, "991231", "請輸入七位日期格式(YYYMMDD)！", E::txtDate},
        {E::txtAcno, "990000123456", "Korvane銀行帳號錯誤！！", E::txtAcno},
        {E::txtPayBank, "0040016", "付款行輸入錯誤！", E::txtPayBank},
        {E::txtChkNo, "", "請輸入支票號碼！", E::txtChkNo},
        {E::txtAmount, "", "請輸入支票金額！", E::txtAmount},
        {E::txtAmount, "0", "支票金額不可以為零或是負數！", E::txtAmount},
        {E::txtAmount, "000", "支票金額不可以為零或是負數！", E::txtAmount},
        {E::txtDrawAcno, "", "請輸入發票人帳號！", E::txtDrawAcno},
        {E::txtDept, "", "請輸入部門別！", E::txtDept},
        {E::txtRemark, "\u00e9", "其他欄位含有無法存檔的字元「\u00e9」，請檢查!", E::txtRemark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        type();
        ed.setFieldText(c.field, U(c.value));
        dialogs.clearShown();
        // Cleared after the fields are set, so the log holds just what CheckInput asks for: one
        // move, to the field at fault.
        log.focus.clear();
        EXPECT_FALSE(ed.CheckInput());
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        EXPECT_EQ(log.focus, QList<int>{c.focus});
    }
    // An empty check number is reported before the amount is looked at.
    type();
    // Two fields are wrong at once; the single message expected shows that the check stops at the
    // first.
    ed.setFieldText(E::txtChkNo, U(""));
    ed.setFieldText(E::txtAmount, U("0"));
    dialogs.clearShown();
    EXPECT_FALSE(ed.CheckInput());
    EXPECT_EQ(dialogs.messages(), QStringList{U("請輸入支票號碼！")});
    // An empty remark passes.
    type();
    ed.setFieldText(E::txtRemark, U(""));
    EXPECT_TRUE(ed.CheckInput());
}

TEST_F(BcidtaEditorTest, AddStoresTheFieldsAndKeepsThemForTheNextCheck)
{
    add(U("1500"));
    EXPECT_EQ(ed.m_RecData.row(1), record(A1, U("1151231"), B1, U("123"), U("1234567"), U("1500"),
                                          U("1"), U("備註"), 1));
    // The caption already shows the serial of the next record, while the other fields keep their
    // values for it.
    EXPECT_EQ(ed.serialCaption(), U("2"));
    EXPECT_EQ(ed.fieldText(E::txtAmount), U("1500"));
    EXPECT_EQ(log.focus.last(), int(E::txtDate));
    EXPECT_EQ(ed.caption(), U("支票託收入庫媒體資料 -  *"));
    // The table holds bare digits and the list adds the punctuation: 990000123455 becomes
    // 990-00-012345-5, and 1151231 becomes 115/12/31.
    EXPECT_EQ(ed.pageCell(E::ListAccount, 0), U("990-00-012345-5"));
    EXPECT_EQ(ed.pageCell(E::ListDueDate, 0), U("115/12/31"));
    EXPECT_EQ(ed.pageCell(E::ListAmount, 0), U("1,500"));
    EXPECT_EQ(ed.pageCell(E::ListDept, 0), U("存款"));
}

TEST_F(BcidtaEditorTest, PagesTotalsAndRefreshWithoutSort)
{
    // Amounts run against the serials, so a serial and an amount cannot be mistaken for each
    // other, and a rising sort would show.
    for (int i = 1; i <= 9; ++i) add(QString::number(10 - i));   // amounts 9..1
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("2"));            // records 2..9
    ed.cmdPrevious_Click();
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("1"));
    ed.cmdNext_Click();
    // The second step forward has nowhere to go: the page already ends at record 9 and stays
    // starting at record 2.
    ed.cmdNext_Click();
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("2"));

    ed.lblTable_Click(0);           // record 2, amount 8
    ed.cmdDelete_Click();
    EXPECT_EQ(ed.pageCell(E::ListMark, 0), U("*"));
    // Marking alone changes neither total: 9 records and 9+8+...+1 = 45. The refresh then drops
    // the marked 8, leaving 8 records and 37.
    ed.ShowPage(true);
    EXPECT_EQ(ed.lblCount(), U("9"));        // the marked record still counts
    EXPECT_EQ(ed.lblAmountSum(), U("45"));
    ed.cmdRefresh_Click();                   // no question, no sort
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(ed.lblCount(), U("8"));
    EXPECT_EQ(ed.lblAmountSum(), U("37"));
    EXPECT_EQ(column(Bcidta::Amount), (QStringList{"9", "7", "6", "5", "4", "3", "2", "1"}));
    // Serials are given out afresh after the drop, with no gap where record 2 was.
    EXPECT_EQ(column(Bcidta::Serial), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST_F(BcidtaEditorTest, CodeBoxesAndTheirLists)
{
    // Typing the first digits of a code picks the first bank they begin.
    ed.setFieldText(E::txtPayBank, U("004"));
    EXPECT_EQ(ed.fieldText(E::cboPayBank), U("0040015臺灣銀行營業部"));
    ed.setFieldText(E::txtPayBank, U("00400"));
    // Typed on from 00400, the full code moves the choice from the first bank to the second.
    ed.setFieldText(E::txtPayBank, U("0040023"));
    EXPECT_EQ(ed.fieldIndex(E::cboPayBank), 1);
    // Leaving the list copies the chosen code back.
    ed.setFieldIndex(E::cboPayBank, 2);
    // For the bank the code is copied when the list loses the focus. The department list below
    // needs no such step: setting its index changes the code box at once.
    ed.fieldLeft(E::cboPayBank);
    EXPECT_EQ(ed.fieldText(E::txtPayBank), U("0120016"));

    ed.setFieldText(E::txtDept, U("2"));
    EXPECT_EQ(ed.fieldText(E::cboDept), U("2 - 放款"));
    ed.setFieldText(E::txtDept, U(""));
    // An empty code matches no department, so the list is left with no choice.
    EXPECT_EQ(ed.fieldIndex(E::cboDept), -1);
    ed.setFieldIndex(E::cboDept, 2);
    EXPECT_EQ(ed.fieldText(E::txtDept), U("3"));

    // Showing a record leaves the department list as it was.
    add();
    ed.setFieldIndex(E::cboDept, 1);
    ed.setFieldText(E::txtDept, U("3"));
    // Index 1 stands for department 2, while the record holds 1. The click must change the box to
    // 1 and leave the index alone.
    ed.setFieldIndex(E::cboDept, 1);
    ed.lblTable_Click(0);
    EXPECT_EQ(ed.fieldText(E::txtDept), U("1"));
    EXPECT_EQ(ed.fieldIndex(E::cboDept), 1);
    EXPECT_EQ(ed.fieldText(E::cboPayBank), B1);   // the list's text shows the bare code
}
