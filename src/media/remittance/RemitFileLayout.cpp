#include "media/remittance/RemitFileLayout.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "media/common/MediaFields.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitRecord.h"
#include "platform/Big5Text.h"

#include <algorithm>

using namespace Remit;

namespace {

constexpr qint64 MaxTotalCents = 99999999999999999LL;   // seventeen digits

bool fits(qint64 n)
{
    return n >= 0 && n != CellNumberTooLong;
}

// The amount is whole dollars; its field holds cents.
qint64 amountOf(const QString& text)
{
    return CellNumber(text, NewRemit::Width(NewRemit::AmountCents) - 2);
}

qint64 feeOf(const QString& text)
{
    return CellNumber(text, NewRemit::Width(NewRemit::Fee));
}

// A single-byte field's text followed by blanks up to `width` characters.
QString padded(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), QChar(u' '));
}

// A widened text (two bytes a character) followed by blanks up to `bytes`
// Big5 bytes.
QString paddedBytes(const QString& text, int bytes)
{
    const qsizetype len = 2 * text.size();
    return len >= bytes ? text : text + QString(bytes - len, QChar(u' '));
}

// Whether `cell` holds a widened text (two bytes a character) followed by
// blanks up to `bytes` Big5 bytes, as the save writes it back.
bool holdsPadded(const QString& cell, const QString& text, int bytes)
{
    const qsizetype pad = std::max<qsizetype>(0, bytes - 2 * text.size());
    return cell.size() == text.size() + pad && cell.startsWith(text)
        && std::all_of(cell.begin() + text.size(), cell.end(), [](QChar c) { return c == QChar(u' '); });
}

QString customerCode(MediaEditorLink& editor)
{
    return NewRemit::CustomerCode(editor.fileLevelValue(RemitNames::CustId));
}

} // namespace

QString RemitWideText(const QString& text)
{
    // Trimmed first, the widened text has no blank at its ends; only ASCII
    // changes when widened, and a text that neither changes is kept as it is.
    const QStringView t = FixedWidth::TrimmedView(text);
    for (QChar c : t)
        if (c.unicode() < 0x80) return Big5::widen(t.toString());
    return t.size() == text.size() ? text : t.toString();
}

qint64 RemitFieldNumber(QStringView field)
{
    qint64 n = 0;
    int digits = 0;
    for (QChar c : field) {
        if (c == QChar(u' ')) continue;
        if (c.unicode() < u'0' || c.unicode() > u'9' || digits >= 18) break;
        n = n * 10 + (c.unicode() - u'0');
        ++digits;
    }
    return n;
}

int RemitFileLayout::lineWidth() const { return NewRemit::LineWidth; }
int RemitFileLayout::columns() const { return ColumnCount; }

QString RemitFileLayout::saveFilter() const
{
    return QStringLiteral("整批匯款(*.qnt)|*.qnt|所有檔案|*.*");
}

QString RemitFileLayout::openFilter() const
{
    return saveFilter();
}

QString RemitFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("來源檔案，第%1筆檔案長度不符合整批匯款資料格式，請檢查!").arg(n);
}


