// The authorized-debit editor's own rules beside the batch debit/credit
// editor's: its load, the user-code column, the entrust ID and user-code
// checks, the date messages and what an open sets in its controls.

#include "common/CheckCodes.h"
#include "media/authorization/AuthDebitEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using E = AuthDebitEditor;
using namespace BatchDc;
using AuthDebit::UserCode;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Turns eleven digits into an account number that the editor's check accepts. The refused account
// in the case table is written out in full instead.
QString account(const QString& eleven) { return ValidAccount(eleven); }

// Stands in for the window: it notes, in order, the fields the editor asks to have focused, so a
// test can see where a failed check would put the cursor.
struct FocusLog : MediaEditorObserver {
    QList<int> focus;
    void focusField(int field) override { focus << field; }
};

// The editor is tested without a window, through its field numbers and its observer. log is
// declared before ed, so the observer outlives the editor that holds a pointer to it.
struct AuthDebitFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FocusLog log;
    E ed;

    AuthDebitFixture()
    {
        // Settings and item list come before FormOpen, which takes the date and the list from
        // them. The file is written in Big5, and code 101 stands in it twice, as items 0 and 2,
        // which the open test uses to see which one is selected.
        ed.setSettings(10000, U("20261217"));
        writeFileBytes(folder.file(U("FIS4TxItem.txt")),
                       Big5::encode(U("101-代繳保險費;102-代繳電費;101-代繳保費(新)")));
        ed.setObserver(&log);
        ed.FormOpen();
    }

    // A record that passes every check.
    void type(const QString& acno, const QString& amount, const QString& userNo = U("U1"))
    {
        ed.setFieldText(E::txtCustID, U("AB123"));
        ed.setFieldText(E::txtEntrustID, U("04595252"));
        ed.setFieldText(E::txtAcno, acno);
        ed.setFieldText(E::txtAmount, amount);
        ed.setFieldText(E::txtUserNo, userNo);
    }
    // Records are held in rows starting at 1, and m_NextSerial is the number the next one will
    // get. With two records it is 3, and the loop reads rows 1 and 2.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

using AuthDebitEditorTest = AuthDebitFixture;

TEST_F(AuthDebitEditorTest, LoadFillsTheFourListsAndTheDate)
{
    EXPECT_EQ(ed.caption(), U("整批借貸授權扣款媒體資料"));
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261217"));
    EXPECT_EQ(ed.fieldItems(E::cboDataType), QStringList{U("201-整批借貸")});
    EXPECT_EQ(ed.fieldText(E::cboCHK), U("Y 檢核"));
    EXPECT_EQ(ed.fieldItems(E::cboCHK), (QStringList{U("Y 檢核"), U("A 不檢核")}));
    EXPECT_EQ(ed.fieldText(E::cboTxItem), U("101-代繳保險費"));
    EXPECT_EQ(ed.fieldText(E::cboCD), U("D 借(扣帳)"));
    EXPECT_EQ(ed.m_RecData.columns(), 13);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // 清除 keeps the entrust ID and the user code, selects the first items again
    ed.setFieldText(E::txtEntrustID, U("04595252"));
    // The fields are moved away from their opening values first; otherwise a reset that did
    // nothing would look the same as one that worked.
    ed.setFieldText(E::txtUserNo, U("U9"));
    ed.setFieldIndex(E::cboCHK, 1);
    ed.setFieldText(E::txtDate, U("20260101"));
    dialogs.answer(MsgResult::Yes);
    ed.cmdNewFile_Click();
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("U9"));
    EXPECT_EQ(ed.fieldIndex(E::cboCHK), 0);
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261217"));
}

TEST_F(AuthDebitEditorTest, MissingItemListWarnsAndLeavesTheListEmpty)
{
    QFile::remove(folder.file(U("FIS4TxItem.txt")));
    // The fixture has already loaded the list once, so this second load also shows that the old
    // items are dropped and not kept when the file is gone.
    ed.FormOpen();
    EXPECT_EQ(dialogs.messages(), QStringList{U("FIS4TxItem.txt檔案不存在，請洽資訊處人員!")});
    EXPECT_TRUE(ed.fieldItems(E::cboTxItem).isEmpty());
}

