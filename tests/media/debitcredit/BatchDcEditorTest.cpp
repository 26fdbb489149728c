// The batch debit/credit editor's own rules: its record, its checks, the two
// file-level fields, the header double-clicks, the totals and the order of
// 重新整理.

#include "common/GlobalVar.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using E = BatchDcEditor;
using namespace BatchDc;

// Takes eleven digits and returns a twelve-digit account the editor accepts. 99000012345 gets the
// last digit 5, as the page cell 990-00-012345-5 shows further down.
QString account(const QString& eleven) { return ValidAccount(eleven); }

// Keeps the order in which the editor asks for the focus, so a test can check both which box the
// user is sent to and how often.
struct FocusLog : MediaEditorObserver {
    QList<int> focus;
    void focusField(int field) override { focus << field; }
};

// The folder, the scripted dialogs and the log are declared before the editor, so they are built
// first and destroyed after it. The editor can then use them from its opening to its end.
struct BatchDcFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FocusLog log;
    E ed;

    // The order matters: the date setting and DataType.txt must be in place before FormOpen, which
    // fills the date box from the one and the data type list from the other.
    BatchDcFixture()
    {
        ed.setSettings(10000, QStringLiteral("20261217"));
        // A semicolon parts the items and the file is written in Big5, so this one line gives a
        // list of two entries.
        writeFileBytes(folder.file(QStringLiteral("DataType.txt")),
                       Big5::encode(QStringLiteral("001 薪資;002 貨款")));
        ed.setObserver(&log);
        ed.FormOpen();
    }

    // Sets each of these boxes on every call. An argument left out empties its box, so a case
    // can't inherit an ID, memo or text from the case before it. The date and the data type are
    // left as they stand.
    void type(const QString& custId, const QString& acno, const QString& amount,
              const QString& idno = QString(), const QString& memo = QString(),
              const QString& custName = QString(), int cd = 0)
    {
        ed.setFieldText(E::txtCustID, custId);
        ed.setFieldText(E::txtAcno, acno);
        ed.setFieldText(E::txtAmount, amount);
        ed.setFieldText(E::txtIdno, idno);
        ed.setFieldText(E::txtRemark, memo);
        ed.setFieldText(E::txtCustName, custName);
        ed.setFieldIndex(E::cboCD, cd);
    }
    // Goes through the real add command with its checks. A refused record is not stored and
    // nothing here reports it, so callers must pass a valid account and amount.
    void add(const QString& acno, const QString& amount, int cd = 0)
    {
        type(QStringLiteral("AB123"), acno, amount, QString(), QString(), QString(), cd);
        ed.cmdAdd_Click();
    }
    // Reads one column of the stored records. Records start at table row 1 and m_NextSerial is the
    // row the next one will take, so the loop stops before it. Records marked as deleted are
    // included.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

using BatchDcEditorTest = BatchDcFixture;

TEST_F(BatchDcEditorTest, LoadFillsDateAndLists)
{
    EXPECT_EQ(ed.fieldText(E::txtDate), "20261217");
    EXPECT_EQ(ed.fieldItems(E::cboCD), QStringList({"D 借(扣帳)", "C 貸(入帳)"}));
    EXPECT_EQ(ed.fieldIndex(E::cboCD), 0);
    EXPECT_EQ(ed.fieldItems(E::cboDataType), QStringList({"001 薪資", "002 貨款"}));
    EXPECT_EQ(ed.fieldText(E::cboDataType), "001 薪資");
    EXPECT_EQ(ed.caption(), "新版整批借貸媒體資料");
    EXPECT_EQ(ed.lblCountD(), "0");
    EXPECT_EQ(ed.lblAmountSumC(), "0");
    EXPECT_EQ(ed.m_RecData.columns(), 12);
}

// The fixture's own editor read the list before the file was removed, so a second editor has to be
// opened to meet the missing file. Opening goes on after the warning, with no item selected.
TEST_F(BatchDcEditorTest, MissingDataTypeFileWarnsAndLeavesListEmpty)
{
    QFile::remove(folder.file(QStringLiteral("DataType.txt")));
    E other;
    other.FormOpen();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "DataType.txt檔案不存在，請洽資訊處人員!");
    EXPECT_EQ(dialogs.shown[0].title, "警告...");
    EXPECT_TRUE(other.fieldItems(E::cboDataType).isEmpty());
    EXPECT_EQ(other.fieldIndex(E::cboDataType), -1);
}