QString RemitFileLayout::columnLabel(int column) const
{
    switch (column) {
    case PayeeAccount: return QStringLiteral("收款人帳號");
    case RemitType: return QStringLiteral("匯款類別");
    case Amount: return QStringLiteral("匯款金額");
    case Fee: return QStringLiteral("手續費");
    case ReceivingBank: return QStringLiteral("收信銀行代號");
    case PayeeName: return QStringLiteral("收款人姓名");
    case RemitterName: return QStringLiteral("匯款人姓名");
    case Postscript: return QStringLiteral("匯款附言");
    case Serial: return QStringLiteral("序號");
    case CustId: return QStringLiteral("客戶代號");
    case RemitterId: return QStringLiteral("匯款人統一編號");
    case CustomsNo: return QStringLiteral("關稅編號");
    case AcctCheckCode: return QStringLiteral("帳號檢查碼");
    case AmountCheckCode: return QStringLiteral("金額檢查碼");
    case BankEntry: return QStringLiteral("收款行");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QList<MediaFieldMessage> RemitFileLayout::fieldMessages() const
{
    using Kind = FixedWidth::Refusal::Kind;
    using Q = MediaFieldMessage::Quote;
    const QString singleByte = QStringLiteral("必須是%1個以內的半形字元");
    const QString wide = QStringLiteral("轉全形後超過%2個字");
    return {
        {.field = NewRemit::RemitType, .column = RemitType, .quote = Q::Cell, .text = QStringLiteral("不是四個半形字元")},
        {.field = NewRemit::AmountCents, .column = Amount, .quote = Q::Cell,
         .text = QStringLiteral("不是十三位以內的整數")},
        {.field = NewRemit::Fee, .column = Fee, .quote = Q::Cell, .text = QStringLiteral("不是七位以內的整數")},
        {.field = NewRemit::ReceivingBank, .column = ReceivingBank, .quote = Q::Cell,
         .text = QStringLiteral("不是七位數字")},
        {.field = NewRemit::PayeeAccount, .column = PayeeAccount, .quote = Q::Cell, .text = singleByte},
        {.field = NewRemit::RemitterId, .column = RemitterId, .quote = Q::Cell, .text = singleByte},
        {.field = NewRemit::CustomsNo, .column = CustomsNo, .quote = Q::Cell, .text = singleByte},
        {.field = NewRemit::RemitterName, .kind = Kind::TooLong, .column = RemitterName, .quote = Q::Cell,
         .text = wide},
        {.field = NewRemit::PayeeName, .kind = Kind::TooLong, .column = PayeeName, .quote = Q::Cell, .text = wide},
        {.field = NewRemit::Postscript, .kind = Kind::TooLong, .column = Postscript, .quote = Q::Cell,
         .text = wide},
    };
}

QString RemitFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    if (!IsHalfWidth(customerCode(editor)))
        return SaveRefused(QStringLiteral("客戶代號「%1」只能是半形英文字母或數字")
                               .arg(TrimText(editor.fileLevelValue(RemitNames::CustId))));

    const MediaRecordTable& t = editor.recordTable();
    qint64 total = 0;
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        // A number that its field refuses is left to it; the sum takes only
        // what the fields take, so it cannot overflow.
        const qint64 amount = amountOf(t.cell(r, Amount));
        const qint64 fee = feeOf(t.cell(r, Fee));
        if (!fits(amount) || !fits(fee)) continue;
        total += (amount + fee) * 100;
        if (total > MaxTotalCents)
            return SaveRefused(QStringLiteral("總金額超過表尾的十七位數(以分計)"));
    }
    return QString();
}

void RemitFileLayout::beginSave(MediaEditorLink& editor) const
{
    savingFor_ = &editor;
    saveCustId_ = customerCode(editor);
}

void RemitFileLayout::headerLines(MediaEditorLink& editor, const QString&, MediaLineSink& out,
                                  FixedWidth::Refusal* refusal) const
{
    const QString header = NewRemit::HeaderLine(customerCode(editor), nullptr, nullptr, refusal);
    if (!header.isEmpty()) out.add(header);
}

QList<int> RemitFileLayout::weightedCodeStarts() const
{
    const FixedWidth::Layout& l = NewRemit::DetailLayout();
    return {l.field(NewRemit::AcctCode)->start, l.field(NewRemit::AmountCode)->start};
}

void RemitFileLayout::detailLine(MediaEditorLink& editor, int r, const QString& weight, MediaLineSink& out,
                                 QList<MediaCellChange>* changes, qint64* amountCents,
                                 FixedWidth::Refusal* refusal) const
{
    const MediaRecordTable& t = editor.recordTable();
    const int w = weight.toInt();
    if (savingFor_ != &editor) beginSave(editor);

    // The codes are computed afresh from the account and amount as they
    // stand; the record keeps them uncombined. Only what the record does not
    // hold yet is written back.
    auto change = [&](int column, const QString& text) {
        if (t.cellRef(r, column) != text) changes->append({r, column, text});
    };
    const QString acctCode = AcctCheckCode16(t.cellRef(r, PayeeAccount));
    const QString amountCode = AmountCheckCode15(t.cellRef(r, Amount));
    change(AcctCheckCode, acctCode);
    change(AmountCheckCode, amountCode);

    const int wideBytes = NewRemit::Width(NewRemit::PayeeName);
    auto fitWide = [&](int column) {
        const QString& cell = t.cellRef(r, column);
        QString text = RemitWideText(cell);
        if (!holdsPadded(cell, text, wideBytes))
            changes->append({r, column, paddedBytes(text, wideBytes)});
        return text;
    };
    auto fitSingle = [&](int column, NewRemit::Field field) {
        QString text = padded(t.cellRef(r, column), NewRemit::Width(field));
        change(column, text);
        return text;
    };

    // The line reads the combined codes where they lie, while it is built.
    char16_t acctDigits[2], amountDigits[2];
    CombineCheckCode(acctCode, w, acctDigits);
    CombineCheckCode(amountCode, w, amountDigits);
    NewRemit::DetailValues d;
    d.custId = saveCustId_;
    d.acctCode = QString::fromRawData(reinterpret_cast<const QChar*>(acctDigits), 2);
    d.amountCode = QString::fromRawData(reinterpret_cast<const QChar*>(amountDigits), 2);
    const qint64 amount = amountOf(t.cellRef(r, Amount));
    const qint64 fee = feeOf(t.cellRef(r, Fee));
    d.amountCents = fits(amount) ? amount * 100 : amount;
    d.feeDollars = fee;
    d.remitType = t.cellRef(r, RemitType);
    d.payeeName = fitWide(PayeeName);
    d.remitterName = fitWide(RemitterName);
    const QString postscript = fitWide(Postscript);
    d.remitterId = fitSingle(RemitterId, NewRemit::RemitterId);
    d.payeeAccount = fitSingle(PayeeAccount, NewRemit::PayeeAccount);
    const QString customs = fitSingle(CustomsNo, NewRemit::CustomsNo);
    d.receivingBank = t.cellRef(r, ReceivingBank);
    const bool customsType = d.remitType == QStringView(CustomsType);
    d.postscript = customsType ? QString() : postscript;
    d.customsNo = customsType ? customs : QString();
    *amountCents = fits(amount) && fits(fee) ? (amount + fee) * 100 : 0;
    // The type writes the postscript or the customs number; the record
    // keeps the other, which must fit its field all the same.
    const FixedWidth::Layout& layout = NewRemit::DetailLayout();
    unwritten_.truncate(0);
    if (!FixedWidth::AppendField(layout, unwritten_, customsType ? postscript : customs,
                                 *layout.field(customsType ? NewRemit::Postscript : NewRemit::CustomsNo),
                                 refusal))
        return;
    NewRemit::AppendDetailLine(out.line(), d, refusal);
}

