/*
 * Checks how record collections become fixed-width Big5 lines and back again for five files in a
 * DataSet folder, and when a write must be refused. The fixture supplies a fresh folder without
 * data files; since a write does not create an absent file, a test first puts one there, then
 * writes or reads through the store functions and compares raw bytes, records and message texts.
 * Two tables of operations, one plain and one carrying a StoreStamp, let the same test body run
 * over the five files. A stamp filled by a read is handed to the later write, which goes through
 * only while the file still holds the bytes that the stamp stands for.
 */
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

// Readable failure output.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Expected texts with Chinese characters are written as UTF-8 literals and converted here.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Messages streamed into an assertion need a std::string; PrintTo serves only the values that
// gtest prints itself.
std::string S(const QString& s) { return s.toStdString(); }
// The byte count n is given by hand and must match the literal: a larger one would read past its
// end, a smaller one would drop bytes.
QByteArray B(const char* bytes, int n) { return QByteArray(bytes, n); }
// Repeats a whole unit, so the count is in characters when the unit is a double-byte one: the
// ideographic space A1 40 taken 35 times gives 70 bytes.
QByteArray rep(const char* unit, int times) { return QByteArray(unit).repeated(times); }

// The five files with their operations, for the tests that run over all.
struct StoreOps {
    QString file;
    // The full message that both read and write return when the file does not exist.
    QString absent;
    QString readStart;
    QString writeStart;
    // Reads with the default flags: fields are trimmed and no Key is added.
    std::function<QString(RecordCollection&)> read;
    // The first flag keeps the fields' padding (raw), the second adds a Key holding the record's
    // place counted from 0.
    std::function<QString(RecordCollection&, bool, bool)> readFlags;  // null: no flags
    // Writes without a stamp, so the file is replaced whatever it held before.
    std::function<QString(const RecordCollection&)> write;
    // Points to the layout the store itself returns by reference; the tests take field keys,
    // labels, fill and line width from it.
    const FixedWidth::Layout* layout;
};

// The order of this list matters: the round-trip test walks it in step with its own array of
// samples, so a store added or moved here needs the same change there.
QList<StoreOps> allStores()
{
    return {
        {u"Company.dat"_s, U("無公司資料檔!!"), U("檔案讀取錯誤("), U("檔案寫入錯誤("),
         [](RecordCollection& c) { return ReadCompanyData(c); }, nullptr,
         [](const RecordCollection& c) { return WriteCompanyData(c); }, &DataSetLayout::CompanyRecord()},
        {u"Employee.dat"_s, U("無員工資料檔!!"), U("檔案讀取錯誤("), U("檔案寫入錯誤("),
         [](RecordCollection& c) { return ReadEmployeeData(c); },
         [](RecordCollection& c, bool r, bool k) { return ReadEmployeeData(c, r, k); },
         [](const RecordCollection& c) { return WriteEmployeeData(c); }, &DataSetLayout::EmployeeRecord()},
        {u"Customer.dat"_s, U("無客戶資料檔!!"), U("檔案讀取錯誤("), U("檔案寫入錯誤("),
         [](RecordCollection& c) { return ReadCustomerData(c); },
         [](RecordCollection& c, bool r, bool k) { return ReadCustomerData(c, r, k); },
         [](const RecordCollection& c) { return WriteCustomerData(c); }, &DataSetLayout::CustomerRecord()},
        {u"FCust.dat"_s, U("無外匯客戶資料檔!!"), U("外匯檔案讀取錯誤("), U("外匯檔案寫入錯誤("),
         [](RecordCollection& c) { return ReadFCustData(c); },
         [](RecordCollection& c, bool r, bool k) { return ReadFCustData(c, r, k); },
         [](const RecordCollection& c) { return WriteFCustData(c); }, &DataSetLayout::FCustRecord()},
        {u"FeeAmt.dat"_s, U("無手續費設定檔!!"), U("檔案讀取錯誤("), U("檔案寫入錯誤("),
         [](RecordCollection& c) { return ReadFeeAmtData(c); }, nullptr,
         [](const RecordCollection& c) { return WriteFeeAmtData(c); }, &DataSetLayout::FeeAmtRecord()},
    };
}

// A program folder with an empty DataSet folder.
class StoreTest : public ::testing::Test {
protected:
    // Makes the folder but no files in it, which is the state the absent-file test depends on.
    void SetUp() override { ASSERT_TRUE(QDir(folder.path()).mkdir(u"DataSet"_s)); }
    // An empty name gives the DataSet folder itself, which some tests use to list it or to make a
    // folder in it.
    QString path(const QString& name) const { return folder.file(u"DataSet/"_s + name); }
    void put(const QString& name, const QByteArray& bytes) const { writeFileBytes(path(name), bytes); }
    QByteArray bytes(const QString& name) const { return readFileBytes(path(name)); }

    // gtest builds a new fixture object for each test, so files left by one test are not seen by
    // the next.
    TempProgramFolder folder;
};

// Builds a record with all nine employee keys present. An argument given as {} becomes a null
// string under its key, which is not the same as a record lacking the key.
Record employee(const QString& group, const QString& no, const QString& name, const QString& id,
                const QString& bank, const QString& account, const QString& fee,
                const QString& mail, const QString& memo)
{
    return {{u"Group"_s, group}, {u"EmpNo"_s, no}, {u"EmpName"_s, name},
            {u"BusinessNo"_s, id}, {u"BankNo"_s, bank}, {u"Account"_s, account},
            {u"FeeType"_s, fee}, {u"EMail"_s, mail}, {u"Memo"_s, memo}};
}

