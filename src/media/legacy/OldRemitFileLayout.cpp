/*
 * Turns rows of the remittance table into 355-byte Big5 lines, and lines of 355 or 353 bytes back
 * into rows. For a save, checkBeforeSave returns the first refusal among the unmarked rows, and
 * beginSave gives a writer whose detailLine builds one line per call from views of the cells. For
 * a read, readLine works from the line, the row number, the record before it (whose texts it may
 * share) and the bankLine function if one is set. The other methods supply widths, file filters,
 * labels and messages. Field widths are asked of OldRemitFile through RF::Width, so checks, cuts
 * and lines agree.
 */
#include "media/legacy/OldRemitFileLayout.h"

#include "common/Amounts.h"
#include "common/OwnBank.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/common/MediaFields.h"
#include "media/legacy/OldRemitFile.h"
#include "platform/Big5Text.h"

#include <algorithm>

using namespace OldRemit;
namespace RF = OldRemitFile;

int OldRemitFileLayout::lineWidth() const { return RF::LineWidth; }

// Both widths carry the same fields, so readLine takes either and picks its field table by the
// line's byte count.
QList<int> OldRemitFileLayout::readWidths() const { return {RF::LineWidth, RF::LegacyWidth}; }

QString OldRemitFileLayout::saveFilter() const
{
    return QStringLiteral("整批匯款(*.qnt)|*.qnt|所有檔案|*.*");
}

QString OldRemitFileLayout::openFilter() const { return saveFilter(); }

QString OldRemitFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("第 %1 筆資料長度不符！\r\n此紀錄將被略過。").arg(n);
}

// A line of neither width is to be skipped, with the text of lengthMessage under this title, and a
// skipped line does not count toward the limit.
MediaReadPolicy OldRemitFileLayout::readPolicy() const
{
    return {.otherWidth = MediaReadPolicy::OtherWidth::Skip,
            .skipsCountTowardLimit = false,
            .lengthTitle = QStringLiteral("注意！")};
}

// Also names the bad field in readLine's message about an amount. DeleteMark is the one column
// without a case here and takes the base class's label.
QString OldRemitFileLayout::columnLabel(int column) const
{
    switch (column) {
    case RemitBank: return QStringLiteral("匯款銀行代號");
    case PayeeAccount: return QStringLiteral("帳號");
    case AccountFlag: return QStringLiteral("帳號註記");
    case Amount: return QStringLiteral("匯款金額");
    case Fee: return QStringLiteral("手續費");
    case Cash: return QStringLiteral("現金繳款");
    case Transfer: return QStringLiteral("轉帳");
    case ReceiveBank: return QStringLiteral("收款銀行代號");
    case PayeeName: return QStringLiteral("收款人姓名");
    case PayeeAddress: return QStringLiteral("地址");
    case PayeeTel: return QStringLiteral("電話");
    case RemitterName: return QStringLiteral("匯款人");
    case Postscript: return QStringLiteral("附言");
    case Serial: return QStringLiteral("序號");
    case ReceiveBankLine: return QStringLiteral("收款行");
    default: return MediaFileLayout::columnLabel(column);
    }
}

// Ties a field refused while a line is built to its column and the words for it. The remitting
// bank, account and flag have no entry, as checkBeforeSave has its own words for them; names,
// address and postscript have none, as detailLine cuts and widens them to fit. The telephone is
// quoted trimmed because detailLine hands it over trimmed.
QList<MediaFieldMessage> OldRemitFileLayout::fieldMessages() const
{
    using Q = MediaFieldMessage::Quote;
    const QString notAmount = QStringLiteral("不是正確的金額(只能是數字，最多兩位小數，十三位數以內)");
    return {
        {.field = RF::AmountCents, .column = Amount, .quote = Q::Cell, .text = notAmount},
        {.field = RF::FeeCents, .column = Fee, .quote = Q::Cell, .text = notAmount},
        {.field = RF::CashCents, .column = Cash, .quote = Q::Cell, .text = notAmount},
        {.field = RF::TransferCents, .column = Transfer, .quote = Q::Cell, .text = notAmount},
        {.field = RF::ReceiveBank, .column = ReceiveBank, .quote = Q::Cell, .text = QStringLiteral("不是七位數字")},
        {.field = RF::PayeeTel, .column = PayeeTel, .quote = Q::TrimmedCell, .text = QStringLiteral("不是十位以內的半形字")},
        {.field = RF::Serial, .column = Serial, .quote = Q::Cell, .text = QStringLiteral("不是四位以內的數字")},
    };
}

