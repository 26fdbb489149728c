#include "common/Amounts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr std::nullopt_t No = std::nullopt;

// Every reader of amounts reads through these: one table of texts. `exact`
// is AmountToCents (two decimals at most: what a record check, the save and
// the listing take), `rounded` AmountToCentsRounded (the check codes; the
// totals and the sort count a refusal as 0).
TEST(Amounts, OneReadingOfAmountTexts)
{
    struct Case { const char* text; std::optional<qint64> exact; std::optional<qint64> rounded; };
    const Case cases[] = {
        // plain amounts
        {"0", 0, 0},
        {"1500", 150000, 150000},
        {"00012", 1200, 1200},
        {"12.34", 1234, 1234},
        {"2.5", 250, 250},
        {"0.07", 7, 7},
        {"5.", 500, 500},
        {".5", 50, 50},
        {"99999999999", 9999999999900LL, 9999999999900LL},
        {"9999999999999999.99", 999999999999999999LL, 999999999999999999LL},   // 16 digits
        {"0000000000000000001", 100, 100},           // leading zeros are no digits that count
        // blanks around, ASCII or ideographic
        {" 1500 ", 150000, 150000},
        {"　12.5", 1250, 1250},
        // sign: a leading minus only
        {"-5", -500, -500},
        {"-0", 0, 0},
        {" -12.34", -1234, -1234},
        // more decimals than two: refused, or rounded half away from zero
        {"1.234", No, 123},
        {"1.235", No, 124},
        {"1500.0049", No, 150000},
        {"-1.005", No, -101},
        {"0.995", No, 100},
        // not amounts
        {"", No, No},
        {"   ", No, No},
        {".", No, No},
        {"-", No, No},
        {"-.", No, No},
        {"+5", No, No},
        {"--5", No, No},
        {"5-", No, No},
        {"1,000", No, No},
        {"1 000", No, No},
        {"1.2.3", No, No},
        {"1e3", No, No},
        {"0x10", No, No},
        {"inf", No, No},
        {"12a", No, No},
        {"１２", No, No},                            // full-width digits are no digits
        {"1\t", No, No},
        {"12345678901234567", No, No},               // 17 significant digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AmountToCents(U(c.text)), c.exact);
        EXPECT_EQ(AmountToCentsRounded(U(c.text)), c.rounded);
        EXPECT_EQ(AmountValueCents(U(c.text)), c.rounded.value_or(0));
    }
}

// Half to even only at exactly half a cent; the grammar is the same.
TEST(Amounts, HalfEvenRoundsAnExactHalfToTheEvenCent)
{
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"2.125", 212}, {"2.375", 238}, {"2.1250", 212}, {"2.12501", 213}, {"2.135", 214},
        {"0.005", 0}, {"0.015", 2}, {"2.124", 212}, {"2.126", 213}, {"-2.125", -212},
        {"5", 500}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(AmountToCentsHalfEven(U(text)), cents) << text;
}

TEST(Amounts, AWholeDollarTargetTakesNoDecimals)
{
    EXPECT_EQ(AmountToCents(U("12"), 0), 1200);
    EXPECT_EQ(AmountToCents(U("12."), 0), 1200);
    EXPECT_EQ(AmountToCents(U("12.0"), 0), No);
    EXPECT_EQ(AmountToCents(U("12.5"), 1), 1250);
    EXPECT_EQ(AmountToCents(U("12.05"), 1), No);
}

TEST(Amounts, CentsBackToTheShortestText)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {7, "0.07"}, {250, "2.5"}, {300, "3"}, {1234, "12.34"}, {-7, "-0.07"},
        {-150000, "-1500"}, {999999999999999999LL, "9999999999999999.99"},
    };
    for (const auto& [cents, text] : cases) {
        EXPECT_EQ(CentsToAmount(cents), U(text)) << cents;
        EXPECT_EQ(AmountToCents(U(text)), cents) << text;
    }
    // The widest texts there are still fit the writer's buffer.
    EXPECT_EQ(CentsToAmount(std::numeric_limits<qint64>::min()), U("-92233720368547758.08"));
    EXPECT_EQ(CentsToAmount(std::numeric_limits<qint64>::max()), U("92233720368547758.07"));
}

TEST(Amounts, ShownAsWholeDollarsWithThousands)
{
    const std::pair<qint64, const char*> cents[] = {
        {0, "0"}, {49, "0"}, {50, "1"}, {149, "1"}, {150, "2"}, {99900, "999"},
        {100000, "1,000"}, {123456789, "1,234,568"}, {1234567890100LL, "12,345,678,901"},
        {100000000000000000LL, "1,000,000,000,000,000"},
        {-49, "0"}, {-150, "-2"}, {-100000, "-1,000"},      // half a dollar away from zero
    };
    for (const auto& [c, text] : cents)
        EXPECT_EQ(FormatCentsThousands(c), U(text)) << c;

    // a stored amount in the list: not an amount stays as it stands
    const std::pair<const char*, const char*> amounts[] = {
        {"12345678901", "12,345,678,901"}, {"12.34", "12"}, {"2.5", "3"}, {"007", "7"},
        {"", ""}, {"abc", "abc"}, {"1,000", "1,000"}, {" ", " "},
    };
    for (const auto& [in, out] : amounts)
        EXPECT_EQ(FormatAmount(U(in)), U(out)) << in;
}

TEST(Amounts, DigitsAndAccounts)
{
    for (const char* yes : {"0", "0123456789", "000000000000000000000000"})
        EXPECT_TRUE(IsAsciiDigits(U(yes))) << yes;
    for (const char* no : {"", " 1", "1 ", "-1", "1.0", "１", "a1", "\x31\x0a"})
        EXPECT_FALSE(IsAsciiDigits(U(no))) << no;

    const std::pair<const char*, const char*> accounts[] = {
        {"123456789012", "123-45-678901-2"}, {"000000000019", "000-00-000001-9"},
        {"12345", "000-00-001234-5"},           // fewer digits filled with zeros
        {"99123456789012", "99123-45-678901-2"},  // more stay in the first group
        {"", ""}, {"12a", "12a"}, {"1234567890-1", "1234567890-1"},
    };
    for (const auto& [in, out] : accounts)
        EXPECT_EQ(FormatAccount(U(in)), U(out)) << in;
}

} // namespace

TEST(Amounts, DigitsAndDecimalTextAsQtReadsAndWritesThem)
{
    for (const char* digits : {"0", "7", "0000000123456", "999999999999999999", "1000000000000000000",
                               "9223372036854775807", "9223372036854775808",
                               "18446744073709551616", "99999999999999999999"})
        EXPECT_EQ(DigitsValue(U(digits)), U(digits).toLongLong()) << digits;
    for (const qint64 n : {qint64(0), qint64(-1), qint64(42), qint64(10000),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(DecimalText(n), QString::number(n)) << n;
}