// Each case must give exactly one message and one focus request, so the checks have to stop at the
// first failure. The first case has a bad account as well as a short code and still gets only the
// message about the code.
TEST_F(BatchDcEditorTest, CheckInputMessagesInOrder)
{
    const QString good = account(QStringLiteral("99000012345"));
    // A Chinese character takes two bytes in Big5, so 29 of them make 58 bytes, two over the limit
    // of 56.
    const QString chinese29 = QString(29, QChar(0x4E2D));
    struct Case {
        const char* name;
        QString custId, acno, amount, idno, memo, custName;
        QString message;
        int focus;
    };
    // Most rows spoil one value by the least possible step: the account's last digit is swapped,
    // 04595252 becomes 04595253 and A123456789 becomes A123456788. The memo of seven characters is
    // refused because its one Chinese character puts it under the limit of six full-width
    // characters, while twelve half-width ones would pass.
    const Case cases[] = {
        {"short code before account", "AB12", "1", "1", "", "", "", "請輸入五位客戶代號！", E::txtCustID},
        {"bad account", "AB123", good.left(11) + QChar(good[11] == u'0' ? u'1' : u'0'), "1", "", "", "",
         "Korvane銀行帳號錯誤！！", E::txtAcno},
        {"short account", "AB123", "12345", "1", "", "", "", "Korvane銀行帳號錯誤！！", E::txtAcno},
        {"no amount", "AB123", good, "", "", "", "", "請輸入金額！", E::txtAmount},
        {"negative amount", "AB123", good, "-5", "", "", "", "金額不可以為負數！", E::txtAmount},
        {"id of 9", "AB123", good, "1", "A12345678", "", "", "轉帳帳號ID有誤，請檢查後重新輸入!!", E::txtIdno},
        {"ID not ASCII", "AB123", good, "1", QStringLiteral("123456中文"), "", "",
         "轉帳帳號ID有誤，請檢查後重新輸入!!", E::txtIdno},
        {"bad business number", "AB123", good, "1", "04595253", "", "", "輸入之統一編號有誤，請檢查!", E::txtIdno},
        {"bad identity number", "AB123", good, "1", "A123456788", "", "", "輸入之身份證編號有誤，請檢查!", E::txtIdno},
        {"memo of 7 with Chinese", "AB123", good, "1", "", QStringLiteral("中ABCDEF"), "",
         "存摺備註欄位轉全型，最多 6 位全型字!!", E::txtRemark},
        {"memo not Big5", "AB123", good, "1", "", QStringLiteral("A\U00020000"), "",
         QStringLiteral("存摺備註欄位含有無法存檔的字元「\U00020000」，請檢查!"), E::txtRemark},
        {"29 Chinese", "AB123", good, "1", "", "", chinese29, "客戶自訂欄位，不可超過 56 Bytes", E::txtCustName},
        {"57 half-width", "AB123", good, "1", "", "", QString(57, QChar(u'x')),
         "客戶自訂欄位，不可超過 56 Bytes", E::txtCustName},
        {"text not Big5", "AB123", good, "1", "", "", QStringLiteral("\U00020000"),
         QStringLiteral("客戶自訂欄位含有無法存檔的字元「\U00020000」，請檢查!"), E::txtCustName},
    };
    for (const Case& c : cases) {
        dialogs.clearShown();
        log.focus.clear();
        type(c.custId, c.acno, c.amount, c.idno, c.memo, c.custName);
        EXPECT_FALSE(ed.CheckInput()) << c.name;
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(log.focus, QList<int>{c.focus}) << c.name;
        // The add command must obey the same checks: with the next serial still 1, nothing has
        // been stored. The messages it shows are dropped by the clear at the top of the loop.
        ed.cmdAdd_Click();
        EXPECT_EQ(ed.m_NextSerial, 1) << c.name;
    }
}

