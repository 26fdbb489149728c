/*
 * Lays out and prints the list of remittances. PrintOldRemitListing refreshes the editor, stops if
 * there are no records, and collects table, count and sums into an OldRemitListingInput.
 * BuildOldRemitListing describes the page as three callbacks (header, record, page end) and leaves
 * paging to BuildMediaListing. Vertical positions are counted from RuleY, the line under the
 * column heads.
 */
#include "media/legacy/OldRemitListing.h"

#include "common/Amounts.h"
#include "media/legacy/OldRemitEditor.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace OldRemit;

namespace {

constexpr int Left = 600;
// A record in slot 1 stands at 1980, one LineStep below the rule, and one in slot 50 at 11780.
constexpr int RuleY = 1780;
constexpr int LineStep = 200;
constexpr int BankLineBytes = 35;

const QString ColumnHeads = QStringLiteral(
    "序號        收款行                       收款人帳號     匯款金額/手續費     收款人姓名");
const QString HeadRule = QStringLiteral(
    "---- --------------------------------- -------------- ----------- ----- ------------------");

} // namespace

QList<ListingRun> BuildOldRemitListing(const OldRemitListingInput& in)
{
    MediaListingDesign d;
    d.recordsPerPage = 50;
    d.pageHeader = [](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, OldRemitListingTitle);
        b.setFont(ListingFonts::Ming, 9);
        b.text(Left, 1600, ColumnHeads);
        b.text(Left, RuleY, HeadRule);
    };
    // The index counts from 0 and table rows from 1, hence index + 1. The delete mark is not
    // looked at here.
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        const QStringList rec = in.table->row(index + 1);
        const int y = RuleY + LineStep * slot;
        // A double-byte character that the 35-byte cut would split is left out.
        b.text(Left, y, QStringLiteral("%1").arg(rec[Serial].toLongLong(), 4, 10, QChar(u'0')) + u' '
                            + Big5::leftBytes(rec[ReceiveBankLine], BankLineBytes) + u' ');
        // Starts at its own x, so the bank text before it cannot shift it. The padding to 14, 11
        // and 5 matches the dashes in HeadRule; a nine-character amount gets two blanks in front,
        // while a longer one than eleven is not cut and pushes the rest right.
        b.text(4200, y, rec[PayeeAccount].leftJustified(14, QChar(u' ')) + u' '
                            + FormatAmount(rec[Amount]).rightJustified(11, QChar(u' ')) + u' '
                            + FormatAmount(rec[Fee]).rightJustified(5, QChar(u' ')) + u' '
                            + rec[PayeeName] + u' ');
    };
    // Follows the last record used: after slot 3, y is 2380, the rule stands at 2560 and the
    // footer at 2740. The totals come below the footer, on the last page alone.
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = RuleY + LineStep * lastSlot;
        b.setFont(ListingFonts::Ming, 9);
        b.text(Left, y + 180, QString(90, QChar(u'-')));
        b.text(1600, y + 360, ListingPageFooter(page, pages));
        if (!last) return;
        b.setFont(ListingFonts::Kai, 12);
        b.text(Left, y + 660, QStringLiteral("匯款金額合計：%1元       手續費合計：%2元").arg(in.amountSum, in.feeSum));
        b.text(Left, y + 1110, QStringLiteral("  總金額合計：%1元").arg(FormatCentsThousands(in.totalCents)));
        b.text(Left, y + 1560, QStringLiteral("筆數：%1 筆").arg(in.count));
    };
    return BuildMediaListing(d, in.count);
}

bool PrintOldRemitListing(OldRemitEditor& e)
{
    // Has to come first, as the count and the sums below are read from the editor after it.
    e.cmdRefresh_Click();
    if (e.m_NextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    OldRemitListingInput in;
    in.table = &e.m_RecData;
    in.count = e.m_NextSerial - 1;
    // These keep their commas for printing; the commas are removed from copies below, so "1,500"
    // and "30" add up to 153000 cents.
    in.amountSum = e.lblAmountSum();
    in.feeSum = e.lblFeeSum();
    // The sum of the two totals as shown: whole dollars each.
    in.totalCents = AmountValueCents(QString(in.amountSum).remove(QLatin1Char(',')))
        + AmountValueCents(QString(in.feeSum).remove(QLatin1Char(',')));
    // The lambda refers to the local `in`, so it must not be kept beyond this call.
    return PrintMediaListing(OldRemitListingTitle, [&] { return BuildOldRemitListing(in); });
}
