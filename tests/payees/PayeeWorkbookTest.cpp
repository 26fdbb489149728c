// The payee workbooks: layouts, the export's sheet and file name, the
// first-row search, every row test of the import, and the append.

#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeWorkbook.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PayeeWorkbook;

namespace {

// Completes six digits with their check digit, since the import refuses the bare six (see the case
// "bank short").
QString bankCode(const QString& six) { return ValidBankCode(six); }

// Raises the last digit by one, 9 becoming 0, so the code keeps its length but its check digit is
// wrong whatever the original was.
QString wrongCheckDigit(const QString& code)
{
    return code.left(code.size() - 1) + QString::number((code.back().digitValue() + 1) % 10);
}

const QString Id = u"A123456789"_s;     // a valid identity number
const QString Ubn = u"04595252"_s;      // a valid business number

// A valid customer row (sheet columns A-J).
QStringList customerRow(const QString& code, const QString& account = u"000123456789"_s)
{
    // Ten fields and one empty cell after them. The e-mail is filled and the fax empty because a
    // row may have only one of the two; a case that fills the fax must empty the e-mail or expect
    // that message.
    return {u"甲組"_s, code, u"王小明"_s, Id, bankCode(u"990001"_s), account,
            u"外加"_s, u"a@b.com"_s, QString(), u"備註"_s, QString()};
}
// Nine fields and one empty cell: employees have no fax, so the memo is at index 8 and not at 9.
// The account has no default because two employees with the same account text would fail the
// duplicate test.
QStringList employeeRow(const QString& code, const QString& account)
{
    return {u"甲組"_s, code, u"李大同"_s, Ubn, bankCode(u"990001"_s), account,
            u"內扣"_s, QString(), u"備註"_s, QString()};
}

struct StoreFixture : ::testing::Test {
    TempProgramFolder folder;
    StoreFixture()
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"XlsTxtInOut"_s);
        // Both files exist but are empty, because a missing store file is answered with a message
        // of its own.
        writeFileBytes(folder.file(u"DataSet/Employee.dat"_s), {});
        writeFileBytes(folder.file(u"DataSet/Customer.dat"_s), {});
    }
    // Replaces what the file held with these rows. The ASSERT ends only this function, so a test
    // goes on after a failed write.
    void store(Kind kind, const QList<QStringList>& rows)
    {
        RecordCollection records;
        for (const QStringList& row : rows)
            records.add(RecordFromRow(kind, row));
        ASSERT_EQ(WritePayees(kind, records), QString());
    }
    RecordCollection stored(Kind kind)
    {
        RecordCollection records;
        EXPECT_EQ(ReadPayees(kind, records, false, false), QString());
        return records;
    }
};

XlsSheet sheetOf(const QList<QStringList>& rows)
{
    XlsSheet s;
    s.rows = rows;
    return s;
}

} // namespace

TEST(PayeeWorkbookLayout, HeadingsFieldsAndTextColumnsOfBothLists)
{
    // The text columns are counted from 0: code, ID, bank code and account, and for customers the
    // fax. As text they keep leading zeros, which a number cell would drop.
    struct Case { Kind kind; QStringList headings; QStringList fields; QList<int> text; };
    const Case cases[] = {
        {Kind::Employee,
         {u"類別(10)"_s, u"員工代碼(10)"_s, u"員工名稱(70)"_s, u"身份證號(10)"_s, u"收款行代碼(7)"_s,
          u"收款行帳號(16)"_s, u"手續費(4)"_s, u"EMail(40)"_s, u"備註(50)"_s},
         {u"Group"_s, u"EmpNo"_s, u"EmpName"_s, u"BusinessNo"_s, u"BankNo"_s, u"Account"_s,
          u"FeeType"_s, u"EMail"_s, u"Memo"_s},
         {1, 3, 4, 5}},
        {Kind::Customer,
         {u"類別(10)"_s, u"客戶代碼(10)"_s, u"客戶名稱(70)"_s, u"身份證/統編(10)"_s,
          u"收款行代碼(7)"_s, u"收款行帳號(16)"_s, u"手續費(4)"_s, u"EMail(40)"_s, u"傳真(12)"_s,
          u"備註(50)"_s},
         {u"Group"_s, u"CustNo"_s, u"CustName"_s, u"BusinessNo"_s, u"BankNo"_s, u"Account"_s,
          u"FeeType"_s, u"EMail"_s, u"Fax"_s, u"Memo"_s},
         {1, 3, 4, 5, 8}},
    };
    for (const Case& c : cases) {
        QStringList headings, fields;
        for (const Column& col : columns(c.kind)) {
            headings.append(col.heading);
            fields.append(col.field);
        }
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(fields, c.fields);
        const XlsSheetToWrite sheet = ExportSheet(c.kind, RecordCollection());
        EXPECT_EQ(sheet.textColumns, c.text);
        EXPECT_TRUE(sheet.boldRedFirstRow);
        ASSERT_EQ(sheet.rows.size(), 1);
        EXPECT_EQ(sheet.rows[0], c.headings);
    }
}

