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

// CellNumber of a cell read in place: -1 for no plain number,
// CellNumberTooLong past `digits` digits.
qint64 cellNumber(QStringView text, int digits)
{
    // One pass reads and checks the digits; a value past `digits` digits
    // (which may wrap) is never used.
    if (text.isEmpty()) return -1;
    quint64 v = 0;
    for (const QChar c : text) {
        const unsigned d = unsigned(c.unicode()) - u'0';
        if (d > 9) return -1;
        v = v * 10 + d;
    }
    return text.size() > digits ? CellNumberTooLong : qint64(v);
}

// The amount is whole dollars; its field holds cents.
qint64 amountOf(QStringView text)
{
    static const int digits = NewRemit::Width(NewRemit::AmountCents) - 2;
    return cellNumber(text, digits);
}

qint64 feeOf(QStringView text)
{
    static const int digits = NewRemit::Width(NewRemit::Fee);
    return cellNumber(text, digits);
}

// A check code (0..99) as the record keeps it, "7" or "42", on the stack.
class CodeText {
public:
    explicit CodeText(int code)
    {
        if (code >= 10) digits_[size_++] = char16_t(u'0' + code / 10);
        digits_[size_++] = char16_t(u'0' + code % 10);
    }
    operator QStringView() const { return QStringView(digits_, size_); }

private:
    char16_t digits_[2];
    qsizetype size_ = 0;
};

// AmountCheckCode15 as a number. A cell the amount field takes holds whole
// dollars, whose cents make the code; any other text is read as the shared
// code reads amounts.
int amountCode15(const QString& cell, qint64 dollars)
{
    return fits(dollars) ? AmountCheckCode15OfCents(dollars * 100) : AmountCheckCode15Value(cell);
}

// A text followed by `blanks` blanks, as one new text.
QString withBlanks(QStringView text, qsizetype blanks)
{
    QString out(text.size() + blanks, Qt::Uninitialized);
    char16_t* const to = reinterpret_cast<char16_t*>(out.data());
    std::copy_n(text.utf16(), text.size(), to);
    std::fill_n(to + text.size(), blanks, u' ');
    return out;
}

// The blanks that follow a widened text (two bytes a character) up to
// `bytes` Big5 bytes.
qsizetype wideBlanks(QStringView text, int bytes)
{
    return std::max<qsizetype>(0, bytes - 2 * text.size());
}

// Whether `cell` holds a widened text followed by its blanks, as the save
// writes it back.
bool holdsPadded(QStringView cell, QStringView text, int bytes)
{
    const qsizetype pad = wideBlanks(text, bytes);
    return cell.size() == text.size() + pad && cell.startsWith(text)
        && std::all_of(cell.begin() + text.size(), cell.end(), [](QChar c) { return c == QChar(u' '); });
}

// RemitWideText of a cell read in place: the trimmed cell itself where
// widening changes nothing, else widened into `room` (or into *made when
// longer than any field holds).
template <qsizetype Room>
QStringView wideView(const QString& cell, char16_t (&room)[Room], QString* made)
{
    const QStringView t = FixedWidth::TrimmedView(cell);
    const char16_t* const s = t.utf16();
    const qsizetype n = t.size();
    char16_t ascii = 0;
    for (qsizetype i = 0; i < n; ++i) ascii |= char16_t(s[i] < 0x80);
    if (!ascii) return t;
    if (n > Room) {
        *made = RemitWideText(cell);
        return *made;
    }
    for (qsizetype i = 0; i < n; ++i) room[i] = Big5::widened(s[i]);
    return QStringView(room, n);
}

// The length of the text when `cell` holds a double-byte text followed by
// its blanks up to `bytes` Big5 bytes, just as the save writes it back (so
// the text is the cell's RemitWideText); -1 when it does not. Every record
// saved before holds its names so: looked at in passes the compiler does
// many characters at a time.
qsizetype heldWide(QStringView cell, int bytes)
{
    const qsizetype k = bytes - cell.size();
    if (k < 0 || 2 * k > bytes) return -1;
    const char16_t* const s = cell.utf16();
    char16_t ascii = 0, notBlank = 0;
    for (qsizetype i = 0; i < k; ++i) ascii |= char16_t(s[i] < 0x80);
    for (qsizetype i = k; i < cell.size(); ++i) notBlank |= char16_t(s[i] ^ u' ');
    if (ascii || notBlank) return -1;
    if (k > 0 && (s[0] == 0x3000 || s[k - 1] == 0x3000)) return -1;
    return k;
}

