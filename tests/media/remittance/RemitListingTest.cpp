/*
 * Tests the printed listing of a remittance batch, first as a list of placed text runs and then as
 * a print command. The fixture fills a record table row by row and hands it over with its totals;
 * BuildRemitListing turns that input into runs, which the tests compare by page, font, position
 * and text. PrintRemitListing is driven through scripted dialogs and a recording printer, once
 * with no records, once cancelled and once to the end.
 */
#include "media/remittance/RemitListing.h"

#include "media/remittance/RemitRecord.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Remit;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Listing : ::testing::Test {
    MediaRecordTable table{ColumnCount, 100};
    // Serial of the next record and also its row in the table, both counted from 1. It stands one
    // past the last record, so 1 means an empty batch.
    int next = 1;
    void add(const QString& amount = U("1234567"), const QString& fee = U("30"),
             const QString& type = U("1111"), const QString& postscript = U("貨款"),
             const QString& bankEntry = U("0040037臺灣銀行營業部"))
    {
        QStringList r(ColumnCount);
        r[Serial] = QString::number(next);
        r[PayeeAccount] = U("123456789012");
        r[RemitType] = type;
        r[Amount] = amount;
        r[Fee] = fee;
        r[PayeeName] = U("陳大文");
        r[Postscript] = postscript;
        r[BankEntry] = bankEntry;
        table.setRow(next++, r);
    }
    // The totals are fixed texts that fit one default record and are not summed from the table;
    // only the count follows the records added.
    RemitListingInput input() const
    {
        return {&table, next, U("1,234,567"), U("30"), QString::number(next - 1)};
    }
    static QList<ListingRun> runs(const MediaListingBuild& b)
    {
        EXPECT_TRUE(std::holds_alternative<QList<ListingRun>>(b));
        // A failed EXPECT does not stop the test, and std::get would throw on the other
        // alternative, so an empty list is returned instead.
        return std::holds_alternative<QList<ListingRun>>(b) ? std::get<QList<ListingRun>>(b)
                                                            : QList<ListingRun>();
    }
    static QList<ListingRun> onPage(const QList<ListingRun>& all, int page)
    {
        QList<ListingRun> out;
        for (const ListingRun& r : all)
            if (r.page == page) out << r;
        return out;
    }
    // The result points into the caller's list, so that list must be a named one and the pointer
    // is void once it is assigned again.
    static const ListingRun* find(const QList<ListingRun>& all, const QString& startsWith)
    {
        for (const ListingRun& r : all)
            if (r.text.startsWith(startsWith)) return &r;
        return nullptr;
    }
};
} // namespace

TEST_F(Listing, OneRecordOnOnePage)
{
    add();
    const QList<ListingRun> r = runs(BuildRemitListing(input()));
    struct Want { const char* font; double size; int x; int y; QString text; };
    const Want want[] = {
        {"標楷體", 16, 2400, 600, U("Korvane商業銀行 整批匯款檔案內容清單")},
        {"細明體", 9, 600, 1420, U("序號        收款行           收款人帳號       匯款金額/手續費 收款人姓名")},
        {"細明體", 9, 600, 1600, QString(46, QChar(u' ')) + U("匯款附言")},
        {"細明體", 9, 600, 1780, U("---- --------------------- ------------------ --------------- "
                                   "------------------------ ----------------------------------")},
        {"細明體", 9, 600, 2000, U("0001 0040037臺灣銀行營業部")},
        {"細明體", 9, 3000, 2000, U("123456789012       1,234,567    30 ")},
        {"細明體", 9, 6200, 2000, U("陳大文")},
        {"細明體", 9, 4800, 2200, U("貨款")},
        {"細明體", 9, 600, 2600, QString(121, QChar(u'-'))},
        {"細明體", 9, 1600, 2780, U("(第 1 頁 共 1頁)")},
        {"標楷體", 12, 600, 3080, U("匯款金額合計：1,234,567元       手續費合計：30元")},
        {"標楷體", 12, 600, 3380, U("  總金額合計：1,234,597元")},
        {"標楷體", 12, 600, 3680, U("筆數：1 筆")},
        {"標楷體", 12, 400, 4280, U("代理人資訊")},
        {"標楷體", 12, 900, 4680, U("姓名：")},
        {"標楷體", 12, 900, 5080, U("身分證字號：")},
        {"標楷體", 12, 900, 5480, U("聯絡電話：")},
        {"標楷體", 12, 400, 6080, U("請蓋取款憑證印鑑/報表專用印鑑：")},
    };
    // Must stop here on a mismatch, as the loop below indexes want by the position in r.
    ASSERT_EQ(r.size(), qsizetype(std::size(want)));
    for (qsizetype i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].page, 1);
        EXPECT_EQ(r[i].font, U(want[i].font));
        EXPECT_EQ(r[i].size, want[i].size);
        EXPECT_EQ(r[i].x, want[i].x);
        EXPECT_EQ(r[i].y, want[i].y);
        EXPECT_EQ(r[i].text, want[i].text);
    }
}