// One employee line written out byte by byte: Group "A", EmpNo "E001", EmpName
// 王小明, BusinessNo a123456789 (upper-cased), BankNo 9900012, a 13-digit
// account right-justified, FeeType 外加, e-mail, Memo "abc" widened.
QByteArray employeeLineBytes()
{
    // The parts add up to 227 bytes without a line end: Group starts at byte 0, EmpNo at 10,
    // EmpName at 20, BusinessNo at 90, BankNo at 100, Account at 107, FeeType at 123, EMail at 127
    // and Memo at 177. Other tests cut and patch the line at these positions, so a changed width
    // here shifts them too.
    QByteArray b;
    // Group is ten bytes wide and padded with double-byte blanks: 2 bytes of text and 4 times 2 of
    // padding.
    b += B("\xa2\xcf", 2) + rep("\xa1\x40", 4);                               // Ａ + 4 ideographic spaces
    b += "E001      ";
    b += B("\xa4\xfd\xa4\x70\xa9\xfa", 6) + rep("\xa1\x40", 32);              // 王小明
    b += "A123456789";
    b += "9900012";
    // Account is 16 bytes wide, so 13 digits leave three spaces on the left.
    b += "   0000123456789";
    b += B("\xa5\x7e\xa5\x5b", 4);                                            // 外加
    b += "pay@corp.tw" + QByteArray(39, ' ');
    b += B("\xa2\xe9\xa2\xea\xa2\xeb", 6) + rep("\xa1\x40", 22);              // ａｂｃ
    return b;
}

} // namespace

TEST_F(StoreTest, AbsentFileGivesItsMessageAndCreatesNothing)
{
    for (const StoreOps& op : allStores()) {
        RecordCollection c;
        EXPECT_EQ(op.read(c), op.absent) << S(op.file);
        EXPECT_EQ(c.count(), 0);
        // The collection now holds a record, so the write is refused for the absent file and not
        // for want of data.
        c.add({{u"Account"_s, u"1"_s}});
        EXPECT_EQ(op.write(c), op.absent) << S(op.file);
        // A failed write must not leave a new file behind, or the next read would no longer report
        // the file as absent.
        EXPECT_FALSE(QFileInfo::exists(path(op.file))) << S(op.file);
    }
}

TEST_F(StoreTest, EmptyFileReadsEmptyAndEmptyCollectionWritesEmptyFile)
{
    for (const StoreOps& op : allStores()) {
        // Old content that is longer than the new shows that the write replaces the file and does
        // not overwrite just its beginning.
        put(op.file, "junk that must go\r\n");
        EXPECT_EQ(op.write(RecordCollection()), u""_s) << S(op.file);
        EXPECT_EQ(bytes(op.file), QByteArray()) << S(op.file);
        RecordCollection c;
        EXPECT_EQ(op.read(c), u""_s) << S(op.file);
        EXPECT_EQ(c.count(), 0);
    }
}

TEST_F(StoreTest, EmployeeLineIsWrittenByteForByte)
{
    // The file has to exist before the write, even if it is empty.
    put(u"Employee.dat"_s, {});
    RecordCollection c;
    // The values go in as a user might type them: narrow "A" and "abc" and a lower-case
    // "a123456789", which the writer widens or upper-cases.
    c.add(employee(u"A"_s, u"E001"_s, U("王小明"), u"a123456789"_s, u"9900012"_s,
                   u"0000123456789"_s, U("外加"), u"pay@corp.tw"_s, u"abc"_s));
    ASSERT_EQ(WriteEmployeeData(c), u""_s);
    const QByteArray want = employeeLineBytes() + "\r\n";
    // 227 bytes of fields and 2 for the line end. This checks the hand-made line itself before it
    // is used as the measure.
    ASSERT_EQ(want.size(), 229);
    EXPECT_EQ(bytes(u"Employee.dat"_s), want);

    // The same line is read twice, once trimmed and once with its padding, to tell the two modes
    // apart.
    RecordCollection trimmed, raw;
    ASSERT_EQ(ReadEmployeeData(trimmed), u""_s);
    ASSERT_EQ(ReadEmployeeData(raw, true, false), u""_s);
    ASSERT_EQ(trimmed.count(), 1);
    const Record& t = trimmed[0];
    EXPECT_EQ(t.value(u"Group"_s), U("Ａ"));          // not narrowed back
    EXPECT_EQ(t.value(u"EmpName"_s), U("王小明"));
    EXPECT_EQ(t.value(u"BusinessNo"_s), u"A123456789"_s);
    EXPECT_EQ(t.value(u"Account"_s), u"0000123456789"_s);
    EXPECT_EQ(t.value(u"FeeType"_s), U("外加"));
    EXPECT_EQ(t.value(u"Memo"_s), U("ａｂｃ"));
    // Key is added on request only; it is not a field of the file.
    EXPECT_FALSE(t.contains(u"Key"_s));
    EXPECT_EQ(raw[0].value(u"Account"_s), u"   0000123456789"_s);
    // Memo is 50 bytes, or 25 double-byte characters: three of text and 22 ideographic spaces.
    EXPECT_EQ(raw[0].value(u"Memo"_s), U("ａｂｃ") + QString(22, QChar(0x3000)));
    EXPECT_EQ(raw[0].value(u"EMail"_s), u"pay@corp.tw"_s + QString(39, u' '));
}