// Whether a value fits a field of the detail that takes single-byte or
// mixed text, when that is plain to see: printable, no surrogates, within
// its bytes. False leaves the judgement to the layout engine.
bool plainlyFits(const FixedWidth::Field& f, QStringView value)
{
    qsizetype bytes = 0;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F) return false;
        if (u >= 0x80 && (f.content != FixedWidth::Content::Text || (u & 0xF800) == 0xD800)) return false;
        bytes += u < 0x80 ? 1 : 2;
    }
    return bytes <= f.width;
}

// The cells of record `r`, read in place: a record holds every column, one
// after the other, so the save finds them once, not by a checked look-up
// each. A row the table does not hold reads as empty cells.
const QString* recordCells(const MediaRecordTable& t, int r)
{
    static const QString none[ColumnCount];
    return t.validRow(r) && t.columns() >= ColumnCount ? t.rowCells(r) : none;
}

QString customerCode(MediaEditorLink& editor)
{
    return NewRemit::CustomerCode(editor.fileLevelValue(RemitNames::CustId));
}

// The lines of one save: its customer code, taken once, and room to check
// the field a record keeps but the line does not write.
class RemitSaveWriter final : public MediaSaveWriter {
public:
    explicit RemitSaveWriter(MediaEditorLink& editor) : MediaSaveWriter(editor), custId_(customerCode(editor)) {}
    void headerLines(const QString&, MediaLineSink& out, FixedWidth::Refusal* refusal) override
    {
        const QString header = NewRemit::HeaderLine(custId_, nullptr, nullptr, refusal);
        if (!header.isEmpty()) out.add(header);
    }
    // *amountCents gets the amount plus the fee: the trailer totals both.
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
    void trailerLines(const QString&, int details, qint64 totalCents, MediaLineSink& out,
                      FixedWidth::Refusal* refusal) override
    {
        const QString trailer = NewRemit::TrailerLine(custId_, totalCents, details, nullptr, nullptr, refusal);
        if (!trailer.isEmpty()) out.add(trailer);
    }

private:
    const QString custId_;
    QString unwritten_;
};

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
        const QString* const cells = recordCells(t, r);
        // Marked deleted ("*"): not written, not checked.
        if (MediaRecordTable::IsMark(cells[0])) continue;
        // A number that its field refuses is left to it; the sum takes only
        // what the fields take, so it cannot overflow.
        const qint64 amount = amountOf(cells[Amount]);
        const qint64 fee = feeOf(cells[Fee]);
        if (!fits(amount) || !fits(fee)) continue;
        total += (amount + fee) * 100;
        if (total > MaxTotalCents)
            return SaveRefused(QStringLiteral("總金額超過表尾的十七位數(以分計)"));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> RemitFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<RemitSaveWriter>(editor);
}

QList<int> RemitFileLayout::weightedCodeStarts() const
{
    const FixedWidth::Layout& l = NewRemit::DetailLayout();
    return {l.field(NewRemit::AcctCode)->start, l.field(NewRemit::AmountCode)->start};
}

