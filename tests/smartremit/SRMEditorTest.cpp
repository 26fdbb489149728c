/*
 * Drives the remittance editor without a window: the tests put text into its inputs by control
 * name, call its methods and look at the grid, totals, flags, dialogs and files. Load comes first,
 * GetRecData fills in the payee, ApplyEdit turns the inputs into a grid row, and Save and OpenFile
 * move the rows to and from a file. Payment details are not in the grid but in the global
 * g_dicSRMDetail, tied to a row by MasterSeq. Whatever renumbers the rows must therefore renumber
 * the details as well.
 */
#include "smartremit/SRMEditor.h"

#include "common/GlobalVar.h"
#include "datastore/modDataSetProc.h"
#include "platform/Clock.h"
#include "smartremit/SRMMediaFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
std::string S(const QString& s) { return s.toStdString(); }

// A program folder with two companies, one customer and one employee.
struct Fixture {
    TempProgramFolder folder;
    ScopedGlobals globals;
    // Member initializers run before the constructor body, which stores both accounts with the
    // companies.
    QString payer1 = ValidAccount(u"99000000001"_s);
    QString payer2 = ValidAccount(u"99000000002"_s);
    Fixture()
    {
        // The fixed day shows up in the file name that Save proposes, 20261217SRM.AP.
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"UpDownFile"_s);
        for (const char* f : {"Company.dat", "Customer.dat", "Employee.dat"})
            writeFileBytes(folder.file(u"DataSet/"_s + QString::fromLatin1(f)), {});
        RecordCollection companies, customers, employees;
        // The two companies differ in bank number, which is how the save test tells whose data a
        // row was given.
        companies.add({{u"BusinessNo"_s, u"04595252"_s}, {u"CompanyName"_s, u"寶島商行"_s},
                       {u"BankNo"_s, u"9900011"_s}, {u"Account"_s, payer1}});
        companies.add({{u"BusinessNo"_s, u"10458570"_s}, {u"CompanyName"_s, u"大同公司"_s},
                       {u"BankNo"_s, u"9900022"_s}, {u"Account"_s, payer2}});
        // C001 has both an e-mail and a fax but no fee type, so the auto-fill must choose between
        // the first two and supply the third.
        customers.add({{u"CustNo"_s, u"C001"_s}, {u"CustName"_s, u"王小明"_s},
                       {u"BusinessNo"_s, u"A123456789"_s}, {u"BankNo"_s, ValidBankCode(u"004001"_s)},
                       {u"Account"_s, u"12345"_s}, {u"FeeType"_s, QString()},
                       {u"EMail"_s, u"a@b.tw"_s}, {u"Fax"_s, u"0212345678"_s}});
        // C002 has a fax only, and its fee type is stored. Without a business number it can be
        // looked up by code or name.
        customers.add({{u"CustNo"_s, u"C002"_s}, {u"CustName"_s, u"林大同"_s},
                       {u"BusinessNo"_s, QString()}, {u"BankNo"_s, ValidBankCode(u"004001"_s)},
                       {u"Account"_s, u"777"_s}, {u"FeeType"_s, u"外加"_s},
                       {u"EMail"_s, QString()}, {u"Fax"_s, u"0212345678"_s}});
        employees.add({{u"EmpNo"_s, u"E01"_s}, {u"EmpName"_s, u"陳美"_s},
                       {u"BusinessNo"_s, QString()}, {u"BankNo"_s, ValidBankCode(u"004001"_s)},
                       {u"Account"_s, u"888"_s}, {u"FeeType"_s, u"外加"_s},
                       {u"EMail"_s, u"c@d.tw"_s}});
        // EXPECT is used because the ASSERT macros return from the function and do not compile in
        // a constructor. A failed write is reported, but the test goes on.
        EXPECT_EQ(S(WriteCompanyData(companies)), "");
        EXPECT_EQ(S(WriteCustomerData(customers)), "");
        EXPECT_EQ(S(WriteEmployeeData(employees)), "");
    }
    // The clock is set through a static call and would otherwise keep the fixed day after this
    // fixture is gone.
    ~Fixture() { Clock::setNow({}); }
    QString path(const QString& name) const { return folder.file(u"UpDownFile/"_s + name); }
};

