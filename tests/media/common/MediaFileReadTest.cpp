// The reading part of an open over a stand-in layout: how lines are
// numbered, skipped, stopped at and counted toward the record limit, in a
// layout counted in bytes and in one counted in characters.

#include "media/common/MediaFileRead.h"

#include "platform/Big5Text.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

using Unit = FixedWidth::Unit;
using Numbering = MediaReadPolicy::Numbering;
using OtherWidth = MediaReadPolicy::OtherWidth;

// Lines of six: "H" + five, a header carrying them as "head"; "D" + five, a
// detail storing "value n/row"; a detail "Dskip." is skipped with "skip
// n/row", "Dstop." stops with "stop n", "Dfail." fails.
class StandInLayout : public MediaFileLayout {
public:
    Unit unit = Unit::Big5Bytes;
    MediaReadPolicy policy;

    int lineWidth() const override { return 6; }
    FixedWidth::Unit lineUnit() const override { return unit; }
    MediaReadPolicy readPolicy() const override { return policy; }
    int columns() const override { return 2; }
    QString saveFilter() const override { return {}; }
    QString openFilter() const override { return {}; }
    bool usesWeight() const override { return false; }
    QString checkBeforeSave(MediaEditorLink&) const override { return {}; }
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink&) const override { return nullptr; }
    MediaLineResult readLine(const QString& line, int, int n, int row, const QStringList&,
                             const QMap<QString, QString>&) const override
    {
        MediaLineResult r;
        const QString v = line.mid(1);
        const QString at = QStringLiteral("%1/%2").arg(n).arg(row);
        if (line.startsWith(u'H')) {
            r.kind = MediaLineResult::Kind::FileLine;
            r.fileValues[U("head")] = v;
        } else if (v == U("skip.")) {
            r.kind = MediaLineResult::Kind::Skip;
            r.message = U("skip ") + at;
            r.title = U("略過");
        } else if (v == U("stop.")) {
            r.kind = MediaLineResult::Kind::Stop;
            r.message = U("stop %1").arg(n);
        } else if (v == U("fail.")) {
            r.kind = MediaLineResult::Kind::Fail;
            r.error = {13, U("src"), U("bad")};
        } else {
            r.record = QStringList{QString(), v + U(" ") + at};
        }
        return r;
    }
    QString lengthMessage(int number) const override { return U("length %1").arg(number); }
};

const QByteArray NotBig5 = "D\x81\x20" "bbb";

// The messages as one list: a box as its text (after its title in brackets
// when it has one), an error box as "error <number>: <description>".
QStringList messagesOf(const MediaLinesRead& read)
{
    QStringList out;
    for (const MediaReadMessage& m : read.messages) {
        if (m.kind == MediaReadMessage::Kind::Error) {
            out << U("error %1: %2").arg(m.error.number).arg(m.error.description);
        } else {
            EXPECT_EQ(m.icon, MsgIcon::Warning) << m.text.toStdString();
            out << (m.title.isEmpty() ? m.text : U("[%1] %2").arg(m.title, m.text));
        }
    }
    return out;
}

QStringList recordsOf(const MediaLinesRead& read)
{
    QStringList out;
    for (int r = 1; r < read.nextSerial; ++r) out << read.records.cell(r, 1);
    return out;
}

QList<QByteArray> linesOf(std::initializer_list<const char*> texts)
{
    QList<QByteArray> out;
    for (const char* t : texts) out << Big5::encode(U(t));
    return out;
}

struct ReadCase {
    const char* what;
    MediaReadPolicy policy;
    QList<QByteArray> lines;
    QStringList messages;
    QStringList records = {};   // of a read to the end; none: the read stopped
    bool truncated = false;
};

// A counter that notes each record it is given, as the row holds it then.
struct NotingCounter : MediaRecordCounter {
    QStringList seen;
    void add(const MediaRecordTable& table, int row) override { seen << table.cell(row, 1); }
};

