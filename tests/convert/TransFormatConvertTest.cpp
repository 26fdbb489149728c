// The converter: one line as a table of cases, the line reader against the
// Big5 module's line rule, and whole-file runs with their refusals.

#include "convert/TransFormatConvert.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TransFormatType makeType(int dest, const QString& rules)
{
    TransFormatType t;
    t.TypeName = U("測試");
    t.OrgLength = 999;
    t.DestLength = dest;
    t.Rules = rules;
    return t;
}

TransFormatPlan planOf(const TransFormatType& t)
{
    TransFormatPlanResult r = MakeTransFormatPlan(t);
    EXPECT_TRUE(r.plan) << r.problem.toStdString();
    return r.plan.value_or(TransFormatPlan{});
}

QByteArray b5(const char* utf8) { return Big5::encode(U(utf8)); }
} // namespace

TEST(ConvertLine, Cases)
{
    const QString sample = SampleTransFormatType().Rules;
    struct Case {
        const char* what;
        int dest;
        QString rules;
        QByteArray source;
        QByteArray expected;
    };
    const QList<Case> cases = {
        {"sample type re-lays a full record", 10, sample, "ABCDEFGHIJ", "DEFGHIJABC"},
        {"short line leaves blanks", 10, sample, "ABCDE", "DE     ABC"},
        {"empty line gives blanks", 10, sample, "", "          "},
        {"no rules give blanks", 4, QString(), "ABCD", "    "},
        {"bytes no rule names are dropped", 3, U("002002001"), "ABCDEFG", "BC "},
        {"later rule overwrites an earlier one", 6, U("001006001003002002"), "ABCDEF", "ACDDEF"},
        {"run clipped at the record's end", 4, U("001005003"), "ABCDE", "  AB"},
        {"rule past the source's end copies nothing", 4, U("009002001"), "ABCDE", "    "},
        {"rule starting past the record copies nothing", 3, U("001002004"), "AB", "   "},
        {"Chinese counts two positions", 6, U("003004001"), b5("AB中文CD"), b5("中文  ")},
        {"trail byte that looks like ASCII is not a character start", 4, U("002002001"), b5("許A"), " A  "},
        {"run starting on a trail byte: a blank for that half", 4, U("002003001"), b5("中文"), b5(" 文 ")},
        {"run ending on a lead byte: a blank for that half", 4, U("001003001"), b5("中文"), b5("中  ")},
        {"record end cutting a character: a blank", 4, U("001004002"), b5("中文"), b5(" 中 ")},
        {"later rule overwriting half a character: the other half a blank", 4,
         U("001004001005001002"), b5("中文X"), b5(" X文")},
        {"control character in bytes no rule names is dropped", 2, U("001002001"), "AB\tC", "AB"},
        {"bad byte in bytes no rule names is dropped", 2, U("001002001"), "AB\x80", "AB"},
    };
    for (const Case& c : cases) {
        const ConvertedLine line = convertLine(c.source, planOf(makeType(c.dest, c.rules)));
        EXPECT_EQ(line.fault, LineFault::None) << c.what;
        EXPECT_EQ(line.bytes, c.expected) << c.what;
        EXPECT_EQ(line.bytes.size(), c.dest) << c.what;
        // Every output decodes as clean Big5: no half character survives.
        bool clean = false;
        Big5::decode(line.bytes, &clean);
        EXPECT_TRUE(clean) << c.what;
    }
}

TEST(ConvertLine, ControlCharactersAndNonBig5BytesAreNeverCopied)
{
    struct Case {
        const char* what;
        QByteArray source;
        LineFault fault;
        int position;
    };
    const QList<Case> cases = {
        {"tab", "AB\tD", LineFault::ControlChar, 3},
        {"line feed left in a line", "A\nCD", LineFault::ControlChar, 2},
        {"delete", "ABC\x7f", LineFault::ControlChar, 4},
        {"control byte after Chinese", QByteArray("\xA4\xA4\x01"), LineFault::ControlChar, 3},
        {"0x80", QByteArray("A\x80" "CD"), LineFault::NotBig5, 2},
        {"0xFF", QByteArray("\xA4\xA4\xFF"), LineFault::NotBig5, 3},
        {"lead byte without a trail", QByteArray("A\xA4\x20" "D"), LineFault::NotBig5, 2},
        {"lead byte at the line's end", QByteArray("ABC\xA4"), LineFault::NotBig5, 4},
    };
    const TransFormatPlan plan = planOf(makeType(4, U("001004001")));
    for (const Case& c : cases) {
        const ConvertedLine line = convertLine(c.source, plan);
        EXPECT_EQ(line.fault, c.fault) << c.what;
        EXPECT_EQ(line.position, c.position) << c.what;
        EXPECT_TRUE(line.bytes.isEmpty()) << c.what;
    }
}