TEST_F(StoreTest, WriterFitsEveryField)
{
    struct Case { const char* what; Record record; const char* key; QString want; };
    // Forty characters against a field of 70 bytes, which holds 35 double-byte ones, so the last
    // five are cut off.
    const QString name40 = U("一二三四五六七八九十").repeated(4);
    // The business number case also fixes the order of steps: " ab12345678 " has 12 characters for
    // a field of 10. Cut first and trimmed afterwards, it would lose its final 8; trimmed first,
    // all ten characters fit.
    const Case cases[] = {
        {"name longer than its width keeps its first 35", {{u"CompanyName"_s, name40}},
         "CompanyName", name40.left(35)},
        {"business number upper-cased", {{u"BusinessNo"_s, u" ab12345678 "_s}}, "BusinessNo", u"AB12345678"_s},
        {"widened with inner spaces", {{u"CompanyName"_s, U("台灣 Co.")}}, "CompanyName", U("台灣　Ｃｏ．")},
        {"blanks trimmed before fitting", {{u"Account"_s, U("　 123 ")}}, "Account", u"123"_s},
        {"missing field reads empty", {}, "Weight3", u""_s},
    };
    // One file serves all the cases, since each write replaces the line of the case before.
    put(u"Company.dat"_s, {});
    for (const Case& c : cases) {
        RecordCollection in;
        in.add(c.record);
        ASSERT_EQ(WriteCompanyData(in), u""_s) << c.what;
        // 119 bytes of fields and the line end, whatever the record holds: overlong and missing
        // values must not change the width.
        EXPECT_EQ(bytes(u"Company.dat"_s).size(), 121) << c.what;
        RecordCollection out;
        ASSERT_EQ(ReadCompanyData(out), u""_s) << c.what;
        if (c.record.isEmpty()) {
            // A record of nothing writes a blank line, which the next read skips.
            EXPECT_EQ(bytes(u"Company.dat"_s), QByteArray(10, ' ') + rep("\xa1\x40", 35)
                                                   + QByteArray(39, ' ') + "\r\n");
            EXPECT_EQ(out.count(), 0);
            continue;
        }
        ASSERT_EQ(out.count(), 1) << c.what;
        EXPECT_EQ(out[0].value(QString::fromLatin1(c.key)), c.want) << c.what;
    }
}

TEST_F(StoreTest, BlankLinesAreSkippedAndTakeNoKey)
{
    // This line appears twice in the file below, as its first and fourth, with the two blank ones
    // between them.
    const QByteArray line = employeeLineBytes();
    // A blank line, a line of spaces and ideographic spaces, then a lone CR.
    put(u"Employee.dat"_s, line + "\r\n\r\n  \xa1\x40 \xa1\x40\r\n" + line + "\r" + "\r");
    RecordCollection c;
    ASSERT_EQ(ReadEmployeeData(c, false, true), u""_s);
    ASSERT_EQ(c.count(), 2);
    // Keys count the records kept and not the lines of the file: the fourth line gets Key 1, not
    // 3.
    EXPECT_EQ(c[0].value(u"Key"_s), u"0"_s);
    EXPECT_EQ(c[1].value(u"Key"_s), u"1"_s);
    EXPECT_EQ(c[1].value(u"EmpNo"_s), u"E001"_s);
}

TEST_F(StoreTest, CompanyLinesChooseTheirLayoutByLength)
{
    const QByteArray head = QByteArray("12345678  ") + B("\xa4\xbd\xa5\x71", 4) + rep("\xa1\x40", 33)
                            + "9900012" + "    990012345678";   // 103 bytes
    // BusinessNo 10, CompanyName 70, BankNo 7 and Account 16 bytes: the part that both layouts
    // have in common.
    ASSERT_EQ(head.size(), 103);
    // The older layout has a Branch of 3 bytes and a Weight of 2, and ends there.
    const QByteArray old = head + "  9" + "05";                       // 108: older layout
    // The current layout widens Branch to 5 bytes and adds CompanyCode, Weight2 and Weight3, which
    // makes 119 bytes.
    const QByteArray cur = head + "    9" + "05" + "12345" + "06" + "07";
    // Without its last two bytes the line still counts as the current layout; only Weight3 is
    // missing.
    const QByteArray c117 = cur.left(117);
    put(u"Company.dat"_s, old + "\r\n" + c117 + "\r\n" + cur + "\r\n");
    RecordCollection c;
    ASSERT_EQ(ReadCompanyData(c), u""_s);
    ASSERT_EQ(c.count(), 3);
    // An older line yields just its own six fields. CompanyCode is absent from the record, not
    // present and empty.
    EXPECT_EQ(c[0].size(), 6);
    EXPECT_EQ(c[0].value(u"CompanyName"_s), U("公司"));
    EXPECT_EQ(c[0].value(u"Account"_s), u"990012345678"_s);
    EXPECT_EQ(c[0].value(u"Branch"_s), u"9"_s);
    EXPECT_EQ(c[0].value(u"Weight"_s), u"05"_s);
    EXPECT_FALSE(c[0].contains(u"CompanyCode"_s));
    EXPECT_EQ(c[1].value(u"Weight2"_s), u"06"_s);
    // A field past the end of the line reads as empty and raises no error.
    EXPECT_EQ(c[1].value(u"Weight3"_s), u""_s);
    EXPECT_EQ(c[2].value(u"CompanyCode"_s), u"12345"_s);
    EXPECT_EQ(c[2].value(u"Weight3"_s), u"07"_s);

    // The older line comes back in the current layout.
    ASSERT_EQ(WriteCompanyData(c), u""_s);
    const QByteArray written = bytes(u"Company.dat"_s);
    // A written line takes 121 bytes with its line end, so the three start at 0, 121 and 242.
    // Branch moves from "  9" to "    9", and the fields the older line lacked are filled with
    // spaces.
    EXPECT_EQ(written.left(121), head + "    9" + "05" + "     " + "  " + "  " + "\r\n");
    EXPECT_EQ(written.mid(121, 121), c117 + "  \r\n");
    EXPECT_EQ(written.mid(242), cur + "\r\n");
}