// Adds nothing to the grid: it only fills the inputs, and ApplyEdit must follow. The kind has to
// be set before GetRecData, because it decides whether customers or employees are searched. An
// ASSERT that fails here ends this helper but not the test that called it.
void typeRow(SRMEditor& e, const QString& payer, const QString& code, const QString& amount)
{
    e.in.insert(u"txtTxDate"_s, u"20261220"_s);
    e.in.insert(u"cboPayAccount"_s, payer);
    e.in.insert(u"cboEorC"_s, u"客戶"_s);
    e.in.insert(u"cboRecNo"_s, code);
    // The first argument names the input to look up, the other two the field to compare it with in
    // a customer and in an employee.
    ASSERT_TRUE(e.GetRecData(u"cboRecNo"_s, u"CustNo"_s, u"EmpNo"_s));
    e.in.insert(u"txtTxAmt"_s, amount);
}

// Gives one entry per row from top to bottom, so comparing the whole list also checks the number
// and order of the rows.
QStringList column(const SRMEditor& e, int c)
{
    QStringList out;
    for (int r = 0; r < e.grid().rows(); ++r) out << e.grid().cell(r, c);
    return out;
}
} // namespace

TEST(SRMEditor, AutoFillTakesThePayeeOfTheChosenKind)
{
    Fixture f;
    ScriptedDialogs dialogs;
    SRMEditor e;
    e.Load();
    e.in.insert(u"cboEorC"_s, u"客戶"_s);
    // The blanks around the number must not keep it from being found.
    e.in.insert(u"cboBusinessNo"_s, u" A123456789 "_s);
    ASSERT_TRUE(e.GetRecData(u"cboBusinessNo"_s, u"BusinessNo"_s, u"BusinessNo"_s));
    EXPECT_TRUE(e.m_bAutoFilled);
    EXPECT_EQ(S(e.input(u"cboRecNo"_s)), "C001");
    EXPECT_EQ(S(e.input(u"cboFeeType"_s)), "內扣");       // no fee type stored
    EXPECT_EQ(S(e.input(u"txtEMail"_s)), "a@b.tw");       // e-mail wins over the fax
    EXPECT_EQ(S(e.input(u"txtFaxZone"_s)), "");

    // The inputs still hold C001's data, so this lookup must also empty the e-mail box that the
    // first one filled.
    e.in.insert(u"cboRecName"_s, u"林大同"_s);
    ASSERT_TRUE(e.GetRecData(u"cboRecName"_s, u"CustName"_s, u"EmpName"_s));
    EXPECT_EQ(S(e.input(u"optNotifyType"_s)), "1");
    // The stored fax is one string, split after its third character: 0212345678 becomes 021 and
    // 2345678.
    EXPECT_EQ(S(e.input(u"txtFaxZone"_s)), "021");
    EXPECT_EQ(S(e.input(u"txtFax"_s)), "2345678");
    EXPECT_EQ(S(e.input(u"txtEMail"_s)), "");

    e.in.insert(u"cboEorC"_s, u"員工"_s);   // the customer's name is no employee
    // A lookup that finds nothing returns false and clears the auto-fill flag but leaves the typed
    // text in place. It shows no message, nor does one with a blank kind.
    EXPECT_FALSE(e.GetRecData(u"cboRecName"_s, u"CustName"_s, u"EmpName"_s));
    EXPECT_FALSE(e.m_bAutoFilled);
    EXPECT_EQ(S(e.input(u"cboRecName"_s)), "林大同");
    e.in.insert(u"cboEorC"_s, QString());
    EXPECT_FALSE(e.GetRecData(u"cboRecName"_s, u"CustName"_s, u"EmpName"_s));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A payee gives its e-mail before its fax (see above); a row shows its fax
// whenever it holds one, and a blank e-mail as none.
TEST(SRMEditor, ARowShowsItsFaxWhenItHasOneAndElseItsEMail)
{
    Fixture f;
    ScriptedDialogs dialogs;
    SRMEditor e;
    e.Load();
    struct Case { QString mail, fax; const char *notify, *shownMail, *zone, *number; };
    // The same editor serves all four cases, so each call must also empty the boxes the previous
    // one filled. The last case shows this: the fax of the third has to be gone.
    const Case cases[] = {
        {u"a@b.tw"_s, QString(), "0", "a@b.tw", "", ""},
        {QString(), u"0212345678"_s, "1", "", "021", "2345678"},
        {u"a@b.tw"_s, u"0212345678"_s, "1", "", "021", "2345678"},
        {u"  "_s, QString(), "0", "", "", ""},
    };
    for (const Case& c : cases) {
        // The list leaves out column 0, so a column's cell is found at its number minus one, and
        // the size is one less than Count.
        QStringList cells(SRMCol::Count - 1);   // column 1 first
        cells[SRMCol::EMail - 1] = c.mail;
        cells[SRMCol::Fax - 1] = c.fax;
        e.FieldCellsToInputs(cells);
        const std::string at = S(c.mail + u'|' + c.fax);
        EXPECT_EQ(S(e.input(u"optNotifyType"_s)), c.notify) << at;
        EXPECT_EQ(S(e.input(u"txtEMail"_s)), c.shownMail) << at;
        EXPECT_EQ(S(e.input(u"txtFaxZone"_s)), c.zone) << at;
        EXPECT_EQ(S(e.input(u"txtFax"_s)), c.number) << at;
    }
}

TEST(SRMEditor, RowsGetTheNextMasterSeqAndTotals)
{
    Fixture f;
    ScriptedDialogs dialogs;
    SRMEditor e;
    e.Load();
    // The three amounts add up to the 123 expected below.
    for (const char* amount : {"100", "20", "3"}) {
        typeRow(e, f.payer1, u"C001"_s, QString::fromLatin1(amount));
        ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add)) << S(dialogs.messages().join(u'|'));
        e.ClearInput();
    }
    EXPECT_EQ(column(e, 1), (QStringList{u"00001"_s, u"00002"_s, u"00003"_s}));
    EXPECT_EQ(e.grid().firstMarkedRow(), 2);   // the row just added
    EXPECT_EQ(e.totalCount, 3);
    EXPECT_EQ(e.totalAmount, 123);
    EXPECT_EQ(S(e.input(u"cboPayAccount"_s)), S(f.payer1));   // the payer stays

    // Selecting a row marks it and copies its cells into the inputs. Del then works on that marked
    // row.
    ASSERT_TRUE(e.SelectRow(1));
    EXPECT_EQ(S(e.input(u"txtTxAmt"_s)), "20");
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Del));
    typeRow(e, f.payer1, u"C002"_s, u"4"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    // The number 00002 is not given out again after its row was deleted; the new row gets the one
    // after 00003. Reusing it could tie details left from the deleted row to the new one.
    EXPECT_EQ(column(e, 1), (QStringList{u"00001"_s, u"00003"_s, u"00004"_s}));
    EXPECT_EQ(S(e.grid().cell(2, SRMCol::Fax)), "0212345678");
    // 100 and 3 remain after the deletion, and the new row adds 4.
    EXPECT_EQ(e.totalAmount, 107);

    // 修改 keeps the sequence number and the detail count.
    e.grid().setCell(2, SRMCol::DetailCnt, u"2"_s);
    e.in.insert(u"txtTxAmt"_s, u"5"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Upd));
    EXPECT_EQ(S(e.grid().cell(2, SRMCol::Seq)), "00004");
    EXPECT_EQ(S(e.grid().cell(2, SRMCol::DetailCnt)), "2");
    EXPECT_EQ(e.totalAmount, 108);

    // The count goes back to 0 although the three rows stay, so totalCount is not the number of
    // rows after this call.
    e.cmdClear_Click();
    EXPECT_EQ(e.totalCount, 0);
    EXPECT_EQ(e.grid().rows(), 3);
}

