#include "common/CheckCodes.h"
#include "common/Amounts.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

// Expected values worked by hand from the scheme in CheckCodes.h
// (digit = (10 - S mod 10) mod 10; code = 10 digit(A) + digit(B)).
TEST(CheckCodes, KnownValues)
{
    // 123456789018, A (even positions 2..12, weights 3 9 7 1 3 9):
    //   2*3 + 4*9 + 6*7 + 8*1 + 0*3 + 8*9 = 164 -> 6
    // B (odd positions 1..11, weights 7 1 3 9 7 1):
    //   1*7 + 3*1 + 5*3 + 7*9 + 9*7 + 1*1 = 152 -> 8
    EXPECT_EQ(AcctCheckCode12(U("123456789018")), U("68"));

    // 1234567890123 -> 1234567890123000.
    // A (odd 1..15, weights 3 7 9 1 3 7 9 1):
    //   1*3 + 3*7 + 5*9 + 7*1 + 9*3 + 1*7 + 3*9 + 0*1 = 137 -> 3
    // B (even 2..16, weights 7 9 1 3 7 9 1 3):
    //   2*7 + 4*9 + 6*1 + 8*3 + 0*7 + 2*9 + 0*1 + 0*3 = 98 -> 2
    EXPECT_EQ(AcctCheckCode16(U("1234567890123")), U("32"));
    // Blanks of either width at the ends are not digits of it; past sixteen
    // digits the rest is not read.
    EXPECT_EQ(AcctCheckCode16(U(" 1234567890123\u3000 ")), U("32"));
    EXPECT_EQ(AcctCheckCode16(U("1234567890123000999")), U("32"));

    // 1500 -> 000000000150000: 1 at position 10, 5 at 11.
    // A (odd, weights 9 7 3 1 9 7 3 1): 5 at position 11 weighs 7 -> 35 -> 5
    // B (even, weights 1 3 7 9 1 3 7): 1 at position 10 weighs 1 -> 1 -> 9
    EXPECT_EQ(AmountCheckCode15(U("1500")), U("59"));

    // 1500 -> 0000000150000: 1 at position 8, 5 at 9.
    // A (even, weights 7 3 9 1 7 3): 1 at position 8 weighs 1 -> 1 -> 9
    // B (odd, weights 1 9 3 7 1 9 3): 5 at position 9 weighs 1 -> 5 -> 5
    EXPECT_EQ(AmountCheckCode13(U("1500")), U("95"));

    // 1234.56 -> 0000000123456.
    // A: 1*1 (pos 8) + 3*7 (pos 10) + 5*3 (pos 12) = 37 -> 3
    // B: 2*1 (pos 9) + 4*9 (pos 11) + 6*3 (pos 13) = 56 -> 4
    EXPECT_EQ(AmountCheckCode13(U("1234.56")), U("34"));

    // 0.01 -> 0000000000001: A = 0 -> 0; B: 1*3 (pos 13) = 3 -> 7. A code below
    // ten has no leading zero.
    EXPECT_EQ(AmountCheckCode13(U("0.01")), U("7"));

    // 0.01 -> 000000000000001: A: 1*1 (pos 15) -> 9; B = 0 -> 0.
    EXPECT_EQ(AmountCheckCode15(U("0.01")), U("90"));
}

TEST(CheckCodes, ZeroAmountIsAllZeroDigits)
{
    for (const char* zero : {"0", "0.00", "000", ".0", "0."}) {
        EXPECT_EQ(AmountCheckCode15(U(zero)), U("0")) << zero;
        EXPECT_EQ(AmountCheckCode13(U(zero)), U("0")) << zero;
    }
    EXPECT_EQ(AcctCheckCode16(U("0")), U("0"));
    EXPECT_EQ(AcctCheckCode12(U("000000000000")), U("0"));
}

// A reader holding the cents takes the code of the amount they make.
TEST(CheckCodes, AmountCodeOfCentsIsTheCodeOfTheirAmount)
{
    const std::pair<qint64, const char*> cases[] = {
        {150000, "95"}, {123456, "34"}, {1, "7"}, {0, "0"},
        {9999999999999LL, "3"},     // the widest that fits thirteen digits
        {10000000000000LL, "0"},    // one more does not
        {-1, "0"},
    };
    for (const auto& [cents, code] : cases) {
        EXPECT_EQ(AmountCheckCode13OfCents(cents), U(code)) << cents;
        EXPECT_EQ(AmountCheckCode13(CentsToAmount(cents)), U(code)) << cents;
    }
}

TEST(CheckCodes, AmountsReadAsExactDecimalCents)
{
    for (auto code : {AmountCheckCode15, AmountCheckCode13}) {
        const QString c1500 = code(U("1500"));
        for (const char* same : {"1500.0", "1500.00", "01500", " 1500 ", "　1500.", "1500.004"})
            EXPECT_EQ(code(U(same)), c1500) << same;
        EXPECT_NE(code(U("1500.01")), c1500);
        // Decimal fractions that binary floating point cannot hold exactly.
        EXPECT_EQ(code(U("0.29")), code(U("0.290")));
        EXPECT_EQ(code(U("1500.005")), code(U("1500.01")));   // half up
        EXPECT_EQ(code(U("1500.0049")), c1500);
        EXPECT_EQ(code(U("19.99")), code(U("0019.99")));
    }
    // The largest amounts the editors take: 11 and 13 digits of dollars.
    // 99999999999.99 -> 9999999999999, thirteen nines.
    //   A (even 2..12, weights 7 3 9 1 7 3 = 30): 9*30 = 270 -> 0
    //   B (odd 1..13, weights 1 9 3 7 1 9 3 = 33): 9*33 = 297 -> 3
    EXPECT_EQ(AmountCheckCode13(U("99999999999.99")), U("3"));
    // 9999999999999.99 -> 999999999999999, fifteen nines.
    //   A (odd 1..15, weights 9 7 3 1 9 7 3 1 = 40): 9*40 = 360 -> 0
    //   B (even 2..14, weights 1 3 7 9 1 3 7 = 31): 9*31 = 279 -> 1
    EXPECT_EQ(AmountCheckCode15(U("9999999999999.99")), U("1"));
}

