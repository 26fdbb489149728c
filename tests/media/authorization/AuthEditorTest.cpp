// The authorization editor's own rules: its record, its ten checks, the
// date check, the file-wide fields, the list and count, and 重新整理 asking
// before it drops the marked records.

#include "media/authorization/AuthEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using E = AuthEditor;
using namespace Auth;

// Drives the authorization editor as a user would, by filling boxes and calling its click
// handlers, then looks at the stored records, the visible list, the messages and the focus. The
// fixture prepares the item list, settings and observer before FormOpen, and its type and add
// helpers enter a record that passes the checks. Table rows count from 1 and list rows from 0, so
// list row 0 shows record 1. Dialog answers are used up in order, so they have to be queued before
// the click that asks. The tests also write m_IsDirty themselves to see whether a later step sets
// it.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Takes the first eleven digits and gets the twelfth, the check digit, added: 12345678901 becomes
// 123456789018.
QString account(const char* eleven) { return ValidAccount(QString::fromLatin1(eleven)); }

// Records the requested fields in order, so a test can see where the editor sent the user after a
// message.
struct FocusLog : MediaEditorObserver {
    QList<int> focus;
    void focusField(int field) override { focus << field; }
};

struct AuthEditorFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FocusLog log;
    // Declared last, so it is destroyed first; the observer it points to is still there at that
    // moment.
    E ed;

    AuthEditorFixture()
    {
        // Settings come before FormOpen because the date box is filled from them on loading. The
        // item file is written before it too, in Big5, or the load would warn that the file does
        // not exist.
        ed.setSettings(10000, QStringLiteral("20261218"));
        writeFileBytes(folder.file(QStringLiteral("FIS4TxItem.txt")),
                       Big5::encode(U("101-代繳保險費;102-代繳學雜費")));
        ed.setObserver(&log);
        ed.FormOpen();
    }

    // A record that passes every check, as typed.
    void type(const QString& acno, const QString& idno = QStringLiteral("04595252"),
              const QString& userNo = QStringLiteral("U001"), int txnType = 0)
    {
        // Fills everything a check looks at except the date, which stays as loaded. Because it
        // sets the boxes again on each call, it also undoes what an earlier case spoiled.
        ed.setFieldText(E::txtEntrustID, QStringLiteral("04595252"));
        ed.setFieldText(E::txtBatchNo, QStringLiteral("7"));
        ed.setFieldText(E::txtAcno, acno);
        ed.setFieldText(E::txtIdno, idno);
        ed.setFieldText(E::txtUserNo, userNo);
        ed.setFieldIndex(E::cboTxnType, txnType);
    }
    void add(const QString& acno, int txnType = 0)
    {
        type(acno, QStringLiteral("04595252"), QStringLiteral("U001"), txnType);
        ed.cmdAdd_Click();
    }
    // Reads one column over the records in use, rows 1 to m_NextSerial - 1, marked ones included.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

using AuthEditorTest = AuthEditorFixture;

TEST_F(AuthEditorTest, LoadFillsDateAndListsAndClearKeepsTheTypedBoxes)
{
    EXPECT_EQ(ed.caption(), U("整批借貸授權媒體資料"));
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261218"));
    EXPECT_EQ(ed.fieldItems(E::cboTxnType), QStringList({U("A 新增"), U("C 註銷")}));
    EXPECT_EQ(ed.fieldText(E::cboTxnType), U("A 新增"));
    EXPECT_EQ(ed.fieldText(E::cboTxItem), U("101-代繳保險費"));
    EXPECT_EQ(ed.m_RecData.columns(), 7);
    EXPECT_EQ(ed.lblCountD(), U("0"));

    type(account("12345678901"));
    ed.setFieldText(E::txtDate, QStringLiteral("20270101"));
    // The clear asks even when the table is empty, so an answer is needed here although nothing
    // was added.
    dialogs.answer(MsgResult::Yes);   // 是否清除所有輸入之交易？
    ed.cmdNewFile_Click();
    // The date goes back to the one from the settings. The other boxes checked below keep what was
    // typed.
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261218"));
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldText(E::txtBatchNo), U("7"));
    EXPECT_EQ(ed.fieldText(E::txtAcno), account("12345678901"));
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("U001"));
}

