// The authorized-debit listing: two lines a record, 25 records a page, the
// file's values in the headings, the totals and the seal on the last page.

#include "media/authorization/AuthDebitListing.h"

#include "media/authorization/AuthDebitEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace BatchDc;

namespace {
// Builds the listing from a hand-filled table and checks the resulting text runs: font, size,
// position, page and text. The Listing fixture gathers rows with add, passes them with the file
// values through input, and unpacks the result with runs; onPage then picks out one page. The last
// test takes the whole way instead, from a real editor through the zero-amount question and the
// printer dialog to a recording printer. Runs come in printing order, so the tests find footer,
// totals and seal by their index or their distance from the end.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Listing : ::testing::Test {
    MediaRecordTable table{AuthDebit::ColumnCount, 200};
    int next = 1;
    void add(const QString& amount, const QString& dc = U("D"), const QString& idno = QString(),
             const QString& memo = QString(), const QString& text = QString(),
             const QString& user = QString(), bool marked = false)
    {
        // The two check codes are fixed at 1 and 2, since the expected lines do not show them. A
        // marked row differs in its first cell alone.
        table.setRow(next, {marked ? U("*") : QString(), U("AB123"), QString::number(next), U("123456789018"),
                            U("20261217"), amount, dc, text, U("1"), U("2"), idno, memo, user});
        ++next;
    }
    AuthDebitListingInput input(bool zero = true) const
    {
        AuthDebitListingInput in;
        // The input points to the fixture's table, so rows have to be added before the listing is
        // built, and nextSerial has to match them.
        in.table = &table;
        in.nextSerial = next;
        in.includeZeroAmounts = zero;
        in.today = U("20261218");
        in.processingDate = U("20261217");
        // These sums deliberately do not match the rows. Seeing 1,234 and 56 in the totals line
        // proves that the sums are printed as handed in, while the record counts beside them come
        // from the rows.
        in.amountSumD = U("1,234");
        in.amountSumC = U("56");
        // The blanks here and in the item are there to be trimmed: the heading shows 04595252
        // directly after its label and just 101 of the item.
        in.entrustId = U(" 04595252 ");
        in.txItem = U(" 101-代繳保險費");
        return in;
    }
    static QList<ListingRun> runs(const MediaListingBuild& b)
    {
        EXPECT_TRUE(std::holds_alternative<QList<ListingRun>>(b));
        // EXPECT_TRUE lets the test go on after a failure, and std::get on the wrong alternative
        // would throw. An empty list is returned in that case.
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

TEST_F(Listing, OnePageHoldsHeadingsTwoLinesARecordFooterTotalsAndSeal)
{
    add(U("1500"), U("D"), U("04595252"), U("ABCD"), U(" 王小明 "), U(" U0001 "));
    add(U("12.5"), U("C"), QString(), U("一二三四五六"), QString(), U("用戶甲"), true);   // marked: printed too
    const QList<ListingRun> r = runs(BuildAuthDebitListing(input()));
    struct Want { const char* font; double size; int x; int y; QString text; };
    // Record lines are 260 apart, so a record takes 520: 2700 and 2960, then 3220 and 3480. Below
    // the last one follow the rule at +180, the footer at +180, the totals at +300 and the seal at
    // +600. The amount 12.5 is printed as 13. The user code starts in column 64: five blanks, six
    // columns for 王小明 and 53 blanks, or 64 blanks where there is no name. The marked record is
    // printed and counted as one 貸方 record.
    const Want want[] = {
        {"標楷體", 16, 2400, 600, U("Korvane商業銀行 整批借貸授權扣款檔案內容清單")},
        {"標楷體", 12, 3300, 1200, U("列印日期：2026 年 12 月 18 日")},
        {"標楷體", 12, 400, 1600,
         U("客戶代號：AB123   處理日期：2026 年 12 月 17 日   委託單位統編:04595252  交易項目:101")},
        {"細明體", 12, 400, 2000, U("序號     帳   號     借貸    金    額         轉帳帳號ID             備    註        ")},
        {"細明體", 12, 400, 2260, U("      客戶自訂(戶名)                                                 用戶代號        ")},
        {"細明體", 12, 400, 2440, U("---- --------------- ---- --------------  ------------------   -------------------------")},
        {"細明體", 12, 400, 2700,
         U("0001 123-45-678901-8  借           1,500  04595252              ABCD          ")},
        {"細明體", 12, 400, 2960, U("     王小明") + QString(53, QChar(u' ')) + U("U0001")},
        {"細明體", 12, 400, 3220,
         U("0002 123-45-678901-8  貸              13                        一二三四五六  ")},
        {"細明體", 12, 400, 3480, QString(64, QChar(u' ')) + U("用戶甲")},
        {"細明體", 12, 400, 3660, QString(88, QChar(u'-'))},
        {"細明體", 12, 400, 3840, U("(第 1 頁 共 1頁)")},
        {"標楷體", 12, 400, 4140, U("借方 1 筆  合計：1,234 元   貸方 1 筆  合計：56 元")},
        {"標楷體", 12, 400, 4740, U("請蓋取款憑證印鑑/報表專用印鑑：")},
    };
    // ASSERT ends the test on a wrong count, so the loop below cannot index past the end of r.
    ASSERT_EQ(r.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].page, 1);
        EXPECT_EQ(r[i].font, U(want[i].font));
        EXPECT_EQ(r[i].size, want[i].size);
        EXPECT_EQ(r[i].x, want[i].x);
        EXPECT_EQ(r[i].y, want[i].y);
        EXPECT_EQ(r[i].text, want[i].text);
    }
}