TEST(CheckCodes, AccountPaddingAndBlanks)
{
    const QString code = AcctCheckCode16(U("1234567890123"));
    for (const char* same : {"1234567890123000", "12345678901230", "  1234567890123 ",
                             "　1234567890123", "12345678901230009"})   // cut to 16
        EXPECT_EQ(AcctCheckCode16(U(same)), code) << same;
    EXPECT_NE(AcctCheckCode16(U("1234567890124")), code);
    EXPECT_NE(AcctCheckCode16(U("0123456789012")), code);

    // The 12-digit code reads the first 12 characters as they stand.
    EXPECT_EQ(AcctCheckCode12(U("123456789018XYZ")), U("68"));
}

TEST(CheckCodes, EveryDigitCounts)
{
    // A change of any one digit at any position changes the code.
    const QString base16 = QStringLiteral("3141592653589793");
    for (int i = 0; i < 16; ++i) {
        QString changed = base16;
        changed[i] = QChar(u'0' + (changed[i].unicode() - u'0' + 1) % 10);
        EXPECT_NE(AcctCheckCode16(changed), AcctCheckCode16(base16)) << i;
        if (i < 12) {
            EXPECT_NE(AcctCheckCode12(changed.left(12)), AcctCheckCode12(base16.left(12))) << i;
        }
    }
    const QString amount = QStringLiteral("1234567890123.45");
    for (qsizetype i = 0; i < amount.size(); ++i) {
        if (amount[i] == QChar(u'.')) continue;
        QString changed = amount;
        changed[i] = QChar(u'0' + (changed[i].unicode() - u'0' + 1) % 10);
        EXPECT_NE(AmountCheckCode15(changed), AmountCheckCode15(amount)) << i;
        if (i >= 2) {
            EXPECT_NE(AmountCheckCode13(changed.mid(2)), AmountCheckCode13(amount.mid(2))) << i;
        }
    }
}

TEST(CheckCodes, InputThatIsNotDigitsGivesZero)
{
    for (const char* bad : {"", "   ", "-1500", "+1500", "1,500", "15 00", "1500.0.0", ".",
                            "abc", "１５００", "1e3", "999999999999999"}) {
        EXPECT_EQ(AmountCheckCode15(U(bad)), U("0")) << bad;
        EXPECT_EQ(AmountCheckCode13(U(bad)), U("0")) << bad;
    }
    // 12 dollar digits do not fit 13 digits of cents; 14 do not fit 15.
    EXPECT_EQ(AmountCheckCode13(U("100000000000")), U("0"));
    EXPECT_EQ(AmountCheckCode15(U("10000000000000")), U("0"));
    // 99999999999.995 rounds up past the 13-digit string.
    EXPECT_EQ(AmountCheckCode13(U("99999999999.995")), U("0"));

    for (const char* bad : {"12345678901", "", "12345678901a", "１２３４５６７８９０１８"})
        EXPECT_EQ(AcctCheckCode12(U(bad)), U("0")) << bad;
    for (const char* bad : {"12 34", "abc", "123-456", "１２３"})
        EXPECT_EQ(AcctCheckCode16(U(bad)), U("0")) << bad;
}

TEST(CheckCodes, CombineWithWeight)
{
    struct Case { const char* code; int weight; const char* expected; };
    const Case cases[] = {
        {"99", 99, "98"}, {"0", 0, "00"}, {"7", 95, "02"}, {"54", 0, "54"},
        {"5", 4, "09"}, {"50", 50, "00"}, {"68", 31, "99"},
        // Outside what the writers pass: defined, never out of range.
        {"", 12, "12"}, {"x", 3, "03"}, {"7", -1, "06"}, {"7", 195, "02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombineCheckCode(U(c.code), c.weight), U(c.expected))
            << c.code << " + " << c.weight;
}

// The number forms a writer combines in place are the codes the texts show,
// for good input and bad alike.
TEST(CheckCodes, NumberFormsAreTheTextCodes)
{
    for (const char* account : {"1234567890123", " 1234567890123\u3000 ", "1234567890123000999", "0", "",
                                "12 34", "abc", "１２３", "3141592653589793"})
        EXPECT_EQ(QString::number(AcctCheckCode16Value(U(account))), AcctCheckCode16(U(account))) << account;
    for (const char* amount : {"1500", "0.01", "1500.005", " 1500 ", "9999999999999.99", "10000000000000",
                               "", "-1500", "1,500", "abc", "0"})
        EXPECT_EQ(QString::number(AmountCheckCode15Value(U(amount))), AmountCheckCode15(U(amount))) << amount;
    const std::pair<qint64, int> cents[] = {
        {150000, 59}, {1, 90}, {0, 0},
        {999999999999999LL, 1},    // the widest that fits fifteen digits
        {1000000000000000LL, 0},   // one more does not
        {-1, 0},
    };
    for (const auto& [c, code] : cents) {
        EXPECT_EQ(AmountCheckCode15OfCents(c), code) << c;
        if (c >= 0) {
            EXPECT_EQ(AmountCheckCode15Value(CentsToAmount(c)), code) << c;
        }
    }
}