TEST_F(AuthEditorTest, MissingItemListWarnsAndLeavesTheListEmpty)
{
    // The fixture's editor has already loaded its list, so a second editor is opened after the
    // file is gone.
    QFile::remove(folder.file(QStringLiteral("FIS4TxItem.txt")));
    dialogs.clearShown();
    E other;
    other.setSettings(10000, QStringLiteral("20261218"));
    other.FormOpen();
    EXPECT_EQ(dialogs.messages(), QStringList{U("FIS4TxItem.txt檔案不存在，請洽資訊處人員!")});
    EXPECT_TRUE(other.fieldItems(E::cboTxItem).isEmpty());
}

TEST_F(AuthEditorTest, AddStoresTheRecordAndTheListShowsIt)
{
    add(account("12345678901"));
    type(account("00000000001"), U("a123456789"), U(" 王小明 "), 1);
    ed.cmdAdd_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(ed.m_RecData.row(1), QStringList({QString(), U("1"), account("12345678901"), U("20261218"),
                                               U("04595252"), U("U001"), U("A")}));
    // the payer ID upper-cased by the check; the user number stored untrimmed
    EXPECT_EQ(ed.m_RecData.row(2), QStringList({QString(), U("2"), account("00000000001"), U("20261218"),
                                               U("A123456789"), U(" 王小明 "), U("C")}));
    EXPECT_EQ(ed.pageCell(E::ListAccount, 0), U("123-45-678901-8"));
    EXPECT_EQ(ed.pageCell(E::ListPayerId, 1), U("A123456789"));
    EXPECT_EQ(ed.pageCell(E::ListTxnType, 0), U("新增"));
    EXPECT_EQ(ed.pageCell(E::ListTxnType, 1), U("註銷"));
    // A list row past the last record gives an empty string.
    EXPECT_EQ(ed.pageCell(E::ListTxnType, 2), QString());
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), U("整批借貸授權媒體資料 -  *"));
    EXPECT_EQ(log.focus.last(), E::txtAcno);

    // 修改 stores the user number trimmed and keeps the mark; the count
    // counts marked records too
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();
    // The record is picked again after the delete, so that the update works on a row that already
    // carries its mark.
    ed.lblTable_Click(1);
    ed.cmdUpdate_Click();
    // The mark survives the update, and " 王小明 " loses the blanks that the add had kept.
    EXPECT_EQ(ed.m_RecData.row(2), QStringList({U("*"), U("2"), account("00000000001"), U("20261218"),
                                               U("A123456789"), U("王小明"), U("C")}));
    EXPECT_EQ(ed.lblCountD(), U("2"));
}