TEST_F(StoreTest, ShortCompanyLineIsReportedAndKeepsItsPlace)
{
    // The first line has 20 bytes, too few even for the older layout; the second has the full 119.
    put(u"Company.dat"_s, "12345678  short line\r\n" + QByteArray(10, 'x') + QByteArray(109, ' ') + "\r\n");
    RecordCollection c;
    EXPECT_EQ(ReadCompanyData(c), U("檔案讀取錯誤(951-第1行不足108位元組，讀不出公司資料)!!"));
    ASSERT_EQ(c.count(), 2);
    // An empty record stands in for the unreadable line, so the records after it keep their
    // numbers. The error text does not stop the reading.
    EXPECT_TRUE(c[0].isEmpty());
    EXPECT_EQ(c[1].value(u"BusinessNo"_s), u"xxxxxxxxxx"_s);
}

TEST_F(StoreTest, FeeLinesCountCharactersAndReadUntrimmed)
{
    put(u"FeeAmt.dat"_s, {});
    RecordCollection c;
    c.add({{u"Type"_s, u"In"_s}, {u"Across200Limit"_s, u"30"_s}, {u"AcrossIncrease100"_s, u"10"_s},
           {u"200Limit"_s, u"20"_s}, {u"Increase100"_s, u"0"_s}});
    // Amounts not given are written as zeros, where missing text fields become blanks.
    c.add({{u"Type"_s, u"Out"_s}});
    ASSERT_EQ(WriteFeeAmtData(c), u""_s);
    // Type takes 5 characters and each of the four amounts 5 digits, padded on the left with
    // zeros: 30 becomes 00030.
    EXPECT_EQ(bytes(u"FeeAmt.dat"_s), QByteArray("In   00030000100002000000\r\n"
                                                 "Out  00000000000000000000\r\n"));
    RecordCollection r;
    ASSERT_EQ(ReadFeeAmtData(r), u""_s);
    ASSERT_EQ(r.count(), 2);
    // Unlike the trimmed reads of the other files, padding and leading zeros stay in the values.
    EXPECT_EQ(r[0].value(u"Type"_s), u"In   "_s);
    EXPECT_EQ(r[0].value(u"Across200Limit"_s), u"00030"_s);
    EXPECT_EQ(r[0].value(u"Increase100"_s), u"00000"_s);

    // Character positions: a double-byte character counts one.
    put(u"FeeAmt.dat"_s, B("\xa4\xba", 2) + "    00001000020000300004\r\n");
    RecordCollection w;
    ASSERT_EQ(ReadFeeAmtData(w), u""_s);
    // The character takes two bytes, so the line has 26 bytes but 25 characters. Cut by bytes,
    // Type would lose a blank and each amount would start one digit early.
    EXPECT_EQ(w[0].value(u"Type"_s), U("內    "));
    EXPECT_EQ(w[0].value(u"Increase100"_s), u"00004"_s);
}

TEST_F(StoreTest, EveryFileSurvivesARoundTrip)
{
    Record company{{u"BusinessNo"_s, u"12345678"_s}, {u"CompanyName"_s, U("台灣銀行 Co.")},
                   {u"BankNo"_s, u"9900012"_s}, {u"Account"_s, u"990012345678"_s},
                   {u"Branch"_s, u"123"_s}, {u"Weight"_s, u"05"_s}, {u"CompanyCode"_s, u"45678"_s},
                   {u"Weight2"_s, u"06"_s}, {u"Weight3"_s, u"07"_s}};
    Record cust = employee(U("中"), u"C1"_s, U("中文客戶"), u"12345678"_s, u"0040037"_s,
                           u"12345"_s, U("內扣"), u"a@b.c"_s, U("備註 memo"));
    // The customer sample is the employee one with two keys renamed: take removes the old key and
    // returns its value for the new one.
    cust.insert(u"CustNo"_s, cust.take(u"EmpNo"_s));
    cust.insert(u"CustName"_s, cust.take(u"EmpName"_s));
    cust.insert(u"Fax"_s, u"02-12345678"_s);
    Record fcust{{u"CustNo"_s, u"F001"_s}, {u"CustName"_s, u"ACME TRADING LTD"_s},
                 {u"Account"_s, u"GB29NWBK60161331926819"_s}, {u"BankType"_s, u"A"_s},
                 {u"BankName"_s, u"NWBKGB2L"_s}, {u"IDType"_s, u"1"_s}, {u"CountryType"_s, u"GB"_s},
                 {u"SendType"_s, u"2"_s}, {u"PostType"_s, U("外加")}, {u"EMail"_s, u"x@y.uk"_s},
                 {u"Memo"_s, U("外幣")}, {u"MidBank"_s, u"CITIUS33"_s}};
    Record fee{{u"Type"_s, u"Out"_s}, {u"200Limit"_s, u"15"_s}};
    // One list of records for each store, in the order of allStores(). Sparse second records put
    // blank fields into the round trip as well.
    const QList<Record> samples[] = {
        {company, {{u"Account"_s, u"1"_s}}},
        {employee(u"A"_s, u"E001"_s, U("王小明"), u"a123456789"_s, u"9900012"_s, u"0000123456789"_s,
                  U("外加"), u"pay@corp.tw"_s, u"abc"_s),
         employee({}, u"E002"_s, {}, {}, {}, u"7"_s, {}, {}, {})},
        {cust, cust},
        {fcust, {{u"CustNo"_s, u"F002"_s}}},
        {fee, {{u"Type"_s, u"In"_s}}},
    };
    int i = 0;
    for (const StoreOps& op : allStores()) {
        put(op.file, {});
        RecordCollection c;
        for (const Record& r : samples[i]) c.add(r);
        // Moved on before the assertions, in step with the stores.
        ++i;
        ASSERT_EQ(op.write(c), u""_s) << S(op.file);
        // The first written file is the measure, not the input records: writing changes values,
        // for instance by widening text, so what must stay fixed is what has been through the
        // writer once.
        const QByteArray first = bytes(op.file);
        for (bool raw : {false, true}) {
            RecordCollection back;
            // Keys are asked for where the store offers them, which shows that a Key in the record
            // leaves the written line unchanged.
            const QString result = op.readFlags ? op.readFlags(back, raw, true) : op.read(back);
            ASSERT_EQ(result, u""_s) << S(op.file);
            ASSERT_EQ(op.write(back), u""_s) << S(op.file);
            EXPECT_EQ(bytes(op.file), first) << S(op.file) << " raw=" << raw;
        }
        // Every line must have the layout's full width, counted in characters or in bytes as the
        // layout's unit says.
        for (const QByteArray& line : Big5::splitLines(first)) {
            const int size = op.layout->unit == FixedWidth::Unit::Characters ? int(Big5::decode(line).size())
                                                         : int(line.size());
            EXPECT_EQ(size, op.layout->lineWidth) << S(op.file);
        }
    }
}

