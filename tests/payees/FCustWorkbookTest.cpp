// The foreign-currency payee workbook: cutting texts into 35-character
// cells, the exported sheet read back by our reader and an independent one,
// the first-row search, every row test of the import, and the append.

#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "payees/FCustWorkbook.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace FCustWorkbook;

namespace {

// leftJustified pads short text to CellLineWidth but does not cut longer text, so an expected
// value built from too long a text fails the comparison instead of being shortened quietly.
QString line(const QString& text) { return text.leftJustified(CellLineWidth, u' '); }

// A valid sheet row, columns A-T.
QStringList sheetRow(const QString& code, const QString& account)
{
    QStringList row(Columns);
    row[0] = code;
    row[1] = u"JOHN SMITH"_s;
    row[5] = account;
    row[6] = u"A"_s;
    row[7] = u"CITIUS33"_s;
    row[14] = u"4"_s;
    row[15] = u"US"_s;
    row[16] = u"0"_s;
    row[17] = u"外加"_s;
    row[18] = u"j@x.com"_s;
    row[19] = u"備註"_s;
    return row;
}

Record storedPayee(const QString& code, const QString& account)
{
    // Goes through the same RecordFromRow that the import tests use, so a stored payee has the
    // field layout of an imported one, with the name padded to four lines of 35.
    return RecordFromRow(sheetRow(code, account));
}

// Countries a row may name, as the import's list.
const QSet<QString> Countries{u"GB"_s, u"TW"_s, u"US"_s, u"XK"_s};

// The rows are taken as they are, with no heading added, so a test's first list entry is sheet row
// 1.
XlsSheet sheetOf(const QList<QStringList>& rows)
{
    XlsSheet s;
    s.rows = rows;
    return s;
}

// Googletest builds a new fixture for each test, so every test starts with its own program folder
// and an empty store. The aliases FCustExport and FCustImport share this setup under two suite
// names.
struct StoreFixture : ::testing::Test {
    TempProgramFolder folder;
    StoreFixture()
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"XlsTxtInOut"_s);
        // ImportRows is given the rows and no country list, unlike ImportCheck, so the shipped
        // list has to be in the folder before an import runs.
        folder.copyShipped(u"Country.dat"_s);
        // An empty store file is not the same as a missing one: the import can append to the
        // former, while the latter makes it stop with a message of its own.
        writeFileBytes(storePath(), {});
    }
    QString storePath() const { return folder.file(u"DataSet/FCust.dat"_s); }
    // ASSERT_EQ returns from the function it stands in, hence the void return type. A failed write
    // is reported but ends just this helper; the calling test carries on.
    void store(const QList<Record>& records)
    {
        RecordCollection c;
        for (const Record& r : records)
            c.add(r);
        ASSERT_EQ(WriteFCustData(c), QString());
    }
    // Uses EXPECT_EQ because an ASSERT macro cannot stand in a function that returns a value.
    // After a failed read the caller still gets whatever was collected.
    RecordCollection stored()
    {
        RecordCollection c;
        EXPECT_EQ(ReadFCustData(c), QString());
        return c;
    }
};

} // namespace