// Reads c.lines with c.policy in each of `units`, up to `limit` records;
// a counter given to the read sees each record stored, once, in order.
void expectRead(const ReadCase& c, int limit, std::initializer_list<Unit> units)
{
    for (const Unit unit : units) {
        SCOPED_TRACE(std::string(c.what) + (unit == Unit::Characters ? ", characters" : ", bytes"));
        StandInLayout layout;
        layout.unit = unit;
        layout.policy = c.policy;
        NotingCounter counter;
        const MediaLinesRead read = ReadMediaLines(c.lines, layout, limit, &counter);
        EXPECT_EQ(messagesOf(read), c.messages);
        EXPECT_EQ(read.complete, !c.records.isEmpty());
        if (read.complete) {
            EXPECT_EQ(recordsOf(read), c.records);
            EXPECT_EQ(read.truncated, c.truncated);
            EXPECT_EQ(read.records.limit(), limit);
            EXPECT_EQ(counter.seen, c.records);
            EXPECT_EQ(read.recordsCounted, read.nextSerial - 1);
        }
    }
}

} // namespace

// A line that is not Big5 is numbered as the layout numbers its length
// message, whether the layout counts bytes or characters: a header line
// before it takes a number only where the layout numbers file lines, and
// the notes of the lines skipped before it are shown first.
TEST(ReadMediaLines, ALineThatIsNotBig5IsNumberedAsTheLengthMessageInEitherUnit)
{
    const QList<QByteArray> headerThenBad = {"H     ", NotBig5};
    const QList<QByteArray> skipsThenBad = {"Daaaaa", "Dbb", "H     ", NotBig5};
    const QString error = U("error 321: 來源檔案，第%1筆含有不是Big5文字的位元組");
    const auto skipping = [](Numbering numbering) {
        return MediaReadPolicy{.otherWidth = OtherWidth::Skip, .numbering = numbering};
    };
    const ReadCase cases[] = {
        {"by detail, header first", skipping(Numbering::Detail), headerThenBad, {error.arg(1)}},
        {"by row, header first", skipping(Numbering::Row), headerThenBad, {error.arg(1)}},
        {"by file line, header first", skipping(Numbering::FileLine), headerThenBad, {error.arg(2)}},
        {"by detail, after a skip", skipping(Numbering::Detail), skipsThenBad, {U("length 2"), error.arg(3)}},
        {"by row, after a skip", skipping(Numbering::Row), skipsThenBad, {U("length 2"), error.arg(2)}},
        {"by file line, after a skip", skipping(Numbering::FileLine), skipsThenBad,
         {U("length 2"), error.arg(4)}},
    };
    for (const ReadCase& c : cases) expectRead(c, 10, {Unit::Big5Bytes, Unit::Characters});
}

TEST(ReadMediaLines, NumbersSkipsAndStopsAsThePolicySays)
{
    const MediaReadPolicy skipping{.otherWidth = OtherWidth::Skip, .lengthTitle = U("注意！")};
    const ReadCase cases[] = {
        // a line of another width stops; the length message numbers the detail
        {"stop by detail", {}, {"H     ", "Daaaaa", "Dbb", "Dccccc"}, {U("length 2")}, {}},
        {"stop by file line", {.numbering = Numbering::FileLine},
         {"H     ", "Daaaaa", "Dbb", "Dccccc"}, {U("length 3")}, {}},
        {"a longer line stops too", {}, {"Daaaaaa"}, {U("length 1")}, {}},
        // skipped, under the layout's title; the next detail is numbered one further
        {"skip by detail", skipping, {"Daaaaa", "Dbb", "Dccccc"},
         {U("[注意！] length 2")}, {U("aaaaa 1/1"), U("ccccc 3/2")}},
        {"skip by row", {.otherWidth = OtherWidth::Skip, .numbering = Numbering::Row},
         {"Daaaaa", "Dskip.", "Dbb", "Dccccc"},
         {U("[略過] skip 2/2"), U("length 2")}, {U("aaaaa 1/1"), U("ccccc 4/2")}},
        // a skip that keeps its number: n and row stay equal
        {"skip keeps its number", {.skipsAdvanceNumber = false},
         {"Daaaaa", "Dskip.", "Dskip.", "Dccccc"},
         {U("[略過] skip 2/2"), U("[略過] skip 2/2")}, {U("aaaaa 1/1"), U("ccccc 2/2")}},
        {"a stop after a skip keeps the skip's note", {}, {"Daaaaa", "Dskip.", "Dstop."},
         {U("[略過] skip 2/2"), U("stop 3")}, {}},
        {"a failing line", {}, {"Daaaaa", "Dfail."}, {U("error 13: bad")}, {}},
        {"a line of another width is measured before its bytes are read", {},
         {"Daaaaa", "D\x81\x20"}, {U("length 2")}, {}},
    };
    for (const ReadCase& c : cases) expectRead(c, 10, {Unit::Big5Bytes});
}