TEST(ConvertLine, TypesThatCannotConvert)
{
    EXPECT_EQ(MakeTransFormatPlan(makeType(0, QString())).problem,
              U("轉換類型「測試」的目的檔案資料長度為0，不在1到999之間"));
    EXPECT_EQ(MakeTransFormatPlan(makeType(10, U("00100100A"))).problem,
              U("轉換類型「測試」的第1項轉換規則「00100100A」不是九位數字"));
    EXPECT_EQ(MakeTransFormatPlan(makeType(10, U("00100100100100"))).problem,
              U("轉換類型「測試」的第2項轉換規則「00100」不是九位數字"));
    EXPECT_EQ(MakeTransFormatPlan(makeType(10, U("001001001000001001"))).problem,
              U("轉換類型「測試」的第2項轉換規則「000001001」的位置或長度為零"));
    // A plan made by hand with such a rule copies nothing for it.
    TransFormatPlan byHand{4, {{0, 2, 1}, {1, 0, 1}, {1, 2, 0}, {1, 2, 3}}};
    EXPECT_EQ(convertLine("AB", byHand).bytes, QByteArray("  AB"));

    const TransFormatPlanResult sample = MakeTransFormatPlan(SampleTransFormatType());
    ASSERT_TRUE(sample.plan);
    EXPECT_EQ(sample.plan->rules.size(), 3u);
}

TEST(SourceLineReader, SplitsAsTheBig5ModuleDoesInEveryChunkSize)
{
    const QList<QByteArray> inputs = {
        "", "A", "A\r\n", "A\r\nB", "A\rB\r\n", "\r\n\r\n", "A\r\r\nB\r", "A\nB\r\nC",
        "\r", "\n", "AB\r\n\r\nCD", QByteArray(300, 'x') + "\r\n" + QByteArray(5, 'y'),
        "A\nB\nC\n", "A\n\nB", "A\n\rB", "A\r\n\nB", QByteArray(300, 'x') + "\n" + QByteArray(5, 'y'),
    };
    for (const QByteArray& input : inputs) {
        const QList<QByteArray> expected = Big5::splitLines(input);
        for (qsizetype chunk : {1, 2, 3, 7, 65536}) {
            QBuffer device;
            device.setData(input);
            device.open(QIODevice::ReadOnly);
            SourceLineReader reader(device, chunk);
            QList<QByteArray> got;
            QByteArrayView line;
            while (reader.next(&line))
                got.append(line.toByteArray());
            EXPECT_FALSE(reader.failed());
            EXPECT_EQ(got, expected) << input.toStdString() << " chunk " << chunk;
        }
    }
}

namespace {
struct ConvertFiles : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    const TransFormatType sample = SampleTransFormatType();
};
} // namespace

TEST_F(ConvertFiles, ConvertsEveryLineEndingEachWithCrLf)
{
    // A lone CR ends a line too; the last line needs no line end; 中 is A4A4.
    writeFileBytes(path("in.txt"), QByteArray("ABCDEFGHIJ\r\nABCDE\r\rXY\xA4\xA4Z\r\nABCDEFGHIJKLMN"));
    qint64 lines = 0;
    EXPECT_FALSE(ConvertTransFormatFile(path("in.txt"), path("in.txt.bak"), &sample, &lines));
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(readFileBytes(path("in.txt.bak")),
              QByteArray("DEFGHIJABC\r\n"
                         "DE     ABC\r\n"
                         "          \r\n"
                         " Z     XY \r\n"    // bytes 4-6 start on 中's trail byte, 1-3 end on its lead
                         "DEFGHIJABC\r\n"));
}

TEST_F(ConvertFiles, EmptySourceGivesAnEmptyDestinationAndAnOldOneIsReplaced)
{
    writeFileBytes(path("in.txt"), QByteArray());
    writeFileBytes(path("out.txt"), "old contents\r\n");
    EXPECT_FALSE(ConvertTransFormatFile(path("in.txt"), path("out.txt"), &sample));
    EXPECT_TRUE(QFileInfo::exists(path("out.txt")));
    EXPECT_EQ(readFileBytes(path("out.txt")), QByteArray());

    writeFileBytes(path("in.txt"), "ABCDEFGHIJ\r\n");
    EXPECT_FALSE(ConvertTransFormatFile(path("in.txt"), path("out.txt"), &sample));
    EXPECT_EQ(readFileBytes(path("out.txt")), QByteArray("DEFGHIJABC\r\n"));
}

