#include "common/RecordCollection.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A record as a reader makes it: fields as views into the line it read,
// one field from elsewhere (copied in), one empty.
Record readRecord(QString line)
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

// The same record read as a reader that shares one table of names makes it:
// fields as views into the line it kept, one copied in, one empty.
const RecordKeys& lineKeys()
{
    static const RecordKeys keys = Record::makeKeys({u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s});
    return keys;
}

Record lineRecord(QString line)
{
    line.reserve(line.size() + Record::readRoom(lineKeys()));
    const QStringView kept = line;
    Record r(lineKeys(), std::move(line));
    r.setRead(0, kept.mid(0, 3));
    r.setRead(1, kept.mid(3, 4));
    r.setRead(2, kept.mid(7, 0));
    r.setRead(3, u"外來"_s);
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

TEST(Record, ALineReadRecordIsTheRecordBuiltFieldByField)
{
    const Record r = lineRecord(u"A01王小明！"_s);
    EXPECT_EQ(r, readRecord(u"A01王小明！"_s));
    EXPECT_EQ(readRecord(u"A01王小明！"_s), r);
    EXPECT_EQ(r.size(), 4);
    EXPECT_EQ(r.keys(), (QStringList{u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s}));
    EXPECT_EQ(r.readLine(), u"A01王小明！"_s);
    EXPECT_EQ(r.value(u"Note"_s), u"外來"_s);
    EXPECT_TRUE(r.contains(u"Blank"_s));
    EXPECT_TRUE(r.value(u"Blank"_s).isNull());
    EXPECT_EQ(r.value(u"Missing"_s, u"無"_s), u"無"_s);
    // A place asked for finds the field there, or by its name elsewhere.
    EXPECT_EQ(r.view(u"Name"_s, 1), u"王小明！"_s);
    EXPECT_EQ(r.view(u"Name"_s, 3), u"王小明！"_s);
    EXPECT_EQ(r.view(u"Name"_s, 9), u"王小明！"_s);
    EXPECT_TRUE(r.view(u"Missing"_s, 0).isEmpty());
    QStringList texts;
    for (auto it = r.begin(); it != r.end(); ++it)
        texts << it.key() + u'=' + it.value();
    EXPECT_EQ(texts, (QStringList{u"Code=A01"_s, u"Name=王小明！"_s, u"Blank="_s, u"Note=外來"_s}));

    // Keys in another order, or another table naming the same fields.
    const Record reordered{{u"Blank"_s, QString()}, {u"Note"_s, u"外來"_s},
                           {u"Code"_s, u"A01"_s}, {u"Name"_s, u"王小明！"_s}};
    EXPECT_EQ(r, reordered);
    Record other(Record::makeKeys({u"Note"_s, u"Code"_s, u"Name"_s, u"Blank"_s}), u"A01王小明！"_s);
    other.setRead(0, u"外來"_s);
    other.setRead(1, u"A01"_s);
    other.setRead(2, u"王小明！"_s);
    EXPECT_EQ(r, other);
    other.setRead(2, u"王小明"_s);
    EXPECT_NE(r, other);
    EXPECT_NE(r, lineRecord(u"A02王小明！"_s));
}

TEST(Record, ARecordReadInOneGoIsTheRecordReadFieldByField)
{
    // The line, then a text that does not lie in it; the places name both.
    const qint32 places[] = {0, 3, 3, 4, 7, 0, 7, 2};
    QString text = u"A01王小明！外來"_s;
    const Record r = Record::read(lineKeys(), text, 7, places);
    text.fill(u'-');   // the record keeps nothing of the caller's buffer
    EXPECT_EQ(r, lineRecord(u"A01王小明！"_s));
    EXPECT_EQ(r.readLine(), u"A01王小明！"_s);
    EXPECT_TRUE(r.value(u"Blank"_s).isNull());
    Record changed = r;
    changed[u"Name"_s] = u"陳"_s;
    EXPECT_EQ(r.value(u"Name"_s), u"王小明！"_s);
    EXPECT_EQ(changed.value(u"Note"_s), u"外來"_s);

    // A line longer than a place can name reads back all the same.
    QString longText(70000, u'x');
    longText.replace(69990, 3, u"尾巴！"_s);
    longText += u"外來"_s;
    const qint32 far[] = {0, 3, 69990, 3, 5, 0, 70000, 2};
    const Record l = Record::read(lineKeys(), longText, 70000, far);
    EXPECT_EQ(l.value(u"Code"_s), u"xxx"_s);
    EXPECT_EQ(l.value(u"Name"_s), u"尾巴！"_s);
    EXPECT_TRUE(l.value(u"Blank"_s).isNull());
    EXPECT_EQ(l.value(u"Note"_s), u"外來"_s);
}

TEST(Record, ALineReadRecordTakesTheGeneralFormAtItsFirstChange)
{
    const Record read = lineRecord(u"A01王小明！"_s);
    Record added = read;
    added.insert(u"Extra"_s, u"新"_s);
    added.addField(u"More"_s, u"加"_s);
    Record removed = read;
    EXPECT_EQ(removed.remove(u"Code"_s), 1);
    EXPECT_EQ(removed.remove(u"Code"_s), 0);

    EXPECT_EQ(added.keys(), (QStringList{u"Code"_s, u"Name"_s, u"Blank"_s, u"Note"_s, u"Extra"_s, u"More"_s}));
    EXPECT_EQ(added.value(u"More"_s), u"加"_s);
    EXPECT_EQ(added.value(u"Note"_s), u"外來"_s);
    EXPECT_EQ(removed.keys(), (QStringList{u"Name"_s, u"Blank"_s, u"Note"_s}));
    EXPECT_EQ(removed.value(u"Name"_s), u"王小明！"_s);
    EXPECT_TRUE(added.readLine().isEmpty());
    EXPECT_EQ(read.readLine(), u"A01王小明！"_s);

    Record cleared = read;
    cleared.clear();
    EXPECT_TRUE(cleared.isEmpty());
    EXPECT_FALSE(cleared.contains(u"Code"_s));
}

TEST(Record, ALineReadRecordHoldsTextsBeyondWhatAPlaceCanName)
{
    // A place is two 16-bit numbers: a line longer than they reach, and a
    // line whose buffer was not reserved, read back all the same.
    QString line(70000, u'x');
    line.replace(69990, 3, u"尾巴！"_s);
    const QStringView kept = line;
    Record r(lineKeys(), line);
    r.setRead(0, kept.mid(0, 3));
    r.setRead(1, kept.mid(69990, 3));
    r.setRead(3, QString(70000, u'y'));
    EXPECT_EQ(r.value(u"Code"_s), u"xxx"_s);
    EXPECT_EQ(r.value(u"Name"_s), u"尾巴！"_s);
    EXPECT_EQ(r.value(u"Note"_s).size(), 70000);
    EXPECT_TRUE(r.contains(u"Blank"_s));
    EXPECT_EQ(line.size(), 70000);   // the caller's line is its own still
}

} // namespace
