#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(Big5, EncodesAndDecodesKnownBytes)
{
    // 中 = A4 A4, 文 = A4 E5, 　 = A1 40, Ａ = A2 CF, 碁 = F9 D6 (differs in IBM's cp950).
    const QByteArray bytes("\xa4\xa4\xa4\xe5\xa1\x40\xa2\xcf\xf9\xd6" "A1", 12);
    bool ok = false;
    EXPECT_EQ(Big5::encode(U("中文　Ａ碁A1"), &ok), bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Big5::decode(bytes, &ok), U("中文　Ａ碁A1"));
    EXPECT_TRUE(ok);
}

TEST(Big5, UnencodableTextIsReportedWithItsFirstCharacter)
{
    QString bad;
    int index = -1;
    EXPECT_TRUE(Big5::canEncode(U("王小明 ABC")));
    EXPECT_FALSE(Big5::canEncode(U("ab\u00e9c\u00e8"), &bad, &index));
    EXPECT_EQ(bad, U("\u00e9"));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Big5::canEncode(U("x\U0001F600"), &bad, &index));
    EXPECT_EQ(bad, U("\U0001F600"));
    EXPECT_EQ(index, 1);
    bool ok = true;
    Big5::encode(U("\u00e9"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Big5, InvalidBytesDecodeToADetectableReplacement)
{
    struct Case { QByteArray in; int replacements; QString rest; };
    const Case cases[] = {
        {QByteArray("\xa4", 1), 1, u""_s},               // lone lead byte at the end
        {QByteArray("\xa4" "\r", 2), 1, u"\r"_s},         // lead byte before a control
        {QByteArray("A\x80" "B", 3), 1, u"AB"_s},         // 0x80 is no lead byte
        {QByteArray("\xff\xff", 2), 2, u""_s},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const QString s = Big5::decode(c.in, &ok);
        EXPECT_FALSE(ok) << c.in.toHex().constData();
        EXPECT_EQ(s.count(QChar(Big5::Replacement)), c.replacements) << c.in.toHex().constData();
        QString rest = s;
        rest.remove(QChar(Big5::Replacement));
        EXPECT_EQ(rest, c.rest);
    }
}

// The program answers from tables built once; each answer must be the
// codec's own, asked afresh, for every character and every lead/trail pair.
TEST(Big5, EveryCharacterAndPairIsTheCodecsOwn)
{
    int mismatches = 0;
    for (char32_t u = 0x80; u < 0x10000 && mismatches < 5; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString c{QChar(char16_t(u))};
        QStringEncoder codec("windows-950", QStringConverter::Flag::Stateless);
        const QByteArray want = codec.encode(c);
        const bool has = !codec.hasError() && want.size() == 2;
        bool ok = false;
        const QByteArray got = Big5::encode(c, &ok);
        QByteArray line("x");   // a writer appends each line after the ones before
        const bool lineOk = Big5::appendLine(line, c);
        if (ok != has || (has && got != want) || Big5::canEncode(c) != has || lineOk != has
            || (has && line != "x" + want + "\r\n")) {
            ADD_FAILURE() << "U+" << std::hex << unsigned(u) << ": codec " << want.toHex().constData()
                          << ", ours " << got.toHex().constData();
            ++mismatches;
        }
    }
    for (int lead = 0x81; lead <= 0xFE && mismatches < 5; ++lead)
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const char bytes[2] = {char(lead), char(trail)};
            const QByteArray pair(bytes, 2);
            QString want;
            if ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE)) {
                QStringDecoder codec("windows-950", QStringConverter::Flag::Stateless);
                want = codec.decode(pair);
                if (codec.hasError() || want.size() != 1) want = QString(QChar(Big5::Replacement));
            } else {
                // Not a pair: the lead byte stands alone, and so does the next.
                want = QString(QChar(Big5::Replacement))
                    + (trail < 0x80 ? QChar(char16_t(trail)) : QChar(Big5::Replacement));
            }
            bool ok = true;
            const QString got = Big5::decode(pair, &ok);
            if (got != want || ok != !want.contains(QChar(Big5::Replacement))) {
                ADD_FAILURE() << std::hex << lead << ' ' << trail << ": codec U+" << unsigned(want[0].unicode())
                              << ", ours U+" << unsigned(got.isEmpty() ? 0 : got[0].unicode());
                ++mismatches;
            }
        }
}