void RemitSaveWriter::detailLine(int r, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                                 qint64* amountCents, FixedWidth::Refusal* refusal)
{
    const MediaRecordTable& t = editor_.recordTable();
    const QString* const cells = recordCells(t, r);
    // Every value is read where the record keeps it, or made on the stack:
    // a record that needs nothing written back costs no text.
    const auto change = [&](int column, QStringView text) {
        if (cells[column] != text) changes->append({r, column, text.toString()});
    };

    // The codes are computed afresh from the account and amount as they
    // stand; the record keeps them uncombined. Only what the record does not
    // hold yet is written back.
    const QString& amountCell = cells[Amount];
    const qint64 amount = amountOf(amountCell);
    const qint64 fee = feeOf(cells[Fee]);
    const int acctCode = AcctCheckCode16Value(cells[PayeeAccount]);
    const int amountCode = amountCode15(amountCell, amount);
    change(AcctCheckCode, CodeText(acctCode));
    change(AmountCheckCode, CodeText(amountCode));

    static const int wideBytes = NewRemit::Width(NewRemit::PayeeName);
    constexpr qsizetype WideRoom = 64;
    char16_t payeeRoom[WideRoom], remitterRoom[WideRoom], postscriptRoom[WideRoom];
    QString payeeMade, remitterMade, postscriptMade;
    const auto fitWide = [&](int column, char16_t (&room)[WideRoom], QString* made) {
        const QString& cell = cells[column];
        if (const qsizetype held = heldWide(cell, wideBytes); held >= 0) return QStringView(cell).first(held);
        const QStringView text = wideView(cell, room, made);
        if (!holdsPadded(cell, text, wideBytes))
            changes->append({r, column, withBlanks(text, wideBlanks(text, wideBytes))});
        return text;
    };
    // The line fills a single-byte field with the same blanks the record
    // gets back, so it writes the cell as it stands.
    static const int remitterIdWidth = NewRemit::Width(NewRemit::RemitterId),
                     accountWidth = NewRemit::Width(NewRemit::PayeeAccount),
                     customsWidth = NewRemit::Width(NewRemit::CustomsNo);
    const auto fitSingle = [&](int column, int width) {
        const QString& cell = cells[column];
        if (cell.size() < width) changes->append({r, column, withBlanks(cell, width - cell.size())});
        return QStringView(cell);
    };

    // The line reads the combined codes where they lie, while it is built.
    const int w = (CheckCodeWeight(weight) % 100 + 100) % 100;
    const char16_t acctDigits[2] = {char16_t(u'0' + (acctCode + w) % 100 / 10), char16_t(u'0' + (acctCode + w) % 10)};
    const char16_t amountDigits[2] = {char16_t(u'0' + (amountCode + w) % 100 / 10),
                                      char16_t(u'0' + (amountCode + w) % 10)};
    NewRemit::DetailView d;
    d.custId = custId_;
    d.acctCode = QStringView(acctDigits, 2);
    d.amountCode = QStringView(amountDigits, 2);
    d.amountCents = fits(amount) ? amount * 100 : amount;
    d.feeDollars = fee;
    d.remitType = cells[RemitType];
    d.payeeName = fitWide(PayeeName, payeeRoom, &payeeMade);
    d.remitterName = fitWide(RemitterName, remitterRoom, &remitterMade);
    const QStringView postscript = fitWide(Postscript, postscriptRoom, &postscriptMade);
    d.remitterId = fitSingle(RemitterId, remitterIdWidth);
    d.payeeAccount = fitSingle(PayeeAccount, accountWidth);
    const QStringView customs = fitSingle(CustomsNo, customsWidth);
    d.receivingBank = cells[ReceivingBank];
    const bool customsType = d.remitType == QStringView(CustomsType);
    if (customsType) d.customsNo = customs;
    else d.postscript = postscript;
    *amountCents = fits(amount) && fits(fee) ? (amount + fee) * 100 : 0;
    // The type writes the postscript or the customs number; the record
    // keeps the other, which must fit its field all the same.
    const FixedWidth::Layout& layout = NewRemit::DetailLayout();
    static const FixedWidth::Field& postscriptField = *layout.field(NewRemit::Postscript);
    static const FixedWidth::Field& customsField = *layout.field(NewRemit::CustomsNo);
    const FixedWidth::Field& unwrittenField = customsType ? postscriptField : customsField;
    const QStringView unwritten = customsType ? postscript : customs;
    if (!plainlyFits(unwrittenField, unwritten)) {
        unwritten_.truncate(0);
        if (!FixedWidth::AppendField(layout, unwritten_, unwritten.toString(), unwrittenField, refusal))
            return;
    }
    NewRemit::AppendDetailLine(out.line(), d, refusal);
}

MediaLineResult RemitFileLayout::readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                                          const QMap<QString, QString>&) const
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

    const bool share = previous.size() == ColumnCount;
    static const QString none;
    PackedRow cells(ColumnCount);
    const auto cell = [&](NewRemit::Field f, int column, bool trimmed = false) {
        const QStringView v = FieldView(cut, NewRemit::FieldOf(f), held);
        cells.set(column, trimmed ? FixedWidth::TrimmedView(v) : v, share ? previous.at(column) : none);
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
    res.record = std::move(rec);
    return res;
}