// Records are 420 units apart, so the 25th starts at 2000 + 24 * 420 = 12080 and a next one would
// start at 12500. The closing rule comes 180 below that, at 12680, and the page line another 180
// lower.
TEST_F(Listing, TwentyFiveAndTwentySixRecords)
{
    for (int i = 0; i < 25; ++i) add();
    QList<ListingRun> r = runs(BuildRemitListing(input()));
    EXPECT_TRUE(onPage(r, 2).isEmpty());
    const ListingRun* rule = find(r, QString(121, QChar(u'-')));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->y, 12680);
    EXPECT_EQ(find(r, U("(第 1 頁 共 1頁)"))->y, 12860);
    EXPECT_EQ(find(r, U("0025 "))->y, 11860 + 220);

    add(U("5"), U("0"), U("100B"), QString());
    r = runs(BuildRemitListing(input()));
    const QList<ListingRun> p1 = onPage(r, 1), p2 = onPage(r, 2);
    // On a full page that another one follows, the rule sits 220 higher: 12680 - 220 = 12460.
    EXPECT_EQ(find(p1, QString(121, QChar(u'-')))->y, 12460);
    EXPECT_EQ(find(p1, U("(第 1 頁 共 2頁)"))->y, 12640);
    EXPECT_EQ(find(p1, U("匯款金額合計")), nullptr);
    EXPECT_NE(find(p2, U("序號")), nullptr);   // heads repeated
    EXPECT_EQ(find(p2, U("0026 "))->y, 2000);
    EXPECT_EQ(find(p2, U("(第 2 頁 共 2頁)"))->y, 2780);
    EXPECT_NE(find(p2, U("匯款金額合計")), nullptr);
    // the customs remittance's second line is empty
    bool emptySecond = false;
    // The run has to be there with an empty text; with no run at that place the flag would stay
    // false.
    for (const ListingRun& run : p2)
        if (run.x == 4800 && run.y == 2200) emptySecond = run.text.isEmpty();
    EXPECT_TRUE(emptySecond);
}

TEST_F(Listing, BankEntryCutAtTwentyFiveBytes)
{
    add(U("1"), U("0"), U("1111"), QString(), U("0040037臺灣銀行營業部附設分行"));
    const QList<ListingRun> r = runs(BuildRemitListing(input()));
    // 7 digits and 9 characters of two bytes take 25 bytes
    EXPECT_EQ(find(r, U("0001 "))->text, U("0001 0040037臺灣銀行營業部附設"));
}

TEST_F(Listing, PrintCommand)
{
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    EXPECT_FALSE(PrintRemitListing(input()));
    EXPECT_EQ(dialogs.messages(), QStringList{U("沒有資料可列印！")});
    // One dialog in all means that the print dialog did not come up for an empty batch.
    EXPECT_TRUE(dialogs.shown.size() == 1);

    add();
    dialogs.clearShown();
    dialogs.answerPrint(std::nullopt);   // cancelled: silent
    EXPECT_FALSE(PrintRemitListing(input()));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    dialogs.answerPrint();
    EXPECT_TRUE(PrintRemitListing(input()));
    EXPECT_EQ(dialogs.messages(), QStringList{U("列印完畢！")});
    // The printer was there for all three calls, so a count of one shows that the refused and the
    // cancelled call ended no document.
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_TRUE(printer.texts().contains(U("筆數：1 筆")));
}