TEST_F(StoreTest, TextThatWouldBreakTheLayoutIsRefusedAndTheFileKept)
{
    // The message is compared whole, so it must name the record, the field and the offending
    // character. Where several characters are wrong the first is named, and one outside the basic
    // plane is named whole, not as half a surrogate pair.
    struct Case { const char* file; Record record; QString message; };
    const Case cases[] = {
        {"Employee.dat", {{u"EmpName"_s, U("José")}},
         U("檔案寫入錯誤(950-第2筆資料「員工名稱」欄位含有無法以Big5儲存的字元「é」)!!")},
        {"Employee.dat", {{u"Memo"_s, U("ok \U0001F600")}},
         U("檔案寫入錯誤(950-第2筆資料「備註」欄位含有無法以Big5儲存的字元「\U0001F600」)!!")},
        {"Employee.dat", {{u"EmpNo"_s, U("王1")}},
         U("檔案寫入錯誤(950-第2筆資料「員工代碼」欄位只能存放半形字元，不能有「王」)!!")},
        {"Employee.dat", {{u"EMail"_s, u"a@b.c\r\nx"_s}},
         U("檔案寫入錯誤(950-第2筆資料「EMAIL」欄位含有換行字元)!!")},
        {"Employee.dat", {{u"Group"_s, u"A\tB"_s}},
         U("檔案寫入錯誤(950-第2筆資料「類別」欄位含有定位字元)!!")},
        {"Employee.dat", {{u"EmpName"_s, U("王\uFFFD")}},
         U("檔案寫入錯誤(950-第2筆資料「員工名稱」欄位含有無法辨識的字元)!!")},
        {"Customer.dat", {{u"Fax"_s, U("０２")}},
         U("檔案寫入錯誤(950-第2筆資料「傳真機」欄位只能存放半形字元，不能有「０」)!!")},
        {"FCust.dat", {{u"CustName"_s, U("陳 Chen")}},
         U("外匯檔案寫入錯誤(950-第2筆資料「收款人英文戶名」欄位只能存放半形字元，不能有「陳」)!!")},
        {"Company.dat", {{u"BusinessNo"_s, U("１２３")}},
         U("檔案寫入錯誤(950-第2筆資料「統一編號」欄位只能存放半形字元，不能有「１」)!!")},
        {"FeeAmt.dat", {{u"Type"_s, u"In"_s}, {u"200Limit"_s, u"1.5"_s}},
         U("檔案寫入錯誤(950-第2筆資料「自行手續費(200萬以內)」欄位必須是數字)!!")},
    };
    for (const Case& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        // Not a valid line of any store; it is a marker that shows whether the refused write
        // touched the file.
        const QByteArray before("kept as it was\r\n");
        put(file, before);
        RecordCollection records;
        // An empty record, which is acceptable, goes first. The bad one is therefore number 2,
        // which shows that the messages count from 1 and that one bad record stops the whole
        // write.
        records.add({});
        records.add(c.record);
        QString result;
        for (const StoreOps& op : allStores())
            if (op.file == file) result = op.write(records);
        EXPECT_EQ(result, c.message) << c.file;
        EXPECT_EQ(bytes(file), before) << c.file;
    }
}

// A line break, a NUL or a tab in any field of any store file would split or
// corrupt its line: each is refused naming the field, and the file is kept.
TEST_F(StoreTest, ControlCharactersInAnyFieldAreRefused)
{
    // Each text has its control character at the very start, where trimming ordinary white space
    // would remove a line break or a tab unnoticed. The _s literal knows its length, so the NUL
    // does not end the string.
    const QList<QPair<QString, QString>> controls = {
        {u"\r\nb"_s, U("換行字元")}, {QString(u"\0b"_s), U("控制字元(代碼0)")},
        {u"\tb"_s, U("定位字元")}, {u"\x7f"_s, U("控制字元(代碼127)")}};
    const QByteArray before("kept as it was\r\n");
    for (const StoreOps& op : allStores()) {
        // The fields come from the layout itself, so a field added there is tested without a
        // change here.
        for (const FixedWidth::Field& f : op.layout->fields) {
            for (const auto& [text, name] : controls) {
                put(op.file, before);
                RecordCollection records;
                records.add({{f.key, text}});
                const QString result = op.write(records);
                // The label in the message must belong to the field that was filled; no other
                // field of the record has a value.
                EXPECT_TRUE(result.contains(U("第1筆資料「") + f.label + U("」欄位"))) << S(op.file) << S(f.key) << S(result);
                // A digits-only field may say so first; any other names the character.
                if (f.fill != QChar(u'0')) {
                    EXPECT_TRUE(result.contains(U("含有") + name)) << S(op.file) << S(f.key) << S(result);
                }
                EXPECT_EQ(bytes(op.file), before) << S(op.file) << S(f.key);
            }
        }
    }
}

