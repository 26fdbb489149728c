/*
 * Checks the functions that turn remittance records into lines of 781 bytes plus CR LF and read
 * them back, mostly against a golden file of three records. FSRM::RemittanceLine and
 * FSRM::AppendLine build one line or give the field and the reason for a refusal, and
 * WriteFSRMFile and ReadFSRMFile handle whole batches and return an empty string on success. Tests
 * start from a sample record, change one value and look at the byte positions it should land in.
 */
#include "fxremit/FSRMMediaFile.h"

#include "platform/Big5Text.h"
#include "support/TestEnv.h"
#include "FSRMSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// QTemporaryDir deletes its folder when the fixture is destroyed, so each test starts without an
// out.AP.
struct FSRMFileTest : testing::Test {
    QTemporaryDir dir;
    QString path(const QString& name = u"out.AP"_s) const { return QDir(dir.path()).filePath(name); }
    QByteArray golden() const { return readFileBytes(fixturePath(u"fsrm/three-records.AP"_s)); }
    // One line of the golden file, without its CR LF.
    QString goldenLine(int i) const
    {
        return Big5::decode(golden().mid(i * 783, 781));
    }
};

TEST_F(FSRMFileTest, WritesTheGoldenLinesForEachBankLayout)
{
    ASSERT_EQ(WriteFSRMFile(FSRMSamples::all(), path()), QString());
    EXPECT_EQ(readFileBytes(path()), golden());
}

TEST_F(FSRMFileTest, ReadsTheGoldenFileBackTrimmedAndWritesItAgainUnchanged)
{
    RecordCollection read;
    ASSERT_EQ(ReadFSRMFile(read, fixturePath(u"fsrm/three-records.AP"_s)), QString());
    ASSERT_EQ(read.count(), 3);
    const Record& a = read[0];
    // The reader takes off blanks but not zeros, so the 525 that was written comes back filled up
    // to fifteen digits.
    EXPECT_EQ(a.value(u"Amount"_s), u"000000000000525");           // leading zeros kept
    EXPECT_EQ(a.value(u"PayBusinessNo"_s), u"04595252");
    EXPECT_EQ(a.value(u"BankName"_s), u"NWBKGB2L");                 // the code alone
    EXPECT_EQ(a.value(u"RemitGroup"_s), u"190");
    EXPECT_EQ(a.value(u"TxType"_s), u"SPU");
    EXPECT_EQ(a.value(u"RemitSubGroup"_s), u"");
    // The sequence number has no place in the line, so a record read back lacks the key
    // altogether.
    EXPECT_FALSE(a.contains(u"MasterSeq"_s));
    EXPECT_TRUE(read[1].value(u"BankName"_s).startsWith(u"//FW123456789"_s));
    EXPECT_TRUE(read[1].value(u"BankName"_s).endsWith(u"UNITED STATES"_s));
    EXPECT_EQ(read[1].value(u"RemitSubGroup"_s), u"01");
    EXPECT_TRUE(read[2].value(u"BankName"_s).startsWith(u"FIRST LINE"_s));  // no leading blanks
    EXPECT_EQ(read[2].value(u"RemitSubGroup"_s), u"ABC");

    // Trimmed values must produce the same bytes as the full list items did, for instance "190"
    // and "190-進口貨款".
    ASSERT_EQ(WriteFSRMFile(read, path()), QString());
    EXPECT_EQ(readFileBytes(path()), golden());
}

TEST_F(FSRMFileTest, BlankShortAndLongLinesReadAsTheFileStands)
{
    // The first golden line has only single-byte characters, so cutting it at 80 characters also
    // cuts it at byte 80. The empty line and the blank one give no record, which leaves three out
    // of five.
    const QString line = goldenLine(0);
    writeFileBytes(path(u"in.AP"_s),
                   big5Lines({QString(), u"   "_s, line.left(80), line + u"EXTRA"_s, line}));
    RecordCollection read;
    ASSERT_EQ(ReadFSRMFile(read, path(u"in.AP"_s)), QString());
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read[0].value(u"Currency"_s), u"USD");
    // The amount starts at position 73, so a line of 80 bytes holds eight of its fifteen digits.
    // Fields beyond the cut read as empty.
    EXPECT_EQ(read[0].value(u"Amount"_s), u"00000000");          // cut at byte 80
    EXPECT_EQ(read[0].value(u"RecName"_s), QString());
    EXPECT_EQ(read[1], read[2]);                                      // bytes after 781 ignored
}

