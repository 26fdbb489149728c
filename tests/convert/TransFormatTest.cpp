// TransFormat.dat: reading (any bytes), seeding, writing and its refusals,
// and the checks of the rule editor's prompts.

#include "convert/TransFormat.h"
#include "datastore/SharedFileWrite.h"
#include "platform/Big5Text.h"
#include "platform/SharedFileLock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Names are given as UTF-8 literals while the file stores Big5, so tests on parsed types compare
// decoded text and tests on the file compare raw bytes.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The sample type's file: 測試一 is B4FA B8D5 A440 in Big5.
const QByteArray SampleBytes = QByteArray("\xB4\xFA\xB8\xD5\xA4\x40\r\n010010\r\n004003001007004004001003008\r\n");

// Comparing raw bytes pins the Big5 codes, the CR LF line ends and the zero padding, which a
// comparison of parsed types could let pass.
QByteArray dat(const TempProgramFolder& f) { return readFileBytes(f.file(U("TransFormat.dat"))); }

// Deleted is left at the type's own default, and a test that needs the mark sets it afterwards.
// Omitted rules are a null QString, which compares equal to the empty one.
TransFormatType makeType(const QString& name, int org, int dest, const QString& rules = QString())
{
    TransFormatType t;
    t.TypeName = name;
    t.OrgLength = org;
    t.DestLength = dest;
    t.Rules = rules;
    return t;
}

// Compares by position the four fields that the file stores. Deleted is left out because the mark
// has no place in the file. The size check comes first so that b[i] stays in range.
bool sameTypes(const QList<TransFormatType>& a, const QList<TransFormatType>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].TypeName != b[i].TypeName || a[i].OrgLength != b[i].OrgLength
            || a[i].DestLength != b[i].DestLength || a[i].Rules != b[i].Rules)
            return false;
    }
    return true;
}
} // namespace

TEST(TransFormatFile, MissingFileIsCreatedWithTheSampleTypeByBothReaders)
{
    // The flag makes no difference for a missing file, only for an empty one. Each pass has its
    // own folder, so the second one also starts without the file.
    for (bool seedEmpty : {true, false}) {
        TempProgramFolder folder;
        const TransFormatFile file = ReadTransFormatFile(seedEmpty);
        EXPECT_TRUE(file.ok);
        EXPECT_EQ(dat(folder), SampleBytes);
        // This must stop the test on failure, since types[0] is read below.
        ASSERT_EQ(file.types.size(), 1);
        EXPECT_TRUE(sameTypes(file.types, {SampleTransFormatType()}));
        EXPECT_EQ(file.types[0].TypeName, U("測試一"));
    }
}

TEST(TransFormatFile, EmptyFileIsSeededOnlyForTheEditor)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file(U("TransFormat.dat")), QByteArray());
    // The read without seeding has to come first: the call with true fills the file, and the empty
    // state would be gone.
    EXPECT_TRUE(ReadTransFormatFile(false).types.isEmpty());
    EXPECT_EQ(dat(folder), QByteArray());

    EXPECT_EQ(ReadTransFormatFile(true).types.size(), 1);
    EXPECT_EQ(dat(folder), SampleBytes);
}

TEST(TransFormatFile, UnreadableFileIsReportedAndNeverReplaced)
{
    // A folder standing where the file should be: it exists, but cannot be
    // read as a file; neither the seeding nor a write may replace it.
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(U("TransFormat.dat")));
    const TransFormatFile file = ReadTransFormatFile(true);
    EXPECT_FALSE(file.ok);
    EXPECT_FALSE(file.error.isEmpty());
    EXPECT_TRUE(file.types.isEmpty());
    EXPECT_TRUE(QFileInfo(folder.file(U("TransFormat.dat"))).isDir());
    // The writer reports through its return value: an empty string means saved, any other text is
    // the reason for the refusal.
    EXPECT_FALSE(WriteTransFormatFile({SampleTransFormatType()}).isEmpty());
    EXPECT_TRUE(QFileInfo(folder.file(U("TransFormat.dat"))).isDir());
}