TEST_F(ConvertFiles, TheSourceIsNeverItsOwnDestination)
{
    const QByteArray source = "ABCDEFGHIJ\r\nKLMNOPQRST\r\n";
    writeFileBytes(path("in.txt"), source);
    ASSERT_TRUE(QDir(dir.path()).mkdir(U("sub")));
    ASSERT_TRUE(QFile::link(path("in.txt"), path("link.txt")));
    ASSERT_EQ(::link(QFile::encodeName(path("in.txt")).constData(),
                     QFile::encodeName(path("hard.txt")).constData()), 0);
    const QStringList sameNames = {path("in.txt"), path("sub/../in.txt"), path("./in.txt"), path("link.txt"),
                                   path("hard.txt")};
    for (const QString& dest : sameNames) {
        const std::optional<MediaError> e = ConvertTransFormatFile(path("in.txt"), dest, &sample);
        ASSERT_TRUE(e) << dest.toStdString();
        EXPECT_EQ(e->number, 75);
        EXPECT_EQ(e->description, U("目的檔案與來源檔案是同一個檔案，未轉換"));
        EXPECT_EQ(readFileBytes(path("in.txt")), source) << dest.toStdString();
        EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    }
}

TEST_F(ConvertFiles, AFailedConversionLeavesNoPartialDestination)
{
    // Line 3 copies a tab: nothing of lines 1 and 2 may reach the disk.
    writeFileBytes(path("in.txt"), "ABCDEFGHIJ\r\nABCDEFGHIJ\r\nAB\tDEFGHIJ\r\nABCDEFGHIJ\r\n");
    std::optional<MediaError> e = ConvertTransFormatFile(path("in.txt"), path("new.txt"), &sample);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number, 321);
    EXPECT_EQ(e->description, U("來源檔案第3行第3位是定位字元，未轉換"));
    EXPECT_FALSE(QFileInfo::exists(path("new.txt")));

    writeFileBytes(path("old.txt"), "a good file\r\n");
    e = ConvertTransFormatFile(path("in.txt"), path("old.txt"), &sample);
    ASSERT_TRUE(e);
    EXPECT_EQ(readFileBytes(path("old.txt")), QByteArray("a good file\r\n"));

    writeFileBytes(path("in.txt"), QByteArray("ABCDEFGHIJ\r\nA\xFF" "CDEFGHIJ\r\n"));
    e = ConvertTransFormatFile(path("in.txt"), path("old.txt"), &sample);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->description, U("來源檔案第2行第2位是不是Big5文字的位元組，未轉換"));
    EXPECT_EQ(readFileBytes(path("old.txt")), QByteArray("a good file\r\n"));
    // Nothing is left beside it either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(ConvertFiles, RefusalsBeforeAnythingIsWritten)
{
    writeFileBytes(path("in.txt"), "ABCDEFGHIJ\r\n");
    struct Case {
        const char* what;
        QString source;
        QString dest;
        const TransFormatType* type;
        int number;
    };
    const TransFormatType badRules = makeType(10, U("0010010"));
    const QList<Case> cases = {
        {"no type chosen", path("in.txt"), path("out.txt"), nullptr, 9},
        {"rules that are not digits", path("in.txt"), path("out.txt"), &badRules, 13},
        {"missing source", path("none.txt"), path("out.txt"), &sample, 53},
        {"source is a folder", dir.path(), path("out.txt"), &sample, 75},
        {"destination folder missing", path("in.txt"), path("nofolder/out.txt"), &sample, 75},
        {"destination is a folder", path("in.txt"), dir.path(), &sample, 75},
    };
    for (const Case& c : cases) {
        const std::optional<MediaError> e = ConvertTransFormatFile(c.source, c.dest, c.type);
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->number, c.number) << c.what;
        EXPECT_FALSE(e->description.isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(path("out.txt"))) << c.what;
    }
    EXPECT_EQ(readFileBytes(path("in.txt")), QByteArray("ABCDEFGHIJ\r\n"));
}