// CheckInput is more than a test of the values: it writes the cleaned memo and text back into
// their boxes. The expected values are therefore read from the boxes after the call.
TEST_F(BatchDcEditorTest, CheckInputAcceptsAndRewrites)
{
    const QString good = account(QStringLiteral("99000012345"));
    struct Case {
        QString idno, memo, custName;
        QString memoAfter, custNameAfter;
    };
    const QString chinese28 = QString(28, QChar(0x4E2D));
    const QString half56 = QString(56, QChar(u'x'));
    // These rows sit on the accepted side of the limits: twelve half-width characters or six with
    // Chinese for the memo, and 56 bytes for the text, as 56 half-width characters or 28 Chinese
    // ones. One Chinese character in the memo is enough to have the whole memo trimmed and
    // widened.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"04595252", "", "", "", ""},
        {"10458570", "", "", "", ""},
        {"A123456789", "", "", "", ""},
        {"", "ABCDEFGHIJKL", half56, "ABCDEFGHIJKL", half56},
        {"", " ab ", "", " ab ", ""},                                   // half-width: untrimmed
        {"", QStringLiteral(" A1中 "), "", QStringLiteral("Ａ１中"), ""},  // trimmed, widened
        {"", QStringLiteral("中ABCDE"), "", QStringLiteral("中ＡＢＣＤＥ"), ""},
        {"", "", chinese28, "", chinese28},
        {"", "", QStringLiteral("王\r\n小明\n"), "", QStringLiteral("王小明")},
    };
    for (const Case& c : cases) {
        type(QStringLiteral("AB123"), good, QStringLiteral("100"), c.idno, c.memo, c.custName);
        EXPECT_TRUE(ed.CheckInput()) << c.idno.toStdString() << c.memo.toStdString();
        EXPECT_EQ(ed.fieldText(E::txtRemark), c.memoAfter);
        EXPECT_EQ(ed.fieldText(E::txtCustName), c.custNameAfter);
    }
    // Checked once after the loop: the dialogs are not cleared between the cases, so a message
    // from any of them would show here.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The breaks are taken out before the length is judged. What remains is 29 Chinese characters, or
// 58 bytes, which is still too long, yet the box keeps the shortened text.
TEST_F(BatchDcEditorTest, LineBreaksAreRemovedEvenWhenTheTextThenFails)
{
    type(QStringLiteral("AB123"), account(QStringLiteral("99000012345")), QStringLiteral("1"), QString(),
         QString(), QString(29, QChar(0x4E2D)) + QStringLiteral("\r\n"));
    EXPECT_FALSE(ed.CheckInput());
    EXPECT_EQ(ed.fieldText(E::txtCustName), QString(29, QChar(0x4E2D)));
}

TEST_F(BatchDcEditorTest, AddWritesEveryColumn)
{
    const QString acno = account(QStringLiteral("99000012345"));
    type(QStringLiteral("AB123"), acno, QStringLiteral("1500"), QStringLiteral("A123456789"),
         QStringLiteral(" memo "), QStringLiteral("王小明"), 1);
    ed.cmdAdd_Click();
    // The columns in order are delete mark, customer code, serial, account, date, amount, debit or
    // credit, customer text, account check code, amount check code, ID and memo. List index 1 is
    // stored as the letter C, and adding keeps the blanks around a half-width memo.
    EXPECT_EQ(ed.m_RecData.row(1),
              QStringList({"", "AB123", "1", acno, "20261217", "1500", "C", "王小明",
                           "42", "95", "A123456789", " memo "}));
    // The log has not been cleared since before FormOpen, so these two are all the focus requests
    // of opening and adding together. A further request in either step would break this line.
    EXPECT_EQ(log.focus, QList<int>({E::txtAcno, E::txtCustID}));
    // Page rows count from 0 and table rows from 1, so page row 0 shows record 1. The page formats
    // what the table holds plain: dashes in the account, a word for C and a comma in 1500.
    EXPECT_EQ(ed.pageCell(E::ListAccount, 0), "990-00-012345-5");
    EXPECT_EQ(ed.pageCell(E::ListDebitCredit, 0), "貸");
    EXPECT_EQ(ed.pageCell(E::ListAmount, 0), "1,500");
    // No file has been named yet, so the place for its name stays empty. The star stands for
    // unsaved changes.
    EXPECT_EQ(ed.caption(), "整批借貸媒體資料 -  *");

    // 修改 trims the memo and keeps the serial shown.
    ed.lblTable_Click(0);
    EXPECT_EQ(ed.fieldText(E::txtRemark), "memo");
    EXPECT_EQ(ed.fieldIndex(E::cboCD), 1);
    ed.setFieldText(E::txtRemark, QStringLiteral(" new "));
    ed.setFieldIndex(E::cboCD, 0);
    // Updating trims the memo before it is stored, unlike adding, which kept the blanks of the
    // same kind of memo above. The serial must stay that of the record being changed.
    ed.cmdUpdate_Click();
    EXPECT_EQ(ed.m_RecData.cell(1, PassbookMemo), "new");
    EXPECT_EQ(ed.m_RecData.cell(1, DebitCredit), "D");
    EXPECT_EQ(ed.m_RecData.cell(1, Serial), "1");
}