TEST(SRMEditor, SaveWritesEachRowWithItsOwnPayerAndDetails)
{
    Fixture f;
    SRMEditor e;
    {
        // These dialogs end with the block. The ones created further down start empty, so shown[0]
        // there is the save dialog.
        ScriptedDialogs dialogs;
        e.Load();
        typeRow(e, f.payer1, u"C001"_s, u"100"_s);
        ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
        typeRow(e, f.payer2, u"C002"_s, u"200"_s);
        ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
        typeRow(e, f.payer1, u"C001"_s, u"300"_s);
        ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
        ASSERT_TRUE(e.SelectRow(1));
        ASSERT_TRUE(e.ApplyEdit(GridEditMode::Del));   // 00002 goes, its detail stays behind
    }
    // Builds a detail without PayBusinessNo. The file is expected to hold the payer's number,
    // 04595252, in that field.
    auto detail = [](const char* seq, const char* invoice) {
        return Record{{u"PayType"_s, u"1"_s}, {u"SaleBusinessNo"_s, QString()},
                      {u"TxSeq"_s, QString::fromLatin1(invoice)}, {u"Currency"_s, u"TWD"_s},
                      {u"Sign"_s, u"+"_s}, {u"TxAmt"_s, u"7"_s}, {u"BillDate"_s, u"20261201"_s},
                      {u"DueDate"_s, QString()}, {u"Memo"_s, QString()},
                      {u"MasterSeq"_s, QString::fromLatin1(seq)}};
    };
    // Added in reverse order on purpose of the check below: the file must list the details by
    // remittance, INV1 before INV3, and leave out INV2, whose row is deleted.
    g_dicSRMDetail.add(detail("00003", "INV3"));
    g_dicSRMDetail.add(detail("00002", "INV2"));
    g_dicSRMDetail.add(detail("00001", "INV1"));

    ScriptedDialogs dialogs;
    dialogs.answerSave(f.path(u"a.AP"_s));
    ASSERT_TRUE(e.Save());
    EXPECT_TRUE(e.m_bSaveOk);
    EXPECT_FALSE(e.m_IsDirty);
    EXPECT_EQ(S(dialogs.shown[0].file.fileName), "20261217SRM.AP");
    EXPECT_EQ(dialogs.messages(), QStringList{u"智慧型匯款格式:存檔成功"_s});

    SRM::FileContent file;
    ASSERT_EQ(S(SRM::ReadSRMFile(f.path(u"a.AP"_s), file)), "");
    ASSERT_EQ(file.masters.count(), 2);
    // The file numbers its remittances without gaps: rows 00001 and 00003 become 1 and 2.
    EXPECT_EQ(S(file.masters[0].value(u"TxSeq"_s)), "0000000001");
    EXPECT_EQ(S(file.masters[1].value(u"TxSeq"_s)), "0000000002");
    EXPECT_EQ(S(file.masters[0].value(u"PayBankNo"_s)), "9900011");
    // The file counts the notify kinds from one higher than the option buttons: the e-mail option
    // is 0 in the inputs and 1 here. The missing fee type of C001 was filled in as 內扣 and is
    // written as 13.
    EXPECT_EQ(S(file.masters[0].value(u"Notify"_s)), "1");
    EXPECT_EQ(S(file.masters[0].value(u"FeeType"_s)), "13");
    ASSERT_EQ(file.details.count(), 2);
    EXPECT_EQ(S(file.details[0].value(u"TxSeq"_s)), "INV1");
    EXPECT_EQ(S(file.details[0].value(u"MasterSeq"_s)), "00001");
    EXPECT_EQ(S(file.details[1].value(u"TxSeq"_s)), "INV3");
    // This detail belonged to row 00003, which is the second remittance in the file.
    EXPECT_EQ(S(file.details[1].value(u"MasterSeq"_s)), "00002");
    EXPECT_EQ(S(file.details[1].value(u"PayBusinessNo"_s)), "04595252");
    // The save's records are the rows written: they write the same file.
    const auto recordsWriteTheFile = [&] {
        EXPECT_EQ(e.m_dicFileRecs.records().count(), 2);
        EXPECT_EQ(S(WriteSRMFile(e.m_dicFileRecs.records(), f.path(u"b.AP"_s), g_dicSRMDetail)), "");
        EXPECT_EQ(readFileBytes(f.path(u"b.AP"_s)), readFileBytes(f.path(u"a.AP"_s)));
    };
    recordsWriteTheFile();

    // The second payer's row, now saved alone, takes that payer's bank.
    ASSERT_TRUE(e.SelectRow(0));
    e.in.insert(u"cboPayAccount"_s, f.payer2);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Upd));
    // The answers are listed in the order in which the dialogs come: first the file name, then Yes
    // to overwriting, as a.AP exists from the first save.
    dialogs.answerSave(f.path(u"a.AP"_s)).answer(MsgResult::Yes);
    ASSERT_TRUE(e.Save());
    ASSERT_EQ(S(SRM::ReadSRMFile(f.path(u"a.AP"_s), file)), "");
    // The bank number follows the account that the row has now, not the one it was first entered
    // with.
    EXPECT_EQ(S(file.masters[0].value(u"PayBankNo"_s)), "9900022");
    EXPECT_EQ(S(file.masters[1].value(u"PayBankNo"_s)), "9900011");
    EXPECT_TRUE(dialogs.messages().contains(u"該檔案已存在,是否覆蓋其內容??"_s));
    recordsWriteTheFile();
}

