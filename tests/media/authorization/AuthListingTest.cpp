// The authorization listing: the page head with the file-wide values, the
// row layout, 50 rows a page, the count and seal lines, and the command.

#include "media/authorization/AuthListing.h"
#include "media/authorization/AuthRecord.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Auth;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Fills a record table directly, without an editor, and hands it to the listing with the file-wide
// values.
struct AuthListingFixture : ::testing::Test {
    MediaRecordTable table{ColumnCount, 200};
    // The first free row. Rows count from 1, so the table holds next - 1 records.
    int next = 1;
    void add(const QString& payerId, const QString& userNo, const QString& type, bool marked = false)
    {
        // The values follow the column order: mark, serial, account, date, payer ID, user number,
        // type. A marked record has an asterisk in the first column.
        table.setRow(next, {marked ? U("*") : QString(), QString::number(next), U("123456789018"),
                            U("20261217"), payerId, userNo, type});
        ++next;
    }
    // The table is passed by address but the row count by value, so input() has to be called again
    // after records are added.
    AuthListingInput input() const
    {
        AuthListingInput in;
        in.table = &table;
        in.nextSerial = next;
        in.today = U("20261218");
        in.date = U("20261217");
        // The spaces around this value and before the item are there on purpose: the page head
        // must show both trimmed, and only the code 101 of the item.
        in.entrustId = U(" 04595252 ");
        in.txItem = U(" 101-代繳保險費");
        in.batchNo = U("7");
        return in;
    }
    // Keeps the order of the runs, so a position within a page can be checked by index.
    static QList<ListingRun> onPage(const QList<ListingRun>& all, int page)
    {
        QList<ListingRun> out;
        for (const ListingRun& r : all)
            if (r.page == page) out << r;
        return out;
    }
};
using AuthListingTest = AuthListingFixture;
} // namespace

TEST_F(AuthListingTest, OnePageHoldsTheHeadRowsFooterCountAndSeal)
{
    // The user number has outer spaces and the payer ID two trailing ones; neither may shift the
    // columns.
    add(U("04595252  "), U(" U001 "), U("A"));
    add(U("A123456789"), U("王小明"), U("C"), true);   // marked: printed too, without its mark
    const QList<ListingRun> r = BuildAuthListing(input());
    struct Want { const char* font; double size; int x; int y; QString text; };
    const Want want[] = {
        {"標楷體", 16, 2400, 600, U("Korvane商業銀行 整批借貸授權檔案內容清單")},
        {"標楷體", 12, 3300, 1200, U("列印日期：2026 年 12 月 18 日")},
        {"標楷體", 12, 400, 1600,
         U("交易日期：2026年12月17日  委託單位統編:04595252  交易代號:101  檔案批號:0000000007")},
        {"細明體", 12, 400, 2000, U(" 序號     委繳戶帳號     委繳戶統一編號        用戶號碼          交易類型 ")},
        {"細明體", 12, 400, 2180, U("------  ---------------  --------------  --------------------   ----------")},
        // an 8-digit number and a 10-character one take the same room
        {"細明體", 12, 400, 2440,
         U("000001  123-45-678901-8  04595252") + QString(8, QChar(u' ')) + U("U001") + QString(22, QChar(u' '))
             + U("新增")},
        {"細明體", 12, 400, 2700,
         U("000002  123-45-678901-8  A123456789") + QString(6, QChar(u' ')) + U("王小明") + QString(20, QChar(u' '))
             + U("註銷")},
        {"細明體", 12, 400, 2880, QString(74, QChar(u'-'))},
        {"細明體", 12, 400, 3060, U("(第 1 頁 共 1頁)")},
        {"標楷體", 12, 400, 3360, U("筆數： 2 筆 ")},
        {"標楷體", 12, 400, 3960, U("請蓋取款憑證印鑑/報表專用印鑑：")},
    };
    // An assertion that ends the test, because the loop below indexes the runs by the expected
    // number.
    ASSERT_EQ(r.size(), qsizetype(std::size(want)));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].page, 1);
        EXPECT_EQ(r[i].font, U(want[i].font));
        EXPECT_EQ(r[i].size, want[i].size);
        EXPECT_EQ(r[i].x, want[i].x);
        EXPECT_EQ(r[i].y, want[i].y);
        EXPECT_EQ(r[i].text, want[i].text);
    }
    // the user number column is 26 bytes wide whatever it holds
    EXPECT_EQ(Big5::byteLength(r[5].text.mid(41).chopped(2)), 26);
    EXPECT_EQ(Big5::byteLength(r[6].text.mid(41).chopped(2)), 26);
}

TEST_F(AuthListingTest, FiftyRowsAPageAndTheLastPageTakesTheRest)
{
    for (int i = 0; i < 50; ++i) add(U("04595252"), U("U"), U("A"));
    QList<ListingRun> r = BuildAuthListing(input());
    // Exactly 50 rows still fit on one page and must not start an empty second one.
    EXPECT_EQ(onPage(r, 2).size(), 0);
    // Counted from the end, the last three runs are the page line, the count and the seal line.
    EXPECT_EQ(r.at(r.size() - 3).text, U("(第 1 頁 共 1頁)"));
    EXPECT_EQ(r.at(r.size() - 2).text, U("筆數： 50 筆 "));

    add(U("04595252"), U("U"), U("C"));
    r = BuildAuthListing(input());
    const QList<ListingRun> p1 = onPage(r, 1), p2 = onPage(r, 2);
    // Five head runs, 50 rows, then the rule and the page line. The count and seal lines come only
    // on the last page, which is why that one ends with four runs.
    ASSERT_EQ(p1.size(), 5 + 50 + 2);
    EXPECT_EQ(p1.last().text, U("(第 1 頁 共 2頁)"));
    EXPECT_EQ(p1.last().y, 2180 + 260 * 50 + 360);
    ASSERT_EQ(p2.size(), 5 + 1 + 4);
    EXPECT_EQ(p2[2].text, p1[2].text);   // the file values head every page
    // The serial runs on across pages, while the row's height starts again at 2440.
    EXPECT_TRUE(p2[5].text.startsWith(U("000051  ")));
    EXPECT_EQ(p2[5].y, 2440);
    EXPECT_EQ(p2[7].text, U("(第 2 頁 共 2頁)"));
    EXPECT_EQ(p2[8].text, U("筆數： 51 筆 "));
}

TEST_F(AuthListingTest, PrintCommand)
{
    {
        ScriptedDialogs d;
        // An empty table is refused with a message before any print question, so no answer is
        // queued.
        EXPECT_FALSE(PrintAuthListing(input()));
        EXPECT_EQ(d.messages(), QStringList{U("沒有資料可列印！")});
    }
    add(U("04595252"), U("U"), U("A"));
    {
        ScriptedDialogs d;
        ScopedRecordingPrinter printer;
        // An empty answer stands for a cancelled print dialog: the command returns false and says
        // nothing.
        d.answerPrint(std::nullopt);
        EXPECT_FALSE(PrintAuthListing(input()));
        EXPECT_TRUE(d.messages().isEmpty());
        d.answerPrint();
        EXPECT_TRUE(PrintAuthListing(input()));
        // Messages were not cleared after the cancelled attempt, so this single one also shows
        // that it left none.
        EXPECT_EQ(d.messages(), QStringList{U("列印完畢！")});
        EXPECT_EQ(printer.page(1).size(), 5 + 1 + 4);
    }
}
