#include "common/RecordCollection.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A record as a reader that adds its fields one by one makes it: one empty.
Record readRecord(QString line)
{
    Record r;
    r.addField(u"Code"_s, QStringView(line).mid(0, 3));
    r.addField(u"Name"_s, QStringView(line).mid(3, 4));
    r.addField(u"Blank"_s, QStringView(line).mid(7, 0));
    const QString elsewhere = u"外來"_s;
    r.addField(u"Note"_s, elsewhere);
    return r;
}

// The same record read as a reader that shares one table of names makes it.
const RecordKeys& lineKeys()
{
    static const RecordKeys keys = Record::makeKeys({u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s});
    return keys;
}

// Fields by their places in the line, and one text from elsewhere copied in
// between: the places that follow still lie in the line.
Record lineRecord(QString line)
{
    Record r(lineKeys(), line);
    r.setRead(0, 0, 3);
    r.setRead(3, u"外來"_s);
    r.setRead(1, 3, 4);
    r.setRead(2, 7, 0);
    return r;
}

TEST(Record, ReadFieldsReadBackAndMissingOnesGiveTheFallback)
{
    const Record r = readRecord(u"A01王小明！"_s);
    EXPECT_EQ(r.value(u"Code"_s), u"A01"_s);
    EXPECT_EQ(r.value(u"Name"_s), u"王小明！"_s);
    EXPECT_EQ(r.view(u"Name"_s), u"王小明！"_s);
    EXPECT_EQ(r.value(u"Note"_s), u"外來"_s);
    EXPECT_TRUE(r.contains(u"Blank"_s));
    EXPECT_TRUE(r.value(u"Blank"_s).isEmpty());
    EXPECT_FALSE(r.contains(u"Missing"_s));
    EXPECT_EQ(r.value(u"Missing"_s, u"無"_s), u"無"_s);
    EXPECT_TRUE(r.view(u"Missing"_s).isEmpty());
    EXPECT_EQ(r.keys(), (QStringList{u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s}));
}

TEST(Record, AChangeReachesOnlyTheRecordChanged)
{
    for (Record (*const make)(QString) : {readRecord, lineRecord}) {
        SCOPED_TRACE(make == readRecord ? "fields added" : "read from a line");
        QString line = u"A01王小明！"_s;
        const Record read = make(line);
        line[0] = u'Z';   // the caller's line may change once read
        EXPECT_EQ(read.value(u"Code"_s), u"A01"_s);

        Record viaInsert = read;
        viaInsert.insert(u"Code"_s, u"B02"_s);
        viaInsert.insert(u"Extra"_s, u"新"_s);
        // Texts set from the record's own texts, over and over.
        Record fromItself = read;
        for (int round = 0; round < 20; ++round) {
            fromItself.insert(u"Note"_s, fromItself.view(u"Name"_s));
            fromItself.insert(u"Name"_s, fromItself.view(u"Note"_s).left(3).toString() + fromItself.value(u"Code"_s));
        }
        Record taken = read;
        EXPECT_EQ(taken.take(u"Name"_s), u"王小明！"_s);

        EXPECT_EQ(viaInsert.value(u"Code"_s), u"B02"_s);
        EXPECT_EQ(viaInsert.value(u"Name"_s), u"王小明！"_s);
        EXPECT_EQ(viaInsert.value(u"Extra"_s), u"新"_s);
        EXPECT_EQ(fromItself.value(u"Name"_s), u"王小明A01"_s);
        EXPECT_EQ(fromItself.value(u"Note"_s), u"王小明A01"_s);
        EXPECT_EQ(fromItself.value(u"Code"_s), u"A01"_s);
        EXPECT_FALSE(taken.contains(u"Name"_s));
        EXPECT_EQ(taken.size(), 3);
        EXPECT_EQ(read, readRecord(u"A01王小明！"_s));
    }
}

TEST(Record, EqualityIgnoresOrderButNotMissingFields)
{
    const Record read = readRecord(u"A01王小明！"_s);
    const Record built{{u"Note"_s, u"外來"_s}, {u"Name"_s, u"王小明！"_s},
                       {u"Blank"_s, QString()}, {u"Code"_s, u"A01"_s}};
    EXPECT_EQ(read, built);

    Record fewer = built;
    fewer.remove(u"Blank"_s);
    EXPECT_NE(read, fewer);
    Record changed = built;
    changed.insert(u"Code"_s, u"A02"_s);
    EXPECT_NE(read, changed);
    // The last of a repeated name wins, as setting it twice would.
    EXPECT_EQ((Record{{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}}), (Record{{u"A"_s, u"2"_s}}));
}

