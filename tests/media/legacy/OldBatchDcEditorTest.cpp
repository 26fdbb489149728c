// The old-layout batch debit/credit editor without its window: the record
// check, the remark and identity-check rules, 重新整理 and the header
// double-click.

#include "media/legacy/OldBatchDcEditor.h"

#include "SerialLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace OldBatchDc;
using E = OldBatchDcEditor;

namespace {
// Drives the editor by filling its boxes and calling its click handlers, then checks the record
// table, the logged messages and the totals. An accepted add takes row m_NextSerial and moves that
// number on, so a refused add leaves it unchanged. Answers to a dialog are queued before the click
// that opens it. The boxes keep their values between adds, so one test can add several records
// from a single fill.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct OldBatchDcEditorTest : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    OldBatchDcEditor e;
    OldBatchDcEditorTest()
    {
        // Set before the form opens, because the date box starts from it: 2026 - 1911 = 115, so
        // 20261217 shows as 1151217.
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    // Leaves the date, name and remark boxes as they are; a test that changed them must reset them
    // itself.
    void fill(const QString& acno, const QString& amount = U("100"), int cd = 0)
    {
        e.setFieldText(E::txtCustID, U("AB1"));
        e.setFieldText(E::txtAcno, acno);
        e.setFieldText(E::txtAmount, amount);
        e.setFieldIndex(E::cboCD, cd);
    }
    QStringList column(int c) const
    {
        QStringList out;
        // Row 0 holds no record and m_NextSerial is the next free row, so the records are 1 to
        // m_NextSerial - 1.
        for (int r = 1; r < e.m_NextSerial; ++r) out << e.m_RecData.cell(r, c);
        return out;
    }
};
} // namespace

TEST_F(OldBatchDcEditorTest, LoadsWithTodaysRocDateAndTheTwoCodes)
{
    EXPECT_EQ(e.caption(), U("整批借貸媒體資料"));
    EXPECT_EQ(e.fieldText(E::txtDate), U("1151217"));
    EXPECT_EQ(e.fieldItems(E::cboCD), (QStringList{U("D 借(扣帳)"), U("C 貸(入帳)")}));
}

// Each failing check: its message (or the date procedure's), nothing added.
TEST_F(OldBatchDcEditorTest, CheckInputRefusals)
{
    const QString good = ValidAccount(U("12345678901"));
    // 1150230 has the right length but names 30 February, while 11502 fails on its length, hence
    // the two date messages.
    const struct { int field; const char* value; const char* message; } cases[] = {
        {E::txtCustID, "AB", "請輸入三位客戶代號！"},
        {E::txtCustID, "中文A", "請輸入三位客戶代號！"},
        {E::txtDate, "1150230", "日期格式錯誤！"},
        {E::txtDate, "11502", "日期格式或長度錯誤！"},
        {E::txtDate, "x150101", "日期格式錯誤！"},
        {E::txtAcno, "123456789012", "Korvane銀行帳號錯誤！！"},
        {E::txtAmount, "", "請輸入金額！"},
        {E::txtAmount, "12.5", "請輸入金額！"},     // pasted: whole dollars only
        {E::txtRemark, "一二三四五", "備註欄位最多 4 位全型字！"},
        {E::txtRemark, "a-1234", "備註欄位前兩位需為文數字！"},
        {E::txtRemark, "ab中文c", "備註欄位轉全型字，最多 4 位全型字！"},
        {E::txtCustName, "王😀", "戶名欄位含有無法存檔的字元「😀」，請檢查!"},
    };
    for (const auto& c : cases) {
        // Every box is made valid again before one is spoiled, so the single message expected can
        // come only from that box.
        fill(good);
        e.setFieldText(E::txtDate, U("1151217"));
        e.setFieldText(E::txtRemark, QString());
        e.setFieldText(E::txtCustName, QString());
        e.setFieldText(c.field, U(c.value));
        dialogs.clearShown();
        e.cmdAdd_Click();
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)}) << c.value;
        EXPECT_EQ(e.m_NextSerial, 1) << c.value;
    }
    // the single-byte remark was upper-cased and filled in the box
    fill(good);
    // The last case left a name that is refused; it has to go before the remark rule can be
    // tested.
    e.setFieldText(E::txtCustName, QString());
    e.setFieldText(E::txtRemark, U("a-1234"));
    e.cmdAdd_Click();
    // Six characters and four blanks make ten. The box is rewritten even though the add is
    // refused.
    EXPECT_EQ(e.fieldText(E::txtRemark), U("A-1234    "));
}