TEST(FCustWorkbook, ExcelDecomposeCutsIntoPaddedCellsOfThirtyFive)
{
    struct Case {
        int length;
        QList<int> filled;   // cells written, from the first column
    };
    // The lengths sit on the cell borders: 35 still fits one cell, 36 puts a single character in
    // the second, and 211 = 6 x 35 + 1 - 35 + 35 is replaced below by its own fill list.
    const Case cases[] = {{0, {}}, {1, {0}}, {35, {0}}, {36, {0, 1}}, {140, {0, 1, 2, 3}},
                          {211, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        QString text;
        // The alphabet repeats after 26 letters, not 35, so neighbouring cells begin differently:
        // cell 0 with A, cell 1 with J (35 % 26 = 9). A cut at the wrong offset therefore shows.
        for (int i = 0; i < c.length; ++i)
            text.append(QChar(u'A' + i % 26));
        // The row has three cells and the text starts in the last of them, so from 36 characters
        // on the row has to grow to take the rest.
        QStringList row(3);
        ExcelDecompose(row, 2, text);
        // Eight cells are looked at although the longest case fills six, so a write past the end
        // of the text is caught too. value() yields an empty text for cells the row does not have.
        for (int k = 0; k < 8; ++k) {
            const bool written = c.filled.contains(k);
            EXPECT_EQ(row.value(2 + k), written ? line(text.mid(k * 35, 35)) : QString())
                << c.length << " cell " << k;
        }
    }
    // A Chinese character counts one.
    QStringList row;
    // The row starts with no cells at all. The 36th character alone goes to the second cell, which
    // is then filled up with 34 blanks.
    ExcelDecompose(row, 0, QString(36, u'王'));
    EXPECT_EQ(row.value(1), u"王"_s + QString(34, u' '));
}

TEST(FCustWorkbook, TheSheetHoldsHeadingsTextColumnsAndBothBankFormats)
{
    RecordCollection records;
    // The leading zeros of 007 and 000123 would be lost if the cells became numbers; this is why
    // columns A and F are expected as text columns below.
    Record a = storedPayee(u"007"_s, u"000123"_s);
    a.insert(u"CustName"_s, QString(36, u'N'));
    // 11 + 40 = 51 characters. Format A has the single cell H, so the code and 24 blanks go there
    // and the remaining 16 blanks must not spill into I.
    a.insert(u"BankName"_s, u"CITIUS33XXX"_s + QString(40, u' '));
    // Exactly 25 characters, the longest memo the import accepts.
    a.insert(u"Memo"_s, u"一二三四五六七八九十一二三四五六七八九十一二三四五"_s);
    a.insert(u"IDType"_s, u"4"_s);
    Record d = storedPayee(u"C2"_s, u"9"_s);
    d.insert(u"BankType"_s, u"a"_s);   // anything but "A" lays the name out
    // line() makes the first part 35 characters long, so NEW YORK begins at position 35 and lands
    // at the start of the second bank cell, J.
    d.insert(u"BankName"_s, line(u"CITIBANK"_s) + u"NEW YORK"_s);
    d.insert(u"CustName"_s, QString());
    records.add(a);
    records.add(d);
    // Collects what the progress callback is given: the number of the record, counted from 1, once
    // per record and not for the heading.
    QList<int> seen;
    const XlsSheetToWrite sheet = ExportSheet(records, [&](int n) { seen.append(n); });
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_TRUE(sheet.boldRedFirstRow);
    EXPECT_EQ(sheet.textColumns, (QList<int>{0, 5}));
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[0].size(), 20);
    EXPECT_EQ(sheet.rows[0].first(), u"客戶代碼(10)");
    EXPECT_EQ(sheet.rows[0][7], u"收款銀行Swift Code(35)");
    EXPECT_EQ(sheet.rows[0].last(), u"備註(50)");

    const QStringList& r1 = sheet.rows[1];
    EXPECT_EQ(r1[0], u"007");
    EXPECT_EQ(r1[1], QString(35, u'N'));
    EXPECT_EQ(r1[2], u"N"_s + QString(34, u' '));
    // 36 characters reach the second name cell but not the third; a cell without text stays empty
    // instead of being filled with blanks.
    EXPECT_EQ(r1[3], QString());
    EXPECT_EQ(r1[5], u"000123");
    EXPECT_EQ(r1[7], u"CITIUS33XXX"_s + QString(24, u' '));   // first 35, not filled further
    EXPECT_EQ(r1[8], QString());
    EXPECT_EQ(r1[14], u"4");
    // The memo goes into its cell unpadded: it keeps its 25 characters, where a name cell would
    // have been filled to 35.
    EXPECT_EQ(r1[19].size(), 25);

    const QStringList& r2 = sheet.rows[2];
    EXPECT_EQ(r2[1], QString());   // an empty name leaves B-E empty
    EXPECT_EQ(r2[6], u"a");
    EXPECT_EQ(r2[7], QString());
    EXPECT_EQ(r2[8], line(u"CITIBANK"_s));
    EXPECT_EQ(r2[9], line(u"NEW YORK"_s));
    EXPECT_EQ(r2[10], QString());
}