namespace {
// The conversion written the plain way, byte by byte, to hold the fast one
// to: classify the source, copy each run with blanks for cut halves, then
// blank every half character left alone in the record.
ConvertedLine referenceConvert(const QByteArray& src, const TransFormatPlan& plan)
{
    enum { Single, Lead, Trail, Bad };
    const auto lead = [](uchar b) { return b >= 0x81 && b <= 0xFE; };
    const auto trail = [](uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); };
    QList<int> kind(src.size(), Single);
    for (qsizetype i = 0; i < src.size();) {
        const uchar b = uchar(src[i]);
        if (b < 0x80) { ++i; continue; }
        if (lead(b) && i + 1 < src.size() && trail(uchar(src[i + 1]))) {
            kind[i] = Lead;
            kind[i + 1] = Trail;
            i += 2;
        } else {
            kind[i++] = Bad;
        }
    }
    ConvertedLine out;
    QByteArray d(plan.DestLength, ' ');
    QList<int> dk(plan.DestLength, Single);
    for (const TransFormatRule& r : plan.rules) {
        const qsizetype runEnd = std::min<qsizetype>(r.OrgBegin - 1 + r.OrgBytes, src.size());
        for (qsizetype s = r.OrgBegin - 1, t = r.DestBegin - 1; s < runEnd && t < plan.DestLength; ++s, ++t) {
            const uchar b = uchar(src[s]);
            if (kind[s] == Bad || (kind[s] == Single && (b < 0x20 || b == 0x7F))) {
                out.fault = kind[s] == Bad ? LineFault::NotBig5 : LineFault::ControlChar;
                out.position = int(s + 1);
                return out;
            }
            const bool cut = (kind[s] == Trail && s == r.OrgBegin - 1) || (kind[s] == Lead && s + 1 == runEnd);
            d[t] = cut ? ' ' : char(b);
            dk[t] = cut ? Single : kind[s];
        }
    }
    for (int i = 0; i < plan.DestLength;) {
        if (dk[i] == Lead && i + 1 < plan.DestLength && dk[i + 1] == Trail) { i += 2; continue; }
        if (dk[i] != Single) d[i] = ' ';
        ++i;
    }
    out.bytes = d;
    return out;
}
} // namespace

TEST(ConvertLine, AgreesWithThePlainByteByByteConversion)
{
    // Lines mixing ASCII, Chinese (some with trail bytes in the ASCII
    // range), control bytes and stray high bytes; rules of every shape,
    // overlapping or not, inside the record or running past its end.
    quint32 seed = 12345;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const QByteArray pieces[] = {"A", "0", " ", "\\", "\xA4\xA4", "\xB3\x5C", "\xA5\x40", "\t", "\x7F",
                                 "\x80", "\xFF", "\xA4"};
    int clean = 0;       // rounds converted without a fault
    int chinese = 0;     // of those, rounds whose output holds a double-byte character
    for (int round = 0; round < 3000; ++round) {
        QByteArray line;
        const int parts = int(next(40));
        for (int p = 0; p < parts; ++p) {
            // Faults are rare, so that most lines get through to the copy.
            const quint32 pick = next(100);
            line += pieces[pick < 94 ? pick % 7 : 7 + pick % 5];
        }
        TransFormatPlan plan;
        plan.DestLength = 1 + int(next(30));
        const int rules = int(next(6));
        for (int k = 0; k < rules; ++k)
            plan.rules.push_back({1 + int(next(45)), 1 + int(next(20)), 1 + int(next(plan.DestLength + 3))});
        const ConvertedLine fast = convertLine(line, plan);
        const ConvertedLine plain = referenceConvert(line, plan);
        ASSERT_EQ(fast.fault, plain.fault) << "round " << round;
        ASSERT_EQ(fast.position, plain.position) << "round " << round;
        ASSERT_EQ(fast.bytes, plain.bytes) << "round " << round << " line " << line.toHex().toStdString();
        if (fast.fault == LineFault::None) {
            ++clean;
            chinese += fast.bytes.contains('\xA4') || fast.bytes.contains('\xB3') || fast.bytes.contains('\xA5');
        }
    }
    // The draw reaches the copying and the halves, not only the refusals.
    EXPECT_GT(clean, 1500);
    EXPECT_GT(chinese, 500);
}

// A file name that came with its line end is quoted by the character's name.
TEST_F(ConvertFiles, AMessageNamesALineBreakInTheFileName)
{
    const auto error = ConvertTransFormatFile(path("no.txt") + QStringLiteral("\r\n"), path("out.txt"), &sample);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->description.contains(QStringLiteral("no.txt＜換行字元＞」")))
        << error->description.toStdString();
}