TEST_F(StoreTest, InvalidBytesCostOnlyTheirOwnField)
{
    // A lone 0x80 and a lead byte followed by a space in the group: the
    // other fields stay at their byte positions.
    QByteArray bad = employeeLineBytes();
    // The three new bytes replace three old ones, so the line keeps its length and the later
    // fields stay in place.
    bad.replace(0, 3, B("\x80\xa4 ", 3));
    put(u"Employee.dat"_s, employeeLineBytes() + "\r\n" + bad + "\r\n");
    RecordCollection c;
    // The bad line is reported by its number, yet both lines are read.
    EXPECT_EQ(ReadEmployeeData(c), U("檔案讀取錯誤(950-第2行含有不是Big5的位元組)!!"));
    ASSERT_EQ(c.count(), 2);
    // The @ is byte 40, left over from the first ideographic space once its lead byte was
    // replaced. The three whole ideographic spaces after it are trimmed.
    EXPECT_EQ(c[1].value(u"Group"_s), U("\uFFFD\uFFFD @"));
    EXPECT_EQ(c[1].value(u"EmpNo"_s), u"E001"_s);
    EXPECT_EQ(c[1].value(u"Account"_s), u"0000123456789"_s);
    EXPECT_EQ(c[1].value(u"Memo"_s), U("ａｂｃ"));
    // Writing it back is refused: the file keeps both lines.
    const QByteArray before = bytes(u"Employee.dat"_s);
    // The replacement characters no longer tell which bytes stood there, so writing them would
    // lose the original content.
    EXPECT_EQ(WriteEmployeeData(c), U("檔案寫入錯誤(950-第2筆資料「類別」欄位含有無法辨識的字元)!!"));
    EXPECT_EQ(bytes(u"Employee.dat"_s), before);
}

TEST_F(StoreTest, LinesOfTheWrongLengthAreCutByPosition)
{
    const QByteArray line = employeeLineBytes();
    // Short: the line ends inside the memo's second character, which is no
    // whole Big5 character; long: bytes past 227 are ignored.
    put(u"Employee.dat"_s, line.left(180) + "\r\n" + line + "EXTRA" + "\r\n" + line.left(120) + "\r\n");
    RecordCollection c;
    EXPECT_EQ(ReadEmployeeData(c, true, false), U("檔案讀取錯誤(950-第1行含有不是Big5的位元組)!!"));
    ASSERT_EQ(c.count(), 3);
    // Memo starts at byte 177, so a line cut to 180 keeps the two bytes of the first character and
    // only the lead byte of the second.
    EXPECT_EQ(c[0].value(u"Memo"_s), U("ａ\uFFFD"));
    EXPECT_EQ(c[1].value(u"Memo"_s), U("ａｂｃ") + QString(22, QChar(0x3000)));
    // Account starts at byte 107, so a line cut to 120 keeps 13 of its 16 bytes: three spaces and
    // ten digits. FeeType, from byte 123, gets nothing.
    EXPECT_EQ(c[2].value(u"Account"_s), u"   0000123456"_s);
    EXPECT_EQ(c[2].value(u"FeeType"_s), u""_s);
    // Many lines: every one read, all written back, none lost.
    QByteArray many;
    for (int i = 0; i < 100000; ++i)
        many += QByteArray::number(i).leftJustified(227, ' ') + "\r\n";
    put(u"Employee.dat"_s, many);
    RecordCollection big;
    ASSERT_EQ(ReadEmployeeData(big, false, true), u""_s);
    ASSERT_EQ(big.count(), 100000);
    // The number written into Group equals the line's place, so Key and Group together show that
    // no line was dropped or moved.
    EXPECT_EQ(big[99999].value(u"Key"_s), u"99999"_s);
    EXPECT_EQ(big[99999].value(u"Group"_s), u"99999"_s);
}

TEST_F(StoreTest, BytesPastTheLastFieldStillCount)
{
    // A bad byte past the fields is reported; a line blank but for what
    // lies past them is no blank line; a line too long for a record's
    // places keeps its fields and its key.
    const QByteArray line = employeeLineBytes();
    // Blank over the full width of the fields; the X added behind it below is what makes the line
    // count as a record.
    const QByteArray blank(227, ' ');
    put(u"Employee.dat"_s, line + "\x80\r\n" + blank + "X\r\n" + line + QByteArray(70000, 'Z') + "\r\n");
    RecordCollection c;
    EXPECT_EQ(ReadEmployeeData(c, false, true), U("檔案讀取錯誤(950-第1行含有不是Big5的位元組)!!"));
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c[0].value(u"EmpNo"_s), u"E001"_s);
    // The record exists but its fields are empty, and it still takes Key 1.
    EXPECT_EQ(c[1].value(u"EmpNo"_s), u""_s);
    EXPECT_EQ(c[1].value(u"Key"_s), u"1"_s);
    // The line has 70227 bytes, more than a 16-bit position can count, and its fields must still
    // be found.
    EXPECT_EQ(c[2].value(u"Memo"_s), U("ａｂｃ"));
    EXPECT_EQ(c[2].value(u"Key"_s), u"2"_s);
}