using FCustExport = StoreFixture;

TEST_F(FCustExport, TheWorkbookReadsBackInBothReaders)
{
    // The payees go through the store file and are read back by the export's own reader, so the
    // sheet is compared with what the store returns, not with the records built here.
    store({storedPayee(u"0001"_s, u"000123"_s), storedPayee(u"C2"_s, u"456"_s)});
    RecordCollection records;
    ASSERT_EQ(exportKind().read(records), QString());
    // No progress callback is passed, so the sheet must be built without one.
    const XlsSheetToWrite sheet = exportKind().sheet(records, {});
    // The time has one-digit parts on purpose of the check: 9, 5 and 7 must appear as 090507, with
    // their zeros, for the name to match.
    const QString path =
        PayeeWorkbook::ExportFilePath(exportKind().filePrefix, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)));
    EXPECT_EQ(QFileInfo(path).fileName(), u"FCustomer_20261217090507.xls"_s);
    // The file has to be on disk before the name is asked for again, since the second name, with
    // _2, is expected beside an existing first file.
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());
    // A second export in the same second gets a file of its own.
    EXPECT_EQ(QFileInfo(PayeeWorkbook::ExportFilePath(u"FCustomer_"_s,
                                                      QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7))))
                  .fileName(),
              u"FCustomer_20261217090507_2.xls"_s);

    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, Columns);
    ASSERT_TRUE(read.ok());
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < Columns; ++c)
            EXPECT_EQ(read.sheet.cell(r, c), sheet.rows[r].value(c)) << r << "," << c;
    // Listed again, from row 2, the rows make the stored records again.
    const QList<QStringList> listed = ListSheetRows(read.sheet);
    // Three sheet rows give two listed ones: the heading is passed over by the search for the
    // first data row.
    ASSERT_EQ(listed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const Record again = RecordFromRow(listed[i]);
        // RecordFromRow pads names to whole lines, while the store's records hold them without the
        // padding, so the rebuilt value is trimmed before comparing. The loop runs over the stored
        // record's own fields.
        for (const QString& field : records[i].keys())
            EXPECT_EQ(TrimText(again.value(field)), records[i].value(field)) << i << " " << field.toStdString();
    }

    // Opens the workbook with formatting_info, which xlrd needs to supply fonts and column
    // formats. The formats are taken from the column records, not from cells; a column without
    // such a record gives None, which arrives here as JSON null.
    const char* script = R"PY(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def fmt(c):
    return book.format_map[book.xf_list[sh.colinfo_map[c].xf_index].format_key].format_str if c in sh.colinfo_map else None
f = book.font_list[book.xf_list[sh.cell_xf_index(0, 0)].font_index]
sys.stdout.write(json.dumps({
  "cells": [[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)],
  "formats": [fmt(c) for c in range(20)],
  "head": [bool(f.bold), f.colour_index]}))
)PY";
    QProcess py;
    // The script is passed on the command line and the workbook's path becomes sys.argv[1]. The
    // test needs a python3 at this place with the xlrd module installed.
    py.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), path});
    ASSERT_TRUE(py.waitForFinished(60000));
    // A script that fails, for example on a missing module, ends the test here with its error
    // output shown, before the JSON is parsed.
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject got = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    const QJsonArray cells = got["cells"].toArray();
    ASSERT_EQ(cells.size(), 3);
    // toString() gives an empty text for a JSON value that is not a string, so an account saved as
    // the number 123 would fail against 000123.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < Columns; ++c)
            EXPECT_EQ(cells[r].toArray()[c].toString(), sheet.rows[r].value(c)) << r << "," << c;
    const QJsonArray formats = got["formats"].toArray();
    // "@" is Excel's text format. For the other columns the script's null turns into an empty
    // text, which equals QString().
    for (int c = 0; c < Columns; ++c)
        EXPECT_EQ(formats[c].toString(), c == 0 || c == 5 ? u"@"_s : QString()) << c;
    EXPECT_EQ(got["head"].toArray(), QJsonArray({true, 10}));   // bold, red
}