using PayeeExport = StoreFixture;

TEST_F(PayeeExport, ThreeCustomersGiveFourRowsWithTheirZerosAndEmptyCells)
{
    // The codes and accounts begin with zeros, which must come through the store, the sheet and
    // the file unchanged.
    store(Kind::Customer, {customerRow(u"0001"_s), customerRow(u"0002"_s, u"0000012"_s),
                           customerRow(u"0003"_s)});
    RecordCollection records = stored(Kind::Customer);
    // Changed in the records only, not in the store, so that the second payee has an empty e-mail
    // cell and a fax with a blank inside.
    records[1].insert(u"EMail"_s, QString());
    records[1].insert(u"Fax"_s, u"02 12345678"_s);
    // The callback gets the payee's number, counted from 1, once for each record and not for the
    // heading.
    QList<int> seen;
    const XlsSheetToWrite sheet = ExportSheet(Kind::Customer, records, [&](int n) { seen.append(n); });
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(sheet.rows[1].value(1), u"0001"_s);
    EXPECT_EQ(sheet.rows[2].value(5), u"0000012"_s);
    EXPECT_EQ(sheet.rows[2].value(7), QString());
    EXPECT_EQ(sheet.rows[2].value(8), u"02 12345678"_s);
    EXPECT_EQ(sheet.rows[1].value(8), QString());
    EXPECT_EQ(sheet.rows[3].value(6), u"外加"_s);

    // The file read back and listed gives the stored payees again.
    const QString path = ExportFilePath(Kind::Customer, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
    // The stamp runs from year to second and is filled up with zeros, so 9:05:07 becomes 090507.
    EXPECT_EQ(QFileInfo(path).fileName(), u"Customer_20261217090507.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());
    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, ListedColumns);
    ASSERT_TRUE(read.ok());
    const QList<QStringList> listed = ListSheetRows(read.sheet);
    // Three and not four: the heading row fails the first-row test and is left out, so listed[i]
    // answers to sheet row i + 1.
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(listed[i][c], sheet.rows[i + 1].value(c)) << i << "," << c;
}

TEST_F(PayeeExport, TwoExportsInOneSecondGetTheirOwnFiles)
{
    const QDateTime stamp(QDate(2026, 1, 2), QTime(13, 4, 5));
    const QString first = ExportFilePath(Kind::Employee, stamp);
    EXPECT_EQ(QFileInfo(first).fileName(), u"Employee_20260102130405.xls"_s);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(folder.file(u"XlsTxtInOut"_s)).absoluteFilePath());
    // The name depends on the files already on disk, so each one has to be written before the next
    // is asked for: the plain name, then _2, then _3.
    writeFileBytes(first, "x");
    const QString second = ExportFilePath(Kind::Employee, stamp);
    EXPECT_EQ(QFileInfo(second).fileName(), u"Employee_20260102130405_2.xls"_s);
    writeFileBytes(second, "x");
    EXPECT_EQ(QFileInfo(ExportFilePath(Kind::Employee, stamp)).fileName(),
              u"Employee_20260102130405_3.xls"_s);
}

