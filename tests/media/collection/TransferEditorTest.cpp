// The batch transfer editor's own rules: its load defaults, its checks, the
// file-level boxes, its page and the totals per type.

#include "TransferSupport.h"

using namespace TransferTest;
using E = TransferEditor;

using TransferEditorTest = EditorFixture;

TEST_F(TransferEditorTest, LoadDefaults)
{
    EXPECT_EQ(ed.caption(), U("整批轉帳資料"));
    // ROC years are AD years less 1911, so 17 December 2026 is 1151217. The checks below treat
    // this day as today.
    EXPECT_EQ(ed.fieldText(E::txtUploadDate), U("1151217"));
    EXPECT_EQ(ed.fieldText(E::txtDate), U("1151217"));
    EXPECT_EQ(ed.fieldText(E::txtType), U("TRN"));
    EXPECT_EQ(ed.fieldText(E::txtCur), U("NTD"));
    EXPECT_EQ(ed.fieldText(E::txtBank), OwnBank);
    // The from-bank list holds the own bank's branches only, the to-bank list every branch.
    EXPECT_EQ(ed.fieldItems(E::cboBank), (QStringList{U("9900011Korvane營業部"), U("9900029Korvane城東分行")}));
    EXPECT_EQ(ed.fieldText(E::cboBank), U("9900011Korvane營業部"));
    EXPECT_EQ(ed.fieldItems(E::cboTransferBank).size(), 3);
    // A type without records shows a zero, not a blank.
    for (int t = 0; t < E::TypeCount; ++t) EXPECT_EQ(ed.typeCount(E::Type(t)), U("0"));
    EXPECT_EQ(ed.lblAmountSum(), U("0"));

    // A new file must leave the drop-down lists filled, and filled once: the from-bank list still
    // has its two branches, not four.
    ed.cmdNewFile_Click();
    EXPECT_EQ(ed.fieldItems(E::cboType), E::typeItems());
    EXPECT_EQ(ed.fieldItems(E::cboCur), E::currencyItems());
    EXPECT_EQ(ed.fieldItems(E::cboBank).size(), 2);
}

TEST_F(TransferEditorTest, CheckInputStopsAtTheFirstFailureInOrder)
{
    struct Case { int field; const char* value; const char* message; int focus; };
    // Each case spoils one field of an otherwise valid record. 1151332 has the right length but
    // month 13, while 11512 is too short; 1150230 is 30 February. Compared as text, 991231 would
    // sort after 1151217 and pass as a later date. The account 990000123456 differs from the valid
    // one only in its last digit.
    const Case cases[] = {
        {E::txtUploadDate, "1151332", "日期格式錯誤！", E::txtUploadDate},
        {E::txtUploadDate, "11512", "日期格式或長度錯誤！", E::txtUploadDate},
        {E::txtUploadDate, "1151216", "檔案日期不可小於今天日期！", E::txtUploadDate},
        // a six-digit date compares as the date it is (ROC 99 is 2010)
        {E::txtUploadDate, "991231", "檔案日期不可小於今天日期！", E::txtUploadDate},
        {E::txtDate, "1150230", "日期格式錯誤！", E::txtDate},
        {E::txtDate, "1151216", "交易日期不可小於今天日期！", E::txtDate},
        {E::txtBank, "9900012", "轉出銀行代碼輸入錯誤！", E::txtBank},
        {E::txtTransferBank, "004001", "轉入銀行代碼輸入錯誤！", E::txtTransferBank},
        {E::txtAmount, "", "請輸入轉帳金額！", E::txtAmount},
        {E::txtAmount, "000", "轉帳金額不可以為零或是負數！", E::txtAmount},
        {E::txtAcno, "990000123456", "Korvane銀行轉出帳號輸入錯誤！！", E::txtAcno},
        {E::txtTransferAcNo, "", "請輸入轉入帳號！", E::txtTransferAcNo},
        {E::txtType, "", "請輸入或選擇交易類別！", E::txtType},
        {E::txtType, "12", "請輸入或選擇交易類別！", E::txtType},
        {E::txtCur, "", "請輸入或選擇幣別！", E::txtCur},
        {E::txtCur, "NTDX", "請輸入或選擇幣別！", E::txtCur},
        {E::txtRemark, "\u00e9", "備註欄位含有無法存檔的字元「\u00e9」，請檢查!", E::txtRemark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Refilling every field removes the bad value of the case before, which would otherwise
        // fail this one too.
        type();
        ed.setFieldText(c.field, U(c.value));
        // Cleared after the fields are set, so that what is compared below comes from CheckInput
        // alone. One message and one focus move show that it stopped at the failure.
        dialogs.clearShown();
        log.focus.clear();
        EXPECT_FALSE(ed.CheckInput());
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        EXPECT_EQ(log.focus, QList<int>{c.focus});
    }
    // Today passes; an own-bank to-account must be a valid account, another
    // bank's only present.
    type();
    // This is the boundary of the date checks: 1151216 was refused above, 1151217 is accepted.
    ed.setFieldText(E::txtUploadDate, U("1151217"));
    ed.setFieldText(E::txtDate, U("1151217"));
    EXPECT_TRUE(ed.CheckInput());
    // Only the bank changes here. The to-account that just passed for another bank is now refused,
    // because the own bank's accounts are checked for validity.
    ed.setFieldText(E::txtTransferBank, OwnBank);
    dialogs.clearShown();
    EXPECT_FALSE(ed.CheckInput());
    EXPECT_EQ(dialogs.messages(), QStringList{U("Korvane銀行轉入帳號輸入錯誤！！")});
    ed.setFieldText(E::txtTransferAcNo, OwnTo);
    EXPECT_TRUE(ed.CheckInput());
}

TEST_F(TransferEditorTest, FileLevelBoxesWriteEveryRecordWithoutMarkingChanged)
{
    add();
    add();
    // Gives the file a name and a clean state, against which the box changes below are measured.
    ed.SavedAs(U("x.TRS"));
    ed.setFieldText(E::txtUploadDate, U("1160101"));
    // Index 1 of the type list is SPU, which must reach both records.
    ed.setFieldIndex(E::cboType, 1);
    ed.setFieldText(E::txtBank, U("9900029"));
    EXPECT_EQ(column(Transfer::UploadDate), (QStringList{"1160101", "1160101"}));
    EXPECT_EQ(column(Transfer::TxType), (QStringList{"SPU", "SPU"}));
    EXPECT_EQ(column(Transfer::FromBank), (QStringList{"9900029", "9900029"}));
    // Typing the bank code also moves the drop-down to the matching branch, the second in its
    // list.
    EXPECT_EQ(ed.fieldIndex(E::cboBank), 1);
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), U("整批轉帳資料 - x.TRS"));

    // After 新增 the focus is in the upload date, the fields kept.
    add(U("7"));
    EXPECT_EQ(log.focus.last(), int(E::txtUploadDate));
    // The caption shows the number the next record will get: three are stored, so 4.
    EXPECT_EQ(ed.serialCaption(), U("4"));
    EXPECT_TRUE(ed.m_IsDirty);
}