TEST(FCustWorkbook, TheFirstDataRowIsFoundAmongRowsOneToSix)
{
    const QStringList heading = headings();
    const QStringList blank(Columns);
    QStringList chinese = blank;   // B not remittance text, F not a number
    chinese[1] = u"說明"_s;
    chinese[5] = u"帳號"_s;
    QStringList accountOnly = blank;   // F a number: qualifies, B empty passes
    accountOnly[5] = u"00123"_s;
    QStringList stopper = sheetRow(u"X"_s, u"777"_s);   // B and C empty ends the list
    stopper[1].clear();
    stopper[2].clear();
    struct Case {
        const char* what;
        QList<QStringList> rows;
        QStringList firstCodes;   // column A of the rows listed
    };
    // Row 6 is the last one tried as a first data row: C6 in that place is found, while C7 in row
    // 7 is not, and the list stays empty. Once the list has begun, the stopper ends it even though
    // it has a code and an account, so C3 behind it is lost.
    const Case cases[] = {
        {"heading row", {heading, sheetRow(u"C1"_s, u"1"_s), sheetRow(u"C2"_s, u"2"_s)},
         {u"C1"_s, u"C2"_s}},
        {"no heading", {sheetRow(u"C1"_s, u"1"_s)}, {u"C1"_s}},
        {"five rows before",
         {heading, blank, chinese, blank, chinese, sheetRow(u"C6"_s, u"6"_s)}, {u"C6"_s}},
        {"nothing in 1-6", {heading, blank, chinese, blank, chinese, chinese, sheetRow(u"C7"_s, u"7"_s)},
         {}},
        {"ends at B and C empty", {sheetRow(u"C1"_s, u"1"_s), stopper, sheetRow(u"C3"_s, u"3"_s)},
         {u"C1"_s}},
        {"an account alone", {accountOnly}, {QString()}},
        {"empty sheet", {}, {}},
    };
    for (const Case& c : cases) {
        const QList<QStringList> listed = ListSheetRows(sheetOf(c.rows));
        QStringList codes;
        for (const QStringList& row : listed) {
            EXPECT_EQ(row.size(), Columns) << c.what;
            codes.append(row.value(0));
        }
        EXPECT_EQ(codes, c.firstCodes) << c.what;
    }
}