TEST_F(Listing, TwentyFiveRecordsAPageTotalsOnlyOnTheLast)
{
    for (int i = 0; i < 25; ++i) add(U("1"));
    QList<ListingRun> r = runs(BuildAuthDebitListing(input()));
    EXPECT_TRUE(onPage(r, 2).isEmpty());
    // The last page ends with footer, totals and seal, which makes the footer the third run from
    // the end. A full page of exactly 25 records does not start a second one.
    EXPECT_EQ(onPage(r, 1)[onPage(r, 1).size() - 3].text, U("(第 1 頁 共 1頁)"));

    add(U("2"), U("C"));
    r = runs(BuildAuthDebitListing(input()));
    const QList<ListingRun> p1 = onPage(r, 1), p2 = onPage(r, 2);
    // page 1: six headings, 50 record lines, rule and footer
    ASSERT_EQ(p1.size(), 6 + 50 + 2);
    EXPECT_EQ(p1.last().text, U("(第 1 頁 共 2頁)"));
    // The second line of record n lies at 2440 + 520 * n, for record 25 at 15440. The rule and the
    // footer add 180 each, giving 15800.
    EXPECT_EQ(p1.last().y, 2440 + 520 * 25 + 360);
    // Six headings, two lines for record 26, then rule, footer, totals and seal. Index 6 is
    // therefore the record's first line, 9 the footer and 10 the totals.
    ASSERT_EQ(p2.size(), 6 + 2 + 4);
    EXPECT_TRUE(p2[6].text.startsWith(U("0026 ")));
    // The serial runs on across pages while the position starts again at the top.
    EXPECT_EQ(p2[6].y, 2700);
    EXPECT_EQ(p2[9].text, U("(第 2 頁 共 2頁)"));
    EXPECT_EQ(p2[10].text, U("借方 25 筆  合計：1,234 元   貸方 1 筆  合計：56 元"));
}

TEST_F(Listing, ZeroAmountsLeftOutAreNeitherNumberedNorCounted)
{
    for (int i = 0; i < 25; ++i) add(U("1"));
    // The zero record would be the 26th and open page 2 if it were taken. Leaving it out keeps one
    // page and a 貸方 count of 0; the 56 beside it is again the sum handed in.
    add(U("0"), U("C"));
    const QList<ListingRun> r = runs(BuildAuthDebitListing(input(false)));
    EXPECT_TRUE(onPage(r, 2).isEmpty());
    EXPECT_EQ(r[r.size() - 2].text, U("借方 25 筆  合計：1,234 元   貸方 0 筆  合計：56 元"));
}

TEST(AuthDebitPrint, AsksAboutZeroAmountsAndPrintsThroughTheDialog)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    // The item list has to be in place before FormOpen, which loads it.
    writeFileBytes(folder.file(U("FIS4TxItem.txt")), QByteArray("101-X"));
    AuthDebitEditor ed;
    ed.setSettings(100, U("20261217"));
    ed.FormOpen();
    // With no records the print ends before the question about zero amounts, so no answer is
    // queued for it.
    EXPECT_FALSE(AuthDebitPrint(ed));
    EXPECT_EQ(dialogs.messages(), QStringList{U("沒有資料可列印！")});

    ed.setFieldText(AuthDebitEditor::txtCustID, U("AB123"));
    ed.setFieldText(AuthDebitEditor::txtEntrustID, U("04595252"));
    ed.setFieldText(AuthDebitEditor::txtUserNo, U("U1"));
    // The zero amount is entered first. If skipped records used up a number, the 70 would be
    // printed as 0002, which the checks below rule out. The user number is typed once, before the
    // loop, and is still in its box for the second record.
    for (const char* amount : {"0", "70"}) {
        ed.setFieldText(AuthDebitEditor::txtAcno, ValidAccount(U("99000012345")));
        ed.setFieldText(AuthDebitEditor::txtAmount, U(amount));
        ed.cmdAdd_Click();
    }
    dialogs.clearShown();
    // No leaves out the zero record; the second answer accepts the printer dialog.
    dialogs.answer(MsgResult::No).answerPrint();
    EXPECT_TRUE(AuthDebitPrint(ed));
    EXPECT_EQ(dialogs.messages(), (QStringList{U("是否列印轉帳金額為零的交易？"), U("列印完畢！")}));
    const QStringList texts = printer.texts();
    // The record has no customer text, so 5 + 59 blanks bring the user code to column 64.
    EXPECT_TRUE(texts.contains(U("     ") + QString(59, QChar(u' ')) + U("U1")));
    EXPECT_EQ(texts.filter(U("0001 ")).size(), 1);
    EXPECT_TRUE(texts.filter(U("0002 ")).isEmpty());
    EXPECT_TRUE(texts.contains(U("借方 1 筆  合計：70 元   貸方 0 筆  合計：0 元")));

    // cancelling the printer dialog: nothing printed, no message
    dialogs.clearShown();
    // std::nullopt stands for a cancelled printer dialog. Yes is queued before it because the
    // question about zero amounts comes first.
    dialogs.answer(MsgResult::Yes).answerPrint(std::nullopt);
    EXPECT_FALSE(AuthDebitPrint(ed));
    EXPECT_EQ(dialogs.messages(), QStringList{U("是否列印轉帳金額為零的交易？")});
}
