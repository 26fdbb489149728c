/*
 * Tests how fee amounts are looked up, checked and set by type, and how they pass through the fee
 * file. Lookup and setting work on a collection of rows in memory; the last test also writes it to
 * a file in a temporary folder and compares the exact bytes. An empty string returned by the read
 * and write functions means success.
 */
#include "datastore/FeeTable.h"
#include "datastore/modDataSetProc.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
Record feeRow(const QString& type, const QString& a, const QString& b, const QString& c,
              const QString& d)
{
    return {{u"Type"_s, type}, {u"Across200Limit"_s, a}, {u"AcrossIncrease100"_s, b},
            {u"200Limit"_s, c}, {u"Increase100"_s, d}};
}
FeeTable::Amounts amounts(const char* a, const char* b, const char* c, const char* d)
{
    return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c),
            QString::fromLatin1(d)};
}
} // namespace

TEST(FeeTable, AmountsOfTypeFindTheLastRowOfTheTrimmedType)
{
    RecordCollection none;
    // With no row of the type, found is false but the amounts are still filled with 30, 10, 20 and
    // 0, so a caller always has figures to show.
    FeeTable::Found f = FeeTable::amountsOfType(none, u"In"_s);
    EXPECT_FALSE(f.found);
    EXPECT_EQ(f.amounts, amounts("30", "10", "20", "0"));

    RecordCollection rows;
    rows.add(feeRow(u"In   "_s, u"00050"_s, u"00015"_s, u"00025"_s, u"00000"_s));  // as read
    rows.add(feeRow(u"Out  "_s, u"00031"_s, u"00011"_s, u"00021"_s, u"00001"_s));
    f = FeeTable::amountsOfType(rows, u"In"_s);
    EXPECT_TRUE(f.found);
    // The stored zeros in front are dropped: "00050" becomes "50", and "00000" becomes "0" rather
    // than empty.
    EXPECT_EQ(f.amounts, amounts("50", "15", "25", "0"));
    EXPECT_TRUE(f.error.isEmpty());

    rows.add(feeRow(u"Out"_s, u"00100"_s, u"00000"_s, u"00009"_s, u"10000"_s));
    EXPECT_EQ(FeeTable::amountsOfType(rows, u"Out"_s).amounts, amounts("100", "0", "9", "10000"));
    // Types compare exactly once trimmed.
    EXPECT_FALSE(FeeTable::amountsOfType(rows, u"in"_s).found);

    // A stored amount that is not a number stops at its row.
    rows.add(feeRow(u"Out  "_s, u"00012"_s, u"0-005"_s, u"00020"_s, u"00000"_s));
    // The bad amount is the second of row 4, after a good "00012". None of that row is taken: the
    // amounts stay those of row 3, the last good row of the type.
    f = FeeTable::amountsOfType(rows, u"Out"_s);
    EXPECT_EQ(f.error, u"第4筆手續費資料的金額「0-005」不是數字"_s);
    EXPECT_EQ(f.amounts, amounts("100", "0", "9", "10000"));
}

TEST(FeeTable, FeesAreAsciiDigitsOrBlank)
{
    struct Case { QString text; bool ok; };
    // Spaces around the digits are allowed, but a tab is not, nor are signs, points, exponents and
    // full-width digits.
    const Case cases[] = {
        {u""_s, true},    {u"  "_s, true},   {u"0"_s, true},      {u" 45 "_s, true},
        {u"9999"_s, true}, {u"-5"_s, false},  {u"1.5"_s, false},   {u"+5"_s, false},
        {u"１５"_s, false}, {u"1e3"_s, false}, {u"1\t"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeeTable::isFeeText(c.text), c.ok) << c.text.toStdString();
}

// The fee row of one type is updated or added, the other type's row stays;
// written through the store.
TEST(FeeTable, SettingOneTypeKeepsTheOtherTypesRow)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"DataSet"_s));
    const QString path = folder.file(u"DataSet/FeeAmt.dat"_s);
    writeFileBytes(path, {});

    RecordCollection fees;
    ASSERT_EQ(ReadFeeAmtData(fees), QString());
    // No row exists yet, so one is added. In the file the type is padded to five characters and
    // each amount to five digits: 30 becomes 00030.
    FeeTable::setAmountsOfType(fees, u"In"_s, amounts("30", "10", "20", "0"));
    ASSERT_EQ(WriteFeeAmtData(fees), QString());
    EXPECT_EQ(readFileBytes(path), QByteArray("In   00030000100002000000\r\n"));

    fees.clear();
    ASSERT_EQ(ReadFeeAmtData(fees), QString());
    // The rows now come from the file, with the type padded as "In   ". Setting the other type
    // must add a second row and leave the first line unchanged.
    FeeTable::setAmountsOfType(fees, u"Out"_s, amounts("35", "15", "25", "5"));
    ASSERT_EQ(WriteFeeAmtData(fees), QString());
    EXPECT_EQ(readFileBytes(path),
              QByteArray("In   00030000100002000000\r\nOut  00035000150002500005\r\n"));

    // Every row of the type is set, not only the first.
    fees.clear();
    fees.add(feeRow(u"In   "_s, u"00001"_s, u"00001"_s, u"00001"_s, u"00001"_s));
    fees.add(feeRow(u"Out  "_s, u"00002"_s, u"00002"_s, u"00002"_s, u"00002"_s));
    fees.add(feeRow(u"In"_s, u"00003"_s, u"00003"_s, u"00003"_s, u"00003"_s));
    // Both "In   " and "In" match, so rows 0 and 2 change and no row is added. In memory the
    // amounts stay as typed, "7" and not "00007"; the padding appears only in the written file.
    FeeTable::setAmountsOfType(fees, u"In"_s, amounts("7", "8", "9", ""));
    ASSERT_EQ(fees.count(), 3);
    EXPECT_EQ(fees.field(0, u"Across200Limit"_s), u"7"_s);
    EXPECT_EQ(fees.field(2, u"200Limit"_s), u"9"_s);
    EXPECT_EQ(fees.field(1, u"Across200Limit"_s), u"00002"_s);
}