TEST(ReadMediaLines, ACharacterLayoutMeasuresCharactersAndAByteLayoutBytes)
{
    const QList<QByteArray> lines = linesOf({"D中文abc", "D中文ab"});   // 6 and 5 characters, 8 and 7 bytes
    StandInLayout layout;
    layout.policy.otherWidth = OtherWidth::Skip;
    layout.unit = Unit::Characters;
    MediaLinesRead read = ReadMediaLines(lines, layout, 10);
    EXPECT_EQ(recordsOf(read), QStringList{U("中文abc 1/1")});
    EXPECT_EQ(messagesOf(read), QStringList{U("length 2")});

    layout.unit = Unit::Big5Bytes;
    read = ReadMediaLines(lines, layout, 10);
    EXPECT_EQ(recordsOf(read), QStringList{});
    EXPECT_EQ(messagesOf(read), (QStringList{U("length 1"), U("length 2")}));
}

// At the limit the read ends with the limit's message; the file was cut
// when anything but header and trailer lines follows.
TEST(ReadMediaLines, StopsAtTheRecordLimitAndLooksAheadForLostRecords)
{
    const QString limit = U("已超過筆數限制！");
    const MediaReadPolicy notCounting{.otherWidth = OtherWidth::Skip, .skipsCountTowardLimit = false};
    const ReadCase cases[] = {
        {"only a trailer follows", {}, {"H     ", "Daaaaa", "Dbbbbb", "Htail."},
         {limit}, {U("aaaaa 1/1"), U("bbbbb 2/2")}, false},
        {"nothing follows", {}, {"Daaaaa", "Dbbbbb"}, {limit}, {U("aaaaa 1/1"), U("bbbbb 2/2")}, false},
        {"a detail follows", {}, {"Daaaaa", "Dbbbbb", "Htail.", "Dccccc"},
         {limit}, {U("aaaaa 1/1"), U("bbbbb 2/2")}, true},
        {"a line of another width follows", {}, {"Daaaaa", "Dbbbbb", "Dcc"},
         {limit}, {U("aaaaa 1/1"), U("bbbbb 2/2")}, true},
        {"a line that is not Big5 follows", {}, {"Daaaaa", "Dbbbbb", NotBig5},
         {limit}, {U("aaaaa 1/1"), U("bbbbb 2/2")}, true},
        {"a skip counts", {}, {"Daaaaa", "Dskip.", "Dbbbbb"},
         {U("[略過] skip 2/2"), limit}, {U("aaaaa 1/1")}, true},
        {"skips do not count", notCounting, {"Daaaaa", "Dskip.", "Dxx", "Dbbbbb"},
         {U("[略過] skip 2/2"), U("length 3"), limit}, {U("aaaaa 1/1"), U("bbbbb 4/2")}, false},
        {"one short of the limit", {}, {"Daaaaa"}, {}, {U("aaaaa 1/1")}, false},
    };
    for (const ReadCase& c : cases) expectRead(c, 2, {Unit::Big5Bytes, Unit::Characters});
}

TEST(ReadMediaLines, FileValuesOfLaterLinesReplaceEarlierOnes)
{
    StandInLayout layout;
    const MediaLinesRead read = ReadMediaLines({"Hfirst", "Daaaaa", "Hlast.", "Dbbbbb"}, layout, 10);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.fileValues.value(U("head")), U("last."));
    EXPECT_EQ(read.nextSerial, 3);
    EXPECT_TRUE(read.messages.isEmpty());
}
