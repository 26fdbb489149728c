/*
 * Turns the rows of a batch debit/credit table into positioned text for a paged listing, and
 * builds a one-page letter in the same way. PrintOldObtdtaListing gathers what the listing needs
 * from the editor into one input struct, and BuildOldObtdtaListing works from that struct alone.
 * The builder picks the rows first, then hands three callbacks to BuildMediaListing: page head,
 * record line and page end. The record callback counts debits and credits as it draws, and the
 * page end prints those counts on the last page, so the records have to be drawn before it.
 */
#include "media/legacy/OldObtdtaListing.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/legacy/OldBatchDcEditor.h"
#include "platform/Dialogs.h"

using namespace OldBatchDc;

namespace {

constexpr int Left = 1600;
// Record lines and the page end are both measured from this rule, so moving it moves the whole
// body of the page.
constexpr int RuleY = 2180;
constexpr int LineStep = 200;

const QString FirstPageHeads = QStringLiteral(
    "序號      帳   號      借貸     金    額         戶    名      檢核身分     備  註");
// Differs from the first page's heads in spacing alone.
const QString LaterPageHeads = QStringLiteral(
    "序號      帳   號      借貸     金    額         戶    名       檢核身分     備  註 ");
const QString HeadRule = QStringLiteral(
    "----  ---------------  ----  --------------  ----------------  ----------  ----------");

// The parts are used as they come, so leading zeros stay: 113, 01, 05 becomes "113 年 01 月 05 日".
QString spelled(const QString& y, const QString& m, const QString& d)
{
    return y + QStringLiteral(" 年 ") + m + QStringLiteral(" 月 ") + d + QStringLiteral(" 日");
}

// The column widths here have to match the dashes of HeadRule. Names are padded to 8 full-width
// characters, which fill its 16 dashes.
QString recordLine(int number, const QStringList& rec)
{
    QString line = QStringLiteral("%1").arg(number, 4, 10, QChar(u'0')) + QStringLiteral("  ")
        + FormatAccount(rec[Account]) + QStringLiteral("  ");
    const QString dc = rec[DebitCredit];
    if (dc == QLatin1String("D"))
        line += QStringLiteral(" 借   ");
    else if (dc == QLatin1String("C"))
        line += QStringLiteral(" 貸   ");
    const QString amount = FormatAmount(rec[Amount]);
    // rightJustified does not cut, so an amount longer than 14 characters pushes the rest of the
    // line to the right.
    line += amount.rightJustified(14, QChar(u' ')) + QStringLiteral("  ")
        + PadField(rec[AccountName], QStringLiteral("L"), QStringLiteral("\u3000"), 8)
        + QStringLiteral("  ")
        + PadField(rec[IdCheckFlag], QStringLiteral("L"), QStringLiteral("\u3000"), 5)
        + QStringLiteral("  ") + rec[Remark];
    return line;
}

} // namespace