TEST(FCustWorkbook, EveryRowTestInOrder)
{
    // A case replaces one cell of an otherwise valid second row, so the message shows which test
    // refused that cell.
    struct Case {
        const char* what;
        int column;
        QString value;
        QString message;   // after "第 2"
    };
    // One character more than a cell line holds.
    const QString longName(36, u'X');
    const Case cases[] = {
        {"code listed twice", 0, u"C1"_s, u" 筆，匯入客戶代碼已存在!!"_s},
        {"no name", 1, QString(), u" 筆，請輸入收款人名稱及地址!!"_s},
        {"name not remittance text", 1, u"王小明"_s, u" 筆，收款人收款人名稱及地址輸入錯誤!!"_s},
        {"lower-case format", 6, u"a"_s, u" 筆，收款銀行格式輸入錯誤(A/D)!!"_s},
        {"format A without a code", 7, QString(), u" 筆，請輸入收款銀行名稱及地址!!"_s},
        {"bad bank text", 7, u"CITI_US"_s, u" 筆，收款銀行名稱及地址輸入錯誤!!"_s},
        {"no identity", 14, QString(), u" 筆，請輸入收款人身份別!!"_s},
        {"identity with more after it", 14, u"4XYZ"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"identity of two digits", 14, u"12"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"identity 6", 14, u"6"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"identity 0", 14, u"0"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"identity as its list item", 14, u"4：自然人"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"identity not single-byte", 14, u"政府"_s, u" 筆，收款人身份別輸入錯誤!!"_s},
        {"bad country", 15, u"1A"_s, u" 筆，收款國家別輸入錯誤!!"_s},
        {"three-letter country", 15, u"CHN"_s, u" 筆，收款國家別輸入錯誤!!"_s},
        {"country the list lacks", 15, u"ZZ"_s, u" 筆，收款國家別輸入錯誤!!"_s},
        {"bad send method", 16, u"3"_s, u" 筆，電文發送方式欄位輸入錯誤!!"_s},
        {"send method of two digits", 16, u"12"_s, u" 筆，電文發送方式欄位輸入錯誤!!"_s},
        {"send method as its list item", 16, u"1：全額入帳"_s, u" 筆，電文發送方式欄位輸入錯誤!!"_s},
        {"bad fee word", 17, u"外 加"_s, u" 筆，郵電費輸入錯誤(內扣/外加)!!"_s},
        {"bad e-mail", 18, u"a b@c.d"_s, u" 筆，EMail輸入錯誤!!"_s},
        {"account listed twice", 5, u"111"_s, u" 筆，匯入收款帳號重覆!!"_s},
        // What the store would cut or refuse.
        {"code too long", 0, u"C234567890X"_s, u" 筆，客戶代碼輸入錯誤!!"_s},
        {"account not single-byte", 5, u"１２３"_s, u" 筆，收款帳號輸入錯誤!!"_s},
        {"intermediary too long", 13, longName, u" 筆，中間銀行輸入錯誤!!"_s},
        {"memo over 25", 19, QString(26, u'備'), u" 筆，備註超過25個字!!"_s},
        {"memo with a line break", 19, u"a\nb"_s, u" 筆，「備註」含有控制字元!!"_s},
    };
    for (const Case& c : cases) {
        // The first row stays valid and keeps code C1 and account 111. The two "listed twice"
        // cases put these same values into the second row to make it collide.
        QList<QStringList> listed{sheetRow(u"C1"_s, u"111"_s), sheetRow(u"C2"_s, u"222"_s)};
        listed[1][c.column] = c.value;
        // Built after the cell was changed, so the duplicates are judged on the changed rows. The
        // empty collection means that no stored payee plays a part in the result.
        ImportCheck check(listed, RecordCollection(), Countries);
        // Row numbers count from 1, so listed[1] is checked as row 2 and the message begins with
        // that number.
        EXPECT_EQ(check.ValidateImportRow(2, RecordFromRow(listed[1])), u"第 2"_s + c.message) << c.what;
    }

    // Passing rows: identity 5 (the remittance editor's), the country as a
    // list item or in lower case, format D reads I-M, not H.
    QList<QStringList> listed{sheetRow(u"C1"_s, u"111"_s), sheetRow(QString(), QString())};
    listed[1][14] = u"5"_s;
    listed[1][15] = u"us"_s;
    listed[1][16] = u"2"_s;
    listed[1][6] = u"D"_s;
    // 36 characters would be refused in H under format A; under format D the cell is not used and
    // the row must still pass.
    listed[1][7] = QString(36, u'H');
    listed[1][8] = u"CITIBANK"_s;
    // M is the fifth bank line. J to L are left empty to see whether the gap survives in the
    // record.
    listed[1][12] = u"LINE 5"_s;
    ImportCheck check(listed, RecordCollection(), Countries);
    const Record r = RecordFromRow(listed[1]);
    // This row has neither code nor account and still passes: a single blank account repeats
    // nothing. Two rows with blank accounts do collide, as the import test below shows.
    EXPECT_EQ(check.ValidateImportRow(2, r), QString());
    EXPECT_EQ(r.value(u"IDType"_s), u"5");
    EXPECT_EQ(r.value(u"CountryType"_s), u"US");
    EXPECT_EQ(r.value(u"SendType"_s), u"2");
    EXPECT_EQ(r.value(u"BankName"_s), line(u"CITIBANK"_s) + line({}) + line({}) + line({}) + line(u"LINE 5"_s));
    // Four name lines of 35 make 140, although the sheet filled just the first.
    EXPECT_EQ(r.value(u"CustName"_s).size(), 140);
    // The code is what stands before the dash. A plain CHN is refused in the cases above, so the
    // text is not simply cut to its first two letters.
    listed[1][15] = u"XK-科索沃"_s;
    EXPECT_EQ(check.ValidateImportRow(2, RecordFromRow(listed[1])), QString());
    EXPECT_EQ(RecordFromRow(listed[1]).value(u"CountryType"_s), u"XK");
}

