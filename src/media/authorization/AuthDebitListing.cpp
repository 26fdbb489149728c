/*
 * Lays out the printed listing of the authorized-debit table and starts its printing.
 * AuthDebitPrint gathers the editor's values and gives PrintObtdtaListing a callback that calls
 * BuildAuthDebitListing with the zero-amount choice. The build gets the listed records, then
 * describes the pages by callbacks for heading, record and page end. The record callback raises
 * two counters that the page end prints on the last page, so the records have to be drawn before
 * that page is closed.
 */
#include "media/authorization/AuthDebitListing.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/authorization/AuthDebitEditor.h"
#include "platform/Big5Text.h"

using namespace BatchDc;
using AuthDebit::UserCode;

namespace {

const QString ColumnHeads1 = QStringLiteral(
    "序號     帳   號     借貸    金    額         轉帳帳號ID             備    註        ");
const QString ColumnHeads2 = QStringLiteral(
    "      客戶自訂(戶名)                                                 用戶代號        ");
const QString Rule = QStringLiteral(
    "---- --------------- ---- --------------  ------------------   -------------------------");

// Row positions in twips: the rule under the headings, then two lines of
// 260 each per record.
constexpr int HeadBottom = 2440;
constexpr int LineStep = 260;

// `text` followed by blanks up to `bytes` Big5 bytes.
QString padBytes(const QString& text, int bytes)
{
    // Measured in Big5 bytes because a Chinese character fills two columns: two of them are 4
    // bytes and get 10 blanks to reach 14. Longer text comes back whole.
    const int have = Big5::byteLength(text);
    return have < bytes ? text + QString(bytes - have, QChar(u' ')) : text;
}

QString firstLine(int n, const QStringList& rec, qint64 cents)
{
    const QString dc = rec[DebitCredit];
    const QString word = dc == QLatin1String("D")   ? QStringLiteral(" 借  ")
                         : dc == QLatin1String("C") ? QStringLiteral(" 貸  ")
                                                    : QString();
    return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) + u' ' + FormatAccount(rec[Account]) + u' '
        + word + FormatCentsThousands(cents).rightJustified(14, QChar(u' ')) + QStringLiteral("  ")
        + PadField(rec[TransferAcctId], QStringLiteral("L"), QStringLiteral(" "), 10)
        + QString(12, QChar(u' ')) + padBytes(TrimText(rec[PassbookMemo]), 14);
}

QString secondLine(const QStringList& rec)
{
    // 5 blanks and 59 bytes put the user code at column 64, counted from 0, where the first line
    // has its memo when the account takes 15 columns.
    return QString(5, QChar(u' ')) + padBytes(TrimText(rec[CustDefinedText]), 59) + TrimText(rec[UserCode]);
}

} // namespace

MediaListingBuild BuildAuthDebitListing(const AuthDebitListingInput& in)
{
    MediaError error;
    const std::optional<QList<ObtdtaListedRecord>> lines = ObtdtaListedRecords(in, &error);
    if (!lines)
        return error;

    const QString fileLine = QStringLiteral("客戶代號：") + in.table->cell(1, CustId)
        + QStringLiteral("   處理日期：") + ObtdtaSpelledDate(in.processingDate)
        + QStringLiteral("   委託單位統編:") + TrimText(in.entrustId) + QStringLiteral("  交易項目:")
        + TrimText(in.txItem).left(3);
    int debits = 0, credits = 0;
    MediaListingDesign d;
    d.recordsPerPage = 25;
    // The callbacks hold this function's locals by reference and therefore must run inside
    // BuildMediaListing, before the return.
    d.pageHeader = [&](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, AuthDebitListingTitle);
        b.setFont(ListingFonts::Kai, 12);
        b.text(3300, 1200, QStringLiteral("列印日期：") + ObtdtaSpelledDate(in.today));
        b.text(400, 1600, fileLine);
        // This font stays set for the records: their callback chooses none of its own.
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, 2000, ColumnHeads1);
        b.text(400, 2260, ColumnHeads2);
        b.text(400, HeadBottom, Rule);
    };
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        const ObtdtaListedRecord& l = lines->at(index);
        const QStringList rec = in.table->row(l.record);
        // y is the record's second line. Slot 1 gives 2960, so the lines fall at 2700 and 2960,
        // below the rule at 2440; slot 25 ends at 15440.
        const int y = HeadBottom + 2 * LineStep * slot;
        b.text(400, y - LineStep, firstLine(index + 1, rec, l.cents));
        b.text(400, y, secondLine(rec));
        const QString dc = rec[DebitCredit];
        if (dc == QLatin1String("D")) ++debits;
        else if (dc == QLatin1String("C")) ++credits;
    };
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = HeadBottom + 2 * LineStep * lastSlot;
        b.setFont(ListingFonts::Ming, 12);
        b.text(400, y + 180, QString(88, QChar(u'-')));
        b.text(400, y + 360, ListingPageFooter(page, pages));
        if (!last) return;
        b.setFont(ListingFonts::Kai, 12);
        // The counts are of the listed records; the sums are the editor's own labels, taken when
        // the print command began.
        b.text(400, y + 660, QStringLiteral("借方 %1 筆  合計：%2 元   貸方 %3 筆  合計：%4 元")
                                 .arg(debits).arg(in.amountSumD).arg(credits).arg(in.amountSumC));
        b.text(400, y + 1260, QStringLiteral("請蓋取款憑證印鑑/報表專用印鑑："));
    };
    return BuildMediaListing(d, int(lines->size()));
}

bool AuthDebitPrint(AuthDebitEditor& editor)
{
    AuthDebitListingInput in;
    in.table = &editor.m_RecData;
    in.nextSerial = editor.m_NextSerial;
    in.today = editor.today();
    in.processingDate = editor.fieldText(AuthDebitEditor::txtDate);
    in.amountSumD = editor.lblAmountSumD();
    in.amountSumC = editor.lblAmountSumC();
    in.entrustId = editor.fieldText(AuthDebitEditor::txtEntrustID);
    in.txItem = editor.fieldText(AuthDebitEditor::cboTxItem);
    return PrintObtdtaListing(in, editor.m_HasZeroAmount, AuthDebitListingTitle,
                              [&in](const ObtdtaListingInput& asked) {
                                  // `asked` has the base type, without entrust ID and item, so the
                                  // full input is copied and takes just the zero-amount answer
                                  // from it.
                                  AuthDebitListingInput full = in;
                                  full.includeZeroAmounts = asked.includeZeroAmounts;
                                  return BuildAuthDebitListing(full);
                              });
}