TEST(Big5, ByteLengthCountsDoubleByteCharacters)
{
    EXPECT_EQ(Big5::byteLength(u""_s), 0);
    EXPECT_EQ(Big5::byteLength(u"abc"_s), 3);
    EXPECT_EQ(Big5::byteLength(U("王a　")), 5);
    EXPECT_EQ(Big5::byteLength(U("台北市中正區重慶南路一段122號 Room 5")), 36);
    // Outside the basic plane a pair is written as one '?'; half a pair
    // counts as any other character that has no form.
    const QString pair = U("\U0001F600");
    const QString high(1, QChar(0xD83D)), low(1, QChar(0xDE00));
    EXPECT_EQ(Big5::byteLength(pair), 1);
    EXPECT_EQ(Big5::byteLength(high), 2);
    EXPECT_EQ(Big5::byteLength(low + high), 4);
    EXPECT_EQ(Big5::byteLength(QString(U("中文abcdefghijklmnop") + pair + low)), 20 + 1 + 2);
}

TEST(Big5, CutByBytePosition)
{
    const QString line = U("AB中文CD");   // bytes: A B [中] [文] C D = 8 bytes
    struct Case { int begin, len; QString want; };
    const Case cases[] = {
        {1, 2, u"AB"_s},
        {3, 2, U("中")},
        {3, 4, U("中文")},
        {7, 10, u"CD"_s},           // fewer bytes when the line ends sooner
        {9, 3, u""_s},              // beyond the end
        {4, 2, U("\uFFFD\uFFFD")},  // starts on a trail byte, ends on a lead byte
        {2, 2, U("B\uFFFD")},       // ends inside 中
        {0, 2, u""_s},              // no byte 0
        {1, 0, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Big5::cut(line, c.begin, c.len), c.want) << c.begin << "," << c.len;
}

// The cutter gives what cut() gives for every field of lines that mix
// ASCII, runs of double-byte characters (full-width fill among them),
// surrogate pairs (one byte each) and lone surrogates (two bytes each), at
// either end of the line and side by side.
TEST(Big5, LineCutterCutsAsCutDoes)
{
    const QString pair = U("\U00020000");   // outside the BMP: no Big5 form
    const QChar lone(char16_t(0xD800));
    const QString lines[] = {
        u""_s,
        u"plain ASCII only"_s,
        U("中文"),
        U("AB中文CD王小明　　　　EF"),
        U("薪資　　") + u"x"_s + pair + pair + U("中") + u"y"_s,
        pair + u"A"_s + pair,
        QString(lone) + U("中") + pair + lone + u"z"_s,
        U("12345678王") + u"9"_s,
    };
    for (const QString& line : lines) {
        const Big5::LineCutter cutter(line);
        const int bytes = Big5::byteLength(line);
        EXPECT_EQ(cutter.bytes(), bytes) << line.toStdString();
        for (int begin = -1; begin <= bytes + 2; ++begin)
            for (int length = -1; length <= bytes + 2; ++length) {
                const QString want = Big5::cut(line, begin, length);
                ASSERT_EQ(cutter.cut(begin, length), want) << line.toStdString() << " " << begin << "," << length;
                QStringView view;
                if (cutter.slice(begin, length, &view)) ASSERT_EQ(view, want) << begin << "," << length;
                else ASSERT_TRUE(want.contains(QChar(Big5::Replacement))) << begin << "," << length;
            }
    }
}

// Each fast loop of the codec finds the end of its run where the plain loop
// beside it does, from every start, with the run ending at each place an
// eight-at-a-time step can meet: in the first, the middle or the last of a
// step, at a step's edge, or in the tail a step does not reach.
TEST(Big5, FastLoopsAreTheirPlainTwins)
{
    using namespace Big5::detail;
    for (int length = 0; length <= 26; ++length)
        for (int end = 0; end <= length; ++end)
            for (const char16_t stop : {u'\x80', u'\xff', u'a', u'\u4e2d', u'\xd840', u'\xdc00', u'\x7f'}) {
                SCOPED_TRACE(std::to_string(length) + " " + std::to_string(end) + " " + std::to_string(int(stop)));
                // ASCII bytes up to `end`, then a byte with its high bit set.
                QByteArray bytes(length, 'a');
                if (end < length) bytes[end] = char(stop & 0xFF);
                // Runs of ASCII and of double-byte characters ending at `end`;
                // the wide run's stop a surrogate pair where there is room.
                QString ascii(length, u'a');
                QString wide(length, QChar(u'\u4e2d'));
                if (end < length) {
                    ascii[end] = QChar(stop);
                    wide[end] = QChar(stop);
                    if (stop == u'\xd840' && end + 1 < length) wide[end + 1] = QChar(u'\xdc00');
                }
                const char16_t* const a = reinterpret_cast<const char16_t*>(ascii.utf16());
                const char16_t* const w = reinterpret_cast<const char16_t*>(wide.utf16());
                for (int from = 0; from <= length; ++from) {
                    EXPECT_EQ(asciiByteRunEnd(bytes.constData(), from, length),
                              plainAsciiByteRunEnd(bytes.constData(), from, length)) << from;
                    EXPECT_EQ(asciiRunEnd(a, from, length), plainAsciiRunEnd(a, from, length)) << from;
                    EXPECT_EQ(wideRunEnd(w, from, length), plainWideRunEnd(w, from, length)) << from;
                }
            }
}

TEST(Big5, LeftBytesNeverSplitsACharacter)
{
    EXPECT_EQ(Big5::leftBytes(U("中文字"), 5), U("中文"));
    EXPECT_EQ(Big5::leftBytes(U("a中"), 2), u"a"_s);
    EXPECT_EQ(Big5::leftBytes(u"abc"_s, 10), u"abc"_s);
}

TEST(Big5, WidenMapsEveryPrintableAsciiToAnEncodableFullWidthForm)
{
    EXPECT_EQ(Big5::widen(u"A1 z"_s), U("Ａ１　ｚ"));
    EXPECT_EQ(Big5::widen(u"\"'[]^`"_s), U("”’〔〕︿‵"));
    EXPECT_EQ(Big5::widen(U("中")), U("中"));
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        const QString w = Big5::widen(QString(QChar(c)));
        EXPECT_EQ(Big5::byteLength(w), 2) << int(c);
        EXPECT_TRUE(Big5::canEncode(w)) << int(c);
    }
    EXPECT_EQ(Big5::narrow(U("Ａ１　ｚ中")), U("A1 z中"));
}