// Returns the refusal for the first bad row, or an empty string when nothing stands against the
// save. Rows start at 1 and nextSerial is one past the last, so an empty table passes at once.
// Rows marked deleted are passed over, so a bad value there does not hold up the save.
QString OldRemitFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    const MediaRecordTable& t = editor.recordTable();
    static const int accountWidth = RF::Width(RF::PayeeAccount);
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        const QString& remitBank = t.cellRef(r, RemitBank);
        if (!CheckBankCode(remitBank))
            return SaveRefused(r, QStringLiteral("匯款銀行代號「%1」不是正確的銀行代號").arg(remitBank));
        // A long account has to be refused here: detailLine cuts it to fourteen digits, so one of
        // fifteen would otherwise go into the file as a different account. Blanks around the
        // digits do no harm, as both places trim them.
        const QStringView account = FixedWidth::TrimmedView(t.cellRef(r, PayeeAccount));
        if (!IsAsciiDigits(account) || account.size() > accountWidth)
            return SaveRefused(r, QStringLiteral("帳號「%1」不是十四位以內的數字").arg(account));
        // "1" passes; "", "12" and " " are refused. The size is tested first, so flag[0] is not
        // read from an empty cell.
        const QString& flag = t.cellRef(r, AccountFlag);
        if (flag.size() != 1 || !IsHalfWidth(flag) || flag[0] == QChar(u' '))
            return SaveRefused(r, QStringLiteral("帳號註記「%1」不是一位字元").arg(flag));
    }
    return QString();
}

namespace {
// Characters the widest text field holds.
constexpr qsizetype WideRoom = 37;

// FitText of a cell read in place, without the fill its field adds: the
// trimmed cell cut to the field's characters, itself where widening changes
// nothing, else widened into `room`.
QStringView fittedView(const QString& cell, int bytes, char16_t (&room)[WideRoom])
{
    const QStringView t = FixedWidth::TrimmedView(cell);
    Q_ASSERT(bytes / 2 <= WideRoom);
    // Counted in characters of two bytes: a payee name of 58 bytes keeps at most 29, an address of
    // 74 bytes 37. The last bound keeps the writes inside `room` even in a build without
    // assertions.
    const qsizetype n = std::min({t.size(), qsizetype(bytes / 2), WideRoom});
    const char16_t* const s = t.utf16();
    // One character below 0x80 is enough to send the whole text through Big5::widened. With none,
    // the cell itself is viewed and nothing is copied; an empty cell gives n = 0 and an empty
    // view.
    char16_t ascii = 0;
    for (qsizetype i = 0; i < n; ++i) ascii |= char16_t(s[i] < 0x80);
    if (!ascii) return t.first(n);
    for (qsizetype i = 0; i < n; ++i) room[i] = Big5::widened(s[i]);
    return QStringView(room, n);
}

// Adds no state of its own to the base class, so a line depends on its record alone and not on the
// lines before it.
class OldRemitSaveWriter final : public MediaSaveWriter {
public:
    using MediaSaveWriter::MediaSaveWriter;
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
};
} // namespace

std::unique_ptr<MediaSaveWriter> OldRemitFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<OldRemitSaveWriter>(editor);
}

// Gathers the record's values into a LineView and has AppendLine write them to the sink's line. A
// value that does not fit is reported through *refusal; *amountCents is set before that, to -1 if
// the amount could not be read. The weight and the change list are not used.
void OldRemitSaveWriter::detailLine(int r, const QString&, MediaLineSink& out, QList<MediaCellChange>*,
                                    qint64* amountCents, FixedWidth::Refusal* refusal)
{
    // Every value is read where the record keeps it, or made on the stack.
    const MediaRecordTable& t = editor_.recordTable();
    // An unreadable amount goes on as -1 and not as 0, so it cannot pass for a real zero.
    auto cents = [&](int c) { return AmountToCents(t.cellRef(r, c)).value_or(-1); };
    RF::LineView v;
    v.remitBank = t.cellRef(r, RemitBank);
    // Trimmed and cut to its field; the field fills it with blanks.
    static const int accountWidth = RF::Width(RF::PayeeAccount);
    v.payeeAccount = FixedWidth::TrimmedView(t.cellRef(r, PayeeAccount)).left(accountWidth);
    v.accountFlag = t.cellRef(r, AccountFlag);
    v.amountCents = cents(Amount);
    v.feeCents = cents(Fee);
    v.cashCents = cents(Cash);
    v.transferCents = cents(Transfer);
    v.receiveBank = t.cellRef(r, ReceiveBank);
    // Text read from elsewhere may be single-byte: widened, every line keeps
    // its 355 bytes.
    static const int payeeBytes = RF::Width(RF::PayeeName), addressBytes = RF::Width(RF::PayeeAddress),
                     remitterBytes = RF::Width(RF::RemitterName), postscriptBytes = RF::Width(RF::Postscript),
                     serialDigits = RF::Width(RF::Serial);
    // One array per text, all in this scope: v only views them, so they must stay alive and
    // unchanged until AppendLine has run.
    char16_t payee[WideRoom], address[WideRoom], remitter[WideRoom], postscript[WideRoom];
    v.payeeName = fittedView(t.cellRef(r, PayeeName), payeeBytes, payee);
    v.payeeAddress = fittedView(t.cellRef(r, PayeeAddress), addressBytes, address);
    v.payeeTel = FixedWidth::TrimmedView(t.cellRef(r, PayeeTel));   // the field fills it
    v.remitterName = fittedView(t.cellRef(r, RemitterName), remitterBytes, remitter);
    v.postscript = fittedView(t.cellRef(r, Postscript), postscriptBytes, postscript);
    const QString& serial = t.cellRef(r, Serial);
    // With a field of four digits, "12" gives 12, "12345" gives CellNumberTooLong and "1A" gives
    // -1. The length is tested before DigitsValue, which therefore sees four digits at most.
    v.serial = !IsAsciiDigits(serial) ? -1 : serial.size() > serialDigits ? CellNumberTooLong : DigitsValue(serial);
    *amountCents = v.amountCents;
    RF::AppendLine(out.line(), v, refusal);
}