TEST(TransFormatFile, WriteReadWriteGivesTheSameBytes)
{
    TempProgramFolder folder;
    // One type with two rules, one without rules at the length limits 1 and 999, and one that is
    // marked. The last has valid lengths, so only its mark can keep it out of the file.
    QList<TransFormatType> types = {makeType(U("許功蓋"), 200, 120, U("001010001150050011")),
                                    makeType(U("無規則"), 1, 999), makeType(U("刪掉"), 5, 5)};
    types[2].Deleted = true;
    ASSERT_EQ(WriteTransFormatFile(types), QString());
    // A type takes three lines: name, lengths, rules. Both lengths are padded to three digits, so
    // 200 and 120 give 200120, and 1 and 999 give 001999. A type without rules still writes its
    // blank third line, which keeps the next name in step.
    const QByteArray first = dat(folder);
    // 許 B35C and 功 A55C: trail bytes that look like a backslash.
    EXPECT_EQ(first, QByteArray("\xB3\x5C\xA5\x5C\xBB\x5C\r\n200120\r\n001010001150050011\r\n"
                                "\xB5\x4C\xB3\x57\xAB\x68\r\n001999\r\n\r\n"));

    const TransFormatFile read = ReadTransFormatFile(true);
    ASSERT_TRUE(read.ok);
    // The marked type was not written, so the expected list drops it before the comparison by
    // position.
    types.removeLast();
    EXPECT_TRUE(sameTypes(read.types, types));
    ASSERT_EQ(WriteTransFormatFile(read.types), QString());
    EXPECT_EQ(dat(folder), first);
}

TEST(TransFormatFile, EveryTypeMarkedDeletedWritesAnEmptyFile)
{
    TempProgramFolder folder;
    TransFormatType t = SampleTransFormatType();
    t.Deleted = true;
    // The result is zero bytes, the very state that a read with seeding fills with the sample
    // again.
    ASSERT_EQ(WriteTransFormatFile({t}), QString());
    EXPECT_EQ(dat(folder), QByteArray());
}