TEST_F(StoreTest, FieldsLoseTheBlanksOfBothKindsAtEitherEnd)
{
    // Group and EmpNo mix spaces and ideographic spaces on both sides; the
    // name is nothing but ideographic spaces.
    const QByteArray line = employeeLineBytes();
    // Group and EmpNo are ten bytes each, and EmpName is 70 bytes of blanks; the rest is taken
    // from BusinessNo at byte 90 on. The literal is split before the A because a hex escape would
    // otherwise take that letter as another digit.
    put(u"Employee.dat"_s, " \xa1\x40" "A \xa1\x40\xa1\x40 " "  E1 \xa1\x40   " + rep("\xa1\x40", 35)
                               + line.mid(90) + "\r\n");
    RecordCollection trimmed, raw;
    ASSERT_EQ(ReadEmployeeData(trimmed), u""_s);
    ASSERT_EQ(ReadEmployeeData(raw, true), u""_s);
    EXPECT_EQ(trimmed[0].value(u"Group"_s), u"A"_s);
    EXPECT_EQ(trimmed[0].value(u"EmpNo"_s), u"E1"_s);
    // A field of nothing but blanks trims to a null string, not just to an empty one.
    EXPECT_TRUE(trimmed[0].value(u"EmpName"_s).isNull());
    EXPECT_EQ(trimmed[0].value(u"BusinessNo"_s), u"A123456789"_s);
    EXPECT_EQ(raw[0].value(u"Group"_s), U(" \u3000A \u3000\u3000 "));
    EXPECT_EQ(raw[0].value(u"EmpNo"_s), U("  E1 \u3000   "));
    EXPECT_EQ(raw[0].value(u"EmpName"_s), QString(35, QChar(0x3000)));
}

TEST_F(StoreTest, ACharacterAcrossTwoFieldsOfACleanLineSpoilsOnlyItsHalves)
{
    // Valid Big5 throughout, but 王 takes bytes 10 and 11: the end of Group
    // and the start of EmpNo; the fields after them read as usual.
    const QByteArray line = employeeLineBytes();
    // One narrow byte and four wide characters fill nine bytes, so the next character lies across
    // the border at byte 10. With eight more bytes the new part is 19 long, and the old line goes
    // on with the last byte of EmpNo.
    put(u"Employee.dat"_s, "A" + B("\xa2\xcf\xa2\xd0\xa2\xd1\xa2\xd2\xa4\xfd", 10) + "E0012345"
                               + line.mid(19) + "\r\n");
    for (const bool raw : {true, false}) {
        RecordCollection c;
        // No error is reported, since the line as a whole is valid Big5; only the cut between the
        // fields breaks the character.
        ASSERT_EQ(ReadEmployeeData(c, raw, false), u""_s);
        ASSERT_EQ(c.count(), 1);
        EXPECT_EQ(c[0].value(u"Group"_s), U("AＡＢＣＤ\uFFFD"));
        // The second half of the split character becomes a replacement character of its own. The
        // raw read also keeps the one space that ends the field.
        EXPECT_EQ(c[0].value(u"EmpNo"_s), U("\uFFFDE0012345") + (raw ? u" "_s : u""_s));
        EXPECT_EQ(c[0].value(u"BusinessNo"_s), u"A123456789"_s);
        EXPECT_EQ(c[0].value(u"Memo"_s), raw ? U("ａｂｃ") + QString(22, QChar(0x3000)) : U("ａｂｃ"));
    }
}

TEST_F(StoreTest, MoreThan32767RecordsAreWrittenWhole)
{
    put(u"FeeAmt.dat"_s, {});
    RecordCollection c;
    for (int i = 0; i < 40000; ++i)
        c.add({{u"Type"_s, u"In"_s}, {u"Increase100"_s, QString::number(i)}});
    ASSERT_EQ(WriteFeeAmtData(c), u""_s);
    // 25 bytes of fields and 2 of line end for each record, all of them single-byte here.
    EXPECT_EQ(bytes(u"FeeAmt.dat"_s).size(), 40000 * 27);
    RecordCollection back;
    ASSERT_EQ(ReadFeeAmtData(back), u""_s);
    ASSERT_EQ(back.count(), 40000);
    // The last value has five digits and so just fills its field.
    EXPECT_EQ(back[39999].value(u"Increase100"_s), u"39999"_s);
}

TEST_F(StoreTest, AFileThatCannotBeReadOrReplacedGivesTheFailureMessage)
{
    // A folder where the file should be: it exists but opens as no file.
    ASSERT_TRUE(QDir(path({})).mkdir(u"Customer.dat"_s));
    RecordCollection c;
    const QString read = ReadCustomerData(c);
    // Only the start and the end of the message are compared, which leaves the reason between them
    // open.
    EXPECT_TRUE(read.startsWith(U("檔案讀取錯誤(75-"))) << S(read);
    EXPECT_TRUE(read.endsWith(u")!!"_s)) << S(read);
    EXPECT_EQ(c.count(), 0);
    c.add({{u"CustNo"_s, u"1"_s}});
    const QString write = WriteCustomerData(c);
    EXPECT_TRUE(write.startsWith(U("檔案寫入錯誤(75-"))) << S(write);
    // The failed write must not have removed the folder to make room for a file.
    EXPECT_TRUE(QFileInfo(path(u"Customer.dat"_s)).isDir());
}

