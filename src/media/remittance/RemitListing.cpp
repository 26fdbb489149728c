/*
 * Lays the remittance table and the window's totals out as positioned text and hands the result to
 * the printing code. PrintRemitListing turns away an empty table and passes BuildRemitListing on
 * as a callback; that function first reads both totals as numbers, then describes a page through
 * three callbacks for header, record and closing. The totals printed are the caller's label texts,
 * not sums taken from the records, so the caller must keep the two in step.
 */
#include "media/remittance/RemitListing.h"

#include "common/Amounts.h"
#include "media/remittance/RemitRecord.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace Remit;

namespace {

constexpr int RecordsPerPage = 25;
constexpr int FirstY = 1780;       // the column rule; the first record follows it
constexpr int RecordHeight = 420;

const QString ColumnHeads = QStringLiteral(
    "序號        收款行           收款人帳號       匯款金額/手續費 收款人姓名");
const QString SecondHeads = QString(46, QChar(u' ')) + QStringLiteral("匯款附言");
const QString HeadRule = QStringLiteral(
    "---- --------------------- ------------------ --------------- ------------------------ "
    "----------------------------------");
// 121 is the full length of HeadRule: 4 + 21 + 18 + 15 + 24 + 34 dashes and five blanks between
// them. When a column there changes width, this count has to follow.
const QString ClosingRule = QString(121, QChar(u'-'));

// A text filled with blanks on the left / right up to `width` characters; a
// longer one stays whole.
QString right(const QString& s, int width) { return s.rightJustified(width, QChar(u' ')); }
QString left(const QString& s, int width) { return s.leftJustified(width, QChar(u' ')); }

// Pads a serial to four digits: "7" becomes "0007", while "12345" keeps its five. Text that is no
// number, or a negative one, comes back unchanged.
QString serialText(const QString& serial)
{
    bool ok = false;
    const int n = serial.trimmed().toInt(&ok);
    return ok && n >= 0 ? QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) : serial;
}

// "#,##0" of a total label, read back as a number; nullopt when it is none.
std::optional<qint64> labelCents(const QString& label)
{
    QString digits = label;
    digits.remove(QChar(u','));
    return AmountToCentsRounded(digits);
}

} // namespace

MediaListingBuild BuildRemitListing(const RemitListingInput& in)
{
    const std::optional<qint64> amountSum = labelCents(in.amountSum);
    const std::optional<qint64> feeSum = labelCents(in.feeSum);
    if (!amountSum || !feeSum)
        return MediaError{MediaErrorNumber::TypeMismatch, MediaErrorSource,
                          QStringLiteral("Type mismatch (合計「%1」「%2」)").arg(in.amountSum, in.feeSum)};

    const MediaRecordTable& t = *in.table;
    MediaListingDesign d;
    d.recordsPerPage = RecordsPerPage;
    d.pageHeader = [](MediaListingBuilder& b) {
        b.setFont(ListingFonts::Kai, 16);
        b.text(2400, 600, RemitListingTitle);
        b.setFont(ListingFonts::Ming, 9);
        b.text(600, 1420, ColumnHeads);
        b.text(600, 1600, SecondHeads);
        b.text(600, FirstY, HeadRule);
    };
    // Sets no font of its own and so relies on the 9-point one the page header selects last.
    d.record = [&](MediaListingBuilder& b, int slot, int index) {
        const int r = index + 1;
        // Slot 1 starts at the header rule; slot 25 gives 1780 + 420 * 24 = 11860. The postscript
        // at y + 420 lands 220 above the next record's first line, so RecordHeight and these
        // offsets must change together.
        const int y = FirstY + RecordHeight * (slot - 1);
        // The cut counts Big5 bytes, in which a Chinese character takes two, so 25 bounds the
        // printed width whatever mix the entry holds.
        b.text(600, y + 220, serialText(t.cell(r, Serial)) + QChar(u' ')
                                 + Big5::leftBytes(t.cell(r, BankEntry), 25));
        b.text(3000, y + 220, left(t.cell(r, PayeeAccount), 16) + QChar(u' ')
                                  + right(FormatAmount(t.cell(r, Amount)), 11) + QChar(u' ')
                                  + right(FormatAmount(t.cell(r, Fee)), 5) + QChar(u' '));
        b.text(6200, y + 220, t.cell(r, PayeeName));
        b.text(4800, y + 420, t.cell(r, Postscript));
    };
    d.closePage = [&](MediaListingBuilder& b, int lastSlot, int page, int pages, bool last) {
        const int y = FirstY + RecordHeight * (lastSlot - 1);
        b.setFont(ListingFonts::Ming, 9);
        if (!last) {
            b.text(600, y + 600, ClosingRule);
            b.text(1600, y + 780, ListingPageFooter(page, pages));
            return;
        }
        // e is where one more record would begin. After a full page it is 11860 + 420 = 12280,
        // which puts the seal line at 16160.
        const int e = y + RecordHeight;
        b.text(600, e + 400, ClosingRule);
        b.text(1600, e + 580, ListingPageFooter(page, pages));
        b.setFont(ListingFonts::Kai, 12);
        b.text(600, e + 880, QStringLiteral("匯款金額合計：") + in.amountSum
                                 + QStringLiteral("元       手續費合計：") + in.feeSum + QStringLiteral("元"));
        b.text(600, e + 1180, QStringLiteral("  總金額合計：") + FormatCentsThousands(*amountSum + *feeSum)
                                  + QStringLiteral("元"));
        b.text(600, e + 1480, QStringLiteral("筆數：") + in.count + QStringLiteral(" 筆"));
        b.text(400, e + 2080, QStringLiteral("代理人資訊"));
        b.text(900, e + 2480, QStringLiteral("姓名："));
        b.text(900, e + 2880, QStringLiteral("身分證字號："));
        b.text(900, e + 3280, QStringLiteral("聯絡電話："));
        b.text(400, e + 3880, QStringLiteral("請蓋取款憑證印鑑/報表專用印鑑："));
    };
    return BuildMediaListing(d, in.nextSerial - 1);
}

bool PrintRemitListing(const RemitListingInput& input)
{
    // nextSerial is one past the last record, so 1 means that the table has none.
    if (input.nextSerial <= 1) {
        MsgBox(MediaListingTexts::NothingToPrint);
        return false;
    }
    return PrintMediaListing(RemitListingTitle, [&] { return BuildRemitListing(input); });
}