TEST(Big5, SplitLinesEndsLinesAtCrLfALoneCrOrALoneLf)
{
    struct Case { QByteArray in; QList<QByteArray> want; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},          // final CR LF makes no empty line
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},           // LF CR is two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"\n", {""}},
        {"\xa4\n\xa4\xa4", {"\xa4", "\xa4\xa4"}},  // a lead byte never swallows the LF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Big5::splitLines(c.in), c.want) << c.in.toHex().constData();
        QList<QByteArray> viewed;
        for (const QByteArrayView v : Big5::splitLineViews(c.in)) viewed.append(v.toByteArray());
        EXPECT_EQ(viewed, c.want) << c.in.toHex().constData();
    }
}

// Lines decoded one after another into one buffer give what decode() gives,
// wherever a double-byte character or a bad byte falls against the runs of
// ASCII read eight at a time, and a copy taken of an earlier line survives
// the lines after it.
TEST(Big5, DecodeIntoOneBufferGivesWhatDecodeGives)
{
    const QByteArray chinese = Big5::encode(u"中文"_s);
    const QByteArray lines[] = {
        "0123456789ABCDEFGHIJ",
        "0123456" + chinese + "789",
        "01234567" + chinese,
        chinese + "0123456789abcdef",
        QByteArray("0123456789¤", 11),         // lone lead byte at the end
        QByteArray("01234567" "89ABCDEF", 17),
        "",
        "short",
        QByteArray("ÿÿ" "0123456789", 12),
    };
    QString buffer;
    QString kept;
    QString keptWas;
    for (const QByteArray& line : lines) {
        bool wantOk = true;
        bool ok = false;
        const QString want = Big5::decode(line, &wantOk);
        Big5::decodeInto(line, buffer, &ok);
        EXPECT_EQ(buffer, want) << line.toHex().constData();
        EXPECT_EQ(ok, wantOk) << line.toHex().constData();
        EXPECT_EQ(kept, keptWas);
        kept = buffer;
        keptWas = want;
    }
}