TEST_F(AuthDebitEditorTest, CheckInputAddsEntrustIdAndUserCodeSteps)
{
    // set changes one thing in a record that would pass. The focus is only compared when a message
    // is expected, so -1 in the passing cases is a filler.
    struct Case {
        const char* what;
        std::function<void(E&)> set;
        const char* message;   // nullptr: passes
        int focus;
    };
    // The user code may take 20 bytes in Big5 and, once it contains Chinese, 10 characters, as
    // each is widened to two bytes. Ten Chinese characters make 20 and pass, eleven make 22.
    // "中ABCDEFGHIJ" has 12 bytes but 11 characters and is refused; 18 digits with 中 fill exactly
    // 20 bytes but would widen to 38. Line breaks are taken out first, so 1234567890 twice with a
    // break between them counts as 20 and not 22.
    const Case cases[] = {
        {"account checked before entrust ID and user code",
         [](E& e) { e.setFieldText(E::txtAcno, U("123456789017")); e.setFieldText(E::txtEntrustID, QString());
                    e.setFieldText(E::txtUserNo, QString()); },
         "Korvane銀行帳號錯誤！！", E::txtAcno},
        {"entrust ID empty", [](E& e) { e.setFieldText(E::txtEntrustID, QString()); },
         "委託單位統編有誤，請檢查後重新輸入!!", E::txtEntrustID},
        {"entrust ID of 9", [](E& e) { e.setFieldText(E::txtEntrustID, U("045952521")); },
         "委託單位統編有誤，請檢查後重新輸入!!", E::txtEntrustID},
        {"entrust ID with Chinese", [](E& e) { e.setFieldText(E::txtEntrustID, U("123456中文")); },
         "委託單位統編有誤，請檢查後重新輸入!!", E::txtEntrustID},
        {"business number failing", [](E& e) { e.setFieldText(E::txtEntrustID, U("04595253")); },
         "輸入之委託單位統編有誤，請檢查!", E::txtEntrustID},
        {"identity number failing", [](E& e) { e.setFieldText(E::txtEntrustID, U("A123456788")); },
         "輸入之委託單位統編有誤，請檢查!", E::txtEntrustID},
        {"identity number", [](E& e) { e.setFieldText(E::txtEntrustID, U("A123456789")); }, nullptr, -1},
        {"blank user code under Y", [](E& e) { e.setFieldText(E::txtUserNo, U("   ")); },
         "您的用戶代號檢核設為Y，用戶代號需輸入，請檢查!", E::txtUserNo},
        {"line breaks only under Y", [](E& e) { e.setFieldText(E::txtUserNo, U("\r\n")); },
         "您的用戶代號檢核設為Y，用戶代號需輸入，請檢查!", E::txtUserNo},
        {"blank user code under A",
         [](E& e) { e.setFieldIndex(E::cboCHK, 1); e.setFieldText(E::txtUserNo, U("   ")); }, nullptr, -1},
        {"ten Chinese characters", [](E& e) { e.setFieldText(E::txtUserNo, U("一二三四五六七八九十")); }, nullptr, -1},
        {"eleven Chinese characters", [](E& e) { e.setFieldText(E::txtUserNo, U("一二三四五六七八九十一")); },
         "用戶代號欄位，不可超過 20 Bytes", E::txtUserNo},
        {"twenty half-width", [](E& e) { e.setFieldText(E::txtUserNo, U("12345678901234567890")); }, nullptr, -1},
        {"twenty-one half-width", [](E& e) { e.setFieldText(E::txtUserNo, U("123456789012345678901")); },
         "用戶代號欄位，不可超過 20 Bytes", E::txtUserNo},
        {"line breaks removed before the length",
         [](E& e) { e.setFieldText(E::txtUserNo, U("1234567890\r\n1234567890")); }, nullptr, -1},
        {"Chinese and eleven characters in twelve bytes",
         [](E& e) { e.setFieldText(E::txtUserNo, U("中ABCDEFGHIJ")); },
         "用戶代號欄位含中文時，最多 10 個全形字!!", E::txtUserNo},
        {"mixed text that would not fit once widened",
         [](E& e) { e.setFieldText(E::txtUserNo, U("123456789012345678中")); },
         "用戶代號欄位含中文時，最多 10 個全形字!!", E::txtUserNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reopened editor and a good record, so the one change it makes is
        // the only reason to fail. The messages and focus log are emptied after the change, just
        // before the check.
        ed.FormOpen();
        type(account(U("99000012345")), U("100"));
        c.set(ed);
        dialogs.clearShown();
        log.focus.clear();
        EXPECT_EQ(ed.CheckInput(), c.message == nullptr);
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{U(c.message)} : QStringList());
        if (c.message) {
            EXPECT_EQ(log.focus.value(0), c.focus);
        }
    }
    // The last case's text is still as typed: a refused user code is not widened or cut in its
    // field.
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("123456789012345678中"));
}