TEST_F(FSRMFileTest, EmptyBatchIsAnEmptyFile)
{
    ASSERT_EQ(WriteFSRMFile(RecordCollection(), path()), QString());
    EXPECT_EQ(readFileBytes(path()), QByteArray());
    RecordCollection read;
    EXPECT_EQ(ReadFSRMFile(read, fixturePath(u"fsrm/empty.AP"_s)), QString());
    EXPECT_EQ(read.count(), 0);
}

TEST_F(FSRMFileTest, ReadFailures)
{
    RecordCollection read;
    // A record already in the collection shows that a missing file leaves the caller's data as it
    // was.
    read.add({{u"x"_s, u"kept"_s}});
    EXPECT_EQ(ReadFSRMFile(read, path(u"missing.AP"_s)), u"無檔案!!");
    EXPECT_EQ(read.count(), 1);

    QByteArray bytes = golden();
    bytes[783 + 300] = char(0xFF);     // second line: a byte that is not Big5
    writeFileBytes(path(u"bad.AP"_s), bytes);
    RecordCollection partial;
    const QString message = ReadFSRMFile(partial, path(u"bad.AP"_s));
    EXPECT_TRUE(message.startsWith(u"檔案讀取錯誤(950-第2行"_s)) << message.toStdString();
    EXPECT_TRUE(message.endsWith(u")!!"_s));
    // The good first line was added before the second one failed, so after an error the collection
    // can hold part of the file.
    EXPECT_EQ(partial.count(), 1);
}

// What the writer takes from each value, and what it refuses rather than cut.
TEST_F(FSRMFileTest, FieldRules)
{
    // One value put into an otherwise good record. start counts from 1, as positions in the line
    // do, so the check below subtracts one.
    struct Case {
        const char* key;
        QString value;
        int start, width;
        QString expected;      // empty: refused
    };
    const QString n140 = QString(140, u'N');
    // A code ends at the dash and is trimmed, then padded on the right: " 693-本人" gives "693 ". A
    // subgroup of digits is padded on the left instead, "   01", while "A1B" stays on the left.
    // The business number is put into upper case, but the currency is not.
    const Case cases[] = {
        {"TxType", u"SPU非約定戶"_s, 603, 3, u"SPU"_s},
        {"CountryType", u"US-美國"_s, 600, 2, u"US"_s},
        {"Currency", u" usd"_s, 70, 3, u"usd"_s},
        {"PayBusinessNo", u"ab12"_s, 9, 10, u"AB12      "_s},
        {"RemitGroup", u" 693-本人"_s, 88, 4, u"693 "_s},
        {"RemitSubGroup", u"01-desc"_s, 700, 5, u"   01"_s},
        {"RemitSubGroup", u"  "_s, 700, 5, u"     "_s},
        {"RemitSubGroup", u"A1B-x"_s, 700, 5, u"A1B  "_s},
        {"Amount", u"0"_s, 73, 15, u"000000000000000"_s},
        // refused
        {"Amount", u"1234567890123456"_s, 73, 15, QString()},   // sixteen digits
        {"Amount", u"12.5"_s, 73, 15, QString()},
        {"Amount", u"-5"_s, 73, 15, QString()},
        {"RecAccount", QString(36, u'1'), 35, 35, QString()},
        {"RecAccount", u"帳號"_s, 35, 35, QString()},
        {"MidBank", u"BANK\tX"_s, 607, 35, QString()},
        {"RemitGroup", u"  "_s, 88, 4, QString()},
        {"RemitGroup", u"12345-x"_s, 88, 4, QString()},
        {"NotifyData", QString(51, u'a'), 234, 50, QString()},
        {"Notify", QString(), 233, 1, QString()},
        {"Notify", u" "_s, 233, 1, u" "_s},                     // one character, as held
    };
    for (const Case& c : cases) {
        Record r = FSRMSamples::first();
        r.insert(QString::fromLatin1(c.key), c.value);
        QString field, why;
        const QString line = FSRM::RemittanceLine(r, &field, &why);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(line.isEmpty()) << c.key << " " << c.value.toStdString();
            EXPECT_FALSE(field.isEmpty());
            EXPECT_FALSE(why.isEmpty());
        } else {
            // Fatal on purpose: the column check below means nothing unless the line has its full
            // length.
            ASSERT_EQ(Big5::byteLength(line), 781) << c.key << " " << why.toStdString();
            EXPECT_EQ(line.mid(c.start - 1, c.width), c.expected) << c.key;
        }
    }
}