TEST(SRMEditor, SaveRefusesEveryFailingRowAndWritesNothing)
{
    Fixture f;
    ScriptedDialogs dialogs;
    SRMEditor e;
    e.Load();
    typeRow(e, f.payer1, u"C001"_s, u"100"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    typeRow(e, f.payer1, u"C001"_s, u"100"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    typeRow(e, f.payer1, u"C001"_s, u"100"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    // no company holds this payer account; a row from a file with no payee kind
    e.grid().setCell(0, SRMCol::PayAccount, ValidAccount(u"99000000009"_s));
    e.grid().setCell(2, SRMCol::EorC, QString());
    // Drops whatever was shown while the rows were entered, so that the list below holds the
    // messages of Save alone.
    dialogs.clearShown();
    EXPECT_FALSE(e.Save());
    EXPECT_FALSE(e.m_bSaveOk);
    // The check goes on after the first failing row, so the user sees them all in one go. Grid
    // rows 0 and 2 are reported as 1 and 3, and the good row between them gives no message.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"第 1 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s,
                           u"第 3 筆，需選擇『員工/客戶』欄位!!"_s}));
    EXPECT_TRUE(e.m_IsDirty);
}

TEST(SRMEditor, OpenRenumbersTiesDetailsAndAFailedOpenChangesNothing)
{
    Fixture f;
    SRMEditor e;
    ScriptedDialogs dialogs;
    e.Load();
    // A file made elsewhere: TxSeq 7, 7, 3; details after the first and third.
    auto m = [&](const char* seq, const char* account, const char* amount) {
        Record r{{u"PayType"_s, u"0"_s}, {u"UploadDate"_s, u"20261201"_s},
                 {u"TxDate"_s, u"20261205"_s}, {u"TxType"_s, u"TRN"_s},
                 {u"TxSeq"_s, QString::fromLatin1(seq)}, {u"PayBankNo"_s, u"9900011"_s},
                 {u"PayAccount"_s, f.payer1}, {u"PayBusinessNo"_s, u"04595252"_s},
                 {u"PayName"_s, u"寶島"_s}, {u"Currency"_s, u"TWD"_s}, {u"Sign"_s, u"+"_s},
                 {u"Amount"_s, QString::fromLatin1(amount)}, {u"RecBankNo"_s, u"0040018"_s},
                 {u"RecAccount"_s, QString::fromLatin1(account)}, {u"RecBusinessNo"_s, QString()},
                 {u"RecName"_s, u"某人"_s}, {u"Notify"_s, u"0"_s}, {u"NotifyData"_s, u" "_s},
                 {u"FeeType"_s, u"15"_s}, {u"Memo"_s, QString()}};
        r.insert(u"MasterSeq"_s, QString::fromLatin1(seq));
        return r;
    };
    RecordCollection masters, details;
    masters.add(m("7", "777", "1000"));
    // The leading zeros must not hinder the match with E01, whose stored account is 888. Account
    // 777 belongs to C002, and 999 to nobody.
    masters.add(m("8", "0000888", "20"));
    masters.add(m("9", "999", "3"));
    details.add({{u"PayType"_s, u"1"_s}, {u"TxSeq"_s, u"A"_s}, {u"Currency"_s, u"TWD"_s},
                 {u"Sign"_s, u"+"_s}, {u"TxAmt"_s, u"5"_s}, {u"BillDate"_s, u"20261201"_s},
                 {u"MasterSeq"_s, u"7"_s}});
    details.add(details[0]);
    details[1].insert(u"MasterSeq"_s, u"9"_s);
    details[1].insert(u"TxSeq"_s, u"B"_s);
    ASSERT_EQ(S(WriteSRMFile(masters, f.path(u"x.AP"_s), details)), "");
    QByteArray bytes = readFileBytes(f.path(u"x.AP"_s));
    // The numbers are patched after writing, while 7, 8 and 9 still told the writer which detail
    // goes where. Each replacement is as long as the original, so the other fields of the line
    // keep their positions.
    bytes.replace("0000000008", "0000000007");   // two remittances with one TxSeq
    bytes.replace("0000000009", "0000000003");
    writeFileBytes(f.path(u"x.AP"_s), bytes);

    // Yes agrees to change the transaction date, and askDate below then supplies the new one for
    // every row.
    dialogs.answerOpen(f.path(u"x.AP"_s)).answer(MsgResult::Yes);
    e.askDate = [] { return u"20261231"_s; };
    ASSERT_TRUE(e.OpenFile());
    // The numbers 7, 7 and 3 from the file are replaced by the position of the remittance, which
    // keeps rows with equal numbers apart.
    EXPECT_EQ(column(e, SRMCol::Seq), (QStringList{u"00001"_s, u"00002"_s, u"00003"_s}));
    EXPECT_EQ(column(e, SRMCol::TxDate), QStringList(3, u"20261231"_s));
    // The payee kind is not in the file but found through the account. The third row matches
    // nobody and stays blank, which later makes its save fail.
    EXPECT_EQ(column(e, SRMCol::EorC), (QStringList{u"客戶"_s, u"員工"_s, u""_s}));
    EXPECT_EQ(column(e, SRMCol::RecNo), (QStringList{u"C002"_s, u"E01"_s, u""_s}));
    EXPECT_EQ(column(e, SRMCol::Amount), (QStringList{u"1000"_s, u"20"_s, u"3"_s}));
    // With two equal TxSeq the number cannot tell whose detail it is; the place in the file does,
    // each detail going with the remittance above it.
    EXPECT_EQ(column(e, SRMCol::DetailCnt), (QStringList{u"1"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(column(e, SRMCol::FeeType), QStringList(3, u"外加"_s));
    EXPECT_EQ(S(g_dicSRMDetail[1].value(u"MasterSeq"_s)), "00003");
    // Holds the last number given out, so a row added now would follow on from the file's three.
    EXPECT_EQ(e.m_iSeq, 3);
    EXPECT_EQ(e.totalAmount, 1023);
    // Changing the dates during the open does not count as an unsaved edit.
    EXPECT_FALSE(e.m_IsDirty);

    // A file that cannot be read whole: grid, details, numbers and the file
    // name the dialogs propose stay.
    bytes.append("1\xff\xff\r\n");
    writeFileBytes(f.path(u"bad.AP"_s), bytes);
    dialogs.answerOpen(f.path(u"bad.AP"_s));
    EXPECT_FALSE(e.OpenFile());
    EXPECT_EQ(e.dialogFileName, f.path(u"x.AP"_s));
    EXPECT_EQ(e.grid().rows(), 3);
    EXPECT_EQ(g_dicSRMDetail.count(), 2);
    EXPECT_EQ(e.m_iSeq, 3);
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案讀取錯誤(950-"_s));

    // Unsaved changes: Yes saves first; a row that fails ends it before the dialog.
    e.m_IsDirty = true;
    // This answers the question about unsaved changes. The third row still has no payee kind, so
    // the save is refused and the open ends with it.
    dialogs.answer(MsgResult::Yes);
    EXPECT_FALSE(e.OpenFile());
    EXPECT_EQ(S(dialogs.messages().last()), "第 3 筆，需選擇『員工/客戶』欄位!!");
}

// Details above the first remittance belong to none and a save drops them:
// the open says so, naming their lines, and still opens the file.
TEST(SRMEditor, OpenNamesTheDetailsBeforeTheFirstRemittance)
{
    Fixture f;
    SRMEditor e;
    ScriptedDialogs dialogs;
    e.Load();
    RecordCollection masters, details;
    masters.add({{u"PayType"_s, u"0"_s}, {u"UploadDate"_s, u"20261201"_s}, {u"TxDate"_s, u"20261205"_s},
                 {u"TxType"_s, u"TRN"_s}, {u"TxSeq"_s, u"1"_s}, {u"PayBankNo"_s, u"9900011"_s},
                 {u"PayAccount"_s, f.payer1}, {u"PayBusinessNo"_s, u"04595252"_s}, {u"PayName"_s, u"寶島"_s},
                 {u"Currency"_s, u"TWD"_s}, {u"Sign"_s, u"+"_s}, {u"Amount"_s, u"1000"_s},
                 {u"RecBankNo"_s, u"0040018"_s}, {u"RecAccount"_s, u"777"_s}, {u"RecBusinessNo"_s, QString()},
                 {u"RecName"_s, u"某人"_s}, {u"Notify"_s, u"0"_s}, {u"NotifyData"_s, u" "_s},
                 {u"FeeType"_s, u"15"_s}, {u"Memo"_s, QString()}, {u"MasterSeq"_s, u"1"_s}});
    details.add({{u"PayType"_s, u"1"_s}, {u"TxSeq"_s, u"A"_s}, {u"Currency"_s, u"TWD"_s}, {u"Sign"_s, u"+"_s},
                 {u"TxAmt"_s, u"5"_s}, {u"BillDate"_s, u"20261201"_s}, {u"MasterSeq"_s, u"1"_s}});
    ASSERT_EQ(S(WriteSRMFile(masters, f.path(u"x.AP"_s), details)), "");
    // Splitting at the line feed leaves an empty piece after the last one, hence three pieces for
    // two lines.
    const QList<QByteArray> lines = readFileBytes(f.path(u"x.AP"_s)).split('\n');
    ASSERT_EQ(lines.size(), 3);   // remittance, detail, nothing after the last line end
    writeFileBytes(f.path(u"x.AP"_s), lines[1] + "\n" + lines[1] + "\n" + lines[0] + "\n" + lines[1] + "\n");

    // No keeps the dates of the file, so askDate does not have to be set.
    dialogs.answerOpen(f.path(u"x.AP"_s)).answer(MsgResult::No);
    ASSERT_TRUE(e.OpenFile());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"第1、2行的付款明細在第一筆匯款之前，不屬於任何匯款，存檔時不會寫入!!"_s,
                           u"是否需更改交易日期!!"_s}));
    EXPECT_EQ(column(e, SRMCol::DetailCnt), QStringList{u"1"_s});
    // The two details without a remittance stay in the global list after the open; it is the save
    // that leaves them out.
    EXPECT_EQ(g_dicSRMDetail.count(), 3);
}

TEST(SRMEditor, DetailHandOverNeedsAMarkedRow)
{
    Fixture f;
    ScriptedDialogs dialogs;
    SRMEditor e;
    e.Load();
    // Both are filled by BeginDetails: the row's sequence number, to which the details are tied,
    // and the payee's business number.
    QString seq, no;
    // The grid is empty, so there is no marked row and the call ends with a warning.
    EXPECT_FALSE(e.BeginDetails(seq, no));
    EXPECT_EQ(dialogs.shown.last().title, u"警告訊息"_s);
    typeRow(e, f.payer1, u"C001"_s, u"1"_s);
    ASSERT_TRUE(e.ApplyEdit(GridEditMode::Add));
    // Reset after the Add, so that the flag checked below can only have been set by BeginDetails.
    e.m_IsDirty = false;
    ASSERT_TRUE(e.BeginDetails(seq, no));
    EXPECT_EQ(S(seq), "00001");
    EXPECT_EQ(S(no), "A123456789");
    EXPECT_TRUE(e.m_IsDirty);
    // Takes no row number: the count goes into the marked row, which is still the one handed over
    // above.
    e.SetDetailCnt(3);
    EXPECT_EQ(S(e.grid().cell(0, SRMCol::DetailCnt)), "3");
}