TEST_F(AuthEditorTest, CheckInputStopsAtTheFirstFailingStep)
{
    struct Case {
        const char* name;
        std::function<void(E&)> spoil;
        const char* message;
        int focus;
    };
    // One box is spoiled per case. Nine characters fit neither an 8-digit business number nor a
    // 10-character identity number, while 04595253 and A123456780 have the right length and fail
    // on the last digit. The user number meets two limits: 21 digits or 11 Chinese characters (22
    // bytes) exceed 20 bytes as typed, whereas "AB" plus nine Chinese characters is exactly 20
    // bytes but 11 characters, and gets the other message.
    const Case cases[] = {
        {"bad account", [](E& e) { e.setFieldText(E::txtAcno, U("123456789019")); },
         "Korvane銀行帳號錯誤！！", E::txtAcno},
        {"empty payer ID", [](E& e) { e.setFieldText(E::txtIdno, QString()); },
         "委繳戶統一編號有誤，請檢查後重新輸入!!", E::txtIdno},
        {"nine characters", [](E& e) { e.setFieldText(E::txtIdno, U("045952521")); },
         "委繳戶統一編號有誤，請檢查後重新輸入!!", E::txtIdno},
        // accepted unchecked as a number, but the file keeps ten single bytes
        {"Chinese in the payer ID", [](E& e) { e.setFieldText(E::txtIdno, U("123456中文")); },
         "委繳戶統一編號有誤，請檢查後重新輸入!!", E::txtIdno},
        {"business number", [](E& e) { e.setFieldText(E::txtIdno, U("04595253")); },
         "輸入之統一編號有誤，請檢查!", E::txtIdno},
        {"identity number", [](E& e) { e.setFieldText(E::txtIdno, U("A123456780")); },
         "輸入之身份證編號有誤，請檢查!", E::txtIdno},
        {"entrust ID of 7", [](E& e) { e.setFieldText(E::txtEntrustID, U("0459525")); },
         "委託單位統編有誤，請檢查後重新輸入!!", E::txtEntrustID},
        {"entrust ID check", [](E& e) { e.setFieldText(E::txtEntrustID, U("04595253")); },
         "輸入之委託單位統編有誤，請檢查!", E::txtEntrustID},
        {"21 half-width", [](E& e) { e.setFieldText(E::txtUserNo, QString(21, QChar(u'1'))); },
         "用戶代號欄位，不可超過 20 Bytes", E::txtUserNo},
        {"11 Chinese", [](E& e) { e.setFieldText(E::txtUserNo, QString(11, QChar(u'中'))); },
         "用戶代號欄位，不可超過 20 Bytes", E::txtUserNo},
        // 20 bytes as typed, but 11 characters once widened: the file would cut it
        {"mixed, 11 characters", [](E& e) { e.setFieldText(E::txtUserNo, U("AB") + QString(9, QChar(u'中'))); },
         "用戶代號欄位含中文時，最多 10 個全形字!!", E::txtUserNo},
        {"mixed, 11 characters in 12 bytes", [](E& e) { e.setFieldText(E::txtUserNo, U("中ABCDEFGHIJ")); },
         "用戶代號欄位含中文時，最多 10 個全形字!!", E::txtUserNo},
        {"no Big5 form", [](E& e) { e.setFieldText(E::txtUserNo, U("A😀")); },
         "用戶代號欄位含有無法存檔的字元「😀」，請檢查!", E::txtUserNo},
        {"blank batch number", [](E& e) { e.setFieldText(E::txtBatchNo, U("   ")); },
         "請輸入檔案批號!!", E::txtBatchNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from valid input again, so that the one message expected below belongs to this
        // case.
        type(account("12345678901"));
        c.spoil(ed);
        dialogs.clearShown();
        log.focus.clear();
        ed.cmdAdd_Click();
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        ASSERT_FALSE(log.focus.isEmpty());
        EXPECT_EQ(log.focus.last(), c.focus);
        // A failed check stores nothing: the next serial is still 1.
        EXPECT_EQ(ed.m_NextSerial, 1);
    }
}

TEST_F(AuthEditorTest, CheckInputPassesTheEdgesAndRewritesTwoBoxes)
{
    // Twenty digits and ten Chinese characters both make exactly 20 bytes; an empty user number is
    // allowed. The text with the line break has to stay last, because the box is read once more
    // after the loop.
    const QString passing[] = {QString(20, QChar(u'1')), QString(10, QChar(u'中')), QString(),
                               U("A中"), U("12\r\n34")};
    for (const QString& userNo : passing) {
        SCOPED_TRACE(userNo.toStdString());
        type(account("12345678901"), U("a123456789"), userNo);
        EXPECT_TRUE(ed.CheckInput());
        EXPECT_EQ(ed.fieldText(E::txtIdno), U("A123456789"));
    }
    // The check removes the line break and writes "1234" back into the box. The payer ID is
    // rewritten too, in upper case.
    EXPECT_EQ(ed.fieldText(E::txtUserNo), U("1234"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AuthEditorTest, DateCheckGivesItsTwoMessagesApart)
{
    struct Case { const char* date; QStringList messages; };
    const QString length = U("日期格式需為西元年，請檢查!!");
    const QString format = U("日期格式有誤，請檢查!!");
    // Length and validity are tested separately, so both messages can appear. "2026121" is too
    // short yet still reads as a date; the month 13 and the 30th of February have eight characters
    // but are no dates; the empty box fails both ways.
    const Case cases[] = {
        {"20261217", {}},
        {"2026121", {length}},        // read as 2026/12/1: a date, but not eight characters
        {"20261301", {format}},
        {"20260230", {format}},
        {"", {length, format}},
        {"abcdefgh", {format}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        ed.setFieldText(E::txtDate, U(c.date));
        dialogs.clearShown();
        log.focus.clear();
        // fieldLeft returns true just when no message was shown; otherwise the focus goes back to
        // the date box.
        EXPECT_EQ(ed.fieldLeft(E::txtDate), c.messages.isEmpty());
        EXPECT_EQ(dialogs.messages(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(log.focus.last(), E::txtDate);
        }
    }
}

TEST_F(AuthEditorTest, TheDateBoxWritesIntoEveryRecordMarkedOnesIncluded)
{
    add(account("12345678901"));
    add(account("00000000001"));
    ed.lblTable_Click(0);
    ed.cmdDelete_Click();
    // The two adds and the delete came before, so the flag is cleared here. If it is still false
    // after the date change, that change did not set it.
    ed.m_IsDirty = false;
    ed.setFieldText(E::txtDate, QStringLiteral("20270102"));
    EXPECT_EQ(column(Date), QStringList({U("20270102"), U("20270102")}));
    EXPECT_FALSE(ed.m_IsDirty);
    // the other file-wide boxes live only in their controls
    ed.setFieldText(E::txtEntrustID, QStringLiteral("10458570"));
    // The new entrust ID is not found in the record, unlike the date, which was copied into both
    // rows above.
    EXPECT_EQ(ed.m_RecData.row(1).indexOf(U("10458570")), -1);
}

TEST_F(AuthEditorTest, RefreshAsksFirstThenDropsMarkedAndSorts)
{
    const QString a = account("10000000000"), b = account("20000000000"), c = account("30000000000");
    // Leaves c, b, a in that order with c marked, so that sorted and unsorted results differ once
    // it is dropped. It clears the table first, which asks a question: the caller has to queue a
    // Yes beforehand, and the answer for the refresh after the call.
    const auto fill = [&] {
        ed.cmdNewFile_Click();
        add(c);
        add(b);
        add(a);
        ed.lblTable_Click(0);
        ed.cmdDelete_Click();
        ed.m_IsDirty = false;
        dialogs.clearShown();
    };
    dialogs.answer(MsgResult::Yes);
    fill();
    dialogs.answer(MsgResult::Yes);
    ed.cmdRefresh_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{U("您是否要依照帳號排序？")});
    // c is gone and the remaining two are sorted and numbered again from 1. The refresh leaves the
    // dirty flag unset although it dropped a record.
    EXPECT_EQ(column(Account), QStringList({a, b}));
    EXPECT_EQ(column(Serial), QStringList({U("1"), U("2")}));
    EXPECT_FALSE(ed.m_IsDirty);
    // The selection is on record 1, which is list row 0.
    EXPECT_EQ(ed.m_SelRow, 1);
    EXPECT_EQ(ed.highlightRow(), 0);

    dialogs.answer(MsgResult::Yes);   // 清除
    fill();
    dialogs.answer(MsgResult::No);
    ed.cmdRefresh_Click();
    // With No the order of entry stays, b before a, but the marked record is still dropped and the
    // serials are closed up. The answer decides about sorting and does not cancel the refresh.
    EXPECT_EQ(column(Account), QStringList({b, a}));
    EXPECT_EQ(column(Serial), QStringList({U("1"), U("2")}));

    // every record marked: still asked, then the table is empty
    for (int row : {0, 1}) {
        // Two records are left at this point, so list rows 0 and 1 mark the whole table.
        ed.lblTable_Click(row);
        ed.cmdDelete_Click();
    }
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);
    ed.cmdRefresh_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{U("您是否要依照帳號排序？")});
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.lblCountD(), U("0"));
    // Confirms that no queued answer is left over, so every question this test counts on was
    // really asked.
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