TEST(PayeeImportListing, TheFirstDataRowIsFoundByColumnsDAndF)
{
    // A row can begin the data when D is a valid ID or empty and F is filled. The heading fails on
    // its D text, and the title on its empty F.
    const QStringList data = {u"甲"_s, u"A01"_s, u"王"_s, Id, u"9900010"_s, u"123"_s};
    const QStringList dataNoId = {u"甲"_s, u"A02"_s, u"王"_s, QString(), u"9900010"_s, u"456"_s};
    const QStringList heading = {u"類別(10)"_s, u"客戶代碼(10)"_s, u"客戶名稱(70)"_s,
                                 u"身份證/統編(10)"_s, u"收款行代碼(7)"_s, u"收款行帳號(16)"_s};
    const QStringList title = {u"客戶名單"_s};                       // D and F empty
    const QStringList note = {QString(), QString(), QString(), u"說明"_s};   // D fails, F empty
    const QStringList blank;
    struct Case { const char* what; QList<QStringList> rows; int first; int count; };
    // first is the index of the first listed row, counted from 0, and -1 where nothing is listed.
    // The search covers the first five rows. If none qualifies, row 5 decides: when it is filled,
    // the list starts at row 6 without a further test, so in that case the blank row 6 is listed
    // too and the count is 2.
    const Case cases[] = {
        {"data from row 1", {data, data}, 0, 2},
        {"one heading row", {heading, data, dataNoId}, 1, 2},
        {"two titles and a heading", {title, title, heading, data}, 3, 1},
        {"heading rows up to row 5", {heading, heading, heading, heading, data}, 4, 1},
        {"empty D qualifies when F is filled", {heading, dataNoId}, 1, 1},
        {"a blank row ends the list", {heading, data, blank, data}, 1, 1},
        {"only a heading row", {heading}, -1, 0},
        {"none qualifies, row 5 filled: list starts at row 6",
         {heading, heading, heading, heading, note, blank, data}, 5, 2},
        {"none qualifies, row 5 blank: nothing", {heading, note, note, note, blank, data}, -1, 0},
        {"an empty sheet", {}, -1, 0},
    };
    for (const Case& c : cases) {
        const QList<QStringList> listed = ListSheetRows(sheetOf(c.rows));
        ASSERT_EQ(listed.size(), c.count) << c.what;
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(listed[i].size(), ListedColumns) << c.what;
            // Listed rows are filled up to ListedColumns cells, so the sheet's short rows are
            // filled up here as well before the first six are compared. value() gives an empty row
            // past the end.
            EXPECT_EQ(listed[i].mid(0, 6), (c.rows.value(c.first + i) + QStringList(6, QString())).mid(0, 6))
                << c.what << " row " << i;
        }
    }
}

TEST(PayeeImportListing, CellsAreTrimmedOfBothKindsOfBlank)
{
    // Half-width and full-width blanks are both taken off the ends. Without that, a fee cell of 外加
    // with two blanks after it would not equal the fee word.
    const QList<QStringList> listed = ListSheetRows(sheetOf(
        {QStringList{u" 甲 "_s, u"　A01　"_s, u"王"_s, Id, u"9900010"_s, u" 123 "_s, u"外加  "_s}}));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].mid(0, 7),
              (QStringList{u"甲"_s, u"A01"_s, u"王"_s, Id, u"9900010"_s, u"123"_s, u"外加"_s}));
}

