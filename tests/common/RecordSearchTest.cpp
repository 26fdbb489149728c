#include "common/RecordSearch.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

RecordCollection collection(const QString& field, const QStringList& values)
{
    RecordCollection c;
    for (int i = 0; i < values.size(); ++i)
        c.add({{field, values[i]}, {u"Seq"_s, QString::number(i)}});
    return c;
}

} // namespace

TEST(DictHasNumber, ComparesNumbersByValueAndOtherTextsAsTheyStand)
{
    struct Case { QStringList stored; QString value; QString want; };
    const Case cases[] = {
        {{u"123"_s}, u"00123"_s, u"Data"_s},                      // stored without the zeros
        {{U("　000123 ")}, u"123"_s, u"Data"_s},                  // more zeros, blanks around
        {{u"1230"_s, u"12"_s}, u" 123 "_s, u"NoData"_s},
        {{u"12345678901234567"_s}, u"12345678901234568"_s, u"NoData"_s},  // past 16 digits, exact
        {{u"0012345678901234567"_s}, u"12345678901234567"_s, u"Data"_s},
        {{u"0"_s}, u"0000"_s, u"Data"_s},
        {{u"12-34"_s}, u"12-34"_s, u"Data"_s},                    // not numbers: compared as text
        {{u"ABC"_s}, u"abc"_s, u"NoData"_s},
        {{u" 12-34 "_s}, u"12-34"_s, u"Data"_s},                  // the stored side trimmed
        {{}, u"1"_s, u"NoData"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DictHasNumber(u"Account"_s, c.value, collection(u"Account"_s, c.stored)), c.want)
            << c.stored.join(u'|').toStdString() << " ? " << c.value.toStdString();
    // A record without the field holds no number.
    RecordCollection none;
    none.add({{u"EmpNo"_s, u"1"_s}});
    EXPECT_EQ(DictHasNumber(u"Account"_s, u"1"_s, none), u"NoData"_s);
}

TEST(DictFindRecord, FindsTheFirstMatchingRecord)
{
    struct Case { QString field; QStringList stored; QString value; QString want; int seq; };
    const Case cases[] = {
        {u"Account"_s, {u"9900123"_s}, u"0009900123"_s, u"Data"_s, 0},   // leading zeros do not count
        {u"Account"_s, {u"  00042 "_s, u"42"_s}, u"42"_s, u"Data"_s, 0},
        // A blank or non-numeric stored account is passed over, not an end.
        {u"Account"_s, {u""_s, u"12a"_s, u"42"_s}, u"042"_s, u"Data"_s, 2},
        {u"Account"_s, {u""_s, u"7"_s}, u"8"_s, u"NoData"_s, -1},
        {u"Account"_s, {u"42"_s}, u"4-2"_s, u"Error"_s, -1},              // the sought one not a number
        {u"EmpNo"_s, {u" E01 "_s, U("E01　")}, U("　E01"), u"Data"_s, 0}, // blanks at both ends ignored
        {u"EmpNo"_s, {u"E01"_s}, u"e01"_s, u"NoData"_s, -1},              // case counts
        {u"EmpNo"_s, {u"001"_s}, u"1"_s, u"NoData"_s, -1},                // only accounts are numbers
        {u"EmpNo"_s, {u""_s}, u"  "_s, u"NoData"_s, -1},                  // blank value: nothing sought
        {u"Account"_s, {u""_s}, U("　"), u"NoData"_s, -1},
    };
    for (const Case& c : cases) {
        Record found{{u"Seq"_s, u"untouched"_s}};
        EXPECT_EQ(DictFindRecord(c.field, c.value, collection(c.field, c.stored), found), c.want)
            << c.field.toStdString() << " " << c.value.toStdString();
        EXPECT_EQ(found.value(u"Seq"_s), c.seq < 0 ? u"untouched"_s : QString::number(c.seq))
            << c.value.toStdString();
        if (c.field != u"Account") continue;
        // The index answers every account look-up as the search does.
        const RecordCollection records = collection(c.field, c.stored);
        Record indexed{{u"Seq"_s, u"untouched"_s}};
        EXPECT_EQ(AccountIndex(records).find(c.value, indexed), c.want) << c.value.toStdString();
        EXPECT_EQ(indexed.value(u"Seq"_s), found.value(u"Seq"_s)) << c.value.toStdString();
    }
}

TEST(DictFieldValues, ListsNonBlankValuesAsStoredWithDuplicates)
{
    const RecordCollection c = collection(u"CustName"_s,
                                          {U(" 王 "), u""_s, U("　"), U("王"), U(" 王 ")});
    EXPECT_EQ(DictFieldValues(c, u"CustName"_s), (QStringList{U(" 王 "), U("王"), U(" 王 ")}));
    EXPECT_TRUE(DictFieldValues(c, u"Missing"_s).isEmpty());
}