TEST_F(OldBatchDcEditorTest, StoredRecordsWidenNameAndRemarkAndFlagIdNumbers)
{
    fill(ValidAccount(U("12345678901")), U("0"));
    e.setFieldText(E::txtDate, U("991231"));        // six digits pass
    e.setFieldText(E::txtCustName, U("ab\r\nc"));
    e.setFieldText(E::txtRemark, U("ab"));
    e.cmdAdd_Click();
    ASSERT_EQ(e.m_NextSerial, 2);
    // The line break is dropped and each letter becomes full-width.
    EXPECT_EQ(e.m_RecData.cell(1, AccountName), U("ａｂｃ"));
    EXPECT_EQ(e.m_RecData.cell(1, Remark), U("ＡＢ"));
    EXPECT_TRUE(e.m_HasZeroAmount);
    EXPECT_EQ(e.m_ZeroAmountCount, 1);

    // ticked: a valid business number flags the record; unticked it does not
    for (const bool ticked : {true, false}) {
        e.chkUniformity_Click(ticked);
        e.setFieldText(E::txtRemark, U("04595252"));
        e.cmdAdd_Click();
        const int r = e.m_NextSerial - 1;
        EXPECT_EQ(e.m_RecData.cell(r, IdCheckFlag), ticked ? U("檢查　　　") : QString());
        EXPECT_EQ(e.m_RecData.cell(r, Remark), U("04595252  "));
    }
    // A zero amount still counts as a debit.
    EXPECT_EQ(e.lblCountD(), U("3"));
}

TEST_F(OldBatchDcEditorTest, RefreshDropsMarksAndOptionallySortsDebitsFirst)
{
    const QString a1 = ValidAccount(U("10000000001")), a2 = ValidAccount(U("20000000001")),
                  a3 = ValidAccount(U("30000000001"));
    for (const bool yes : {true, false}) {
        // Empties the table, so the second pass also starts at row 1.
        e.Form_Load();
        fill(a3, U("1"), 0); e.cmdAdd_Click();
        fill(a1, U("2"), 1); e.cmdAdd_Click();
        fill(a2, U("3"), 0); e.cmdAdd_Click();
        fill(a2, U("4"), 0); e.cmdAdd_Click();
        // List rows count from 0, so this picks record 4, the one with amount 4.
        e.lblTable_Click(3);
        e.cmdDelete_Click();
        EXPECT_EQ(e.lblCountD(), U("3"));   // a marked record still counts
        dialogs.answer(yes ? MsgResult::Yes : MsgResult::No);
        e.cmdRefresh_Click();
        // Yes puts debits first, in account order: amounts 3 (a2) and 1 (a3), then the credit 2,
        // although a1 is the lowest account. No keeps the order of entry.
        EXPECT_EQ(column(Amount), yes ? (QStringList{U("3"), U("1"), U("2")}) : (QStringList{U("1"), U("2"), U("3")}));
        // After the sort the serials are given out afresh; otherwise they would read 3, 1, 2.
        EXPECT_EQ(column(Serial), (QStringList{U("1"), U("2"), U("3")}));
        EXPECT_TRUE(e.buttons().update);
    }
    EXPECT_EQ(dialogs.shown.last().title, U("重新整理"));
}

TEST_F(OldBatchDcEditorTest, HeaderDoubleClickSetsEveryRecord)
{
    fill(ValidAccount(U("12345678901")));
    e.cmdAdd_Click();
    e.cmdAdd_Click();
    e.lblTable_Click(1);
    e.cmdDelete_Click();
    // Cleared so that the later check proves the header double-click itself set it.
    e.m_IsDirty = false;

    dialogs.answerInput(U("x")).answer(MsgResult::Yes);
    e.lblTable_DblClick(E::ListDebitCredit);
    // The answer x gives C, and the record marked deleted changes too.
    EXPECT_EQ(column(DebitCredit), (QStringList{U("C"), U("C")}));
    EXPECT_TRUE(e.m_IsDirty);

    dialogs.clearShown();
    // Zero is refused here, though 新增 accepts it.
    dialogs.answerInput(U("0"));
    e.lblTable_DblClick(E::ListAmount);
    EXPECT_EQ(dialogs.messages().last(), U("請輸入大於零的數字金額！"));
    dialogs.answerInput(U("250")).answer(MsgResult::Yes);
    e.lblTable_DblClick(E::ListAmount);
    EXPECT_EQ(column(Amount), (QStringList{U("250"), U("250")}));
    // 2 x 250, all on the credit side because the earlier double-click turned both records to C.
    EXPECT_EQ(e.lblAmountSumC(), U("500"));
}

// A click on an empty list row selects no record: 修改 and 刪除 write nothing
// past the count.
TEST_F(OldBatchDcEditorTest, EmptyListRowsTakeNoWrite)
{
    fill(ValidAccount(U("12345678901")));
    e.cmdAdd_Click();
    e.lblTable_Click(5);
    dialogs.clearShown();
    e.cmdUpdate_Click();
    e.cmdDelete_Click();
    EXPECT_EQ(dialogs.messages().size(), 2);
    // List row 5 would be record 6; matching the untouched row 7 shows that nothing was written
    // there.
    EXPECT_EQ(e.m_RecData.row(6), e.m_RecData.row(7));
    EXPECT_TRUE(e.m_RecData.cell(6, 0).isEmpty());
    EXPECT_EQ(e.m_NextSerial, 2);
}

TEST_F(OldBatchDcEditorTest, AddRefusesARecordPastTheFourDigitSerial)
{
    // With every box valid, the serial is the only ground left for a refusal.
    fill(ValidAccount(U("12345678901")));
    ExpectAddRefusedPastFourDigitSerial(e, dialogs);
}