QList<ListingRun> BuildOldObtdtaListing(const OldObtdtaListingInput& in)
{
    // Holds table row numbers, so a position in the listing can differ from the row it shows. With
    // row 2 left out, position 1 shows row 3.
    QList<int> printed;
    for (int r = 1; r < in.nextSerial; ++r)
        if (in.includeZeroAmounts || AmountValueCents(in.table->cell(r, Amount)) != 0)
            printed.append(r);

    const QString date = TrimText(in.dateBox);
    // The callbacks capture these counters by reference, so the design must not be used after this
    // function returns.
    int debits = 0, credits = 0;
    MediaListingDesign d;
    d.recordsPerPage = 50;
    d.pageHeader = [&](MediaListingBuilder& b) {
        const bool first = b.page() == 1;
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, OldObtdtaListingTitle);
        b.setFont(ListingFonts::Kai, 12);
        b.text(3300, 1200, QStringLiteral("列印日期：")
                               + spelled(in.todayRoc.mid(0, 3), in.todayRoc.mid(3, 2), in.todayRoc.mid(5, 2)));
        // The date box may hold a six-digit date read from a file.
        const bool six = date.size() == 6;
        // On page one this line appears for a date of six or seven characters; later pages print
        // it regardless. 990105 splits into 99, 01, 05 and 1130105 into 113, 01, 05.
        if (!first || six || date.size() == 7) {
            const int y = six ? 2 : 3;
            b.text(1600, 1600, QStringLiteral("客戶代號：") + in.table->cell(1, CustId)
                                   + QStringLiteral("   處理日期：")
                                   + spelled(date.mid(0, y), date.mid(y, 2), date.mid(y + 2, 2)));
        }
        b.setFont(ListingFonts::Ming, 9);
        b.text(Left, 2000, first ? FirstPageHeads : LaterPageHeads);
        b.text(Left, RuleY, HeadRule);
    };
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        const QStringList rec = in.table->row(printed[index]);
        // Numbered by position, so the printed numbers have no gaps when zero amounts are left
        // out.
        b.text(Left, RuleY + LineStep * slot, recordLine(index + 1, rec));
        if (rec[DebitCredit] == QLatin1String("D")) ++debits;
        else if (rec[DebitCredit] == QLatin1String("C")) ++credits;
    };
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        // The page end follows the last line drawn: for slot 10, y is 4180, the dashes go to 4360,
        // the footer to 4540 and the totals to 4840.
        const int y = RuleY + LineStep * lastSlot;
        b.setFont(ListingFonts::Ming, 9);
        b.text(Left, y + 180, QString(85, QChar(u'-')));
        b.text(Left, y + 360, ListingPageFooter(page, pages));
        if (!last) return;
        b.setFont(ListingFonts::Kai, 12);
        b.text(Left, y + 660, QStringLiteral("借方 %1 筆  合計：%2 元   貸方 %3 筆  合計：%4 元")
                                  .arg(debits).arg(in.amountSumD).arg(credits).arg(in.amountSumC));
    };
    return BuildMediaListing(d, int(printed.size()));
}

bool PrintOldObtdtaListing(const OldBatchDcEditor& e)
{
    if (e.m_NextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    OldObtdtaListingInput in;
    // Points at the editor's own table, so the editor must outlive the input.
    in.table = &e.m_RecData;
    in.nextSerial = e.m_NextSerial;
    in.todayRoc = e.todayRoc();
    in.dateBox = e.fieldText(OldBatchDcEditor::txtDate);
    in.amountSumD = e.lblAmountSumD();
    in.amountSumC = e.lblAmountSumC();
    // Without a zero amount the left side is already true and no question is asked.
    in.includeZeroAmounts = !e.m_HasZeroAmount
        || MsgBox(QStringLiteral("是否列印轉帳金額為零的交易？"), MsgButtons::YesNo, MsgIcon::Question,
                  QString(), MsgResult::Yes)
               == MsgResult::Yes;
    return PrintMediaListing(OldObtdtaListingTitle, [&] { return BuildOldObtdtaListing(in); });
}

QList<ListingRun> BuildConsentLetter(const QString& todayRoc)
{
    // 16-point lines one below the other, as the printer advances a line of
    // that size: the first at the title's place, the rest from the left edge.
    constexpr int Advance = 400;
    const QStringList lines = {
        QStringLiteral("委　　託　　書"),
        QStringLiteral("　　本人因支付款項需要檢附轉帳磁片及清單，請貴行於取"),
        QStringLiteral("款憑條所示日期憑本人存款帳戶所開具之取款憑條及存摺，"),
        QStringLiteral("將款項撥入前述轉帳磁片、清單所載帳戶內。"),
        QStringLiteral("此致"),
        QStringLiteral("Korvane商業銀行 Merrow分行"),
        QStringLiteral("立委託人：　　　　　　　　﹝原留印鑑﹞"),
        QStringLiteral("帳號："),
        QStringLiteral("中 華 民 國") + spelled(todayRoc.mid(0, 3), todayRoc.mid(3, 2), todayRoc.mid(5, 2)),
    };
    MediaListingBuilder b;
    b.setFont(ListingFonts::Kai, 16);
    for (int i = 0; i < lines.size(); ++i)
        b.text(i == 0 ? 2400 : 0, 600 + Advance * i, lines[i]);
    return b.runs();
}

QString PrintConsentLetter(const QString& todayRoc)
{
    return PrintListingRuns(QStringLiteral("委託書"), std::nullopt, BuildConsentLetter(todayRoc));
}