// A cell the row's bank format uses that is longer than 35 characters is
// refused with its line; one the format does not use is not looked at.
TEST(FCustWorkbook, CellsLongerThanALineAreRefusedNotCut)
{
    // The two sides of the limit: 35 characters pass and 36 are refused.
    const QString full(35, u'X'), over = full + u"Y"_s;
    struct Case {
        const char* what;
        QString format;
        int column;
        QString value;
        QString message;   // after "第 2", "" for a row that passes
    };
    const Case cases[] = {
        {"name line 1", u"A"_s, 1, over, u" 筆，收款人名稱及地址第1行超過35個字!!"_s},
        {"name line 4", u"D"_s, 4, over, u" 筆，收款人名稱及地址第4行超過35個字!!"_s},
        {"SWIFT code, format A", u"A"_s, 7, over, u" 筆，收款銀行Swift Code超過35個字!!"_s},
        {"bank line 1, format D", u"D"_s, 8, over, u" 筆，收款銀行名稱及地址第1行超過35個字!!"_s},
        {"bank line 5, format D", u"D"_s, 12, over, u" 筆，收款銀行名稱及地址第5行超過35個字!!"_s},
        {"full name line", u"A"_s, 2, full, QString()},
        {"SWIFT cell, format D", u"D"_s, 7, over, QString()},
        {"bank line 5, format A", u"A"_s, 12, over, QString()},
    };
    for (const Case& c : cases) {
        QList<QStringList> listed{sheetRow(u"C1"_s, u"111"_s), sheetRow(u"C2"_s, u"222"_s)};
        listed[1][6] = c.format;
        // Gives format D its first bank line, so that the cell under test is the sole reason to
        // refuse the row. It must come before the next line, because one case overwrites this very
        // cell.
        listed[1][8] = u"CITIBANK"_s;
        listed[1][c.column] = c.value;
        ImportCheck check(listed, RecordCollection(), Countries);
        const QString why = check.ValidateImportRow(2, RecordFromRow(listed[1]));
        EXPECT_EQ(why, c.message.isEmpty() ? QString() : u"第 2"_s + c.message) << c.what;
    }
}

using FCustImport = StoreFixture;

TEST_F(FCustImport, SheetDuplicatesFailEveryRowTheyTouchAndNothingIsWritten)
{
    const QByteArray before = readFileBytes(storePath());
    // Rows 1 and 2 share a code, rows 3 and 5 both lack an account, row 4 will get an unknown
    // country and row 6 a SWIFT code of 36 characters.
    QList<QStringList> listed{sheetRow(u"C1"_s, u"1"_s), sheetRow(u"C1"_s, u"2"_s),
                              sheetRow(u"C3"_s, QString()), sheetRow(u"C4"_s, u"4"_s),
                              sheetRow(u"C5"_s, QString()), sheetRow(u"C6"_s, u"6"_s)};
    listed[3][15] = u"CHN"_s;
    listed[5][7] = QString(36, u'S');
    const PayeeWorkbook::ImportOutcome out = ImportRows(listed);
    // The import goes on after a refused row and gathers the messages in row order. Both partners
    // of a duplicate are named, not just the later one.
    EXPECT_EQ(out.messages, (QStringList{u"第 1 筆，匯入客戶代碼已存在!!"_s, u"第 2 筆，匯入客戶代碼已存在!!"_s,
                                         u"第 3 筆，匯入收款帳號重覆!!"_s, u"第 4 筆，收款國家別輸入錯誤!!"_s,
                                         u"第 5 筆，匯入收款帳號重覆!!"_s,
                                         u"第 6 筆，收款銀行Swift Code超過35個字!!"_s}));
    EXPECT_FALSE(out.written);
    // Comparing the bytes also catches a store that was rewritten with the same payees in another
    // form.
    EXPECT_EQ(readFileBytes(storePath()), before);
}