TEST(PayeeImportRowTests, EachCustomerCheckInItsOrder)
{
    const QStringList good = customerRow(u"C01"_s);
    struct Case { const char* what; int column; QString value; QString message; };
    // Lengths go by what the store keeps: the code has 11 characters for 10, the e-mail 45 + 6 =
    // 51 for 40, the account 17 for 16. A name has room for 70 bytes, or 35 double-byte
    // characters; the limit counts characters, so 36 half-width letters are refused too. The memo
    // of 25 passes because the blanks around it are trimmed before counting.
    const Case cases[] = {
        {"code empty", 1, QString(), u"第 1 筆，請輸入客戶代碼!!"_s},
        {"code not ASCII", 1, u"Ｃ01"_s, u"第 1 筆，客戶代碼輸入錯誤!!"_s},
        {"code longer than stored", 1, u"C0123456789"_s, u"第 1 筆，客戶代碼輸入錯誤!!"_s},
        {"name empty", 2, QString(), u"第 1 筆，請輸入客戶名稱!!"_s},
        {"identity wrong", 3, u"A123456788"_s, u"第 1 筆，統一證號/身份證號輸入錯誤!!"_s},
        {"business number wrong", 3, u"04595253"_s, u"第 1 筆，統一證號/身份證號輸入錯誤!!"_s},
        {"e-mail and fax", 8, u"0212345678"_s, u"第 1 筆，EMail及傳真號碼只可擇一輸入!!"_s},
        {"e-mail wrong", 7, u"ab.com"_s, u"第 1 筆，EMail輸入錯誤!!"_s},
        {"e-mail not ASCII", 7, u"王@b.com"_s, u"第 1 筆，EMail輸入錯誤!!"_s},
        {"e-mail longer than stored", 7, QString(45, u'a') + u"@b.com"_s, u"第 1 筆，EMail輸入錯誤!!"_s},
        {"bank wrong", 4, u"990001x"_s, u"第 1 筆，收款行代號輸入錯誤!!"_s},
        {"bank short", 4, u"990001"_s, u"第 1 筆，收款行代號輸入錯誤!!"_s},
        {"account empty", 5, QString(), u"第 1 筆，收款帳號輸入錯誤!!"_s},
        {"account not digits", 5, u"12-34"_s, u"第 1 筆，收款帳號輸入錯誤!!"_s},
        {"account longer than stored", 5, QString(17, u'1'), u"第 1 筆，收款帳號輸入錯誤!!"_s},
        {"fee type", 6, u"外扣"_s, u"第 1 筆，手續費輸入錯誤(內扣/外加)!!"_s},
        {"line break in a name", 2, u"王\n小明"_s, u"第 1 筆，「客戶名稱」含有控制字元!!"_s},
        {"tab in a memo", 9, u"a\tb"_s, u"第 1 筆，「備註」含有控制字元!!"_s},
        {"no Big5 form", 2, u"王😀"_s, u"第 1 筆，「客戶名稱」含有無法以Big5儲存的字元「😀」!!"_s},
        {"valid", -1, QString(), QString()},
        {"blank identity allowed", 3, QString(), QString()},
        // the store keeps 35 characters of a name and 25 of a memo: refused, not cut
        {"name of 35", 2, QString(35, u'王'), QString()},
        {"name of 36", 2, QString(36, u'王'), u"第 1 筆，「客戶名稱」最多 35 個字!!"_s},
        {"half-width name of 36", 2, QString(36, u'a'), u"第 1 筆，「客戶名稱」最多 35 個字!!"_s},
        {"memo of 25 between blanks", 9, u" "_s + QString(25, u'備') + u"　"_s, QString()},
        {"memo of 26", 9, QString(26, u'備'), u"第 1 筆，「備註」最多 25 個字!!"_s},
    };
    for (const Case& c : cases) {
        QStringList row = good;
        if (c.column >= 0)
            row[c.column] = c.value;
        // The row is the whole list and the store is empty, so neither duplicate test can act and
        // the message comes from the row's own checks.
        ImportCheck check(Kind::Customer, {row}, RecordCollection());
        EXPECT_EQ(check.ValidateImportRow(1, RecordFromRow(Kind::Customer, row)), c.message) << c.what;
        // With an empty store a failed row is told by its message alone, and m_SkipRow stays
        // false.
        EXPECT_FALSE(check.m_SkipRow) << c.what;
    }

    // A fax alone passes; a fax longer than the store keeps is refused, not cut.
    QStringList fax = good;
    // Emptied because an e-mail together with a fax is refused. The store keeps 12 characters of a
    // fax: 02-12345678 has 11 and passes, 02-1234567890 has 13.
    fax[7] = QString();
    fax[8] = u"02-12345678"_s;
    ImportCheck faxOk(Kind::Customer, {fax}, RecordCollection());
    // The list has one row, yet 3 is passed: the number is the caller's and goes into the message
    // text.
    EXPECT_EQ(faxOk.ValidateImportRow(3, RecordFromRow(Kind::Customer, fax)), QString());
    fax[8] = u"02-1234567890"_s;
    ImportCheck faxLong(Kind::Customer, {fax}, RecordCollection());
    EXPECT_EQ(faxLong.ValidateImportRow(3, RecordFromRow(Kind::Customer, fax)),
              u"第 3 筆，傳真號碼輸入錯誤!!"_s);
}

