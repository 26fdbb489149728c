// The old domestic remittance listing on the recording printer.

#include "media/legacy/OldRemitListing.h"

#include "common/Amounts.h"
#include "media/legacy/OldRemitEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace OldRemit;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct OldRemitListing : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    OldRemitEditor e;
    OldRemitListing()
    {
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    // Writes rows straight into the table without the record check. The amount is repeated as cash
    // and the fee of 30 as transfer, so the rows still satisfy the cash/transfer rule.
    void records(int n, const QString& amount = U("1200"), const QString& bankLine = U("0040015台灣銀行"))
    {
        for (int i = 0; i < n; ++i)
            e.m_RecData.setRow(e.m_NextSerial++, {QString(), U("9900011"), U("123456"), U("1"), amount,
                                                  U("30"), amount, U("30"), U("0040015"), U("王小明"),
                                                  QString(), QString(), QString(), QString(), U("1"), bankLine});
    }
    bool print()
    {
        dialogs.answerPrint();
        return PrintOldRemitListing(e);
    }
};
} // namespace

TEST_F(OldRemitListing, MarkedRecordsAreRefreshedAwayAndAnEmptyTableHasNothing)
{
    records(1);
    e.m_RecData.setCell(1, DeleteMark, U("*"));
    // No print answer is queued: the refresh drops the marked record first, and the listing then
    // finds nothing to print. The refresh also leaves the table changed, hence the dirty flag
    // below.
    EXPECT_FALSE(PrintOldRemitListing(e));
    EXPECT_EQ(dialogs.messages(), QStringList{U("沒有資料可列印！")});
    EXPECT_EQ(e.m_NextSerial, 1);
    EXPECT_TRUE(e.m_IsDirty);
}

TEST_F(OldRemitListing, PagesOfFiftyAndTheTotals)
{
    for (const int n : {50, 51, 100}) {
        e.Form_Load();
        records(n);
        ASSERT_TRUE(print());
        // Rounds up: 50 records give 99 / 50 = 1 page, 51 give 2, and 100 give 149 / 50 = 2.
        const int pages = (n + 49) / 50;
        EXPECT_EQ(printer.pageCount, pages) << n;
        for (int k = 1; k <= pages; ++k) {
            EXPECT_TRUE(printer.texts().contains(QStringLiteral("(第 %1 頁 共 %2頁)").arg(k).arg(pages)));
            EXPECT_EQ(printer.page(k)[0].text, OldRemitListingTitle);
        }
        const QList<ListingRun> last = printer.page(pages);
        // The height of the last record line, from the lines on the last page: 51 records leave
        // one, at 1980, while 50 and 100 fill the page and end at 11780.
        const int y = 1780 + 200 * (n - 50 * (pages - 1));
        // The last three runs are the totals: amounts with fees, the grand total and the count.
        EXPECT_EQ(last[last.size() - 3].y, y + 660);
        // The formatter takes cents, hence the factor 100; 51 records give 61,200 and 1,530.
        EXPECT_EQ(last[last.size() - 3].text,
                  QStringLiteral("匯款金額合計：%1元       手續費合計：%2元")
                      .arg(FormatCentsThousands(qint64(1200) * n * 100), FormatCentsThousands(qint64(30) * n * 100)));
        EXPECT_EQ(last.last().text, QStringLiteral("筆數：%1 筆").arg(n));
    }
    // 1,200 and 30 a record, 100 records: 120,000 + 3,000
    EXPECT_EQ(printer.texts()[printer.texts().size() - 2], U("  總金額合計：123,000元"));
}

TEST_F(OldRemitListing, RecordLineInTwoPieces)
{
    records(1, U("1234567890"), U("0040015臺灣土地銀行股份有限公司營業部分行"));
    ASSERT_TRUE(print());
    const QList<ListingRun> p = printer.page(1);
    // title, heading, rule, then the two pieces of the line
    EXPECT_EQ(p[3].x, 600);
    // Seven digits and fourteen double-byte characters make 7 + 28 = 35 bytes, so the last three
    // characters are dropped.
    EXPECT_EQ(p[3].text, U("0001 0040015臺灣土地銀行股份有限公司營業 "));   // 35 bytes of the bank line
    // The second piece has its own x, so the width of the bank text cannot shift the account. The
    // amount below takes 13 places instead of 11 and moves the fee and name by two.
    EXPECT_EQ(p[4].x, 4200);
    // an amount longer than its 11 places pushes the rest on
    EXPECT_EQ(p[4].text, U("123456") + QString(9, QChar(u' ')) + U("1,234,567,890    30 王小明 "));
}
