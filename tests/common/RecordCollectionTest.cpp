#include "common/RecordCollection.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A record as a reader makes it: fields as views into the line it read,
// one field from elsewhere (copied in), one empty.
Record readRecord(const QString& line)
{
    Record r;
    r.readFrom(line);
    r.addField(u"Code"_s, QStringView(line).mid(0, 3));
    r.addField(u"Name"_s, QStringView(line).mid(3, 4));
    r.addField(u"Blank"_s, QStringView(line).mid(7, 0));
    const QString elsewhere = u"外來"_s;
    r.addField(u"Note"_s, elsewhere);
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
    QString line = u"A01王小明！"_s;
    const Record read = readRecord(line);
    line[0] = u'Z';   // the caller's line may change once read
    EXPECT_EQ(read.value(u"Code"_s), u"A01"_s);

    Record viaIndex = read;
    viaIndex[u"Name"_s] += u"甲"_s;
    Record viaInsert = read;
    viaInsert.insert(u"Code"_s, u"B02"_s);
    Record viaIterator = read;
    for (auto it = viaIterator.begin(); it != viaIterator.end(); ++it)
        it.value() = it.value().left(1);
    Record taken = read;
    EXPECT_EQ(taken.take(u"Name"_s), u"王小明！"_s);

    EXPECT_EQ(viaIndex.value(u"Name"_s), u"王小明！甲"_s);
    EXPECT_EQ(viaIndex.value(u"Code"_s), u"A01"_s);
    EXPECT_EQ(viaInsert.value(u"Code"_s), u"B02"_s);
    EXPECT_EQ(viaInsert.value(u"Name"_s), u"王小明！"_s);
    EXPECT_EQ(viaIterator.value(u"Name"_s), u"王"_s);
    EXPECT_EQ(viaIterator.value(u"Note"_s), u"外"_s);
    EXPECT_FALSE(taken.contains(u"Name"_s));
    EXPECT_EQ(taken.size(), 3);
    EXPECT_EQ(read, readRecord(u"A01王小明！"_s));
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
    changed[u"Code"_s] = u"A02"_s;
    EXPECT_NE(read, changed);
    // The last of a repeated name wins, as setting it twice would.
    EXPECT_EQ((Record{{u"A"_s, u"1"_s}, {u"A"_s, u"2"_s}}), (Record{{u"A"_s, u"2"_s}}));
}

} // namespace
