/*
 * Checks the text helpers behind fixed-width fields and boxes of 35-character lines: trimming,
 * padding, joining boxes into one text and splitting it again. The rest covers signed amounts, the
 * half-width test and the naming of line numbers. Joining and splitting belong together, since the
 * blanks that fill each line to 35 are what lets a split find the lines again.
 */
#include "common/TextProcs.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString spaces(int n) { return QString(n, QChar(u' ')); }
} // namespace

TEST(TextProcs, TrimRemovesOnlyBothKindsOfSpace)
{
    // The tab ends the trimming at the right, and the blank between the words stays.
    EXPECT_EQ(TrimText(U("　 ab c\t 　")), U("ab c\t"));
    EXPECT_EQ(TrimText(U(" 　 ")), QString());
}

TEST(TextProcs, PadFieldFitsTrimsAndCuts)
{
    struct Case { QString value, side, fill; int width; QString expected; };
    // L keeps the value at the left and fills behind it, R fills in front. Trimming comes before
    // cutting, so " abc" in width 3 gives abc and not " ab". The cut applies whatever the side,
    // the filling only for L and R.
    const Case cases[] = {
        {U("  abc "), U("L"), U(" "), 5, U("abc  ")},
        {U("12"), U("R"), U("0"), 5, U("00012")},
        {U("abcdef"), U("R"), U(" "), 3, U("abc")},      // too long keeps its leading part
        {U("abc"), U("X"), U(" "), 3, U("abc")},
        {U(" abc "), U("X"), U(" "), 9, U("abc")},       // other side: trimmed, unfilled
        {U("abc"), U("l"), U(" "), 6, U("abc")},         // side is case-sensitive
        {U("abc"), U("X"), U(" "), 2, U("ab")},
        {U(""), U("L"), U(" "), 3, U("   ")},
        {U("中文字"), U("L"), U("　"), 5, U("中文字　　")},
        {U("7"), U("R"), U("0x"), 3, U("007")},          // first fill character only
        {U("abc"), U("L"), U(" "), 0, U("")},
        {U(" abc"), U("R"), U("0"), 3, U("abc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadField(c.value, c.side, c.fill, c.width), c.expected)
            << c.value.toStdString() << " " << c.side.toStdString() << " " << c.width;
}

TEST(TextProcs, JoinTextLinesSkipsBlankBoxesAndFitsEachTo35)
{
    // Each box kept takes 35 characters, 3 + 32 and 1 + 34, and the blank boxes between leave no
    // empty line.
    EXPECT_EQ(JoinTextLines({U(""), U("abc"), U("   "), U("x")}),
              U("abc") + spaces(32) + U("x") + spaces(34));
    const QString forty = QString(40, QChar(u'a'));
    EXPECT_EQ(JoinTextLines({forty}), forty.left(35));
    EXPECT_EQ(JoinTextLines({U(" 　"), U("")}), QString());
    EXPECT_EQ(JoinTextLines({}), QString());
    // Each box's leading blanks go within its own line; a long box keeps
    // its first 35 characters after them.
    EXPECT_EQ(JoinTextLines({U("  ab"), U("\u3000 cd ")}), U("ab") + spaces(33) + U("cd") + spaces(33));
    EXPECT_EQ(JoinTextLines({U("   ") + forty}), forty.left(35));
}

TEST(TextProcs, SplitTextLinesCutsIn35CharacterLines)
{
    // The 36 characters make one full line and one of a single letter, padded. The third box gets
    // no line and must be emptied, so no old text stays behind.
    QStringList boxes{U("old0"), U("old1"), U("old2")};
    const QString text = QString(35, QChar(u'a')) + U("b");
    SplitTextLines(text, boxes, U(""));
    EXPECT_EQ(boxes, (QStringList{QString(35, QChar(u'a')), U("b") + spaces(34), U("")}));

    // Join undoes a split.
    EXPECT_EQ(JoinTextLines(boxes), text + spaces(34));
}

TEST(TextProcs, SplitTextLinesModeDReservesBoxZeroForCodeLine)
{
    // In mode D a text starting with // goes into box 0; other text starts at box 1 and leaves box
    // 0 empty.
    QStringList boxes{U("x"), U("y"), U("z")};
    SplitTextLines(U("abc"), boxes, U("D"));
    EXPECT_EQ(boxes, (QStringList{U(""), U("abc") + spaces(32), U("")}));

    SplitTextLines(U("//123"), boxes, U("D"));
    EXPECT_EQ(boxes, (QStringList{U("//123") + spaces(30), U(""), U("")}));

    SplitTextLines(U("abc"), boxes, U("d"));              // lower case is no mode
    EXPECT_EQ(boxes, (QStringList{U("abc") + spaces(32), U(""), U("")}));
}

TEST(TextProcs, SplitTextLinesOfEmptyTextChangesNothing)
{
    // Empty text leaves the boxes as they are, whereas any line written also clears the boxes left
    // over.
    for (const char* mode : {"", "D"}) {
        QStringList boxes{U("keep"), U("me")};
        SplitTextLines(QString(), boxes, U(mode));
        EXPECT_EQ(boxes, (QStringList{U("keep"), U("me")}));
    }
}

TEST(TextProcs, SplitTextLinesDropsLinesBeyondTheLastBox)
{
    QStringList boxes{U("a"), U("b")};
    // 80 characters need three lines, 35 + 35 + 10, but only box 1 is there to take one. The list
    // is never lengthened, not even when it has no boxes.
    SplitTextLines(QString(80, QChar(u'x')), boxes, U("D"));  // needs boxes 1..3
    EXPECT_EQ(boxes, (QStringList{U(""), QString(35, QChar(u'x'))}));

    QStringList none;
    SplitTextLines(U("abc"), none, U(""));
    EXPECT_TRUE(none.isEmpty());
}

TEST(TextProcs, ValSignedReadsAmountsWithAMinusAnywhere)
{
    // The reading itself is the amount module's; here only the minus rule.
    struct Case { const char* text; std::optional<qint64> cents; };
    // The minus is read as a zero in its place and the result negated: 12-3 becomes 1203, hence
    // -120300 cents, where dropping the minus would give 123. That zero also makes a lone minus
    // readable as 0.
    const Case cases[] = {
        {"123", 12300},
        {"-0012", -1200},
        {"12-3", -120300},
        {"  45.5 ", 4550},
        {"-", 0},
        {"-0", 0},
        {"-.", 0},                    // "0." after the replacement
        {".", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"+5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValSigned(U(c.text)), c.cents) << c.text;
}

TEST(TextProcs, IsHalfWidthIsFalseAtTheFirstDoubleByteCharacter)
{
    // Empty text counts as half-width; a full-width digit or an ideographic space is enough to
    // fail.
    EXPECT_TRUE(IsHalfWidth(QString()));
    EXPECT_TRUE(IsHalfWidth(U("Abc 123 ,.")));
    EXPECT_FALSE(IsHalfWidth(U("ab中")));
    EXPECT_FALSE(IsHalfWidth(U("１")));
    EXPECT_FALSE(IsHalfWidth(U("a　b")));
}

TEST(TextProcs, DescribeLinesNamesFiveLinesAndCountsTheRest)
{
    struct Case { QList<int> lines; const char* text; };
    // The closing number is the total: eight lines give five names and 共8行, not the three left
    // unnamed.
    const Case cases[] = {
        {{3}, "第3行"},
        {{3, 7}, "第3、7行"},
        {{1, 2, 3, 4, 5}, "第1、2、3、4、5行"},
        {{3, 7, 9, 12, 15, 20, 21, 30}, "第3、7、9、12、15行等共8行"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeLines(c.lines), U(c.text)) << c.text;
}