TEST(TransFormatFile, ParsingTakesAnyBytes)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QList<TransFormatType> types;
    };
    // Fields are trimmed, the Big5 wide blank A140 included. Lengths are cut at fixed places:
    // 01x-10 splits into 01x and -10, both read as 0, 10 leaves the second length at 0, and in
    // 0100200 the seventh digit is ignored. A name without further lines still gives a type. The
    // literal is split after \x40 because a hex escape would swallow the digits that follow it.
    const QList<Case> cases = {
        {"nothing", QByteArray(), {}},
        {"trimmed fields, lone CR ends a line",
         QByteArray("  A \r 010020 \r\n\xA1\x40" "001002003\xA1\x40\r\n"),
         {makeType(U("A"), 10, 20, U("001002003"))}},
        {"group cut short", QByteArray("A\r\n010010\r\n123456789\r\nB\r\n"),
         {makeType(U("A"), 10, 10, U("123456789")), makeType(U("B"), 0, 0)}},
        {"lengths that are not numbers read as 0", QByteArray("A\r\n01x-10\r\n\r\n"), {makeType(U("A"), 0, 0)}},
        {"short lengths line", QByteArray("A\r\n10\r\n\r\n"), {makeType(U("A"), 10, 0)}},
        {"longer lengths line", QByteArray("A\r\n0100200\r\n\r\n"), {makeType(U("A"), 10, 20)}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(sameTypes(ParseTransFormatBytes(c.bytes), c.types)) << c.what;

    // Bytes that are no text at all: read without a crash.
    QByteArray noise;
    // The factor 131 is odd, so every run of 256 steps yields each byte value once, and 4096 steps
    // go through them 16 times. The third byte is already a CR: 2 * 131 + 7 = 269, less 256 is 13.
    for (int i = 0; i < 4096; ++i) noise.append(char((i * 131 + 7) % 256));
    const QList<TransFormatType> types = ParseTransFormatBytes(noise);
    EXPECT_FALSE(types.isEmpty());
}

TEST(TransFormatFile, WriterRefusesWhatTheFileCannotHoldAndWritesNothing)
{
    struct Case {
        const char* what;
        TransFormatType type;
        QString message;
    };
    // The type under test is passed second, after a valid one, so the number in the message shows
    // that positions count from 1.
    const QString owner = U("第2個轉換類型「%1」");
    // Lengths 10 and 1000 would be written as 0101000 and read back as 10 and 100. The rules fail
    // once by length, with eight digits, and once by content, with nine characters of which one is
    // a letter.
    const QList<Case> cases = {
        {"length 0", makeType(U("A"), 0, 10), owner.arg(U("A")) + U("的『來源檔案的資料長度』為0，不在1到999之間，未存檔！")},
        {"length 1000 would shift the next field", makeType(U("A"), 10, 1000),
         owner.arg(U("A")) + U("的『目的檔案的資料長度』為1000，不在1到999之間，未存檔！")},
        {"tab in the name", makeType(U("A\tB"), 10, 10), owner.arg(U("A\tB")) + U("的『轉換資料名稱』含有定位字元，未存檔！")},
        {"line feed in the name", makeType(U("A\nB"), 10, 10), owner.arg(U("A\nB")) + U("的『轉換資料名稱』含有換行字元，未存檔！")},
        {"no Big5 form", makeType(U("café"), 10, 10),
         owner.arg(U("café")) + U("的『轉換資料名稱』含有無法以Big5儲存的字元「é」，未存檔！")},
        {"rules not nine-digit items", makeType(U("A"), 10, 10, U("00100100")),
         owner.arg(U("A")) + U("的轉換規則不是每項九位數字，未存檔！")},
        {"rules with a letter", makeType(U("A"), 10, 10, U("00100100A")),
         owner.arg(U("A")) + U("的轉換規則不是每項九位數字，未存檔！")},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        // Known content is put in place first, so a refusal that came only after the file had been
        // opened for writing would show as changed bytes.
        writeFileBytes(folder.file(U("TransFormat.dat")), SampleBytes);
        TransFormatType deletedBad = makeType(U("X"), 0, 0, U("zz"));
        deletedBad.Deleted = true;   // a type left out is not checked
        EXPECT_EQ(WriteTransFormatFile({SampleTransFormatType(), c.type, deletedBad}), c.message) << c.what;
        EXPECT_EQ(dat(folder), SampleBytes) << c.what;
    }
}

TEST(TransFormatRules, ItemsAndTheirNumbers)
{
    EXPECT_EQ(RuleItems(U("004003001007004004")), (QStringList{U("004003001"), U("007004004")}));
    // A remainder shorter than nine digits is kept as a last, short item instead of being dropped.
    EXPECT_EQ(RuleItems(U("00400300100")), (QStringList{U("004003001"), U("00")}));
    EXPECT_EQ(RuleItemText({4, 12, 999}), U("004012999"));
    const auto rule = ParseRuleItem(U("004012999"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->OrgBegin, 4);
    EXPECT_EQ(rule->OrgBytes, 12);
    EXPECT_EQ(rule->DestBegin, 999);
    EXPECT_FALSE(ParseRuleItem(U("00401299")));
    // Nine characters are not enough, each must be a digit; the blank here fails although the
    // length is right.
    EXPECT_FALSE(ParseRuleItem(U("0040129 9")));
    // Leading zeros go, but 000 keeps one digit, and text that is not a number comes back
    // unchanged.
    EXPECT_EQ(PlainNumber(U("004")), U("4"));
    EXPECT_EQ(PlainNumber(U("000")), U("0"));
    EXPECT_EQ(PlainNumber(U("120")), U("120"));
    EXPECT_EQ(PlainNumber(U("0a")), U("0a"));
}

TEST(TransFormatPrompts, NumbersRead)
{
    struct Case {
        std::optional<QString> answer;
        qint64 value;
        QString message;
    };
    const QString f = U("資料長度");
    // Cancelling and an empty answer share one message, while a lone blank counts as an answer
    // that is not a number. Signs are accepted here because ranges are checked separately. A
    // number too long for qint64 is capped at 1,000,000,000 without a message, so the later range
    // checks refuse it.
    const QList<Case> cases = {
        {std::nullopt, 0, U("未輸入『資料長度』")},      // cancelled
        {U(""), 0, U("未輸入『資料長度』")},
        {U(" "), 0, U("『資料長度』輸入非數字")},
        {U("abc"), 0, U("『資料長度』輸入非數字")},
        {U("3.5"), 0, U("『資料長度』輸入非數字")},
        {U("１２"), 0, U("『資料長度』輸入非數字")},
        {U(" 12 "), 12, QString()},
        {U("-5"), -5, QString()},
        {U("+7"), 7, QString()},
        {U("0"), 0, QString()},
        {U("99999999999999999999999"), 1'000'000'000, QString()},
    };
    for (const Case& c : cases) {
        const PromptNumber n = ReadPromptNumber(c.answer, f);
        EXPECT_EQ(n.message, c.message) << c.answer.value_or(U("<cancel>")).toStdString();
        EXPECT_EQ(n.value, c.value) << c.answer.value_or(U("<cancel>")).toStdString();
    }
}

TEST(TransFormatPrompts, TypeNameAndLengths)
{
    EXPECT_EQ(CheckTypeNameAnswer(std::nullopt), U("未輸入『轉換資料名稱』"));
    EXPECT_EQ(CheckTypeNameAnswer(U("")), U("未輸入『轉換資料名稱』"));
    EXPECT_EQ(CheckTypeNameAnswer(U("薪資\t轉帳")), U("『轉換資料名稱』不可以含有定位字元"));
    EXPECT_EQ(CheckTypeNameAnswer(U("😀")), U("『轉換資料名稱』含有無法以Big5儲存的字元「😀」"));
    // The blanks around the name are no reason to refuse it.
    EXPECT_EQ(CheckTypeNameAnswer(U(" 薪資 ")), QString());

    const QString f = U("來源檔案的資料長度");
    EXPECT_EQ(CheckTypeLength(0, f), U("『來源檔案的資料長度』不可以小於零"));
    // Zero and negative numbers get the same message, so the accepted range starts at 1.
    EXPECT_EQ(CheckTypeLength(-3, f), U("『來源檔案的資料長度』不可以小於零"));
    EXPECT_EQ(CheckTypeLength(1, f), QString());
    EXPECT_EQ(CheckTypeLength(999, f), QString());
    EXPECT_EQ(CheckTypeLength(1000, f), U("『來源檔案的資料長度』不可以大於999"));
}

TEST(TransFormatPrompts, RuleRangesAgainstTheTypesLengths)
{
    // Positions count from 1 and a field ends at begin + bytes - 1, which may not pass the length
    // of 10. From 8, three bytes end at 10 and pass, four end at 11 and fail. The destination
    // follows the same sum: 8 with three bytes fits, 9 does not.
    const TransFormatType t = makeType(U("A"), 10, 10);
    const QString begin = U("『來源資料起始位置』超出範圍");
    const QString bytes = U("『資料長度』超出範圍");
    const QString dest = U("『目的資料位置』超出範圍");
    EXPECT_EQ(CheckRuleOrgBegin(10, t), QString());
    EXPECT_EQ(CheckRuleOrgBytes(10, 1, t), QString());
    EXPECT_EQ(CheckRuleOrgBegin(11, t), begin);
    EXPECT_EQ(CheckRuleOrgBegin(0, t), begin);
    EXPECT_EQ(CheckRuleOrgBytes(8, 4, t), bytes);
    EXPECT_EQ(CheckRuleOrgBytes(8, 3, t), QString());
    EXPECT_EQ(CheckRuleOrgBytes(1, 0, t), bytes);
    EXPECT_EQ(CheckRuleDestBegin(8, 3, t), QString());
    EXPECT_EQ(CheckRuleDestBegin(9, 3, t), dest);
    EXPECT_EQ(CheckRuleDestBegin(0, 3, t), dest);
    // Saturated huge answers stay refused.
    EXPECT_EQ(CheckRuleOrgBytes(1, 1'000'000'000, t), bytes);
}

TEST(TransFormatFile, EveryWritingWaitsForAnotherCopysSave)
{
    // Another copy holds the file's lock past the wait: neither the first
    // writing of the sample nor a save writes anything.
    TempProgramFolder folder;
    const ScopedSharedWriteWait shortWait(100);
    SharedFileLock other(folder.file(U("TransFormat.dat")));
    // Without the lock really held, the expectations below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(other.lock(), SharedFileLock::Outcome::Held);
    // Seeding is a write too and needs the lock. When it cannot get it, the list stays empty
    // instead of showing a sample that is not on disk.
    EXPECT_TRUE(ReadTransFormatFile(true).types.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.file(U("TransFormat.dat"))));
    EXPECT_EQ(WriteTransFormatFile({SampleTransFormatType()}), BusyFileText());
    EXPECT_FALSE(QFileInfo::exists(folder.file(U("TransFormat.dat"))));
}