void RemitFileLayout::trailerLines(MediaEditorLink& editor, const QString&, int details, qint64 totalCents,
                                   MediaLineSink& out, FixedWidth::Refusal* refusal) const
{
    const QString trailer =
        NewRemit::TrailerLine(customerCode(editor), totalCents, details, nullptr, nullptr, refusal);
    if (!trailer.isEmpty()) out.add(trailer);
}

MediaLineResult RemitFileLayout::readLine(const QString& line, int lineNo, int n, int row) const
{
    // The last four digits of the receiving bank code (the branch): a
    // detail is any line after the first that carries them; the header and
    // trailer hold blanks there.
    static const FixedWidth::Field BankTail = [] {
        FixedWidth::Field f = *NewRemit::DetailLayout().field(NewRemit::ReceivingBank);
        f.start += f.width - 4;
        f.width = 4;
        return f;
    }();
    MediaLineResult res;
    const Big5::LineCutter cut(line);
    // The checks read the line in place; only the cells kept take a text,
    // shared with the record read before where it is the same.
    QString held;
    if (lineNo == 1 || FixedWidth::TrimmedView(FieldView(cut, BankTail, held)).isEmpty()) {
        res.kind = MediaLineResult::Kind::FileLine;
        return res;
    }
    const QStringView amountField = FieldView(cut, NewRemit::FieldOf(NewRemit::AmountCents), held);
    if (amountField.contains(QChar(u'-'))) {
        res.kind = MediaLineResult::Kind::Stop;
        res.message = QStringLiteral("來源檔案，第%1筆 匯款金額不得為負!").arg(n);
        return res;
    }
    // Cents to whole dollars, a half away from zero.
    const qint64 dollars = (RemitFieldNumber(amountField) + 50) / 100;

    const bool share = previous_.size() == ColumnCount;
    static const QString none;
    PackedRow cells(ColumnCount);
    const auto cell = [&](NewRemit::Field f, int column, bool trimmed = false) {
        const QStringView v = FieldView(cut, NewRemit::FieldOf(f), held);
        cells.set(column, trimmed ? FixedWidth::TrimmedView(v) : v, share ? previous_.at(column) : none);
    };
    cell(NewRemit::CustId, CustId);
    cell(NewRemit::AcctCode, AcctCheckCode);
    cell(NewRemit::AmountCode, AmountCheckCode);
    cells.setDecimal(Amount, dollars);
    cells.setDecimal(Fee, RemitFieldNumber(FieldView(cut, NewRemit::FieldOf(NewRemit::Fee), held)));
    cell(NewRemit::RemitType, RemitType);
    cell(NewRemit::RemitterName, RemitterName, true);
    cell(NewRemit::RemitterId, RemitterId);
    cell(NewRemit::ReceivingBank, ReceivingBank);
    cell(NewRemit::PayeeAccount, PayeeAccount);
    cell(NewRemit::PayeeName, PayeeName, true);
    cell(NewRemit::Postscript, Postscript, true);
    cell(NewRemit::CustomsNo, CustomsNo, true);
    cells.setDecimal(Serial, row);
    QStringList rec = cells.take();
    if (bankEntry_) rec[BankEntry] = bankEntry_(rec[ReceivingBank]);
    res.kind = MediaLineResult::Kind::Detail;
    res.record = rec;
    previous_ = std::move(rec);
    return res;
}