TEST_F(AuthDebitEditorTest, TransferIdComesBackUpperCaseEvenWhenALaterStepFails)
{
    type(account(U("99000012345")), U("100"));
    ed.setFieldText(E::txtIdno, U("a123456789"));
    // The empty entrust ID makes the check fail after the transfer ID has been dealt with, so the
    // upper case seen below is written back by a check that did not pass.
    ed.setFieldText(E::txtEntrustID, QString());
    EXPECT_FALSE(ed.CheckInput());
    EXPECT_EQ(ed.fieldText(E::txtIdno), U("A123456789"));
    ed.setFieldText(E::txtEntrustID, U("04595252"));
    ed.cmdAdd_Click();
    EXPECT_EQ(ed.m_RecData.cell(1, TransferAcctId), U("A123456789"));
}

TEST_F(AuthDebitEditorTest, UserCodeTravelsWithItsRecord)
{
    ed.setFieldIndex(E::cboCHK, 1);
    type(account(U("99000012345")), U("100"), U(" U1 "));
    ed.cmdAdd_Click();
    type(account(U("99000012346")), U("200"), U("U2"));
    ed.cmdAdd_Click();
    // 新增 keeps it untrimmed; the list shows it in the rightmost column
    EXPECT_EQ(column(UserCode), (QStringList{U(" U1 "), U("U2")}));
    // The page counts its rows from 0 while the records count from 1, so page row 1 is the second
    // record.
    EXPECT_EQ(ed.pageCell(E::ListUserCode, 1), U("U2"));
    // a row click shows it trimmed; 修改 stores it trimmed
    ed.lblTable_Click(0);
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("U1"));
    ed.setFieldText(E::txtUserNo, U(" U1b "));
    ed.cmdUpdate_Click();
    EXPECT_EQ(ed.m_RecData.cell(1, UserCode), U("U1b"));
    // 插入 before record 1 moves every user code with its record
    ed.lblTable_Click(0);
    // The row click filled the fields from record 1, so the inserted record repeats it with only
    // the user code changed. The serials are given out again from 1 after the insert.
    ed.setFieldText(E::txtUserNo, U("U0"));
    ed.cmdInsert_Click();
    EXPECT_EQ(column(UserCode), (QStringList{U("U0"), U("U1b"), U("U2")}));
    EXPECT_EQ(column(Serial), (QStringList{U("1"), U("2"), U("3")}));
    // 重新整理 with the sort keeps them with their accounts
    ed.lblTable_Click(0);
    ed.cmdDelete_Click();
    // The answer is queued before the refresh, which asks about sorting. The accounts rise in the
    // same order as the records, so U1b stays ahead of U2.
    dialogs.answer(MsgResult::Yes);
    ed.cmdRefresh_Click();
    EXPECT_EQ(column(UserCode), (QStringList{U("U1b"), U("U2")}));
}

TEST_F(AuthDebitEditorTest, DateCheckTellsLengthFromDate)
{
    // Seven digits fail on length alone and 20261317 on its month 13. An empty date fails both
    // checks and gives both messages, and 29 February 2024 passes as a leap day. fieldLeft returns
    // true only where no message is expected.
    struct Case { const char* text; QStringList messages; };
    const Case cases[] = {
        {"2026121", {U("日期格式需為西元年，請檢查!!")}},
        {"20261317", {U("日期格式有誤，請檢查!!")}},
        {"", {U("日期格式需為西元年，請檢查!!"), U("日期格式有誤，請檢查!!")}},
        {"20240229", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ed.setFieldText(E::txtDate, U(c.text));
        dialogs.clearShown();
        EXPECT_EQ(ed.fieldLeft(E::txtDate), c.messages.isEmpty());
        EXPECT_EQ(dialogs.messages(), c.messages);
    }
}

TEST_F(AuthDebitEditorTest, OpenSetsTheFileWideControls)
{
    // header Y, trailer A: the details are read under Y, the combo shows A
    QByteArray bytes = readFileBytes(fixturePath(U("authdebit/three-records-w95.txt")));
    // Each line takes 235 bytes, so 3 * 235 = 705 skips the header and two detail lines, and
    // offset 29 in the trailer, byte 734, is the check setting. Header and trailer now disagree on
    // purpose.
    bytes.replace(3 * 235 + 29, 1, "A");
    const QString p = folder.file(U("obtdta.txt"));
    writeFileBytes(p, bytes);
    // A different but well-formed entrust ID is put in first, so that the value from the file is
    // seen to replace it.
    ed.setFieldText(E::txtEntrustID, U("A123456789"));
    dialogs.answerOpen(p);
    EXPECT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(dialogs.messages(), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_EQ(ed.fieldText(E::cboCHK), U("A 不檢核"));
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldIndex(E::cboTxItem), 2);    // the last item of code 101
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("U0001"));   // record 1 selected
    EXPECT_EQ(ed.caption(), U("整批借貸授權扣款媒體資料 - ") + p);
    EXPECT_EQ(ed.lblAmountSumD(), U("1,500"));
}
} // namespace