// Customer code and date belong to the whole file, although each record has a column for them.
// Setting either box writes the value into the records at once, without a check and without the
// changed flag.
TEST_F(BatchDcEditorTest, FileLevelFieldsRewriteEveryRecordWithoutMarkingChanged)
{
    // An empty table: nothing to change.
    ed.setFieldText(E::txtCustID, QStringLiteral("ZZ999"));
    // Row 1 is where the first record would go. It must still hold twelve empty strings, so the
    // code typed into the box must not create a record.
    EXPECT_EQ(ed.m_RecData.row(1), QStringList(QList<QString>(12)));

    add(account(QStringLiteral("99000012345")), QStringLiteral("1"));
    add(account(QStringLiteral("99000012346")), QStringLiteral("2"));
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();                    // marked records change too
    // Clears the changed flag that the adds had set. Without this the later check of m_IsDirty
    // would say nothing about the two boxes.
    ed.SavedAs(QStringLiteral("f.txt"));

    ed.setFieldText(E::txtCustID, QStringLiteral("XY"));
    EXPECT_EQ(column(CustId), QStringList({"XY", "XY"}));
    QStringList seen;
    // Stands for a date being typed. Unfinished values such as 202 must reach both records too,
    // since the date is judged only when the box loses the focus.
    for (const char* partial : {"2", "20", "202", "2026010"}) {
        ed.setFieldText(E::txtDate, QString::fromLatin1(partial));
        seen << column(Date).join('|');
    }
    EXPECT_EQ(seen, QStringList({"2|2", "20|20", "202|202", "2026010|2026010"}));
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "整批借貸媒體資料 - f.txt");

    // Showing a record makes its code and date those of every record.
    ed.m_RecData.setCell(1, CustId, QStringLiteral("AAAAA"));
    ed.m_RecData.setCell(1, Date, QStringLiteral("20250101"));
    // The cells above were set past the boxes, so only record 1 differs. Showing it loads AAAAA
    // and 20250101 into the boxes, and the boxes then write them into record 2 as well.
    ed.lblTable_Click(0);
    EXPECT_EQ(column(CustId), QStringList({"AAAAA", "AAAAA"}));
    EXPECT_EQ(column(Date), QStringList({"20250101", "20250101"}));
}

// Record 1 is marked as deleted and still counts. The debits are 1000 and 0, so two records with a
// sum of 1,000, and the zero amount raises its own counter to 1.
TEST_F(BatchDcEditorTest, TotalsCountMarkedRecordsAndZeroAmounts)
{
    add(account(QStringLiteral("99000000001")), QStringLiteral("1000"), 0);
    add(account(QStringLiteral("99000000002")), QStringLiteral("0"), 0);
    add(account(QStringLiteral("99000000003")), QStringLiteral("2500"), 1);
    ed.lblTable_Click(0);
    ed.cmdDelete_Click();
    EXPECT_EQ(ed.lblCountD(), "2");
    EXPECT_EQ(ed.lblAmountSumD(), "1,000");
    EXPECT_EQ(ed.lblCountC(), "1");
    EXPECT_EQ(ed.lblAmountSumC(), "2,500");
    EXPECT_TRUE(ed.m_HasZeroAmount);
    EXPECT_EQ(ed.m_ZeroAmountCount, 1);
}

