/*
 * Checks the printed listing built from the remittance grid, both as positioned text runs and as a
 * print job. Grids are filled through one row builder, the listing builder turns them into a flat
 * list of runs in page order, and small helpers cut that list by page so that texts can be checked
 * by position. The last test goes on to the print call itself, with a recording printer and
 * scripted message boxes in place of real ones.
 */
#include "smartremit/SRMListing.h"

#include "payees/GridRecordTable.h"
#include "platform/Big5Text.h"
#include "smartremit/SRMEditor.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
std::string S(const QString& s) { return s.toStdString(); }

void addRows(GridRecordTable& grid, int n, const QString& name = u"王小明"_s,
             const QString& amount = u"1500"_s)
{
    for (int i = 0; i < n; ++i) {
        // SRMCol numbers are one above the index in the appended list, hence the -1 throughout and
        // the Count - 1 cells. Serials are zero-filled to five digits, so the first row gets
        // 00001.
        QStringList cells(SRMCol::Count - 1);
        cells[SRMCol::Seq - 1] = QString::number(i + 1).rightJustified(5, u'0');
        cells[SRMCol::TxDate - 1] = u"20261220"_s;
        cells[SRMCol::PayAccount - 1] = u"990000000011"_s;
        cells[SRMCol::BusinessNo - 1] = u"A123456789"_s;
        cells[SRMCol::RecName - 1] = name;
        cells[SRMCol::RecBank - 1] = u"0040018"_s;
        cells[SRMCol::RecAccount - 1] = u"12345"_s;
        cells[SRMCol::Amount - 1] = amount;
        cells[SRMCol::FeeType - 1] = u"外加"_s;
        cells[SRMCol::Memo - 1] = u"貨款"_s;
        grid.appendRow(cells);
    }
}

QStringList texts(const QList<ListingRun>& runs, int page)
{
    QStringList out;
    for (const ListingRun& r : runs)
        if (r.page == page) out << r.text;
    return out;
}

// Relies on the runs coming in page order: the page of the last run is taken as the page count.
int pages(const QList<ListingRun>& runs) { return runs.isEmpty() ? 0 : runs.last().page; }
} // namespace

TEST(SRMListing, OneRowMakesOnePageWithTotals)
{
    GridRecordTable grid(SRMGridColumns());
    addRows(grid, 1, u"王小明"_s, u"1234567"_s);
    const QList<ListingRun> runs = BuildSRMListing(grid, QDate(2026, 3, 7));
    ASSERT_EQ(pages(runs), 1);
    const QStringList t = texts(runs, 1);
    EXPECT_EQ(S(t[0]), "Korvane商業銀行 智慧型匯款內容清單");
    EXPECT_EQ(S(t[2]), "列印日期：2026 年 03 月 07 日");
    EXPECT_EQ(Big5::byteLength(t[3]), 126);   // the column heading
    // The name column is 13 full-width characters, so three characters are followed by ten
    // ideographic spaces. It starts after 7 + 5 + 1 + 8 + 2 + 10 + 3 + 12 + 1 = 49 half-width
    // places.
    EXPECT_EQ(S(t[5]), "       00001 20261220  A123456789   990000000011 王小明　　　　　　　　　　"
                       "0040018              12345     1234567  外加  貨款");
    EXPECT_EQ(S(t[6]), std::string(126, '-'));
    EXPECT_EQ(S(t[7]), "(第 1 頁 )");
    EXPECT_EQ(S(t[8]), "    總計筆數：1 筆");
    EXPECT_EQ(S(t[9]), "    總計金額：1,234,567元");
    EXPECT_EQ(runs[5].y, 1660);
    EXPECT_EQ(runs[9].y, 1660 + 980);
}

TEST(SRMListing, FiftyRowsAPage)
{
    for (const auto& [rows, wantPages, lastPageRows] : {std::tuple{50, 2, 0}, std::tuple{51, 2, 1}}) {
        GridRecordTable grid(SRMGridColumns());
        addRows(grid, rows);
        const QList<ListingRun> runs = BuildSRMListing(grid, QDate(2026, 3, 7));
        ASSERT_EQ(pages(runs), wantPages) << rows;
        const QStringList p1 = texts(runs, 1), p2 = texts(runs, 2);
        EXPECT_EQ(S(p1.last()), "(第 1 頁 )");
        EXPECT_EQ(p1.size(), 5 + 50 + 2);
        // a later page: title, date, heading, rule, its rows, rule, footer, totals
        EXPECT_EQ(p2.size(), 4 + lastPageRows + 4) << rows;
        EXPECT_EQ(S(p2[p2.size() - 3]), "(第 2 頁 )");
        // Rows of 1500 give 75000 or 76500, both five digits, so one comma after the second digit
        // is enough; other row counts could need another position.
        EXPECT_EQ(S(p2.last()), "    總計金額：" + std::to_string(1500 * rows).insert(2, ",") + "元");
    }
}

TEST(SRMListing, LongNamesContinueAndPagesStayOnTheSheet)
{
    GridRecordTable grid(SRMGridColumns());
    const QString name = u"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"_s;   // 20 characters
    addRows(grid, 50, name);
    const QList<ListingRun> runs = BuildSRMListing(grid, QDate(2026, 3, 7));
    const QStringList p1 = texts(runs, 1);
    EXPECT_TRUE(p1[5].contains(u"一二三四五六七八九十甲乙丙0040018"_s)) << S(p1[5]);
    // The 20-character name splits 13 + 7, and the 49 blanks put the rest under the start of the
    // name column.
    EXPECT_EQ(S(p1[6]), std::string(49, ' ') + "丁戊己庚辛壬癸");
    int lowest = 0;
    for (const ListingRun& r : runs) lowest = std::max(lowest, r.y);
    // Nothing below an A4 sheet laid across (11906 twips), less the printable
    // area's top margin of 10 points and a 12-point line.
    EXPECT_LE(lowest, 11906 - 200 - 240);
    EXPECT_GT(pages(runs), 1);
}

TEST(SRMListing, PrintsStraightToThePrinter)
{
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    GridRecordTable grid(SRMGridColumns());
    // An empty grid is refused with a message before a document is finished; the same grid with
    // two rows then prints.
    EXPECT_FALSE(SRMListing(grid));
    EXPECT_EQ(dialogs.messages(), QStringList{u"無資料可列印！"_s});
    EXPECT_EQ(printer.documentsEnded, 0);
    addRows(grid, 2);
    EXPECT_TRUE(SRMListing(grid));
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_FALSE(printer.printer.has_value());   // the default printer, no dialog
    EXPECT_EQ(printer.orientation, ListingOrientation::Landscape);   // 備註 fits across the sheet
    EXPECT_EQ(dialogs.messages().last(), u"列印完畢！"_s);
}
