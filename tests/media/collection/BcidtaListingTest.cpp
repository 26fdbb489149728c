// The check-collection listing on the shared design: pages of 50, the
// page-closing course, the end with the totals, and the refresh first.

#include "media/collection/BcidtaListing.h"

#include "BcidtaSupport.h"

using namespace BcidtaTest;

namespace {
// Prints the check-collection listing to a recording printer and checks the text, font and
// position of what was drawn. The fixture fills the editor with numbered records, queues the
// answer to the print dialog and looks up the drawn pieces by page and height. Positions follow
// from one rule: record n of a page sits at 1780 + 200 * n, and the closing lines are placed
// relative to the last record.
struct ListingFixture : EditorFixture {
    ScopedRecordingPrinter printer;

    // Amounts are 1000, 2000 and so on, so the total shows which records were printed: for 50
    // records, 1000 * 1275 = 1,275,000.
    void fill(int n)
    {
        QList<QStringList> recs;
        for (int i = 1; i <= n; ++i)
            recs << record(A1, U("1151231"), B1, U("123"), U("45678"), QString::number(1000 * i),
                           U("2"), U("備註%1").arg(i), i);
        setRecords(recs);
    }
    // Matches the height exactly and keeps the drawing order, so a line drawn in two parts gives
    // two entries.
    QList<ListingRun> runsAt(int page, int y) const
    {
        QList<ListingRun> out;
        for (const ListingRun& r : printer.page(page))
            if (r.y == y) out << r;
        return out;
    }
    bool print()
    {
        dialogs.answerPrint();
        return PrintBcidtaListing(ed, U("1151217"));
    }
};
} // namespace

using BcidtaListingTest = ListingFixture;

TEST_F(BcidtaListingTest, FiftyRecordsMakeOnePageClosedByTheTotals)
{
    fill(50);
    ASSERT_TRUE(print());
    EXPECT_EQ(printer.pageCount, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{U("列印完畢！")});
    const QList<ListingRun> page = printer.page(1);
    ASSERT_GE(page.size(), 4);
    EXPECT_EQ(page[0].text, U("Korvane商業銀行 支票託收檔案內容清單"));
    EXPECT_EQ(page[0].font, U("標楷體"));
    EXPECT_EQ(page[0].x, 2400);
    EXPECT_EQ(page[1].text, U("列印日期：115 年 12 月 17 日"));
    EXPECT_EQ(page[1].x, 3300);
    EXPECT_EQ(page[2].y, 1600);
    EXPECT_EQ(page[3].y, 1780);

    // Record 1 at 1980 in two parts, 細明體 9.
    const QList<ListingRun> first = runsAt(1, 1980);
    // The remark is drawn apart from the rest of the row, at its own x.
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].text, U("0001  990-00-012345-5  115/12/31  0040015   123           45678          1,000   放款"));
    EXPECT_EQ(first[0].x, 800);
    EXPECT_EQ(first[0].font, U("細明體"));
    EXPECT_EQ(first[0].size, 9);
    EXPECT_EQ(first[1].x, 8800);
    EXPECT_EQ(first[1].text, U("備註1"));

    // Height of the fiftieth record, 11780. The dashes, page number, amount total and count follow
    // at fixed distances below it.
    const int y = 1780 + 200 * 50;
    EXPECT_EQ(runsAt(1, y + 180).value(0).text, QString(108, QChar(u'-')));
    EXPECT_EQ(runsAt(1, y + 360).value(0).text, U("(第 1 頁 共 1頁)"));
    EXPECT_EQ(runsAt(1, y + 660).value(0).text, U("金額合計：1,275,000元"));
    EXPECT_EQ(runsAt(1, y + 660).value(0).font, U("標楷體"));
    EXPECT_EQ(runsAt(1, y + 1110).value(0).text, U("筆數：50 筆"));
}

// One record too many for a page. Page 1 closes with its page number but no totals, and it already
// names 2 pages, so the page count is known before the first page is finished.
TEST_F(BcidtaListingTest, TheFiftyFirstRecordStartsASecondPage)
{
    fill(51);
    ASSERT_TRUE(print());
    EXPECT_EQ(printer.pageCount, 2);
    const int y50 = 1780 + 200 * 50;
    EXPECT_EQ(runsAt(1, y50 + 180).value(0).text.left(6), U("----  "));   // the header's dashes
    EXPECT_EQ(runsAt(1, y50 + 360).value(0).text, U("(第 1 頁 共 2頁)"));
    EXPECT_TRUE(runsAt(1, y50 + 660).isEmpty());
    EXPECT_EQ(printer.page(2)[0].text, U("Korvane商業銀行 支票託收檔案內容清單"));
    EXPECT_TRUE(runsAt(2, 1980).value(0).text.startsWith(U("0051  ")));
    // Record 51 is the first on its page, so the closing lines are measured from 1980.
    EXPECT_EQ(runsAt(2, 1980 + 360).value(0).text, U("(第 2 頁 共 2頁)"));
    EXPECT_EQ(runsAt(2, 1980 + 1110).value(0).text, U("筆數：51 筆"));
}

TEST_F(BcidtaListingTest, RefreshesFirstAndPrintsNothingMarked)
{
    fill(3);
    ed.m_RecData.setCell(2, Bcidta::DeleteMark, U("*"));
    ed.m_RecData.setCell(3, Bcidta::Dept, U("9"));
    ed.m_RecData.setCell(3, Bcidta::DueDate, U("991231"));
    ASSERT_TRUE(print());
    // Two records are left, so the next serial is 3. Old record 3 has become number 2 and is
    // printed in the second row, at 2180.
    EXPECT_EQ(ed.m_NextSerial, 3);   // the window shows the marked record dropped
    const QString second = runsAt(1, 2180).value(0).text;
    EXPECT_TRUE(second.startsWith(U("0002  990-00-012345-5  99/12/31  "))) << second.toStdString();
    EXPECT_TRUE(second.endsWith(U("3,000  "))) << second.toStdString();   // no department text
    // 1000 + 3000: the marked record's 2000 is not in the total.
    EXPECT_EQ(runsAt(1, 2180 + 660).value(0).text, U("金額合計：4,000元"));

    // Every record marked: nothing to print, and no print dialog.
    for (int r = 1; r <= 2; ++r) ed.m_RecData.setCell(r, Bcidta::DeleteMark, U("*"));
    dialogs.clearShown();
    EXPECT_FALSE(PrintBcidtaListing(ed, U("1151217")));
    EXPECT_EQ(dialogs.messages(), QStringList{U("沒有資料可列印！")});
    // The one dialog shown is the message itself.
    EXPECT_EQ(dialogs.shown.size(), 1);
}
