// The batch transfer listing on the shared design: its date line, its record
// line, and the per-type totals at the end.

#include "media/collection/TransferListing.h"

#include "TransferSupport.h"

using namespace TransferTest;

namespace {
// Adds a recording printer to the editor fixture, so a test can compare the text, font and
// position of what was printed.
struct ListingFixture : EditorFixture {
    ScopedRecordingPrinter printer;

    // Collects the runs of one page at exactly this height, in printing order. Callers that use
    // value(0) get a default run when there is none, so a moved line fails the comparison instead
    // of indexing past the end.
    QList<ListingRun> runsAt(int page, int y) const
    {
        QList<ListingRun> out;
        for (const ListingRun& r : printer.page(page))
            if (r.y == y) out << r;
        return out;
    }
};
} // namespace

using TransferListingTest = ListingFixture;

TEST_F(TransferListingTest, DatesRecordsAndTheTotalsOfEachType)
{
    // With 51 records, one more than a page holds, the last goes to page 2. Odd serials are TRN
    // and even ones SPU: 26 and 25 records of 1,000 each.
    QList<QStringList> recs;
    for (int i = 1; i <= 51; ++i)
        recs << record(i % 2 ? U("TRN") : U("SPU"), i, U("1000"), OtherBank, U("12345"), U("房租"),
                       U("991231"), U("1160105"));
    setRecords(recs);
    dialogs.answerPrint();
    ASSERT_TRUE(PrintTransferListing(ed));
    EXPECT_EQ(printer.pageCount, 2);
    const QList<ListingRun> p1 = printer.page(1);
    EXPECT_EQ(p1[0].text, U("Korvane商業銀行 整批轉帳檔案內容清單"));
    EXPECT_EQ(p1[1].text, U("檔案上傳日期：99 年 12 月 31 日   預定交易日期：116 年 01 月 05 日"));
    EXPECT_EQ(p1[1].x, 1500);
    EXPECT_EQ(runsAt(1, 1980).value(0).text,
              U("0001 TRN  990000123455 NTD          1,000 0040015 12345            房租 "));
    EXPECT_EQ(runsAt(1, 1980).value(0).x, 600);
    // Record n prints at 1780 + 200 * n, so the first is at 1980 and the fiftieth at 11780. The
    // closing rule and page number are placed relative to the last record.
    const int y50 = 1780 + 200 * 50;
    EXPECT_EQ(runsAt(1, y50 + 180).value(0).text, QString(99, QChar(u'-')));
    EXPECT_EQ(runsAt(1, y50 + 360).value(0).text, U("(第 1 頁 共 2頁)"));
    EXPECT_EQ(runsAt(1, y50 + 360).value(0).x, 1600);

    const int y = 1980;   // the one record of page 2
    EXPECT_EQ(runsAt(2, y + 360).value(0).text, U("(第 2 頁 共 2頁)"));
    // The first type's total shares its line with the grand total, which starts further right in
    // another font. The other types follow 200 apart, and WPY is printed although it has no
    // records.
    const QList<ListingRun> trn = runsAt(2, y + 660);
    ASSERT_EQ(trn.size(), 2);
    EXPECT_EQ(trn[0].text, U("約定戶轉帳(TRN)：26 筆        26,000 元"));
    EXPECT_EQ(trn[0].font, U("細明體"));
    EXPECT_EQ(trn[1].text, U("總筆數：51 筆   總金額：51,000 元"));
    EXPECT_EQ(trn[1].x, 4500);
    EXPECT_EQ(trn[1].font, U("標楷體"));
    EXPECT_EQ(runsAt(2, y + 860).value(0).text, U("非約定戶轉帳(SPU)：25 筆        25,000 元"));
    EXPECT_EQ(runsAt(2, y + 1060).value(0).text, U("代收款項(WPY)： 0 筆             0 元"));
}

TEST(TransferListingDate, CutsTheYearBeforeTheLastFour)
{
    // The last two digits are the day, the two before them the month, and the rest the year as
    // written, leading zero included. A text as short as 31 leaves month and year empty.
    EXPECT_EQ(TransferListingDate(QStringLiteral("0991231")), QString::fromUtf8("099 年 12 月 31 日"));
    EXPECT_EQ(TransferListingDate(QStringLiteral("991231")), QString::fromUtf8("99 年 12 月 31 日"));
    EXPECT_EQ(TransferListingDate(QStringLiteral("31")), QString::fromUtf8(" 年  月 31 日"));
}

TEST_F(TransferListingTest, TheLargestTotalsAreShownAndPrintedWhole)
{
    // A full table of the largest amount the box takes: the totals in cents
    // would not fit 64 bits.
    QList<QStringList> recs;
    // 10000 times 9,999,999,999,999 is about 1.0e17 dollars. In cents that is about 1.0e19, above
    // the signed 64-bit limit of about 9.2e18.
    for (int i = 1; i <= 10000; ++i)
        recs << record(i % 2 ? U("TRN") : U("SPU"), i, U("9999999999999"), OtherBank, U("1"), QString());
    setRecords(recs);
    EXPECT_EQ(ed.lblAmountSum(), U("99,999,999,999,990,000"));
    EXPECT_EQ(ed.typeAmount(TransferEditor::TRN), U("49,999,999,999,995,000"));
    dialogs.answerPrint();
    ASSERT_TRUE(PrintTransferListing(ed));
    const QStringList texts = printer.texts();
    EXPECT_TRUE(texts.contains(U("總筆數：10000 筆   總金額：99,999,999,999,990,000 元")));
    // Short amounts are padded to 13 characters after a blank; this one has 22 and must push the
    // line wider, not be cut.
    EXPECT_TRUE(texts.contains(U("非約定戶轉帳(SPU)：5000 筆 49,999,999,999,995,000 元")));
}