// The records are added in the order b, d, a, c with the amounts 1, 2, 3, 4. After sorting the
// amounts read 3, 1, 4, 2, which shows that whole records moved, while the serials are given out
// anew from 1.
TEST_F(BatchDcEditorTest, RefreshSortsByAccountWithDebitsFirst)
{
    const QString a = account(QStringLiteral("99000000001"));
    const QString b = account(QStringLiteral("99000000002"));
    const QString c = account(QStringLiteral("99000000003"));
    const QString d = account(QStringLiteral("99000000004"));
    add(b, QStringLiteral("1"), 0);
    add(d, QStringLiteral("2"), 1);
    add(a, QStringLiteral("3"), 0);
    add(c, QStringLiteral("4"), 1);
    ed.SavedAs(QStringLiteral("f.txt"));
    dialogs.answer(MsgResult::Yes);
    ed.cmdRefresh_Click();
    EXPECT_EQ(column(Account), QStringList({a, b, c, d}));
    EXPECT_EQ(column(DebitCredit), QStringList({"D", "D", "C", "C"}));
    EXPECT_EQ(column(Serial), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(Amount), QStringList({"3", "1", "4", "2"}));
    // Sorting leaves record 1 selected and loaded in the boxes, ready to be changed, so adding is
    // switched off. Since the flag was cleared by SavedAs, the checks below show that a new order
    // does not count as a change.
    EXPECT_EQ(ed.m_SelRow, 1);
    EXPECT_EQ(ed.fieldText(E::txtAcno), a);
    EXPECT_FALSE(ed.buttons().add);
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "整批借貸媒體資料 - f.txt");
}

// The answer is put in upper case and compared with D; whatever else is typed means C. A blank
// before the D is not trimmed, so that answer gives C too. Record 2 is marked as deleted and is
// changed with the rest.
TEST_F(BatchDcEditorTest, DebitCreditHeader)
{
    add(account(QStringLiteral("99000000001")), QStringLiteral("1"), 0);
    add(account(QStringLiteral("99000000002")), QStringLiteral("2"), 1);
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();
    struct Case { std::optional<QString> answer; MsgResult confirm; QString expect; };
    const Case cases[] = {
        {QStringLiteral("d"), MsgResult::Yes, "D|D"},
        {QStringLiteral("x"), MsgResult::Yes, "C|C"},
        {QStringLiteral(" D"), MsgResult::Yes, "C|C"},
        {QStringLiteral("D"), MsgResult::No, "C|C"},
    };
    // The cases share one table and build on each other. The last one, answered with No, expects
    // C|C because the case before it left the records so.
    for (const Case& c : cases) {
        ed.SavedAs(QStringLiteral("f"));
        dialogs.clearShown();
        dialogs.answerInput(c.answer).answer(c.confirm);
        ed.lblTable_DblClick(E::ListDebitCredit);
        EXPECT_EQ(column(DebitCredit).join('|'), c.expect);
        // Stops the test unless both the input box and the question were shown, because the lines
        // below read entries 0 and 1.
        ASSERT_EQ(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown[0].text, "請輸入借貸方代號：( 借方: D , 貸方: C )");
        EXPECT_EQ(dialogs.shown[0].defaultText, "D");
        const QString code = c.answer->toUpper() == "D" ? "D" : "C";
        EXPECT_EQ(dialogs.shown[1].text, "您確定要變更成為 " + code + " 嗎？");
        EXPECT_EQ(dialogs.shown[1].defaultButton, MsgResult::No);
        EXPECT_TRUE(ed.m_IsDirty);          // also after a No
    }

    // Empty or cancelled: the message and nothing else.
    for (const std::optional<QString>& answer : {std::optional<QString>(QString()), std::optional<QString>()}) {
        // The two answers are an empty text and a cancelled box. They are handled alike: no
        // question follows and the changed flag stays clear, unlike a No to the question above.
        ed.SavedAs(QStringLiteral("f"));
        dialogs.clearShown();
        dialogs.answerInput(answer);
        ed.lblTable_DblClick(E::ListDebitCredit);
        EXPECT_EQ(dialogs.messages(), QStringList{"您未輸入借貸方代號！\r\n\r\n請輸入 C 或 D！"});
        EXPECT_FALSE(ed.m_IsDirty);
    }
}