TEST_F(FSRMFileTest, BankNameLayouts)
{
    // The bank name area is 175 characters, five lines of 35. Its first line is kept for a code
    // line starting with "//", so other names begin at position 460 and have 140 characters.
    struct Case {
        QString type, name;
        QString expected;      // positions 425-599, or why it is refused
    };
    const QString five = FSRMSamples::join35({u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s, u"L5"_s});
    // Only type D may use the first line: type A keeps even a text starting with "//" in the
    // second. Five lines therefore fit type D only when the first is a code line. The last case is
    // 2 + 174 = 176 characters, one too many.
    const Case cases[] = {
        {u"A"_s, u"NWBKGB2L"_s, QString(35, u' ') + u"NWBKGB2L"_s.leftJustified(140)},
        {u"A"_s, u"//NOT A CODE LINE"_s, QString(35, u' ') + u"//NOT A CODE LINE"_s.leftJustified(140)},
        {u"D"_s, u"  //FW1 "_s, u"//FW1"_s.leftJustified(175)},
        {u"D"_s, u"NAME"_s, QString(35, u' ') + u"NAME"_s.leftJustified(140)},
        {u"D"_s, five, u"第5行無處存放，不以「//」代碼行開頭時最多4行"_s},
        {u"A"_s, five, u"超過140個字元"_s},
        {u"D"_s, u"//"_s + QString(174, u'X'), u"超過175個字元"_s},
    };
    for (const Case& c : cases) {
        Record r = FSRMSamples::first();
        r.insert(u"BankType"_s, c.type);
        r.insert(u"BankName"_s, c.name);
        QString field, why;
        const QString line = FSRM::RemittanceLine(r, &field, &why);
        // Which meaning expected has depends on the outcome: the reason if the line was refused,
        // the area's content if it was built.
        if (line.isEmpty()) {
            EXPECT_EQ(field, u"收款銀行名稱/代碼");
            EXPECT_EQ(why, c.expected);
        } else {
            EXPECT_EQ(line.mid(424, 175), c.expected) << c.name.toStdString();
        }
    }
}

// A value that breaks several rules is named by the first of them, whatever
// its length, and a refused line adds nothing to the bytes before it.
TEST_F(FSRMFileTest, ARefusalNamesTheFirstRuleBrokenAndAppendsNothing)
{
    struct Case {
        const char* key;
        QString value;
        QString why;
    };
    // The long values also break the length rule, 41 characters against 35 and 21 against 15, but
    // the forbidden character is named first. Sixteen digits break the length rule alone.
    const Case cases[] = {
        {"MidBank", QString(40, u'A') + u"\t"_s, u"含有定位字元"_s},
        {"MidBank", QString(40, u'A') + u"中"_s, u"只能存放半形字元"_s},
        {"Amount", QString(20, u'1') + u"x"_s, u"必須是數字"_s},
        {"Amount", QString(16, u'1'), u"超過15個字元"_s},
        {"Notify", QString(), u"必須是一個字元"_s},
    };
    // Starting from one finished line shows that a refusal leaves earlier output alone, not just
    // an empty buffer.
    const QByteArray before = golden().left(783);
    for (const Case& c : cases) {
        Record r = FSRMSamples::second();
        r.insert(QString::fromLatin1(c.key), c.value);
        QByteArray bytes = before;
        QString field, why;
        EXPECT_FALSE(FSRM::AppendLine(bytes, FSRM::ValuesOf(r), &field, &why)) << c.key;
        EXPECT_EQ(why, c.why) << c.key;
        EXPECT_EQ(bytes, before) << c.key;
    }
}

TEST_F(FSRMFileTest, ARefusedRecordLeavesTheOldFileWhole)
{
    ASSERT_EQ(WriteFSRMFile(FSRMSamples::all(), path()), QString());
    RecordCollection records = FSRMSamples::all();
    // The first two records are fine and only the third is refused, so a writer that stored lines
    // as it went would have replaced the old file by then.
    records[2].insert(u"RecAccount"_s, u"中文帳號"_s);
    const QString message = WriteFSRMFile(records, path());
    EXPECT_TRUE(message.startsWith(u"檔案寫入錯誤(950-第 3 筆「收款人帳號」欄位"_s)) << message.toStdString();
    EXPECT_EQ(readFileBytes(path()), golden());

    // A folder cannot be written as a file, so good records still end in error 75.
    const QString folder = QDir(dir.path()).filePath(u"sub"_s);
    QDir().mkpath(folder);
    EXPECT_TRUE(WriteFSRMFile(FSRMSamples::all(), folder).startsWith(u"檔案寫入錯誤(75-"_s));
}

} // namespace