// Cuts one line into a record. The amounts come first, since a bad one ends the call with
// Kind::Skip, a message and no record; past them the line always becomes a Detail.
MediaLineResult OldRemitFileLayout::readLine(const QString& line, int lineNo, int, int row, const QStringList& previous,
                                             const QMap<QString, QString>&) const
{
    MediaLineResult res;
    const Big5::LineCutter cut(line);
    const bool legacy = cut.bytes() == RF::LegacyWidth;
    // The fields are found once, not looked up by id for every record.
    static const FixedWidth::FieldIndex legacyFields{&RF::LegacyLayout()};
    static const FixedWidth::FieldIndex lineFields{&RF::LineLayout()};
    const FixedWidth::FieldIndex& l = legacy ? legacyFields : lineFields;
    // The checks read the line in place; the cells kept are copied into the
    // record's one block, or share the texts of the record read before
    // where they are the same.
    const bool share = previous.size() == ColumnCount;
    static const QString none;
    // A previous list of another size is never indexed, as at() needs a column that exists; an
    // empty text stands in for it.
    const auto before = [&](int column) -> const QString& { return share ? previous.at(column) : none; };
    PackedRow cells(ColumnCount);
    QString held;
    // The view may rest on `held`, which the next fetch reuses, so each value is packed before
    // another field is read.
    const auto cell = [&](RF::Field f, int column, bool trimmed = false) {
        const QStringView v = FieldView(cut, *l.field(f), held);
        cells.set(column, trimmed ? FixedWidth::TrimmedView(v) : v, before(column));
    };

    const struct { int column; RF::Field field; } amounts[] = {
        {Amount, RF::AmountCents}, {Fee, RF::FeeCents}, {Cash, RF::CashCents},
        {Transfer, RF::TransferCents}};
    for (const auto& a : amounts) {
        // The cents are kept; a field that is no plain number is no amount
        // to guess at.
        const QStringView text = FieldView(cut, *l.field(a.field), held);
        const QStringView digits = FixedWidth::TrimmedView(text);
        if (!IsAsciiDigits(digits)) {
            res.kind = MediaLineResult::Kind::Skip;
            res.title = QStringLiteral("注意！");
            res.message = QStringLiteral("第 %1 筆%2「%3」不是數字！\r\n此紀錄將被略過。")
                              .arg(lineNo).arg(columnLabel(a.column), text);
            return res;
        }
        // The field counts cents: the digits "0000150000" are 150000, that is 1500 dollars, which
        // CentsToAmount writes out as text, returning its length.
        char16_t amount[24];
        const qsizetype size = CentsToAmount(DigitsValue(digits), amount);
        cells.set(a.column, QStringView(amount, size), before(a.column));
    }
    cell(RF::RemitBank, RemitBank);
    cell(RF::AccountFlag, AccountFlag);
    cell(RF::ReceiveBank, ReceiveBank);
    cell(RF::PayeeName, PayeeName, true);
    cell(RF::PayeeAddress, PayeeAddress, true);
    cell(RF::PayeeTel, PayeeTel, true);
    cell(RF::RemitterName, RemitterName, true);
    cell(RF::Postscript, Postscript, true);
    // The record is numbered by the row the caller gives, not by the serial in the line, so gaps
    // or repeats in a file do not carry over.
    cells.setDecimal(Serial, row);
    // The older line kept own-bank accounts in eleven digits.
    const QStringView account = FixedWidth::TrimmedView(FieldView(cut, *l.field(RF::PayeeAccount), held));
    // A buffer of its own: `account` may still be a view into `held`, and fetching the bank code
    // there could overwrite it.
    QString heldBank;
    const QStringView bank = FieldView(cut, *l.field(RF::ReceiveBank), heldBank);
    // One zero goes in front: "12345678901" becomes "012345678901". Accounts of another length or
    // another bank, and those from 355-byte lines, stay as read.
    if (legacy && bank.left(3) == OwnBankCode && account.size() == 11) {
        char16_t twelve[12] = {u'0'};
        std::copy_n(account.utf16(), 11, twelve + 1);
        cells.set(PayeeAccount, QStringView(twelve, 12), before(PayeeAccount));
    } else {
        cells.set(PayeeAccount, account, before(PayeeAccount));
    }
    QStringList rec = cells.take();
    // Tested first because calling an empty std::function throws. The lookup uses the bank code as
    // it stands in the finished record.
    if (bankLine) rec[ReceiveBankLine] = bankLine(rec[ReceiveBank]);
    res.kind = MediaLineResult::Kind::Detail;
    res.record = std::move(rec);
    return res;
}

// The same width detailLine holds a serial to.
int OldRemitFileLayout::serialDigits() const
{
    return RF::Width(RF::Serial);
}
