/*
 * Builds batch debit/credit listings from a small in-memory table and checks the printed runs:
 * page, font, size, position and text. The fixture's add() fills the table row by row, and input()
 * hands the table and the next free serial to the builder. The layout tests pass that to
 * BuildObtdtaListing and pick runs by their index on a page. The last test goes through
 * PrintObtdtaListing instead, with scripted dialogs and a recording printer, to follow the
 * questions, the messages and the return value.
 */
#include "media/debitcredit/ObtdtaListing.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace BatchDc;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Listing : ::testing::Test {
    MediaRecordTable table{ColumnCount, 200};
    int next = 1;
    // Serials start at 1 and next ends one past the last row, which is what input() passes on as
    // nextSerial. The parameters are not in column order: text goes into the row ahead of idno and
    // memo.
    void add(const QString& amount, const QString& dc = U("D"), const QString& idno = QString(),
             const QString& memo = QString(), const QString& text = QString(), bool marked = false)
    {
        table.setRow(next, {marked ? U("*") : QString(), U("AB123"), QString::number(next), U("123456789018"),
                            U("20261217"), amount, dc, text, U("1"), U("2"), idno, memo});
        ++next;
    }
    // The two sums are fixed texts that do not match the rows, so a test can see that the footer
    // prints them as given, while the numbers of debits and credits are counted from the printed
    // rows.
    ObtdtaListingInput input(bool zero = true) const
    {
        ObtdtaListingInput in;
        in.table = &table;
        in.nextSerial = next;
        in.includeZeroAmounts = zero;
        in.today = U("20261218");
        in.processingDate = U("20261217");
        in.amountSumD = U("1,234");
        in.amountSumC = U("56");
        return in;
    }
    // On the wrong alternative the failure is recorded and an empty list comes back, since
    // std::get would throw.
    static QList<ListingRun> runs(const MediaListingBuild& b)
    {
        EXPECT_TRUE(std::holds_alternative<QList<ListingRun>>(b));
        return std::holds_alternative<QList<ListingRun>>(b) ? std::get<QList<ListingRun>>(b) : QList<ListingRun>();
    }
    static QList<ListingRun> onPage(const QList<ListingRun>& all, int page)
    {
        QList<ListingRun> out;
        for (const ListingRun& r : all)
            if (r.page == page) out << r;
        return out;
    }
};
} // namespace

TEST_F(Listing, OnePageHoldsHeaderLinesFooterTotalsAndSeal)
{
    add(U("1500"), U("D"), U("04595252"), U("ABCD"), U(" 王小明 "));
    // 12.5 comes out as 13: the listing shows whole units and rounds the half up.
    add(U("12.5"), U("C"), QString(), U("一二三四五六"), QString(), true);   // marked: printed too
    const QList<ListingRun> r = runs(BuildObtdtaListing(input()));
    struct Want { const char* font; double size; int x; int y; QString text; };
    // Line n of a page stands at y 2180 + 260 * n, so the two lines are at 2440 and 2700. The rule
    // follows 180 below the last line, the page number 360, the totals 660 and the seal text 1260
    // below it: 2880, 3060, 3360 and 3960.
    const Want want[] = {
        {"標楷體", 16, 2400, 600, U("Korvane商業銀行 整批借貸檔案內容清單")},
        {"標楷體", 12, 3300, 1200, U("列印日期：2026 年 12 月 18 日")},
        {"標楷體", 12, 400, 1600, U("客戶代號：AB123   處理日期：2026 年 12 月 17 日")},
        {"細明體", 12, 400, 2000, U("序號     帳   號     借貸    金    額     轉帳帳號ID     備  註        客戶自訂(戶名) ")},
        {"細明體", 12, 400, 2180, U("---- --------------- ---- --------------  ----------  ------------  --------------------")},
        {"細明體", 12, 400, 2440, U("0001 123-45-678901-8  借           1,500  04595252    ABCD          王小明")},
        {"細明體", 12, 400, 2700, U("0002 123-45-678901-8  貸              13              一二三四五六  ")},
        {"細明體", 12, 400, 2880, QString(88, QChar(u'-'))},
        {"細明體", 12, 400, 3060, U("(第 1 頁 共 1頁)")},
        {"標楷體", 12, 400, 3360, U("借方 1 筆  合計：1,234 元   貸方 1 筆  合計：56 元")},
        {"標楷體", 12, 400, 3960, U("請蓋取款憑證印鑑/報表專用印鑑：")},
    };
    // Has to stop the test on a mismatch, because the loop indexes want by the size of r.
    ASSERT_EQ(r.size(), int(std::size(want)));
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].page, 1);
        EXPECT_EQ(r[i].font, U(want[i].font));
        EXPECT_EQ(r[i].size, want[i].size);
        EXPECT_EQ(r[i].x, want[i].x);
        EXPECT_EQ(r[i].y, want[i].y);
        EXPECT_EQ(r[i].text, want[i].text);
    }
}