TEST_F(FCustImport, StoredPayeesAreSkippedByCodeOrAccountNumberAndNewOnesAppended)
{
    // The second payee has no code, so a row can match it through its account alone.
    store({storedPayee(u"C1"_s, u"123"_s), storedPayee(QString(), u"500"_s)});
    QList<QStringList> listed{
        sheetRow(u"C1"_s, u"999"_s),        // stored code
        sheetRow(QString(), u"00123"_s),    // blank code, stored account as a number
        sheetRow(u"N1"_s, u"0700"_s),       // new
        sheetRow(u"N2"_s, u"700"_s),        // new in the sheet already: skipped
        sheetRow(u"N3"_s, u"ABC"_s),        // new
    };
    listed[4][15] = u"gb-英國"_s;
    // Skipped are C1 by its code, 00123 because it equals 123 as a number, and N2 because 700
    // equals the 0700 just added; N1 and N3 remain, hence 3 and 2. The test for accounts listed
    // twice lets 0700 and 700 pass, so it is this later comparison that drops N2.
    const PayeeWorkbook::ImportOutcome out = ImportRows(listed);
    EXPECT_EQ(out.messages, (QStringList{u"共3筆客戶代號/收款帳號已存在，新增2筆資料!!"_s,
                                         u"客戶基本資料匯入：成功"_s}));
    EXPECT_TRUE(out.written);
    const RecordCollection after = stored();
    ASSERT_EQ(after.count(), 4);
    EXPECT_EQ(after[2].value(u"CustNo"_s), u"N1");
    // The imported record held this name padded to 140 characters; it comes back from the store
    // without the blanks.
    EXPECT_EQ(after[2].value(u"CustName"_s), u"JOHN SMITH"_s);
    EXPECT_EQ(after[2].value(u"IDType"_s), u"4");
    EXPECT_EQ(after[3].value(u"Account"_s), u"ABC");
    EXPECT_EQ(after[3].value(u"CountryType"_s), u"GB");
    EXPECT_EQ(after[0].value(u"CustNo"_s), u"C1");   // stored ones first, as they were

    // The same sheet again: everything is stored now, nothing is written.
    const QByteArray now = readFileBytes(storePath());
    const PayeeWorkbook::ImportOutcome again = ImportRows(listed);
    // With nothing to add, the count is the single message and the success line is left out. N2 is
    // still found through N1's account, so all five rows count as stored.
    EXPECT_EQ(again.messages, QStringList{u"共5筆客戶代號/收款帳號已存在，新增0筆資料!!"_s});
    EXPECT_FALSE(again.written);
    EXPECT_EQ(readFileBytes(storePath()), now);
}

TEST_F(FCustImport, AMissingStoreImportsNothing)
{
    // Removes the file the fixture made. The import must report this and must not create a new
    // store in its place.
    QFile::remove(storePath());
    const PayeeWorkbook::ImportOutcome out = ImportRows({sheetRow(u"C1"_s, u"1"_s)});
    EXPECT_EQ(out.messages, QStringList{u"無外匯客戶資料檔!!"_s});
    EXPECT_FALSE(QFile::exists(storePath()));
}