TEST(PayeeImportRowTests, EachEmployeeCheckInItsOrder)
{
    const QStringList good = employeeRow(u"E01"_s, u"1234"_s);
    struct Case { const char* what; int column; QString value; QString message; };
    // An empty fee cell is an error and does not fall back to a default, and a full-width blank
    // alone counts as an empty name.
    const Case cases[] = {
        {"code empty", 1, QString(), u"第 2 筆，請輸入員工代號!!"_s},
        {"code not ASCII", 1, u"員01"_s, u"第 2 筆，員工代號輸入錯誤!!"_s},
        {"name empty", 2, u"　"_s, u"第 2 筆，請輸入員工姓名!!"_s},
        {"identity wrong", 3, u"X"_s, u"第 2 筆，身份證號/統編輸入錯誤!!"_s},
        {"e-mail wrong", 7, u"a@b"_s, u"第 2 筆，EMail輸入錯誤!!"_s},
        {"bank check digit wrong", 4, wrongCheckDigit(bankCode(u"990001"_s)),
         u"第 2 筆，收款行代號輸入錯誤!!"_s},
        {"account wrong", 5, u"12a"_s, u"第 2 筆，收款帳號輸入錯誤!!"_s},
        {"fee type", 6, QString(), u"第 2 筆，手續費輸入錯誤(內扣/外加)!!"_s},
        {"name of 36", 2, QString(36, u'李'), u"第 2 筆，「員工名稱」最多 35 個字!!"_s},
        {"memo of 26", 8, QString(26, u'備'), u"第 2 筆，「備註」最多 25 個字!!"_s},
        {"valid", -1, QString(), QString()},
    };
    for (const Case& c : cases) {
        QStringList row = good;
        if (c.column >= 0)
            row[c.column] = c.value;
        // The row under test is second, to match the 第 2 筆 of the messages; the first has another
        // code and account, so it causes no duplicate.
        const QList<QStringList> listed = {employeeRow(u"E00"_s, u"999"_s), row};
        ImportCheck check(Kind::Employee, listed, RecordCollection());
        EXPECT_EQ(check.ValidateImportRow(2, RecordFromRow(Kind::Employee, row)), c.message) << c.what;
    }
}

TEST(PayeeImportRowTests, DuplicatesInTheListFailEveryRowThatSharesTheText)
{
    // Customers by code; employees by code and by account text.
    const QList<QStringList> customers = {customerRow(u"C1"_s), customerRow(u"C2"_s),
                                          customerRow(u"C1"_s)};
    // The check gets the whole list beforehand, so row 1 is refused for a code that comes again
    // only in row 3. C2 passes although all three rows have the same account: customers are
    // compared by code alone.
    ImportCheck c(Kind::Customer, customers, RecordCollection());
    EXPECT_EQ(c.ValidateImportRow(1, RecordFromRow(Kind::Customer, customers[0])),
              u"第 1 筆，匯入客戶代碼重覆!!"_s);
    EXPECT_EQ(c.ValidateImportRow(2, RecordFromRow(Kind::Customer, customers[1])), QString());
    EXPECT_EQ(c.ValidateImportRow(3, RecordFromRow(Kind::Customer, customers[2])),
              u"第 3 筆，匯入客戶代碼重覆!!"_s);

    const QList<QStringList> employees = {employeeRow(u"E1"_s, u"555"_s),
                                          employeeRow(u"E2"_s, u"555"_s),
                                          employeeRow(u"E3"_s, u"0555"_s)};
    // 555 stands in rows 1 and 2, and both are refused although their codes differ.
    ImportCheck e(Kind::Employee, employees, RecordCollection());
    EXPECT_EQ(e.ValidateImportRow(1, RecordFromRow(Kind::Employee, employees[0])),
              u"第 1 筆，匯入收款帳號重覆!!"_s);
    EXPECT_EQ(e.ValidateImportRow(2, RecordFromRow(Kind::Employee, employees[1])),
              u"第 2 筆，匯入收款帳號重覆!!"_s);
    // Leading zeros make another text: the list test passes.
    EXPECT_EQ(e.ValidateImportRow(3, RecordFromRow(Kind::Employee, employees[2])), QString());
}