// A control character is found wherever it stands in a long text.
TEST(Big5, ControlCharAtFindsTheFirstOne)
{
    const QString text(40, u'a');
    EXPECT_EQ(Big5::controlCharAt(text), -1);
    EXPECT_EQ(Big5::controlCharAt(QString()), -1);
    EXPECT_EQ(Big5::controlCharAt(u"中\u3000 ~"_s), -1);
    for (const qsizetype at : {0, 7, 8, 15, 16, 33, 39})
        for (const char16_t c : {u'\0', u'\t', u'\x1f', u'\x7f'}) {
            QString s = text;
            s[at] = QChar(c);
            if (at + 2 < s.size()) s[at + 2] = QChar(u'\n');
            EXPECT_EQ(Big5::controlCharAt(s), at) << at << ' ' << int(c);
        }
}

TEST(Big5, ShownValueNamesEachControlCharacter)
{
    EXPECT_EQ(Big5::shownValue(u"a.txt"_s), u"a.txt"_s);
    EXPECT_EQ(Big5::shownValue(u"a\r\nb\nc\rd"_s), u"a＜換行字元＞b＜換行字元＞c＜換行字元＞d"_s);
    EXPECT_EQ(Big5::shownValue(u"\r\r\n"_s), u"＜換行字元＞＜換行字元＞"_s);
    EXPECT_EQ(Big5::shownValue(u"a\tb"_s + QChar(0)), u"a＜定位字元＞b＜控制字元(代碼0)＞"_s);
}

TEST(Big5, ShownCharGivesTheCodePointOfACharacterThatCannotBeSeen)
{
    const std::pair<QString, QString> cases[] = {
        // blanks but the space, separators, controls
        {u"\u00a0"_s, u"U+00A0"_s}, {u"\u3000"_s, u"U+3000"_s}, {u"\u2007"_s, u"U+2007"_s},
        {u"\u2028"_s, u"U+2028"_s}, {u"\u0001"_s, u"U+0001"_s}, {u"\u007f"_s, u"U+007F"_s},
        {u"\u0085"_s, u"U+0085"_s},
        // zero-width and format characters, and others that show nothing
        {u"\u200b"_s, u"U+200B"_s}, {u"\u200d"_s, u"U+200D"_s}, {u"\u202e"_s, u"U+202E"_s},
        {u"\ufeff"_s, u"U+FEFF"_s}, {u"\u00ad"_s, u"U+00AD"_s}, {u"\ufe0f"_s, u"U+FE0F"_s},
        {u"\u3164"_s, u"U+3164"_s}, {u"\U000E0041"_s, u"U+E0041"_s}, {QString(QChar(0xD800)), u"U+D800"_s},
        // what can be seen stays itself, a surrogate pair whole
        {u" "_s, u" "_s}, {u"\u00e9"_s, u"\u00e9"_s}, {u"\U0001F600"_s, u"\U0001F600"_s}, {u"한"_s, u"한"_s},
        {u"e\u0301"_s, u"e\u0301"_s},
        // each character of a longer text
        {u"a\u00a0\U0001F600\u200b"_s, u"aU+00A0\U0001F600U+200B"_s},
    };
    for (const auto& [character, shown] : cases)
        EXPECT_EQ(Big5::shownChar(character).toStdString(), shown.toStdString());
}

TEST(Big5, FilesRoundTripAndReportBadLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.txt"_s);
    ASSERT_EQ(Big5::writeLines(path, {U("第一行"), u"two"_s, u""_s}), QString());
    EXPECT_EQ(readFileBytes(path), QByteArray("\xb2\xc4\xa4\x40\xa6\xe6\r\ntwo\r\n\r\n"));
    Big5::ReadResult r = Big5::readLines(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, QStringList({U("第一行"), u"two"_s, u""_s}));
    EXPECT_TRUE(r.badLines.isEmpty());

    writeFileBytes(path, QByteArray("ok\r\nbad\xa4\r\n\xa4\xa4\r\n"));
    r = Big5::readLines(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines.size(), 3);
    EXPECT_EQ(r.badLines, QList<int>{2});
    EXPECT_EQ(r.lines[2], U("中"));

    r = Big5::readAll(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.badLines, QList<int>{2});

    r = Big5::readLines(dir.filePath(u"missing.txt"_s));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Big5, WriteRefusesUnencodableTextAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keep.txt"_s);
    ASSERT_EQ(Big5::writeLines(path, {u"old"_s}), QString());
    const QString msg = Big5::writeLines(path, {u"new"_s, U("caf\u00e9")});
    EXPECT_TRUE(msg.contains(U("\u00e9")));
    EXPECT_EQ(readFileBytes(path), QByteArray("old\r\n"));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"keep.txt"_s});
}

TEST(Big5, WriteRefusesControlCharactersAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keep.txt"_s);
    ASSERT_EQ(Big5::writeLines(path, {u"old"_s}), QString());
    const QList<QPair<QString, QString>> cases = {
        {u"a\nb"_s, U("第2行含有換行字元")}, {u"a\rb"_s, U("第2行含有換行字元")},
        {QString(u"a\0b"_s), U("第2行含有控制字元(代碼0)")}, {u"a\tb"_s, U("第2行含有定位字元")},
        {u"a\x7f"_s, U("第2行含有控制字元(代碼127)")}};
    for (const auto& [line, message] : cases) {
        QByteArray bytes;
        EXPECT_FALSE(Big5::appendLine(bytes, line));
        EXPECT_EQ(Big5::lineFault(line, 2), message);
        EXPECT_EQ(Big5::writeLines(path, {u"new"_s, line}), message);
        EXPECT_EQ(readFileBytes(path), QByteArray("old\r\n"));
    }
}

// A disk that fills up is named as such, not as "Unknown error"; the old
// file stays whole. Needs a tiny file system of its own, so it runs where
// the test may mount one (as root), and is skipped elsewhere.
TEST(Big5, AFullDiskGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const QString mount = dir.filePath(u"tiny"_s);
    ASSERT_TRUE(QDir().mkpath(mount));
    if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s, u"tmpfs"_s, mount}) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString path = mount + u"/f.txt"_s;
    const QString old = Big5::writeLines(path, {u"old"_s});
    const QString full = Big5::writeLines(path, {QString(100000, u'x')});
    // What the disk holds after the failure, read before the file system goes.
    const QByteArray kept = readFileBytes(path);
    const QStringList files = QDir(mount).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(QProcess::execute(u"umount"_s, {mount}), 0) << "still mounted: " << mount.toStdString();
    EXPECT_EQ(old, QString());
    EXPECT_EQ(full, QString::fromLocal8Bit(strerror(ENOSPC)));
    EXPECT_EQ(kept, QByteArray("old\r\n"));
    EXPECT_EQ(files, QStringList{u"f.txt"_s});
}

TEST(Big5, FailedWriteIsReported)
{
    QTemporaryDir dir;
    // The parent folder does not exist: nothing can be written.
    EXPECT_FALSE(Big5::writeLines(dir.filePath(u"no/such/f.txt"_s), {u"x"_s}).isEmpty());
    // A folder stands where the file should go: the rename fails, the folder stays.
    const QString target = dir.filePath(u"d"_s);
    ASSERT_TRUE(QDir().mkpath(target + u"/inner"_s));
    EXPECT_FALSE(Big5::writeLines(target, {u"x"_s}).isEmpty());
    EXPECT_TRUE(QDir(target + u"/inner"_s).exists());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

#ifdef Q_OS_UNIX
// A file-size limit makes the write fail on its way, even for root: small
// files (held in Qt's buffer until the end) as well as large ones.
TEST(Big5, AWriteThatFailsOnItsWayLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"f.dat"_s);
    const QByteArray old = "old\r\n";
    for (const int size : {5000, 8300, 45000}) {
        SCOPED_TRACE(size);
        writeFileBytes(target, old);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString result = Big5::writeBytesAtomic(target, QByteArray(size, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(result.isEmpty());
        EXPECT_EQ(readFileBytes(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"f.dat"_s});
    }
}
#endif

TEST(Big5, ShippedBankListRoundTripsLineByLine)
{
    const QByteArray bytes = readFileBytes(shippedDataPath(u"BankCode.dat"_s));
    ASSERT_FALSE(bytes.isEmpty());
    const QList<QByteArray> raw = Big5::splitLines(bytes);
    EXPECT_GE(raw.size(), 4999);
    for (const QByteArray& line : raw) {
        bool ok = false;
        const QString s = Big5::decode(line, &ok);
        ASSERT_TRUE(ok) << line.toHex().constData();
        ASSERT_EQ(Big5::encode(s), line);
        ASSERT_EQ(Big5::byteLength(s), line.size());
    }
}