TEST_F(Listing, FiftyLinesAPageWithTheHeaderRepeated)
{
    for (int i = 0; i < 50; ++i) add(U("1"));
    QList<ListingRun> r = runs(BuildObtdtaListing(input()));
    EXPECT_TRUE(onPage(r, 2).isEmpty());
    QList<ListingRun> p1 = onPage(r, 1);
    // Counted from the end, the last page holds the seal text, the totals and then the page
    // number.
    EXPECT_EQ(p1[p1.size() - 3].text, U("(第 1 頁 共 1頁)"));
    EXPECT_EQ(p1[p1.size() - 3].y, 2180 + 260 * 50 + 360);
    EXPECT_EQ(p1.last().y, 2180 + 260 * 50 + 1260);

    add(U("1"));
    r = runs(BuildObtdtaListing(input()));
    p1 = onPage(r, 1);
    const QList<ListingRun> p2 = onPage(r, 2);
    // A page that is not the last ends with its page number, without totals or seal text, so the
    // third run from the end is now the 50th line.
    EXPECT_EQ(p1.last().text, U("(第 1 頁 共 2頁)"));
    EXPECT_TRUE(p1[p1.size() - 3].text.startsWith(U("0050 ")));
    EXPECT_EQ(p2[0].text, U("Korvane商業銀行 整批借貸檔案內容清單"));
    // Runs 0 to 4 are the repeated header, so the first line of a page is run 5.
    EXPECT_TRUE(p2[5].text.startsWith(U("0051 ")));
    EXPECT_EQ(p2[5].y, 2440);
    EXPECT_EQ(p2[7].text, U("(第 2 頁 共 2頁)"));
    EXPECT_EQ(p2[8].text, U("借方 51 筆  合計：1,234 元   貸方 0 筆  合計：56 元"));
    EXPECT_EQ(p2.size(), 10);
}

TEST_F(Listing, ZeroAmountsLeftOutLeaveNoGapsAndNoPages)
{
    // Serials 1 and 52 are the zeros. Left out, they leave 50 lines numbered afresh, so record 2
    // prints as 0001 and one page is enough; with them there are 52 lines and a second page.
    add(U("0"));
    for (int i = 0; i < 50; ++i) add(U("5"), U("C"));
    add(U("0"));
    const QList<ListingRun> r = runs(BuildObtdtaListing(input(false)));
    const QList<ListingRun> p1 = onPage(r, 1);
    EXPECT_TRUE(p1[54].text.startsWith(U("0050 ")));
    EXPECT_TRUE(onPage(r, 2).isEmpty());
    EXPECT_TRUE(p1[5].text.startsWith(U("0001 ")));
    EXPECT_TRUE(p1[5].text.contains(U(" 貸 ")));
    EXPECT_EQ(p1[p1.size() - 3].text, U("(第 1 頁 共 1頁)"));
    EXPECT_EQ(p1[p1.size() - 2].text, U("借方 0 筆  合計：1,234 元   貸方 50 筆  合計：56 元"));
    // printed, they count like the others
    EXPECT_FALSE(onPage(runs(BuildObtdtaListing(input(true))), 2).isEmpty());
}

TEST_F(Listing, CommandAsksAndPrintsOrSaysThereIsNothing)
{
    ScopedRecordingPrinter printer;
    {
        ScriptedDialogs d;
        EXPECT_FALSE(PrintObtdtaListing(input(), false));
        EXPECT_EQ(d.messages(), QStringList{U("沒有資料可列印！")});
    }
    add(U("0"));
    add(U("7"));
    {
        ScriptedDialogs d;
        // No leaves the zero record out although input() has includeZeroAmounts set, so the answer
        // takes the place of that value. Record 2 then prints as 0001.
        d.answer(MsgResult::No).answerPrint();
        EXPECT_TRUE(PrintObtdtaListing(input(), true));
        EXPECT_EQ(d.messages(), (QStringList{U("是否列印轉帳金額為零的交易？"), U("列印完畢！")}));
        EXPECT_EQ(d.shown[0].defaultButton, MsgResult::Yes);
        EXPECT_TRUE(printer.texts().join(U("|")).contains(U("0001 123-45-678901-8  借               7")));
        EXPECT_FALSE(printer.texts().join(U("|")).contains(U("0002 ")));
    }
    {   // no zero amount: no question
        table.setCell(1, Amount, U("3"));
        ScriptedDialogs d;
        d.answerPrint();
        EXPECT_TRUE(PrintObtdtaListing(input(), false));
        EXPECT_EQ(d.messages(), QStringList{U("列印完畢！")});
        EXPECT_TRUE(printer.texts().join(U("|")).contains(U("0002 ")));
    }
    {   // an amount that is not a number: the error box, nothing printed
        table.setCell(2, Amount, U("1,000"));
        // The recorder keeps its count from the printouts before, so the check is that it does not
        // move.
        const int ended = printer.documentsEnded;
        ScriptedDialogs d;
        d.answerPrint();
        EXPECT_FALSE(PrintObtdtaListing(input(), false));
        EXPECT_EQ(d.messages(), QStringList{U("Error # 13 was generated by MediaTool\rType mismatch (第2筆金額「1,000」)")});
        EXPECT_EQ(printer.documentsEnded, ended);
    }
}
