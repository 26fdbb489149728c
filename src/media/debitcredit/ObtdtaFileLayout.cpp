#include "media/debitcredit/ObtdtaFileLayout.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/OwnBank.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/common/MediaFields.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "media/debitcredit/ObtdtaSaveParts.h"
#include "platform/Big5Text.h"

#include <QDate>
#include <QVarLengthArray>

#include <algorithm>

using namespace BatchDc;

namespace {

// A code of the list file: visible ASCII only. An item that begins with the
// line break before it (a list written one item a line) would otherwise put
// that break into the middle of every line.
bool isPrintableCode(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() <= u' ' || c.unicode() > u'~') return false;
    return true;
}

constexpr qint64 MaxTotalCents = 999999999999999LL;   // fifteen digits

using ObtdtaSave::AllDoubleByte;

// A memo or customer-defined text fitted to its field as FitFieldView fits
// it: `written` is what the record gets back; the line takes `line`, which
// is the field itself or, where `unfilled`, the field without the "　" that
// fill it (double-byte text only, each character with a Big5 form), whose
// line is the same, filled with "　" as it is written.
struct FittedText {
    QStringView line;
    QStringView written;
    bool unfilled = false;
};

FittedText fitText(QStringView text, int width, QString* widened, char16_t* room)
{
    // A text of double-byte characters that fits, as the records hold it
    // once saved: FitFieldView would give the text itself and the text
    // filled, so the filling is left out.
    const qsizetype n = text.size();
    if (n > 0 && n <= width / 2 && AllDoubleByte(text)) return {text, text, true};
    FittedText f;
    const QStringView field = FitFieldView(text, width, widened, &f.written, room);
    // The text before the fill: the field cut to what was written back.
    const QStringView before = field.first(std::min(field.size(), f.written.size()));
    f.unfilled = !before.isEmpty() && AllDoubleByte(before);
    f.line = f.unfilled ? before : field;
    return f;
}

// The widths of the detail's fields a record is fitted to, looked up once.
struct Widths {
    int account = Obtdta::Width(Obtdta::Account);
    int transfer = Obtdta::Width(Obtdta::TransferAcctId);
    int memo = Obtdta::Width(Obtdta::PassbookMemo);
    int cust = Obtdta::Width(Obtdta::CustDefinedText);
    int serial = Obtdta::Width(Obtdta::Serial);
};

} // namespace

QString ObtdtaSaveFilter()
{
    return QStringLiteral("整批借貸媒體檔(obtdta.txt)|obtdta.txt|一般文字檔(*.txt)|*.txt|所有檔案|*.*");
}

QString ObtdtaOpenFilter()
{
    return QStringLiteral("整批借貸媒體檔(obtdta.txt)|obtdta.txt|(*.txt)|*.txt|所有檔案|*.*");
}

QString ObtdtaDataTypeCode(const QString& listText)
{
    return TrimText(listText).left(3);
}

Obtdta::FileValues ObtdtaFileValues(MediaEditorLink& editor)
{
    Obtdta::FileValues f;
    f.custId = TrimText(editor.fileLevelValue(ObtdtaNames::CustId));
    f.bankCode = OwnBankCode;
    f.date = TrimText(editor.fileLevelValue(ObtdtaNames::Date));
    f.dataType = ObtdtaDataTypeCode(editor.fileLevelValue(ObtdtaNames::DataType));
    return f;
}

int ObtdtaFileLayout::lineWidth() const { return Obtdta::LineWidth; }
int ObtdtaFileLayout::columns() const { return ColumnCount; }

QString ObtdtaFileLayout::saveFilter() const { return ObtdtaSaveFilter(); }
QString ObtdtaFileLayout::openFilter() const { return ObtdtaOpenFilter(); }

QString ObtdtaFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("來源檔案，第%1筆檔案長度不符合整批借貸媒體資料格式，請檢查!").arg(n);
}

