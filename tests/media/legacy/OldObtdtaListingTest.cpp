// The old batch debit/credit listing on the recording printer, and the
// consent letter.

#include "media/legacy/OldObtdtaListing.h"

#include "media/legacy/OldBatchDcEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace OldBatchDc;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct OldObtdtaListing : ::testing::Test {
    // The editor is declared last, so the folder, the scripted dialogs and the recording printer
    // exist before it is built and outlive it.
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    OldBatchDcEditor e;
    OldObtdtaListing()
    {
        // The year 2026 less 1911 gives the 115 that the listing prints.
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    // Writes rows straight into the table, past the editor's input checks, from the next free row
    // on, so several calls can mix amounts. Each call starts with a D row and alternates: 51 rows
    // give 26 D and 25 C.
    void records(int n, const QString& amount = U("1000"))
    {
        for (int i = 0; i < n; ++i)
            e.m_RecData.setRow(e.m_NextSerial++, {QString(), U("AB1"), QString::number(e.m_NextSerial),
                                                  U("123456789018"), U("1151217"), amount,
                                                  i % 2 ? U("C") : U("D"), U("王小明"), QString(),
                                                  QString(), QString(), U("AB12")});
        e.ShowPage(true);
    }
    // Keeps the print order, so an index into the result counts the lines that start at this x.
    QList<ListingRun> runsAt(int page, int x) const
    {
        QList<ListingRun> out;
        for (const ListingRun& r : printer.page(page))
            if (r.x == x) out << r;
        return out;
    }
    bool print()
    {
        // The answer has to be queued first, because the print dialog is answered from the script
        // while the listing runs.
        dialogs.answerPrint();
        return PrintOldObtdtaListing(e);
    }
};
} // namespace

TEST_F(OldObtdtaListing, EmptyTableHasNothingToPrint)
{
    EXPECT_FALSE(PrintOldObtdtaListing(e));
    EXPECT_EQ(dialogs.messages(), QStringList{U("沒有資料可列印！")});
}

// 50 lines fill a page; the 51st opens a second page that repeats the title,
// the dates and the later column heading; the totals follow the last line.
TEST_F(OldObtdtaListing, PagesOfFiftyLines)
{
    for (const int n : {50, 51}) {
        // Empties the table; otherwise the second round would print 101 records.
        e.Form_Load();
        records(n);
        ASSERT_TRUE(print());
        const int pages = n == 50 ? 1 : 2;
        EXPECT_EQ(printer.pageCount, pages);
        const QStringList texts = printer.texts();
        for (int k = 1; k <= pages; ++k)
            EXPECT_TRUE(texts.contains(QStringLiteral("(第 %1 頁 共 %2頁)").arg(k).arg(pages))) << n;
        const QList<ListingRun> p1 = printer.page(1);
        EXPECT_EQ(p1[0].text, OldObtdtaListingTitle);
        EXPECT_EQ(p1[1].text, U("列印日期：115 年 12 月 17 日"));
        EXPECT_EQ(p1[2].text, U("客戶代號：AB1   處理日期：115 年 12 月 17 日"));
        EXPECT_EQ(p1[3].text.size(), 66);
        const ListingRun line50 = runsAt(1, 1600)[3 + 49];   // after header line, heading and rule
        // Line k stands at 2180 + k * 200, so the fiftieth is at 12180.
        EXPECT_EQ(line50.y, 2180 + 50 * 200);
        const QString fill(5, QChar(0x3000));
        EXPECT_EQ(line50.text, U("0050  123-45-678901-8   貸") + QString(12, QChar(u' ')) + U("1,000  王小明")
                                   + fill + U("  ") + fill + U("  AB12"));
        EXPECT_EQ(dialogs.messages().last(), U("列印完畢！"));
    }
    // The recording now holds the 51-record print, the last one made in the loop.
    const QList<ListingRun> p2 = printer.page(2);
    EXPECT_EQ(p2[3].text.size(), 68);
    const QString totals = printer.texts().last();
    EXPECT_EQ(totals, U("借方 26 筆  合計：26,000 元   貸方 25 筆  合計：25,000 元"));
    // Page 2 has one line, at 2180 + 200, and the totals stand 660 below it, at 3040.
    EXPECT_EQ(printer.page(2).last().y, 2180 + 200 + 660);
}

// Declined zero amounts get no line and no number; the numbers stay
// consecutive and the page count counts the printed lines only.
TEST_F(OldObtdtaListing, ZeroAmountsWhenDeclined)
{
    records(2);
    // The zero amount is the third of four records, so the fourth must print as 0003.
    records(1, U("0"));
    records(1);
    // Queued ahead of the print answer, because the question about zero amounts comes before the
    // print dialog.
    dialogs.answer(MsgResult::No);
    ASSERT_TRUE(print());
    QStringList lines;
    // The range of y starts below the heading but reaches past a short table, so the text must
    // also begin like a line number.
    for (const ListingRun& r : runsAt(1, 1600))
        if (r.y > 2180 && r.y <= 2180 + 50 * 200 && r.text.startsWith(U("000"))) lines << r.text.left(4);
    EXPECT_EQ(lines, (QStringList{U("0001"), U("0002"), U("0003")}));
    EXPECT_EQ(dialogs.shown[0].text, U("是否列印轉帳金額為零的交易？"));
}

TEST_F(OldObtdtaListing, SixDigitDateBoxPrintsATwoDigitYear)
{
    records(1);
    // The records still carry 1151217, so the year 99 can only come from the box.
    e.setFieldText(OldBatchDcEditor::txtDate, U("991231"));
    ASSERT_TRUE(print());
    EXPECT_EQ(printer.page(1)[2].text, U("客戶代號：AB1   處理日期：99 年 12 月 31 日"));
}

TEST(OldObtdtaConsentLetter, OnePageOnTheDefaultPrinter)
{
    ScopedRecordingPrinter printer;
    EXPECT_EQ(PrintConsentLetter(U("1151217")), QString());
    // No printer was chosen for the letter, so the recorded choice stays empty.
    EXPECT_FALSE(printer.printer.has_value());
    EXPECT_EQ(printer.pageCount, 1);
    const QStringList texts = printer.texts();
    ASSERT_EQ(texts.size(), 9);
    EXPECT_EQ(texts.first(), U("委　　託　　書"));
    EXPECT_EQ(texts.last(), U("中 華 民 國115 年 12 月 17 日"));
    EXPECT_EQ(printer.runs[0].x, 2400);
    EXPECT_EQ(printer.runs[1].x, 0);
    EXPECT_GT(printer.runs[1].y, printer.runs[0].y);
}