TEST_F(TransferEditorTest, TotalsPerTypeCountMarkedRecordsAndNoOtherType)
{
    // Type 123 is none of the three known types, so its 99999 must stay out of every count and
    // sum.
    setRecords({record(U("TRN"), 1, U("1000"), OtherBank, U("1"), U("")),
                record(U("SPU"), 2, U("200"), OtherBank, U("1"), U("")),
                record(U("WPY"), 3, U("30"), OtherBank, U("1"), U("")),
                record(U("TRN"), 4, U("4000"), OtherBank, U("1"), U("")),
                record(U("123"), 5, U("99999"), OtherBank, U("1"), U(""))});
    // A marked record still counts until the refresh: TRN gives 1000 + 4000 = 5,000, and the whole
    // sum is 5,000 + 200 + 30 = 5,230 over four records.
    ed.m_RecData.setCell(4, Transfer::DeleteMark, U("*"));
    ed.ShowPage(true);
    EXPECT_EQ(ed.typeCount(E::TRN), U("2"));
    EXPECT_EQ(ed.typeAmount(E::TRN), U("5,000"));
    EXPECT_EQ(ed.typeCount(E::SPU), U("1"));
    EXPECT_EQ(ed.typeCount(E::WPY), U("1"));
    EXPECT_EQ(ed.typeAmount(E::WPY), U("30"));
    EXPECT_EQ(ed.lblCount(), U("4"));
    EXPECT_EQ(ed.lblAmountSum(), U("5,230"));
    // The refresh drops marked row 4 and renumbers, so old record 5 becomes 4. Four rows remain
    // but the count says 3, since type 123 is not counted.
    ed.cmdRefresh_Click();
    EXPECT_EQ(ed.lblCount(), U("3"));
    EXPECT_EQ(column(Transfer::Serial), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TransferEditorTest, PagesAreNotAlignedToEights)
{
    // Each amount equals its serial, so an amount on the page also tells which record it belongs
    // to.
    for (int i = 1; i <= 20; ++i) add(QString::number(i));
    ed.m_TopRow = 1;
    ed.ShowPage(false);
    ed.cmdNext_Click();
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("9"));
    // A page has eight rows. Another step of eight from 9 would start at 17 and leave the page
    // half empty, so it stops at 13, showing 13 to 20. Going back then subtracts eight from 13 and
    // lands on 5, not 9.
    ed.cmdNext_Click();
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("13"));
    ed.cmdPrevious_Click();
    EXPECT_EQ(ed.pageCell(E::ListSerial, 0), U("5"));
    EXPECT_EQ(ed.pageCell(E::ListAmount, 0), U("5"));
    EXPECT_EQ(ed.pageCell(E::ListFromAccount, 0), U("990-00-012345-5"));
}