QString ObtdtaFileLayout::columnLabel(int column) const
{
    switch (column) {
    case CustId: return QStringLiteral("客戶代號");
    case Serial: return QStringLiteral("序號");
    case Account: return QStringLiteral("帳號");
    case Date: return QStringLiteral("處理日期");
    case Amount: return QStringLiteral("金額");
    case DebitCredit: return QStringLiteral("借貸別");
    case CustDefinedText: return QStringLiteral("客戶自訂");
    case AcctCheckCode: return QStringLiteral("帳號檢查碼");
    case AmountCheckCode: return QStringLiteral("金額檢查碼");
    case TransferAcctId: return QStringLiteral("轉帳帳號ID");
    case PassbookMemo: return QStringLiteral("存摺備註");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QList<MediaFieldMessage> ObtdtaFileLayout::fieldMessages() const
{
    using Kind = FixedWidth::Refusal::Kind;
    using Q = MediaFieldMessage::Quote;
    const QString notAmount = QStringLiteral("不是正確的金額(只能是數字，最多兩位小數)");
    return {
        {.field = Obtdta::Serial, .column = Serial, .quote = Q::Cell, .text = QStringLiteral("不是七位以內的數字")},
        {.field = Obtdta::Account, .column = Account, .quote = Q::Cell, .text = QStringLiteral("不是十二位數字")},
        {.field = Obtdta::AmountCents, .kind = Kind::TooLong, .column = Amount, .quote = Q::Cell,
         .text = QStringLiteral("超過十三位數(以分計)")},
        {.field = Obtdta::AmountCents, .column = Amount, .quote = Q::Cell, .text = notAmount},
        {.field = Obtdta::TransferAcctId, .column = TransferAcctId, .text = QStringLiteral("只能是半形字元")},
    };
}

QString ObtdtaFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    const Obtdta::FileValues f = ObtdtaFileValues(editor);
    if (f.custId.size() != Obtdta::Width(Obtdta::CustId) || !IsAsciiAlnum(f.custId))
        return SaveRefused(QStringLiteral("客戶代號必須是五位英文字母或數字"));
    if (!IsAsciiDigits(f.date) || f.date.size() != 8
        || !QDate::fromString(f.date, QStringLiteral("yyyyMMdd")).isValid())
        return SaveRefused(QStringLiteral("處理日期必須是八位數字的日期(西元年月日)"));
    if (f.dataType.size() != 3 || !isPrintableCode(f.dataType))
        return SaveRefused(QStringLiteral("請選擇資料種類(三位代號)"));

    const MediaRecordTable& t = editor.recordTable();
    qint64 total = 0;
    const int end = editor.nextSerial();
    for (int r = 1; r < end; ++r) {
        const QString* const cells = ObtdtaSave::RecordCells(t, r, ColumnCount);
        // Marked deleted ("*"): not written, not checked.
        if (MediaRecordTable::IsMark(cells[0])) continue;
        if (!IsStoredCheckCode(cells[AcctCheckCode]) || !IsStoredCheckCode(cells[AmountCheckCode]))
            return SaveRefused(r, QStringLiteral("檢查碼有誤"));
        // An amount that is no amount is its field's to refuse; the sum
        // stops before it could overflow.
        const std::optional<qint64> cents = AmountToCents(cells[Amount]);
        if (!cents || *cents < 0 || *cents > MaxTotalCents) continue;
        total += *cents;
        if (total > MaxTotalCents)
            return SaveRefused(QStringLiteral("總金額超過表尾的十五位數(以分計)"));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> ObtdtaFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<ObtdtaSaveWriter>(editor);
}

ObtdtaSaveWriter::ObtdtaSaveWriter(MediaEditorLink& editor)
    : MediaSaveWriter(editor), values_(ObtdtaFileValues(editor)), details_(values_)
{
}

void ObtdtaSaveWriter::headerLines(const QString&, MediaLineSink& out, FixedWidth::Refusal* refusal)
{
    const QString header = Obtdta::HeaderLine(values_, nullptr, nullptr, refusal);
    if (!header.isEmpty()) out.add(header);
}

QList<int> ObtdtaFileLayout::weightedCodeStarts() const
{
    const FixedWidth::Layout& l = Obtdta::DetailLayout();
    return {l.field(Obtdta::AcctCode)->start, l.field(Obtdta::AmountCode)->start};
}

void ObtdtaSaveWriter::detailLine(int r, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                                  qint64* amountCents, FixedWidth::Refusal* refusal)
{
    buildDetail(r, weight, out.line(), changes, amountCents, refusal);
}

bool ObtdtaSaveWriter::buildDetail(int r, const QString& weight, FixedWidth::ByteLine& line,
                                   QList<MediaCellChange>* changes, qint64* amountCents,
                                   FixedWidth::Refusal* refusal) const
{
    // Every record of a save passes here: the line takes each text as a view
    // of the record's cell where the cell holds it, and only what the record
    // does not hold yet is made as a text of its own, to be written back.
    static const Widths widths;
    const MediaRecordTable& t = editor_.recordTable();
    const QString* const cells = ObtdtaSave::RecordCells(t, r, ColumnCount);
    const auto change = [&](int column, QStringView text) {
        // Most texts are views of the cell itself.
        const QString& cell = cells[column];
        if (text.utf16() == QStringView(cell).utf16() && text.size() == cell.size()) return;
        if (cell != text) changes->append({r, column, text.toString()});
    };
    const QString& accountCell = cells[Account];
    const QStringView account = QStringView(accountCell).first(std::min<qsizetype>(accountCell.size(), widths.account));
    const QString& amount = cells[Amount];
    const std::optional<qint64> cents = AmountToCents(amount);
    // A record keeps its bare codes once a save computed them.
    QStringView acctCode = cells[AcctCheckCode];
    QString computedAcct, computedAmount;
    if (acctCode.isEmpty()) {
        computedAcct = AcctCheckCode12(account);
        changes->append({r, AcctCheckCode, computedAcct});
        acctCode = computedAcct;
    }
    QStringView amountCode = cells[AmountCheckCode];
    if (amountCode.isEmpty()) {
        computedAmount = AmountCheckCode13(amount);
        changes->append({r, AmountCheckCode, computedAmount});
        amountCode = computedAmount;
    }

    // The record keeps the ID filled to its width; the field fills the line
    // with the same blanks.
    const QString& transferCell = cells[TransferAcctId];
    // Single-byte, as an ID is: its length; else as Big5 counts it.
    const bool transferAscii = std::all_of(transferCell.cbegin(), transferCell.cend(),
                                           [](QChar c) { return c.unicode() < 0x80; });
    const int transferBytes = transferAscii ? int(transferCell.size()) : Big5::byteLength(transferCell);
    QStringView transfer = transferCell;
    if (transferBytes > widths.transfer) {
        transfer = transfer.first(std::min<qsizetype>(transfer.size(), widths.transfer));
        change(TransferAcctId, transfer);
    } else if (transferBytes < widths.transfer) {
        changes->append({r, TransferAcctId, transferCell.leftJustified(transferCell.size() + widths.transfer - transferBytes)});
    }

    QString widenedMemo;
    QVarLengthArray<char16_t, 32> memoRoom(widths.memo / 2);
    const FittedText memo =
        fitText(FixedWidth::TrimmedView(cells[PassbookMemo]), widths.memo, &widenedMemo, memoRoom.data());
    change(PassbookMemo, memo.written);

    const QString& custCell = cells[CustDefinedText];
    QString widenedCust;
    QVarLengthArray<char16_t, 32> custRoom(widths.cust / 2);
    FittedText cust;   // a blank text: the field's blanks
    if (!FixedWidth::TrimmedView(custCell).isEmpty()) {
        cust = fitText(custCell, widths.cust, &widenedCust, custRoom.data());
        change(CustDefinedText, cust.written);
    }

    const int w = CheckCodeWeight(weight);
    char16_t acctDigits[2], amountDigits[2];
    CombineCheckCode(acctCode, w, acctDigits);
    CombineCheckCode(amountCode, w, amountDigits);
    Obtdta::DetailView d;
    d.debit = cells[DebitCredit].startsWith(QChar(u'D'));
    d.serial = ObtdtaSave::SerialValue(cells[Serial], widths.serial);
    d.amountCents = cents.value_or(-1);
    d.account = account;
    d.transferAcctId = transfer;
    // The line lays the "　" that fill a widened text with its constants.
    d.passbookMemo = memo.line;
    d.passbookMemo2 = memo.line;
    d.memoUnfilled = memo.unfilled;
    d.acctCode = QStringView(acctDigits, 2);
    d.amountCode = QStringView(amountDigits, 2);
    d.custDefinedText = cust.line;
    d.custUnfilled = cust.unfilled;
    *amountCents = d.amountCents;
    return details_.append(line, d, refusal);
}

void ObtdtaSaveWriter::trailerLines(const QString&, int details, qint64 totalCents, MediaLineSink& out,
                                    FixedWidth::Refusal* refusal)
{
    const QString trailer = Obtdta::TrailerLine(values_, totalCents, details, nullptr, nullptr, refusal);
    if (!trailer.isEmpty()) out.add(trailer);
}

MediaLineResult ObtdtaFileLayout::readLine(const QString& line, int, int n, int row, const QStringList& previous,
                                           const QMap<QString, QString>&) const
{
    MediaLineResult res;
    const Big5::LineCutter cut(line);
    const QChar kind = line.isEmpty() ? QChar() : line[0];
    if (kind == QChar(u'1') || kind == QChar(u'3')) {
        res.kind = MediaLineResult::Kind::FileLine;
        res.fileValues.insert(ObtdtaNames::DataType, Obtdta::FieldText(cut, Obtdta::DataType));
        return res;
    }
    PackedRow cells(ColumnCount);
    res = readDetail(cut, n, row, previous, cells);
    if (res.kind == MediaLineResult::Kind::Detail) res.record = cells.take();
    return res;
}

MediaLineResult ObtdtaFileLayout::readDetail(const Big5::LineCutter& cut, int n, int row,
                                             const QStringList& previous, PackedRow& cells) const
{
    MediaLineResult res;
    // The checks read the line in place; the cells kept are copied into
    // the record's one block, or share the text of the record read before.
    QString held;
    const auto field = [&](Obtdta::Field f) { return FieldView(cut, Obtdta::FieldOf(f), held); };
    const bool share = previous.size() >= ColumnCount;
    static const QString none;
    const auto cell = [&](Obtdta::Field f, int column, bool trimmed = false) {
        const QStringView v = field(f);
        cells.set(column, trimmed ? FixedWidth::TrimmedView(v) : v, share ? previous.at(column) : none);
    };

    QString accountHeld;
    const QStringView account = FixedWidth::TrimmedView(FieldView(cut, Obtdta::FieldOf(Obtdta::Account), accountHeld));
    if (!CheckAcctNo(account)) {
        res.kind = MediaLineResult::Kind::Skip;
        res.message = QStringLiteral("第 %1 筆  %2Korvane銀行帳號錯誤！！").arg(n).arg(account);
        return res;
    }
    const QStringView dc = field(Obtdta::DebitCredit);
    const char16_t code = dc.size() == 1 ? dc.front().unicode() : u'\0';
    if (code != u'1' && code != u'2') {
        res.kind = MediaLineResult::Kind::Stop;
        res.message = QStringLiteral("第 %1 筆  借貸別有誤!，借貸別不為1、2 ").arg(n);
        return res;
    }
    const bool debit = code == u'1';
    const QStringView amountField = field(Obtdta::AmountCents);
    if (amountField.contains(QChar(u'-'))) {
        res.kind = MediaLineResult::Kind::Stop;
        res.message = QStringLiteral("第 %1 筆  金額不得有負號! ").arg(n);
        return res;
    }
    const QStringView digits = FixedWidth::TrimmedView(amountField);
    if (!IsAsciiDigits(digits)) {
        res.kind = MediaLineResult::Kind::Fail;
        res.error = {MediaErrorNumber::TypeMismatch, MediaErrorSource,
                     QStringLiteral("Type mismatch (第 %1 筆  金額「%2」)").arg(n).arg(amountField)};
        return res;
    }
    const qint64 cents = DigitsValue(digits);
    char16_t amount[24];
    const qsizetype amountSize = CentsToAmount(cents, amount);

    static const QString debitText = QStringLiteral("D"), creditText = QStringLiteral("C");
    cells.set(Account, account, share ? previous.at(Account) : none);
    cell(Obtdta::CustId, CustId);
    cells.setDecimal(Serial, row);
    cell(Obtdta::Date, Date);
    cells.set(Amount, QStringView(amount, amountSize));
    cells.setShared(DebitCredit, debit ? debitText : creditText);
    cell(Obtdta::CustDefinedText, CustDefinedText, true);
    cells.setShared(AcctCheckCode, AcctCheckCode12(account));   // a code is a shared text already
    cells.setShared(AmountCheckCode, AmountCheckCode13OfCents(cents));
    cell(Obtdta::TransferAcctId, TransferAcctId);
    cell(Obtdta::PassbookMemo, PassbookMemo);
    res.kind = MediaLineResult::Kind::Detail;
    return res;
}