// Whole dollars of up to eleven digits fit the thirteen digits, counted in cents, that the media
// file has for an amount. 12345678901 becomes 1234567890100, exactly thirteen digits.
TEST_F(BatchDcEditorTest, AmountHeaderTakesWholeDollarsOfOneToElevenDigits)
{
    add(account(QStringLiteral("99000000001")), QStringLiteral("1"), 0);
    add(account(QStringLiteral("99000000002")), QStringLiteral("2"), 1);
    const QString notNumber = QStringLiteral("您未輸入金額或輸入非數字！\r\n\r\n請輸入數字金額！");
    const QString notPositive = QStringLiteral("請輸入大於零的數字金額！");
    struct Case { std::optional<QString> answer; QString message; };
    // Signs and zero are read as numbers and get the message about a positive amount. A decimal
    // point, a comma, a twelfth digit or full-width digits count as no number at all.
    const Case cases[] = {
        {std::nullopt, notNumber},
        {QString(), notNumber},
        {QStringLiteral("abc"), notNumber},
        {QStringLiteral("0"), notPositive},
        {QStringLiteral("-5"), notPositive},
        {QStringLiteral("12.5"), notNumber},
        {QStringLiteral("1,000"), notNumber},
        {QStringLiteral("123456789012"), notNumber},
        {QStringLiteral("１２"), notNumber},
    };
    for (const Case& c : cases) {
        ed.SavedAs(QStringLiteral("f"));
        dialogs.clearShown();
        dialogs.answerInput(c.answer);
        ed.lblTable_DblClick(E::ListAmount);
        // Only message boxes are listed by messages(); the input box itself is found in shown. One
        // entry here means that no confirmation was asked after a refused answer.
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << (c.answer ? c.answer->toStdString() : "cancel");
        EXPECT_FALSE(ed.m_IsDirty);
        EXPECT_EQ(column(Amount), QStringList({"1", "2"}));
    }

    dialogs.clearShown();
    dialogs.answerInput(QStringLiteral("12345678901")).answer(MsgResult::Yes);
    ed.lblTable_DblClick(E::ListAmount);
    EXPECT_EQ(dialogs.shown[0].text, "請輸入金額：");
    EXPECT_EQ(dialogs.shown[0].defaultText, "0");
    EXPECT_EQ(dialogs.shown[1].text, "您確定要變更嗎？");
    EXPECT_EQ(column(Amount), QStringList({"12345678901", "12345678901"}));
    // The check code depends on the amount, so it has to be computed again for each record along
    // with it. Equal amounts must give equal codes.
    EXPECT_EQ(column(AmountCheckCode), QStringList({"20", "20"}));
    EXPECT_EQ(ed.lblAmountSumD(), "12,345,678,901");
    EXPECT_TRUE(ed.m_IsDirty);
}

TEST_F(BatchDcEditorTest, OtherHeadersOnlyMarkChanged)
{
    add(account(QStringLiteral("99000000001")), QStringLiteral("1"));
    ed.SavedAs(QStringLiteral("f"));
    // The add above has already asked for the focus, so the log is emptied to leave only what the
    // double-click does.
    log.focus.clear();
    ed.lblTable_DblClick(E::ListSerial);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), "整批借貸媒體資料 - f *");
    EXPECT_EQ(log.focus, QList<int>{E::txtAcno});
}

TEST_F(BatchDcEditorTest, DateCheck)
{
    // The date must be eight digits and a real day: 29 February passes in 2024 and fails in 2023,
    // and month 13 fails. 2026-1-1 has eight characters but not eight digits. A failed check puts
    // the focus back on the date box.
    const std::pair<const char*, bool> cases[] = {
        {"20261217", true}, {"20240229", true}, {"20230229", false}, {"20261301", false},
        {"2026121", false}, {"", false}, {"2026-1-1", false},
    };
    for (const auto& [date, ok] : cases) {
        dialogs.clearShown();
        log.focus.clear();
        ed.setFieldText(E::txtDate, QString::fromLatin1(date));
        EXPECT_EQ(ed.txtDate_LostFocus(), ok) << date;
        EXPECT_EQ(dialogs.messages(), ok ? QStringList() : QStringList{"日期格式有誤，請檢查!!"}) << date;
        EXPECT_EQ(log.focus, ok ? QList<int>() : QList<int>{E::txtDate}) << date;
    }
}

} // namespace
