/*
 * Turns the record table into a paged printed listing. PrintObtdtaListing settles whether zero
 * amounts are included, then has the build function make the pages; BuildObtdtaListing first picks
 * the records through ObtdtaListedRecords and then lays them out with three callbacks for page
 * head, record line and page foot. The callbacks share the debit and credit counts, which grow
 * line by line and are printed on the last page.
 */
#include "media/debitcredit/ObtdtaListing.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/common/MediaFields.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace BatchDc;

// "20240131" becomes "2024 年 01 月 31 日". A shorter text leaves the later parts empty, as mid()
// past the end gives nothing.
QString ObtdtaSpelledDate(const QString& yyyymmdd)
{
    return yyyymmdd.mid(0, 4) + QStringLiteral(" 年 ") + yyyymmdd.mid(4, 2) + QStringLiteral(" 月 ")
        + yyyymmdd.mid(6, 2) + QStringLiteral(" 日");
}

namespace {

const QString ColumnHeads = QStringLiteral(
    "序號     帳   號     借貸    金    額     轉帳帳號ID     備  註        客戶自訂(戶名) ");
const QString HeadRule = QStringLiteral(
    "---- --------------- ---- --------------  ----------  ------------  --------------------");

} // namespace

// One missing, malformed or negative amount gives up the whole list, with the record number and
// cell text in `error` if the caller passed one. Each entry keeps its table row, since leaving out
// zero amounts makes positions and rows differ.
std::optional<QList<ObtdtaListedRecord>> ObtdtaListedRecords(const ObtdtaListingInput& in,
                                                             MediaError* error)
{
    QList<ObtdtaListedRecord> out;
    for (int r = 1; r < in.nextSerial; ++r) {
        const std::optional<qint64> cents = AmountToCents(in.table->cell(r, Amount));
        if (!cents || *cents < 0) {
            if (error)
                *error = {MediaErrorNumber::TypeMismatch, MediaErrorSource,
                          QStringLiteral("Type mismatch (第%1筆金額「%2」)").arg(r).arg(in.table->cell(r, Amount))};
            return std::nullopt;
        }
        if (*cents == 0 && !in.includeZeroAmounts)
            continue;
        out.append({r, *cents, in.table->cell(r, DebitCredit) == QLatin1String("D")});
    }
    return out;
}

namespace {

// `i` is the position in the printed list, not the record's serial: 7 prints as "0007".
QString listingLine(int i, const QStringList& rec, qint64 cents, bool debit)
{
    QString memo = TrimText(rec[PassbookMemo]);
    const int memoBytes = Big5::byteLength(memo);
    // Padding goes by Big5 bytes because a Chinese character takes two columns: three of them make
    // 6 bytes and get 8 blanks. Counting characters would push the customer text out of line.
    if (memoBytes < 14) memo += QString(14 - memoBytes, QChar(u' '));
    return QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')) + u' ' + FormatAccount(rec[Account]) + u' '
        + (debit ? QStringLiteral(" 借") : QStringLiteral(" 貸")) + QStringLiteral("  ")
        + FormatCentsThousands(cents).rightJustified(14, QChar(u' ')) + QStringLiteral("  ")
        + PadField(rec[TransferAcctId], QStringLiteral("L"), QStringLiteral(" "), 10)
        + QStringLiteral("  ") + memo + TrimText(rec[CustDefinedText]);
}

} // namespace

MediaListingBuild BuildObtdtaListing(const ObtdtaListingInput& in)
{
    MediaError error;
    const std::optional<QList<ObtdtaListedRecord>> lines = ObtdtaListedRecords(in, &error);
    if (!lines)
        return error;

    int debits = 0, credits = 0;
    MediaListingDesign d;
    d.recordsPerPage = 50;
    d.pageHeader = [&](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, ObtdtaListingTitle);
        b.setFont(ListingFonts::Kai, 12);
        b.text(3300, 1200, QStringLiteral("列印日期：") + ObtdtaSpelledDate(in.today));
        b.text(400, 1600, QStringLiteral("客戶代號：") + in.table->cell(1, CustId)
                              + QStringLiteral("   處理日期：") + ObtdtaSpelledDate(in.processingDate));
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, 2000, ColumnHeads);
        b.text(400, 2180, HeadRule);
    };
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        const ObtdtaListedRecord& l = lines->at(index);
        // Slots are 260 apart below the head rule at 2180, so slot 1 prints at 2440 and slot 50 at
        // 15180.
        b.text(400, 2180 + 260 * slot, listingLine(index + 1, in.table->row(l.record), l.cents, l.debit));
        (l.debit ? debits : credits) += 1;
    };
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = 2180 + 260 * lastSlot;
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, y + 180, QString(88, QChar(u'-')));
        b.text(400, y + 360, ListingPageFooter(page, pages));
        if (!last) return;
        b.setFont(ListingFonts::Kai, 12);
        // The counts come from the lines printed, the sums from the input. Leaving out zero
        // amounts therefore lowers the counts but cannot change the sums.
        b.text(400, y + 660, QStringLiteral("借方 %1 筆  合計：%2 元   貸方 %3 筆  合計：%4 元")
                                 .arg(debits).arg(in.amountSumD).arg(credits).arg(in.amountSumC));
        b.text(400, y + 1260, QStringLiteral("請蓋取款憑證印鑑/報表專用印鑑："));
    };
    return BuildMediaListing(d, int(lines->size()));
}

bool PrintObtdtaListing(ObtdtaListingInput input, bool hasZeroAmount)
{
    return PrintObtdtaListing(input, hasZeroAmount, ObtdtaListingTitle, BuildObtdtaListing);
}

bool PrintObtdtaListing(ObtdtaListingInput input, bool hasZeroAmount, const QString& title,
                        const std::function<MediaListingBuild(const ObtdtaListingInput&)>& build)
{
    // Records start at row 1, so a next serial of 1 means there are none.
    if (input.nextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    input.includeZeroAmounts = true;
    if (hasZeroAmount)
        input.includeZeroAmounts =
            MsgBox(QStringLiteral("是否列印轉帳金額為零的交易？"), MsgButtons::YesNo, MsgIcon::Question,
                   QString(), MsgResult::Yes) == MsgResult::Yes;
    // Every amount zero and left out still prints the headings, the footer
    // and totals of 0: one page, numbered 1 of 1 rather than of 0.
    return PrintMediaListing(title, [&] { return build(input); });
}