using PayeeImport = StoreFixture;

TEST_F(PayeeImport, NewPayeesAreAppendedAfterTheStoredOnes)
{
    // S1 and N1 have the same account; customers may share one, so it does not stop the import.
    store(Kind::Customer, {customerRow(u"S1"_s)});
    const ImportOutcome out =
        ImportRows(Kind::Customer, {customerRow(u"N1"_s), customerRow(u"N2"_s, u"77"_s)});
    EXPECT_EQ(out.messages, QStringList{u"客戶基本資料匯入：成功"_s});
    EXPECT_TRUE(out.written);
    const RecordCollection after = stored(Kind::Customer);
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(after.field(0, u"CustNo"_s), u"S1"_s);
    EXPECT_EQ(after.field(1, u"CustNo"_s), u"N1"_s);
    EXPECT_EQ(after.field(2, u"CustNo"_s), u"N2"_s);
    EXPECT_EQ(after.field(2, u"Account"_s), u"77"_s);
    EXPECT_EQ(after.field(2, u"CustName"_s), u"王小明"_s);
}

TEST_F(PayeeImport, AnExportOfAcceptedPayeesImportsAgain)
{
    // The editors' numeric test takes two digits and a decimal point: the
    // import takes what they stored.
    for (const Kind kind : {Kind::Customer, Kind::Employee}) {
        const auto row = [kind](const QString& code, const QString& account) {
            return kind == Kind::Customer ? customerRow(code, account) : employeeRow(code, account);
        };
        store(kind, {row(u"P1"_s, u"12"_s), row(u"P2"_s, u"1234.5"_s)});
        const QString path = ExportFilePath(kind, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
        ASSERT_EQ(XlsWorkbook::writeSheet(path, ExportSheet(kind, stored(kind))), QString());
        const XlsReadResult read = XlsWorkbook::readFirstSheet(path, ListedColumns);
        ASSERT_TRUE(read.ok());
        const QList<QStringList> listed = ListSheetRows(read.sheet);
        ASSERT_EQ(listed.size(), 2);

        // The store is emptied, or the listed payees would count as already stored and be left
        // out.
        store(kind, {});
        const ImportOutcome out = ImportRows(kind, listed);
        EXPECT_EQ(out.messages, QStringList{kind == Kind::Customer ? u"客戶基本資料匯入：成功"_s
                                                                   : u"員工基本資料匯入：成功"_s});
        const RecordCollection after = stored(kind);
        ASSERT_EQ(after.count(), 2);
        EXPECT_EQ(TrimText(after.field(0, u"Account"_s)), u"12"_s);
        EXPECT_EQ(TrimText(after.field(1, u"Account"_s)), u"1234.5"_s);
    }
}

TEST_F(PayeeImport, StoredPayeesAreCountedAndKeptAsTheyWere)
{
    QStringList old = customerRow(u"S1"_s);
    // A name other than the import row's, so that an overwrite of the stored payee would show.
    old[2] = u"舊名稱"_s;
    store(Kind::Customer, {old});
    const QByteArray before = readFileBytes(folder.file(u"DataSet/Customer.dat"_s));

    // Every row stored already: the summary, no write, no success.
    ImportOutcome out = ImportRows(Kind::Customer, {customerRow(u"S1"_s)});
    EXPECT_EQ(out.messages, QStringList{u"共1筆，客戶代號已存在，新增0筆資料!!"_s});
    EXPECT_FALSE(out.written);
    EXPECT_EQ(readFileBytes(folder.file(u"DataSet/Customer.dat"_s)), before);

    // Mixed: the summary, then the write and its success.
    out = ImportRows(Kind::Customer, {customerRow(u"S1"_s), customerRow(u"N1"_s)});
    // S1 is in the store and skipped, N1 is new: one of each, and the store grows from 1 record to
    // 2.
    EXPECT_EQ(out.messages, (QStringList{u"共1筆，客戶代號已存在，新增1筆資料!!"_s,
                                         u"客戶基本資料匯入：成功"_s}));
    const RecordCollection after = stored(Kind::Customer);
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after.field(0, u"CustName"_s), u"舊名稱"_s);
}