#ifdef Q_OS_UNIX
// A file-size limit makes the write fail part-way, even for root.
TEST_F(StoreTest, AWriteThatFailsPartWayLeavesTheOldFileWhole)
{
    // At 229 bytes the old file is well below the limit set later, so putting it there is not
    // affected.
    const QByteArray old = employeeLineBytes() + "\r\n";
    put(u"Employee.dat"_s, old);
    RecordCollection c;
    for (int i = 0; i < 200; ++i)
        c.add(employee(u"A"_s, QString::number(i), U("王小明"), {}, {}, u"1"_s, {}, {}, {}));
    // Files may grow to 4 KB only: the 45 KB write fails on its way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of this signal ends the process. When it is ignored, the write call
    // returns an error that the program can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString result = WriteEmployeeData(c);
    // The limit holds for the whole process, so it is lifted straight after the write, before the
    // checks and later tests run.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(result.startsWith(U("檔案寫入錯誤(75-"))) << S(result);
    EXPECT_EQ(bytes(u"Employee.dat"_s), old);
    // Hidden files are listed too, so a half-written temporary file left in the folder would be
    // noticed.
    EXPECT_EQ(QDir(path({})).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"Employee.dat"_s});
}
#endif

// ---- saving over a file that changed since it was read -----------------------

namespace {

// Like StoreOps, but with the stamp passed through: the read fills it, and the write checks it and
// brings it up to date.
struct StampedOps {
    QString file;
    std::function<QString(RecordCollection&, StoreStamp*)> read;
    std::function<QString(const RecordCollection&, StoreStamp*)> write;
};

// Where the read has flags, it is called trimmed and with keys.
QList<StampedOps> stampedStores()
{
    return {
        {u"Company.dat"_s, [](RecordCollection& c, StoreStamp* s) { return ReadCompanyData(c, s); },
         [](const RecordCollection& c, StoreStamp* s) { return WriteCompanyData(c, s); }},
        {u"Employee.dat"_s,
         [](RecordCollection& c, StoreStamp* s) { return ReadEmployeeData(c, false, true, s); },
         [](const RecordCollection& c, StoreStamp* s) { return WriteEmployeeData(c, s); }},
        {u"Customer.dat"_s,
         [](RecordCollection& c, StoreStamp* s) { return ReadCustomerData(c, false, true, s); },
         [](const RecordCollection& c, StoreStamp* s) { return WriteCustomerData(c, s); }},
        {u"FCust.dat"_s,
         [](RecordCollection& c, StoreStamp* s) { return ReadFCustData(c, false, true, s); },
         [](const RecordCollection& c, StoreStamp* s) { return WriteFCustData(c, s); }},
        {u"FeeAmt.dat"_s, [](RecordCollection& c, StoreStamp* s) { return ReadFeeAmtData(c, s); },
         [](const RecordCollection& c, StoreStamp* s) { return WriteFeeAmtData(c, s); }},
    };
}

// The text is spelled out here, so a change of the program's wording shows up as a failing test.
const QString Stale = U("資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。");

} // namespace

TEST_F(StoreTest, AStampedWriteGoesOnlyOverTheBytesItsReadSaw)
{
    // Blank lines read as no record in every layout, so the same bytes serve
    // each file; an empty collection writes an empty file.
    const QByteArray other = "   \r\n";
    // Each round plays one file through a refused save, a fresh read with two good saves, and a
    // save with an unused stamp.
    for (const StampedOps& s : stampedStores()) {
        SCOPED_TRACE(S(s.file));
        put(s.file, QByteArray());
        RecordCollection none;
        StoreStamp stamp;
        ASSERT_EQ(s.read(none, &stamp), u""_s);

        put(s.file, other);   // another program, or another window, saved meanwhile
        EXPECT_EQ(s.write(none, &stamp), Stale);
        // A refusal must leave the other program's content in place, not just return the message.
        EXPECT_EQ(bytes(s.file), other);

        // Read again, the window saves; its stamp then follows its own
        // write, so the next save goes through too.
        ASSERT_EQ(s.read(none, &stamp), u""_s);
        EXPECT_EQ(s.write(none, &stamp), u""_s);
        EXPECT_EQ(bytes(s.file), QByteArray());
        put(s.file, QByteArray());   // the same bytes written again lose nothing
        // The stamp compares content: a file rewritten with the same bytes is no conflict, even
        // though its time may have changed.
        EXPECT_EQ(s.write(none, &stamp), u""_s);

        // A stamp no read has filled must not count as permission to overwrite; it differs from
        // passing no stamp, which skips the check.
        StoreStamp never;   // a window whose read never reached the file
        put(s.file, other);
        EXPECT_EQ(s.write(none, &never), Stale);
        EXPECT_EQ(bytes(s.file), other);
    }
}

TEST_F(StoreTest, AChangeKeepingSizeAndTimeIsStillSeen)
{
    put(u"Employee.dat"_s, "AAAA\r\n");
    // Taken before the second put, so that the old time can be set on the new content.
    const QDateTime time = QFileInfo(path(u"Employee.dat"_s)).lastModified();
    RecordCollection c;
    StoreStamp stamp;
    ReadEmployeeData(c, false, true, &stamp);

    // Same length as before, so the size gives no hint of the change.
    put(u"Employee.dat"_s, "BBBB\r\n");
    QFile f(path(u"Employee.dat"_s));
    // Setting the time needs an open file, and this mode opens it without emptying it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    f.close();
    // Size and time now match what the read saw, so only a stamp that depends on the bytes can
    // notice the difference.
    EXPECT_EQ(WriteEmployeeData(RecordCollection(), &stamp), Stale);
    EXPECT_EQ(bytes(u"Employee.dat"_s), "BBBB\r\n");
}
