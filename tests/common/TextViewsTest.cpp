/*
 * Checks number formatting into a caller's buffer and string views by comparing addresses as well
 * as text, since both helpers promise to place or share characters without a copy.
 */
#include "common/TextViews.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TextViewsTest, DigitsIntoWritesTheNumberPaddedToItsLeastDigits)
{
    struct Case {
        quint64 n;
        int minDigits;
        const char16_t* digits;
    } const cases[] = {
        {0, 1, u"0"},
        {0, 2, u"00"},          // hundredths of nothing
        {0, 5, u"00000"},
        {7, 5, u"00007"},       // a row number
        {12345, 5, u"12345"},
        {123456, 5, u"123456"}, // more digits than asked: none cut
        {std::numeric_limits<quint64>::max(), 1, u"18446744073709551615"},
        {42, 20, u"00000000000000000042"},
    };
    for (const Case& c : cases) {
        // Twenty places hold the largest quint64, which has exactly 20 digits.
        char16_t buffer[20];
        const QStringView v = DigitsInto(c.n, buffer, c.minDigits);
        EXPECT_EQ(v, QStringView(c.digits)) << c.n << " " << c.minDigits;
        // The digits end where the buffer ends.
        EXPECT_EQ(v.utf16() + v.size(), buffer + 20);
    }
}

TEST(TextViewsTest, ViewedTextCopiesNothingAndIsBlankTrimsBothSpaces)
{
    const QString line = QStringLiteral("AB 12");
    // The result points into line itself, three characters in, so line must outlive it unchanged.
    const QString viewed = ViewedText(QStringView(line).mid(3));
    EXPECT_EQ(viewed, QStringLiteral("12"));
    EXPECT_EQ(viewed.constData(), line.constData() + 3);

    EXPECT_TRUE(IsBlank(QStringView()));
    EXPECT_TRUE(IsBlank(u""));
    EXPECT_TRUE(IsBlank(u" \u3000 "));
    EXPECT_FALSE(IsBlank(u" x "));
}

} // namespace
