// The two conversion listings: rows, pages of 50 with their footers, the
// totals after the last page.

#include "smartremit/SrmConvertListing.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace SrmConvertListing;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
const QDate Today(2026, 12, 17);

// The name is 28 characters wide with its ideographic fill and the amount has half a dollar, so a
// listing row has to shorten the one and round the other.
QList<QStringList> obtRows(int n)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')),
                     U("王小明") + QString(25, QChar(0x3000)), U("990123456789"), U("2026/12/20"),
                     U("1234.5"), U("入帳")});
    return rows;
}

// Fees alternate by row, 30 added on odd rows and 0 deducted on even ones, so two rows total 30.
// Name and memo are each filled with half-width blanks to 82 Big5 bytes.
QList<QStringList> rmRows(int n)
{
    QList<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({U("陳大文") + QString(76, u' '), U("台灣銀行某分行"), U("123456789       "), U("1234567"),
                     i % 2 ? U("外加 30") : U("內扣 0"), U("附言") + QString(78, u' ')});
    return rows;
}

QStringList texts(const QList<ListingRun>& runs, int page)
{
    QStringList out;
    for (const ListingRun& r : runs)
        if (r.page == page) out << r.text;
    return out;
}

int pages(const QList<ListingRun>& runs)
{
    return runs.isEmpty() ? 0 : runs.last().page;
}

// The result points into runs, so it is good only while that list lives unchanged; null means no
// run has exactly this text.
const ListingRun* find(const QList<ListingRun>& runs, const QString& text)
{
    for (const ListingRun& r : runs)
        if (r.text == text) return &r;
    return nullptr;
}
} // namespace

TEST(ObtConvListing, RowTextHeadingAndTotals)
{
    const QList<ListingRun> runs = ObtListing(obtRows(2), Today);
    EXPECT_EQ(runs[0].text, U("Korvane商業銀行 整批借貸製成磁片內容清單"));
    EXPECT_EQ(runs[0].font, U("標楷體"));
    EXPECT_EQ(runs[1].text, U("列印日期：2026 年 12 月 17 日"));
    // Index 4 because title, date, column heading and rule come first. The name is cut from 28 to
    // 11 characters, and 1234.5 is shown as 1,235.
    const ListingRun& row = runs[4];
    EXPECT_EQ(row.text, QString(7, u' ') + U("0000001") + QString(7, u' ') + U("王小明") + QString(8, QChar(0x3000))
                            + U(" 990123456789    ") + U("  2026/12/20    ") + U("      1,235") + U("    入帳"));
    EXPECT_EQ(row.y, 1660);
    EXPECT_EQ(row.font, U("細明體"));
    EXPECT_EQ(row.size, 9);
    const ListingRun* count = find(runs, U("    總計筆數：2 筆"));
    // The total adds the amounts before rounding: twice 1234.5 is 2,469, where twice the printed
    // 1,235 would be 2,470.
    const ListingRun* total = find(runs, U("    總計金額：2,469元"));
    ASSERT_TRUE(count && total);
    // 1840 is the second and last row, 180 below the first; both total lines are placed from
    // there.
    EXPECT_EQ(count->y, 1840 + 680);
    EXPECT_EQ(total->y, 1840 + 980);
    EXPECT_TRUE(find(runs, U("(第 1 頁 )")));
}

TEST(ObtConvListing, FiftyRowsAPageAndAClosingPageAfterAFullOne)
{
    const struct { int rows; int pages; int rowsOnLast; } cases[] = {{49, 1, 49}, {50, 2, 0}, {51, 2, 1}};
    for (const auto& c : cases) {
        const QList<ListingRun> runs = ObtListing(obtRows(c.rows), Today);
        EXPECT_EQ(pages(runs), c.pages) << c.rows;
        const QStringList last = texts(runs, c.pages);
        // head (title, date, columns, rule), rows, rule, footer, two totals
        EXPECT_EQ(last.size(), 4 + c.rowsOnLast + 4) << c.rows;
        EXPECT_TRUE(last.contains(U("(第 %1 頁 )").arg(c.pages))) << c.rows;
        if (c.pages > 1) EXPECT_TRUE(texts(runs, 1).contains(U("(第 1 頁 )")));
    }
}

TEST(RmConvListing, RowTextHeadingAndTotals)
{
    const QList<ListingRun> runs = RmListing(rmRows(2), U("Korvane銀行總行"), U("20261220"), Today);
    EXPECT_TRUE(find(runs, U("轉出行庫名稱:Korvane銀行總行")));
    EXPECT_TRUE(find(runs, U("(匯款付款日期:20261220)")));
    // Half-width fill in the name comes out as ideographic spaces: name and bank name each take 13
    // characters, 3 + 10 and 7 + 6. The memo keeps its own blanks.
    const QString expected = QString(8, u' ') + U("陳大文") + QString(10, QChar(0x3000)) + u' ' + U("台灣銀行某分行")
        + QString(6, QChar(0x3000)) + u' ' + U("123456789       ") + U("  1,234,567") + U("  ") + U("外加 30     ")
        + u' ' + U("附言") + QString(78, u' ');
    const ListingRun* row = find(runs, expected);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->y, 2260);
    EXPECT_TRUE(find(runs, U("    總計筆數：2 筆")));
    EXPECT_TRUE(find(runs, U("    總計匯款金額：2,469,134元      總計匯款手續費：30元")));
}

TEST(RmConvListing, FurtherPagesKeepTheHeadingLinesApart)
{
    // Fifty rows fill page one, so page two holds only its head and the closing runs.
    const QList<ListingRun> runs = RmListing(rmRows(50), U("總行"), U("20261220"), Today);
    ASSERT_EQ(pages(runs), 2);
    QList<ListingRun> second;
    for (const ListingRun& r : runs)
        if (r.page == 2) second << r;
    QList<int> ys;
    for (const ListingRun& r : second)
        if (r.x == 4500) ys << r.y;
    EXPECT_EQ(ys, QList<int>({900, 1200, 1500}));   // print date, payer bank, payment date
    // The further-page column heading, then only the rule, the footer and the totals.
    EXPECT_TRUE(second[4].text.startsWith(U("  廠商(領款人)名稱          解款行庫名稱")));
    // Four runs, three of them at x 4500, then the column heading and a rule make six; the closing
    // rule is at index 6 and the footer at 7.
    EXPECT_EQ(second.size(), 6 + 4);
    EXPECT_EQ(second[7].text, U("(第 2 頁 )"));
}