TEST(Record, ALineReadRecordIsTheRecordBuiltFieldByField)
{
    const Record r = lineRecord(u"A01王小明！"_s);
    EXPECT_EQ(r, readRecord(u"A01王小明！"_s));
    EXPECT_EQ(readRecord(u"A01王小明！"_s), r);
    EXPECT_EQ(r.keys(), (QStringList{u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s}));
    EXPECT_TRUE(r.contains(u"Blank"_s));
    EXPECT_TRUE(r.value(u"Blank"_s).isNull());
    // A place asked for finds the field there, or by its name elsewhere.
    EXPECT_EQ(r.view(u"Name"_s, 1), u"王小明！"_s);
    EXPECT_EQ(r.view(u"Name"_s, 3), u"王小明！"_s);
    EXPECT_EQ(r.view(u"Name"_s, 9), u"王小明！"_s);
    EXPECT_TRUE(r.view(u"Missing"_s, 0).isEmpty());

    // Keys in another order, or another table naming the same fields.
    const Record reordered{{u"Blank"_s, QString()}, {u"Note"_s, u"外來"_s},
                           {u"Code"_s, u"A01"_s}, {u"Name"_s, u"王小明！"_s}};
    EXPECT_EQ(r, reordered);
    Record other(Record::makeKeys({u"Note"_s, u"Code"_s, u"Name"_s, u"Blank"_s}));
    other.setRead(0, u"外來"_s);
    other.setRead(1, u"A01"_s);
    other.setRead(2, u"王小明！"_s);
    EXPECT_EQ(r, other);
    other.setRead(2, u"王小明"_s);
    EXPECT_NE(r, other);
    EXPECT_NE(r, lineRecord(u"A02王小明！"_s));

    // Read in one go, from places in the reader's text.
    const qint32 places[] = {0, 3, 3, 4, 7, 0, 7, 2};
    QString text = u"A01王小明！外來"_s;
    const Record inOneGo = Record::read(lineKeys(), text, places);
    text.fill(u'-');   // the record keeps nothing of the caller's buffer
    EXPECT_EQ(inOneGo, r);
    EXPECT_TRUE(inOneGo.value(u"Blank"_s).isNull());
}

// A view of a field reads its text for as long as the record sets no value,
// whatever else is done to it or to a copy it shares its texts with.
TEST(Record, AViewOutlivesEveryAccessThatSetsNothing)
{
    struct Case {
        const char* what;
        bool shared;   // a copy shares the record's texts when the view is taken
        void (*access)(Record& r, std::optional<Record>& copy);
    };
    const Case cases[] = {
        {"a field asked for to change, left as it was", false,
         [](Record& r, std::optional<Record>&) { (void)r[u"Name"_s]; (void)r[u"Code"_s]; }},
        {"a loop that may change texts, changing none", false,
         [](Record& r, std::optional<Record>&) {
             for (auto it = r.begin(); it != r.end(); ++it) (void)it.value();
         }},
        {"other fields removed and taken, room reserved", false,
         [](Record& r, std::optional<Record>&) {
             r.remove(u"Code"_s);
             (void)r.take(u"Note"_s);
             r.reserve(20);
         }},
        {"a copy that shared the texts changed, then gone", true,
         [](Record&, std::optional<Record>& copy) {
             copy->insert(u"Name"_s, u"陳"_s);
             copy.reset();
         }},
        {"the record parted from a copy that then goes", true,
         [](Record& r, std::optional<Record>& copy) {
             for (auto it = r.begin(); it != r.end(); ++it) (void)it.value();
             copy.reset();
         }},
    };
    for (Record (*const make)(QString) : {readRecord, lineRecord}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::optional<Record> copy;
            Record r = make(u"A01王小明！"_s);
            if (c.shared) copy = r;
            const QStringView name = r.view(u"Name"_s);
            c.access(r, copy);
            EXPECT_EQ(name, u"王小明！"_s);
        }
    }
}

} // namespace