TEST_F(PayeeImport, EmployeesAreStoredAlreadyBySameCodeOrSameAccountNumber)
{
    store(Kind::Employee, {employeeRow(u"E1"_s, u"00001234"_s)});
    // E1 is skipped for its code, and E2 because 1234 and 00001234 are the same number. E3 goes
    // in, and E4 is then skipped because 0555 equals E3's 555. The list's own duplicate test lets
    // E4 through, as it compares texts. That makes 3 skipped and 1 added.
    const ImportOutcome out = ImportRows(Kind::Employee, {
        employeeRow(u"E1"_s, u"999"_s),      // same code
        employeeRow(u"E2"_s, u"1234"_s),     // same account as a number
        employeeRow(u"E3"_s, u"555"_s),      // new
        employeeRow(u"E4"_s, u"0555"_s),     // same number as the row just appended
    });
    EXPECT_EQ(out.messages, (QStringList{u"共3筆員工代號/收款帳號已存在，新增1筆資料!!"_s,
                                         u"員工基本資料匯入：成功"_s}));
    const RecordCollection after = stored(Kind::Employee);
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after.field(1, u"EmpNo"_s), u"E3"_s);
}

TEST_F(PayeeImport, OneInvalidRowStopsTheWholeImportWithEveryRowsMessage)
{
    // The two bad rows stand around a valid one: N2 could be stored but is not, so the rows have
    // to be checked before anything is written.
    QStringList bad1 = customerRow(u"N1"_s);
    bad1[6] = u"免"_s;
    QStringList bad3 = customerRow(u"N3"_s);
    bad3[2] = QString();
    const ImportOutcome out =
        ImportRows(Kind::Customer, {bad1, customerRow(u"N2"_s), bad3});
    EXPECT_EQ(out.messages, (QStringList{u"第 1 筆，手續費輸入錯誤(內扣/外加)!!"_s,
                                         u"第 3 筆，請輸入客戶名稱!!"_s}));
    EXPECT_FALSE(out.written);
    EXPECT_EQ(readFileBytes(folder.file(u"DataSet/Customer.dat"_s)), QByteArray());
}

TEST_F(PayeeImport, NothingListedOrAStoreThatCannotBeReadWritesNothing)
{
    // An empty list gives no message at all, neither an error nor a success.
    EXPECT_EQ(ImportRows(Kind::Employee, {}).messages, QStringList());

    // A store file with a line that is not Big5 is never saved over.
    const QByteArray broken("\xff\xfe\r\n", 4);
    writeFileBytes(folder.file(u"DataSet/Customer.dat"_s), broken);
    ImportOutcome out = ImportRows(Kind::Customer, {customerRow(u"N1"_s)});
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages[0].startsWith(u"檔案讀取錯誤("_s));
    // The import stops at the read error and adds nothing, so the file keeps its bytes.
    EXPECT_EQ(readFileBytes(folder.file(u"DataSet/Customer.dat"_s)), broken);

    // A missing file is told by a message of its own, and not as a read error.
    QFile::remove(folder.file(u"DataSet/Employee.dat"_s));
    out = ImportRows(Kind::Employee, {employeeRow(u"E1"_s, u"1"_s)});
    EXPECT_EQ(out.messages, QStringList{u"無員工資料檔!!"_s});
}
