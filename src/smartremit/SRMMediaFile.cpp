#include "smartremit/SRMMediaFile.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "platform/Big5Text.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <compare>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace SRM {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;
constexpr char16_t Ideographic = u'\u3000';

FixedWidth::Field F(int id, const char* key, const char* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString::fromUtf8(label), start, width, fill, side,
            content, upper, QString()};
}

Layout lineLayout(const char* name, int width, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), width, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

const Layout& MasterLayout()
{
    using namespace Master;
    static const Layout l = lineLayout("SRMMasterRecord", MasterWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(UploadDate, "UploadDate", "上傳日期", 2, 8, u' ', L, Content::Digits),
        F(TxDate, "TxDate", "預定交易日期", 10, 8, u' ', L, Content::Digits),
        F(TxType, "TxType", "交易類別", 18, 3, u' ', L, Content::Ascii),
        F(TxSeq, "TxSeq", "序號", 21, 10, u'0', R, Content::Digits),
        F(PayBankNo, "PayBankNo", "付款行代號", 31, 7, u'0', L, Content::Digits),
        F(PayAccount, "PayAccount", "付款人帳號", 38, 16, u' ', L, Content::Ascii),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 54, 10, u' ', L, Content::Ascii, true),
        F(PayName, "PayName", "付款人名稱", 64, 70, Ideographic, L, Content::Wide),
        F(Currency, "Currency", "幣別", 134, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 137, 1, u' ', L, Content::Ascii),
        F(Amount, "Amount", "交易金額", 138, 14, u'0', R, Content::Digits),
        F(RecBankNo, "RecBankNo", "收款行代號", 152, 7, u' ', L, Content::Ascii),
        F(RecAccount, "RecAccount", "收款人帳號", 159, 16, u' ', L, Content::Ascii),
        F(RecBusinessNo, "RecBusinessNo", "統一證號/身份證號", 175, 10, u' ', L, Content::Ascii, true),
        F(RecName, "RecName", "收款人名稱", 185, 70, Ideographic, L, Content::Wide),
        F(Notify, "Notify", "通知方式", 255, 1, u' ', L, Content::Digits),
        F(NotifyData, "NotifyData", "EMAIL/傳真機", 256, 50, u' ', L, Content::Ascii),
        F(FeeType, "FeeType", "手續費", 306, 2, u' ', L, Content::Digits),
        F(DetailCnt, "DetailCnt", "明細筆數", 308, 4, u'0', R, Content::Digits),
        F(Memo, "Memo", "備註", 312, 50, Ideographic, L, Content::Wide),
    });
    return l;
}

const Layout& DetailLayout()
{
    using namespace Detail;
    static const Layout l = lineLayout("SRMDetailRecord", DetailWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 2, 10, u' ', L, Content::Ascii, true),
        F(SaleBusinessNo, "SaleBusinessNo", "銷售商統編", 12, 10, u' ', L, Content::Ascii, true),
        F(TxSeq, "TxSeq", "發票號碼", 22, 20, u' ', L, Content::Ascii),
        F(Currency, "Currency", "幣別", 42, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 45, 1, u' ', L, Content::Ascii),
        F(TxAmt, "TxAmt", "發票金額", 46, 14, u'0', R, Content::Digits),
        F(BillDate, "BillDate", "單據日期", 60, 8, u' ', L, Content::Digits),
        F(DueDate, "DueDate", "單據到期日", 68, 8, u' ', L, Content::Ascii),
        F(Memo, "Memo", "備註", 76, 40, Ideographic, L, Content::Wide),
    });
    return l;
}

const QString& MasterKey(Master::Field field)
{
    return MasterLayout().fields[field].key;
}

const QString& DetailKey(Detail::Field field)
{
    return DetailLayout().fields[field].key;
}

QString FormatMasterSeq(qint64 seq)
{
    return QString::number(seq).rightJustified(5, u'0');
}

namespace {
// FormatMasterSeq into `out`, whose buffer a reader keeps from line to line.
void formatMasterSeq(QStringView seq, QString& out)
{
    const QStringView t = FixedWidth::TrimmedView(seq);
    if (t.isEmpty() || !IsAsciiDigits(t) || t.size() > 18) {
        out.resize(t.size());
        std::copy(t.begin(), t.end(), out.begin());
        return;
    }
    // The number's digits without leading zeros, at least five of them.
    qsizetype zeros = 0;
    while (zeros + 1 < t.size() && t[zeros] == u'0') ++zeros;
    const QStringView digits = t.sliced(zeros);
    const qsizetype pad = std::max<qsizetype>(0, 5 - digits.size());
    out.resize(pad + digits.size());
    std::fill_n(out.begin(), pad, u'0');
    std::copy(digits.begin(), digits.end(), out.begin() + pad);
}
} // namespace

QString FormatMasterSeq(const QString& seq)
{
    QString out;
    formatMasterSeq(seq, out);
    return out;
}

// ---- reading -------------------------------------------------------------

namespace {

constexpr int NotBig5 = 950;
constexpr int FileAccess = 75;

QString readFailure(int number, const QString& why)
{
    return u"檔案讀取錯誤("_s + QString::number(number) + u'-' + why + u")!!"_s;
}

QString writeFailure(int number, const QString& why)
{
    return u"檔案寫入錯誤("_s + QString::number(number) + u'-' + why + u")!!"_s;
}

// The amount fields are read as their 12 whole-dollar digits only.
FixedWidth::Field dollarsOf(const FixedWidth::Field& amount)
{
    FixedWidth::Field f = amount;
    f.width = AmountDigits;
    return f;
}

// The fields of one line, cut and trimmed, as views into the line or, for
// a field whose cut splits a double-byte character, into its text in
// `cuts`; false when one holds a control character. A line with none
// anywhere needs no look at each field for one.
template <std::size_t N>
bool cutFields(const FixedWidth::Layout& layout, int amountId, const QString& line,
               std::array<QStringView, N>& views, std::array<QString, N>& cuts)
{
    static const FixedWidth::Field masterDollars = dollarsOf(MasterLayout().fields[Master::Amount]);
    static const FixedWidth::Field detailDollars = dollarsOf(DetailLayout().fields[Detail::TxAmt]);
    const Big5::LineCutter cutter(line);
    const bool controls = Big5::controlCharAt(line) >= 0;
    for (const FixedWidth::Field& f : layout.fields) {
        const FixedWidth::Field& cut = f.id != amountId ? f
            : (&layout == &MasterLayout() ? masterDollars : detailDollars);
        views[f.id] = FixedWidth::TrimmedFieldView(cutter, cut, &cuts[f.id]);
        if (controls && Big5::controlCharAt(views[f.id]) >= 0)
            return false;
    }
    return true;
}

// The names of a layout's fields in its order, then `more`.
RecordKeys layoutKeys(const FixedWidth::Layout& layout, const QStringList& more = {})
{
    QStringList keys;
    keys.reserve(qsizetype(layout.fields.size()) + more.size());
    for (const FixedWidth::Field& f : layout.fields)
        keys.append(f.key);
    keys.append(more);
    return Record::makeKeys(std::move(keys));
}

const RecordKeys& masterKeys()
{
    static const RecordKeys keys = layoutKeys(MasterLayout());
    return keys;
}

// A detail's fields, then the remittance it belongs to.
const RecordKeys& detailKeys()
{
    static const RecordKeys keys = layoutKeys(DetailLayout(), {MasterSeqKey});
    return keys;
}

// The record of a line read into `line`, the reader's buffer, under its
// `Texts` keys: the fields of `layout` (`views` by their ids), then, when
// the keys go on to a MasterSeq, `seq`. A text that does not lie in the line
// (a field whose cut split a double-byte character, the MasterSeq) is added
// to `line` and copied with it into the record's one buffer.
template <std::size_t Texts, std::size_t N>
Record lineRecord(const FixedWidth::Layout& layout, const RecordKeys& keys, QString& line,
                  const std::array<QStringView, N>& views, QStringView seq = {})
{
    static_assert(Texts == N || Texts == N + 1);
    constexpr qsizetype count = qsizetype(Texts);
    Q_ASSERT(keys->size() == count && qsizetype(layout.fields.size()) == qsizetype(N));
    std::array<QStringView, Texts> texts;
    for (qsizetype i = 0; i < qsizetype(N); ++i)
        texts[i] = views[layout.fields[i].id];
    if constexpr (Texts > N)
        texts[N] = seq;
    const qsizetype lineSize = line.size();
    const quintptr begin = quintptr(line.constData());
    const quintptr end = begin + quintptr(lineSize) * sizeof(QChar);
    // Places as Record::read takes them; a text past the line first gets
    // -1, and its place once the line has room for them all.
    std::array<qint32, 2 * Texts> places{};
    qsizetype beyond = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView v = texts[i];
        if (v.isEmpty()) continue;
        const quintptr from = quintptr(v.data());
        const bool inLine = from >= begin && from + quintptr(v.size()) * sizeof(QChar) <= end;
        places[2 * i] = inLine ? qint32((from - begin) / sizeof(QChar)) : -1;
        places[2 * i + 1] = qint32(v.size());
        if (!inLine) beyond += v.size();
    }
    if (beyond > 0) {
        line.reserve(lineSize + beyond);
        for (qsizetype i = 0; i < count; ++i) {
            if (places[2 * i] >= 0 || texts[i].isEmpty()) continue;
            places[2 * i] = qint32(line.size());
            line.append(texts[i]);
        }
    }
    return Record::read(keys, line, lineSize, places.data());
}

} // namespace

QString ReadSRMFile(const QString& path,
                    const std::function<void(const QString&, const MasterCells&)>& master,
                    FileContent& content)
{
    content = FileContent();
    if (!QFileInfo::exists(path))
        return u"無檔案!!"_s;
    QByteArray bytes;
    QString error;
    if (!Big5::readBytes(path, &bytes, &error))
        return readFailure(FileAccess, error);
    const QList<QByteArrayView> lines = Big5::splitLineViews(bytes);

    const FixedWidth::Layout& detail = DetailLayout();
    QList<int> notBig5, controls;
    int detailLines = 0;
    for (const QByteArrayView raw : lines)
        detailLines += !raw.isEmpty() && raw[0] == '1';
    content.details.reserve(detailLines);
    MasterCells cells;
    std::array<QString, Master::FieldCount> masterCuts;
    std::array<QStringView, Detail::FieldCount> detailViews;
    std::array<QString, Detail::FieldCount> detailCuts;
    // Lines are decoded into buffers kept from one line to the next: a
    // remittance's caller copies what it keeps, and a detail's record is
    // made in a buffer of its own.
    QString seq, masterText, detailText;
    int masters = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView raw = lines[i];
        const char kind = raw.isEmpty() ? ' ' : raw[0];
        if (kind != '0' && kind != '1' && kind != '2')
            continue;   // blank lines, a leading space, any other kind
        bool clean = true;
        if (kind != '1' && !masterText.isDetached()) masterText = QString();   // a caller kept the last one
        QString& text = kind == '1' ? detailText : masterText;
        Big5::decodeInto(raw, text, &clean);
        if (!clean) {
            notBig5.append(int(i + 1));
            continue;
        }
        if (kind == '1') {
            if (!cutFields(detail, Detail::TxAmt, text, detailViews, detailCuts)) {
                controls.append(int(i + 1));
                continue;
            }
            content.details.add(lineRecord<Detail::FieldCount + 1>(detail, detailKeys(), text, detailViews, seq));
            content.owner.append(masters - 1);
            if (masters == 0) content.unownedLines.append(int(i + 1));
        } else {
            if (!cutFields(MasterLayout(), Master::Amount, text, cells.field, masterCuts)) {
                controls.append(int(i + 1));
                continue;
            }
            formatMasterSeq(cells.field[Master::TxSeq], seq);
            cells.seq = seq;
            ++masters;
            master(text, cells);
        }
    }
    QString failure;
    if (!notBig5.isEmpty())
        failure = readFailure(NotBig5, DescribeLines(notBig5) + u"含有不是Big5的位元組"_s);
    else if (!controls.isEmpty())
        failure = readFailure(NotBig5, DescribeLines(controls) + u"含有控制字元"_s);
    if (!failure.isEmpty())
        content = FileContent();
    return failure;
}

QString ReadSRMFile(const QString& path, FileContent& content)
{
    RecordCollection masters;
    const QString message = ReadSRMFile(path, [&masters](const QString& line, const MasterCells& cells) {
        // A text past the line is added to a copy: the reader keeps its own.
        QString text = line;
        masters.add(lineRecord<Master::FieldCount>(MasterLayout(), masterKeys(), text, cells.field));
    }, content);
    if (message.isEmpty())
        content.masters = std::move(masters);
    return message;
}

QString UnownedDetailsNotice(const FileContent& content)
{
    if (content.unownedLines.isEmpty()) return QString();
    return DescribeLines(content.unownedLines) + u"的付款明細在第一筆匯款之前，不屬於任何匯款，存檔時不會寫入!!"_s;
}

// ---- writing -------------------------------------------------------------

namespace {

int carefulOnly = 0;   // ScopedCarefulLines alive

// How a field's value is taken from its cell before it is fitted.
enum class Take : unsigned char {
    AsIs,     // as the cell holds it, which must be the field's width
    Trimmed,  // without the spaces at either end
    Wide,     // widened where it holds single-byte text, then trimmed
    Amount,   // 1 to 12 digits once trimmed, written with "00" after them
    Made,     // a text the writer made for the line (the detail count)
};

using MasterTakes = std::array<Take, Master::FieldCount>;
using DetailTakes = std::array<Take, Detail::FieldCount>;

// Company names are stored full-width already; widening only mends a
// half-width character that would otherwise shift every later field.
constexpr MasterTakes MasterTake = [] {
    using namespace Master;
    MasterTakes t{};
    t.fill(Take::Trimmed);
    for (Field f : {PayType, UploadDate, Currency, Sign, Notify, FeeType}) t[f] = Take::AsIs;
    for (Field f : {PayName, RecName, Memo}) t[f] = Take::Wide;
    t[Amount] = Take::Amount;
    t[DetailCnt] = Take::Made;
    return t;
}();

constexpr DetailTakes DetailTake = [] {
    using namespace Detail;
    DetailTakes t{};
    t.fill(Take::Trimmed);
    for (Field f : {PayType, Currency, Sign}) t[f] = Take::AsIs;
    t[TxAmt] = Take::Amount;
    t[Memo] = Take::Wide;
    return t;
}();

// FixedWidth::TrimmedView, settled here for the usual value with no space
// at either end.
inline QStringView trimmed(QStringView text)
{
    if (text.isEmpty()) return text;
    const char16_t first = text.front().unicode(), last = text.back().unicode();
    if (first != u' ' && first != Ideographic && last != u' ' && last != Ideographic)
        return text;
    return FixedWidth::TrimmedView(text);
}

bool narrowIn(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
}

bool isDueDate(QStringView trimmed)
{
    return trimmed.isEmpty() || (trimmed.size() == 8 && IsAsciiDigits(trimmed));
}

// Why `value` does not fit `field`, in the user's words; empty when it fits.
QString fieldProblem(const FixedWidth::Layout& layout, const FixedWidth::Field& field,
                     QStringView value, const QString& engineWhy)
{
    const qsizetype control = Big5::controlCharAt(value);
    if (control >= 0)
        return u"含有"_s + Big5::controlCharName(value[control]);
    QString bad;
    if (!Big5::canEncode(value.toString(), &bad))
        return u"含有無法以Big5儲存的字元「%1」"_s.arg(Big5::shownChar(bad));
    if (engineWhy.isEmpty())
        return {};
    if (FixedWidth::LineLength(layout, value.toString()) > field.width)
        return u"超過%1位元組"_s.arg(field.width);
    switch (field.content) {
    case FixedWidth::Content::Digits:
        return u"必須是%1位數字"_s.arg(field.width);
    case FixedWidth::Content::Ascii:
        return u"只能存放半形字元"_s;
    case FixedWidth::Content::Wide:
        return u"含有無法轉成全形的字元"_s;
    case FixedWidth::Content::Text:
        break;
    }
    return engineWhy;
}

bool halfWidth(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The careful build of a line, which finds the field to blame and says what
// is wrong with it. Every field is a view into its cell but for the few
// values made for the line (an amount, widened text), which the writer keeps
// while the line is built.
class LineWriter {
public:
    LineWriter(const FixedWidth::Layout& layout, const QStringView* cells)
        : layout_(layout), cells_(cells), values_(layout.fields.size())
    {
    }

    QStringView operator[](int id) const { return values_[id]; }
    void take(int id, Take how)
    {
        switch (how) {
        case Take::AsIs: values_[id] = cells_[id]; exact_.append(id); break;
        case Take::Trimmed: values_[id] = trimmed(cells_[id]); break;
        case Take::Wide: wide(id); break;
        case Take::Amount: amount(id); break;
        case Take::Made: values_[id] = cells_[id]; break;
        }
    }
    void refuse(int id, const QString& why)
    {
        if (badField_.isEmpty()) {
            badField_ = layout_.fields[id].caption();
            why_ = why;
        }
    }

    // The line, or empty with the field and reason in *badField/*why.
    QString build(QString* badField, QString* why)
    {
        for (int id : std::as_const(exact_)) {
            const FixedWidth::Field& f = layout_.fields[id];
            if (values_[id].size() != f.width)
                refuse(id, u"必須是%1個字元"_s.arg(f.width));
        }
        // The engine checks single-byte fields itself; whether double-byte
        // text has a Big5 form only shows here. Single-byte text always has.
        for (const FixedWidth::Field& f : layout_.fields) {
            if (f.content != FixedWidth::Content::Wide) continue;
            const QStringView v = values_[f.id];
            if (halfWidth(v) && Big5::controlCharAt(v) < 0) continue;
            const QString problem = fieldProblem(layout_, f, v, QString());
            if (!problem.isEmpty()) refuse(f.id, problem);
        }
        if (!badField_.isEmpty()) {
            *badField = badField_;
            *why = why_;
            return {};
        }
        QString engineWhy, caption;
        FixedWidth::Refusal refusal;
        const QString line = FixedWidth::BuildLine(
            layout_, [this](int id) { return values_[id]; }, &caption, &engineWhy, &refusal);
        if (line.isEmpty()) {
            *badField = caption;
            *why = refusal.field >= 0
                       ? fieldProblem(layout_, layout_.fields[refusal.field],
                                      values_[refusal.field], engineWhy)
                       : engineWhy;
        }
        return line;
    }

private:
    void made(int id, QString value)
    {
        own_[owned_] = std::move(value);
        values_[id] = own_[owned_++];
    }
    void wide(int id)
    {
        const QStringView value = cells_[id];
        // Text that is double-byte already is what widening would give.
        if (narrowIn(value))
            made(id, TrimText(Big5::widen(value.toString())));
        else
            values_[id] = trimmed(value);
    }
    // An amount of 1 to 12 ASCII digits as the 14-digit field holds it.
    void amount(int id)
    {
        const QStringView t = trimmed(cells_[id]);
        if (t.isEmpty() || t.size() > AmountDigits || !IsAsciiDigits(t)) {
            refuse(id, u"必須是1至12位數字"_s);
            return;
        }
        made(id, t.toString() + u"00"_s);
    }

    const FixedWidth::Layout& layout_;
    const QStringView* cells_;
    // Inline for the widest line: a line costs no list of its own.
    QVarLengthArray<QStringView, Master::FieldCount> values_;
    QVarLengthArray<int, Master::FieldCount> exact_;
    std::array<QString, 6> own_;
    int owned_ = 0;
    QString badField_, why_;
};

QString masterLine(const QStringView* cells, QString* badField, QString* why)
{
    LineWriter w(MasterLayout(), cells);
    for (int id = 0; id < Master::FieldCount; ++id)
        w.take(id, MasterTake[id]);
    return w.build(badField, why);
}

QString detailLine(const QStringView* cells, QString* badField, QString* why)
{
    LineWriter w(DetailLayout(), cells);
    for (int id = 0; id < Detail::FieldCount; ++id)
        w.take(id, DetailTake[id]);
    if (!isDueDate(w[Detail::DueDate]))
        w.refuse(Detail::DueDate, u"必須是空白或8位數字"_s);
    return w.build(badField, why);
}

// The fast path fills in whole 16-byte blocks and lets a block run past the
// end of its field: every later field, and the line's CR LF, is written over
// what ran past. A line's buffer has this much room beyond its end.
constexpr qsizetype Overrun = 32;

// `n` bytes of the two-byte pattern `lead` `trail` at `p` (one byte `lead`
// when both are the same), in 16-byte blocks.
inline char* fillPattern(char* p, qsizetype n, char lead, char trail)
{
#if defined(__SSE2__)
    const __m128i block = _mm_set1_epi16(short(quint16(quint8(lead)) | quint16(quint8(trail)) << 8));
    for (qsizetype i = 0; i < n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), block);
#else
    for (qsizetype i = 0; i < n; i += 2) {
        p[i] = lead;
        p[i + 1] = trail;
    }
#endif
    return p + n;
}

// Narrows `n` units of `s` to bytes at `p`, upper-casing a-z when `upper`;
// false when a unit is not printable ASCII or, for `digits`, not a digit.
inline bool narrowTo(char* p, const char16_t* s, qsizetype n, bool digits, bool upper)
{
    const char16_t low = digits ? u'0' : u' ';
    const char16_t span = digits ? 9 : 0x7E - 0x20;
    const char16_t caseBit = upper ? u'a' - u'A' : 0;
#if defined(__SSE2__)
    if (n >= 8) {
        const __m128i lowest = _mm_set1_epi16(short(low));
        const __m128i spanned = _mm_set1_epi16(short(span));
        const __m128i a = _mm_set1_epi16(short(u'a'));
        const __m128i letters = _mm_set1_epi16(25);
        const __m128i cased = _mm_set1_epi16(short(caseBit));
        const __m128i zero = _mm_setzero_si128();
        __m128i outside = zero;
        const auto eight = [&](qsizetype i) {
            __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // Below `low` wraps to a large number: one unsigned test covers both ends.
            outside = _mm_or_si128(outside, _mm_subs_epu16(_mm_sub_epi16(c, lowest), spanned));
            const __m128i lower = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(c, a), letters), zero);
            c = _mm_sub_epi16(c, _mm_and_si128(lower, cased));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(c, c));
        };
        for (qsizetype i = 0; i + 8 < n; i += 8)
            eight(i);
        // The last eight, over some already done rather than past the end.
        eight(n - 8);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) == 0xFFFF;
    }
#endif
    char16_t outside = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        outside |= char16_t(char16_t(c - low) > span);
        p[i] = char(c - (char16_t(c - u'a') < 26 ? caseBit : 0));
    }
    return outside == 0;
}

// fitPlain for a double-byte field: double-byte characters with a Big5 form
// only, filled with ideographic spaces.
bool fitWide(char*& at, const FixedWidth::Field& f, QStringView v)
{
    // The ideographic space, the only double-byte fill, in Big5.
    static const QByteArray ideographic = Big5::encode(QString(QChar(Ideographic)));
    const qsizetype n = v.size();
    const char16_t* s = v.utf16();
    const qsizetype pad = f.width - 2 * n;
    if (pad < 0 || pad % 2 != 0 || f.fill != Ideographic) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] < 0x80 || QChar::isSurrogate(s[i])) return false;
    char* p = at;
    if (f.side == FixedWidth::Side::Right) p = fillPattern(p, pad, ideographic[0], ideographic[1]);
    // Each character takes two bytes, or has no Big5 form at all.
    qsizetype bad = -1;
    char* const end = Big5::encodeTo(p, v, &bad);
    if (bad >= 0 || end - p != 2 * n) return false;
    p = end;
    if (f.side == FixedWidth::Side::Left) p = fillPattern(p, pad, ideographic[0], ideographic[1]);
    at = p;
    return true;
}

// Fits a value that needs no second look straight into the line's bytes at
// `at`: printable ASCII in a single-byte field (upper-cased where the field
// says so), double-byte characters with a Big5 form in a double-byte field,
// no longer than the field. False for anything else, which the careful build
// decides.
inline bool fitPlain(char*& at, const FixedWidth::Field& f, QStringView v)
{
    if (f.content == FixedWidth::Content::Wide)
        return fitWide(at, f, v);
    const qsizetype n = v.size();
    const qsizetype pad = f.width - n;
    if (pad < 0 || f.fill >= 0x80 || f.content == FixedWidth::Content::Text) return false;
    const bool digits = f.content == FixedWidth::Content::Digits;
    if (digits && pad > 0 && !(f.fill >= u'0' && f.fill <= u'9')) return false;
    char* p = at;
    const char fill = char(f.fill);
    if (f.side == FixedWidth::Side::Right) p = fillPattern(p, pad, fill, fill);
    if (!narrowTo(p, v.utf16(), n, digits, f.upper)) return false;
    p += n;
    if (f.side == FixedWidth::Side::Left) p = fillPattern(p, pad, fill, fill);
    at = p;
    return true;
}

// `n` bytes from `from` to `to` in 16-byte blocks, which may run past both
// ends as fillPattern's do: `from` lies in a line written before `to`'s, in
// the same output, and a field is shorter than a line.
inline void copyBlocks(char* to, const char* from, qsizetype n)
{
#if defined(__SSE2__)
    for (qsizetype i = 0; i < n; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#else
    std::memcpy(to, from, size_t(n));
#endif
}

// The cells of the last line of a layout built the quick way, and where its
// bytes lie in the output. A field's bytes are those of its cell's text
// alone, and each field takes its width whatever it holds: a cell that holds
// the text it held in that line (a date, a payer, a currency, ...: most
// cells of most lines) is given that line's bytes at the same place.
template <std::size_t N>
struct LastLine {
    // Characters of a cell kept; a longer one is fitted every time.
    static constexpr qsizetype Kept = 72;
    std::array<std::array<char16_t, Kept>, N> chars;
    std::array<qsizetype, N> size;
    qsizetype at = -1;   // the line's offset in the output; -1 for none

    // Cells are short: compared here four characters at a time rather
    // than by a call.
    bool same(int id, QStringView cell) const
    {
        const qsizetype n = cell.size();
        if (size[id] != n) return false;
        const char16_t* a = chars[id].data();
        const char16_t* b = cell.utf16();
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            quint64 x, y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y) return false;
        }
        for (; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    void keep(int id, QStringView cell)
    {
        const qsizetype n = cell.size();
        if (n > Kept) {
            size[id] = -1;
            return;
        }
        if (n > 0) std::memcpy(chars[id].data(), cell.utf16(), size_t(n) * sizeof(char16_t));
        size[id] = n;
    }
};

// The Big5 bytes of the line of `cells`, built straight into `out` (room for
// the line's width and Overrun) when every value is plain; their number, or
// -1 for the careful build to decide. `before` is the last line that `last`
// describes, or null.
template <std::size_t N>
qsizetype plainLine(const FixedWidth::Layout& layout, const std::array<Take, N>& takes,
                    const QStringView* cells, char* out, const char* before, LastLine<N>& last)
{
    char* p = out;
    // A widened value or an amount with its "00"; no value that fits a
    // field of the line is longer.
    char16_t made[64];
    for (const FixedWidth::Field& f : layout.fields) {
        QStringView v = cells[f.id];
        if (before && last.same(f.id, v)) {
            copyBlocks(p, before + (p - out), f.width);
            p += f.width;
            continue;
        }
        last.keep(f.id, v);
        switch (takes[f.id]) {
        case Take::AsIs:
            if (v.size() != f.width) return -1;
            break;
        case Take::Trimmed:
            v = trimmed(v);
            break;
        case Take::Wide:
            if (narrowIn(v)) {
                if (v.size() > qsizetype(std::size(made))) return -1;
                std::transform(v.utf16(), v.utf16() + v.size(), made, Big5::widened);
                v = trimmed(QStringView(made, v.size()));
            } else {
                v = trimmed(v);
            }
            break;
        case Take::Amount:
            v = trimmed(v);
            if (v.isEmpty() || v.size() > AmountDigits) return -1;
            std::copy(v.utf16(), v.utf16() + v.size(), made);
            made[v.size()] = made[v.size() + 1] = u'0';
            v = QStringView(made, v.size() + 2);
            break;
        case Take::Made:
            break;
        }
        if (!fitPlain(p, f, v)) return -1;
    }
    return p - out;
}

// Reads records' fields by key where the first record that held each held
// it. The records of a collection mostly hold their keys in one order, as
// the same shared texts: asked for by that record's own key at that place,
// a record mostly shows the field without comparing a name, and otherwise
// looks it up by name.
template <std::size_t N>
class FieldFinder {
public:
    explicit FieldFinder(const std::array<const QString*, N>& keys) : keys_(keys)
    {
        for (std::size_t i = 0; i < N; ++i) key_[i] = *keys_[i];
        at_.fill(-1);
    }
    // The text of the `i`-th key in `r`; empty when `r` does not hold it.
    QStringView operator()(const Record& r, std::size_t i)
    {
        if (at_[i] < 0) learn(r, i);
        return r.view(key_[i], at_[i]);
    }

private:
    void learn(const Record& r, std::size_t i)
    {
        qsizetype at = 0;
        for (auto it = r.cbegin(); it != r.cend(); ++it, ++at) {
            if (it.key() == *keys_[i]) {
                key_[i] = it.key();
                at_[i] = at;
                return;
            }
        }
    }

    std::array<const QString*, N> keys_;
    // The key as the first record that held it holds it, and where.
    std::array<QStringView, N> key_;
    std::array<qsizetype, N> at_;
};

// The keys of a layout's fields by id, then MasterSeq.
template <std::size_t N>
std::array<const QString*, N> keysWithSeq(const FixedWidth::Layout& layout)
{
    std::array<const QString*, N> keys{};
    for (const FixedWidth::Field& f : layout.fields)
        keys[f.id] = &f.key;
    keys[N - 1] = &MasterSeqKey;
    return keys;
}

constexpr std::size_t DetailFinds = Detail::FieldCount + 1;   // and MasterSeq

// The details of each remittance, by MasterSeq, in key order: the first of
// each and, for each, the next with the same MasterSeq.
class DetailsBySeq {
public:
    DetailsBySeq(const RecordCollection& details, FieldFinder<DetailFinds>& find)
        : next_(details.count(), -1)
    {
        // Details mostly come in runs of one remittance's: a detail is
        // compared with the run before it only.
        for (int i = 0; i < details.count(); ++i) {
            // Each detail lies in a block of its own: the ones a few ahead
            // are loaded while this one is read.
            if (i + 4 < details.count()) details[i + 4].prefetch();
            const QStringView seq = find(details[i], Detail::FieldCount);
            if (seq.isEmpty()) continue;
            if (!runs_.empty() && same(runs_.back().seq, seq)) {
                next_[size_t(runs_.back().last)] = i;
                runs_.back().last = i;
                continue;
            }
            runs_.push_back({seq, i, i});
        }
        // Runs of one MasterSeq apart from each other are chained in their
        // order: the runs sorted by MasterSeq, then by place, lie side by
        // side. Sorting reads the runs in order, where a table of them would
        // be read all over.
        byText_.resize(runs_.size());
        for (std::size_t r = 0; r < runs_.size(); ++r) byText_[r] = int(r);
        // Details mostly come in their remittances' order, and then the
        // runs are already in that order: one look at each pair of
        // neighbours instead of a sort.
        const auto inOrder = std::adjacent_find(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
                                 return compare(a.seq, b.seq) > 0;
                             }) == runs_.end();
        if (!inOrder)
            std::sort(byText_.begin(), byText_.end(), [this](int a, int b) {
                const std::strong_ordering order = compare(runs_[size_t(a)].seq, runs_[size_t(b)].seq);
                return order != 0 ? order < 0 : a < b;
            });
        std::vector<bool> later(runs_.size(), false);
        for (std::size_t k = 1; k < byText_.size(); ++k) {
            const Run& before = runs_[size_t(byText_[k - 1])];
            const int run = byText_[k];
            if (!same(before.seq, runs_[size_t(run)].seq)) continue;
            next_[size_t(before.last)] = runs_[size_t(run)].first;
            later[size_t(run)] = true;
        }
        for (std::size_t r = 0; r < runs_.size(); ++r)
            if (!later[r]) firstRuns_.push_back(int(r));
    }
    // The first detail of `seq`, looked for first where the details of the
    // last remittance asked for began: remittances mostly ask in their
    // details' order.
    int first(QStringView seq)
    {
        if (seq.isEmpty()) return -1;
        if (nextRun_ < firstRuns_.size() && same(runs_[size_t(firstRuns_[nextRun_])].seq, seq))
            return runs_[size_t(firstRuns_[nextRun_++])].first;
        // The first run of `seq` is the first of its runs in byText_.
        const auto at = std::lower_bound(byText_.begin(), byText_.end(), seq, [this](int r, QStringView s) {
            return compare(runs_[size_t(r)].seq, s) < 0;
        });
        if (at == byText_.end() || !same(runs_[size_t(*at)].seq, seq)) return -1;
        return runs_[size_t(*at)].first;
    }
    int next(int i) const { return next_[size_t(i)]; }

private:
    struct Run {
        QStringView seq;
        int first, last;
    };
    // MasterSeqs are a few characters: ordered by their UTF-16 units in
    // line, rather than by a call.
    static std::strong_ordering compare(QStringView a, QStringView b)
    {
        return std::lexicographical_compare_three_way(a.utf16(), a.utf16() + a.size(), b.utf16(),
                                                      b.utf16() + b.size());
    }
    static bool same(QStringView a, QStringView b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    std::vector<int> next_;
    // Each run of details of one MasterSeq, in the details' order; the same
    // by MasterSeq, then place; the first run of each MasterSeq.
    std::vector<Run> runs_;
    std::vector<int> byText_;
    std::vector<int> firstRuns_;
    std::size_t nextRun_ = 0;
};

// The file's bytes as they are built: room for the next line is made ahead
// of it, and the bytes past the last line are cut off at the end.
class Output {
public:
    explicit Output(qsizetype expected) { bytes_.resize(expected + Overrun); }
    qsizetype used() const { return used_; }
    // The bytes from `offset` on, which the next room() may move.
    const char* at(qsizetype offset) const { return bytes_.constData() + offset; }
    // Room for `n` bytes and Overrun after the lines so far.
    char* room(qsizetype n)
    {
        if (used_ + n + Overrun > bytes_.size())
            bytes_.resize(std::max(used_ + n + Overrun, 2 * bytes_.size()));
        return bytes_.data() + used_;
    }
    void wrote(qsizetype n) { used_ += n; }
    const QByteArray& bytes()
    {
        bytes_.truncate(used_);
        return bytes_;
    }

private:
    QByteArray bytes_;
    qsizetype used_ = 0;
};

// Adds one line and its CR LF, built plainly where it can be (`plain`:
// nothing but the fields' own rules is to be checked) and carefully
// otherwise; false with the message's field and reason when the
// line is refused. A line built but without a Big5 form for some character
// clears *encoded.
template <std::size_t N>
bool appendBuilt(Output& out, const FixedWidth::Layout& layout, const std::array<Take, N>& takes,
                 LastLine<N>& last, const QStringView* cells,
                 QString (*careful)(const QStringView*, QString*, QString*), bool plain,
                 bool* encoded, QString* field, QString* why)
{
    if (plain && !carefulOnly) {
        char* const line = out.room(layout.lineWidth + 2);
        const char* const before = last.at >= 0 ? out.at(last.at) : nullptr;
        if (const qsizetype n = plainLine(layout, takes, cells, line, before, last); n >= 0) {
            line[n] = '\r';
            line[n + 1] = '\n';
            last.at = out.used();
            out.wrote(n + 2);
            return true;
        }
        // The line's cells are kept only in part.
        last.at = -1;
    }
    const QString built = careful(cells, field, why);
    if (built.isEmpty())
        return false;
    QByteArray encodedLine;
    *encoded = Big5::appendLine(encodedLine, built) && *encoded;
    std::copy_n(encodedLine.constData(), encodedLine.size(), out.room(encodedLine.size()));
    out.wrote(encodedLine.size());
    return true;
}

QString writeFile(int count, const std::function<void(int, MasterCells&)>& cellsOf,
                  const QString& path, const RecordCollection& details)
{
    static const std::array<const QString*, DetailFinds> detailKeys =
        keysWithSeq<DetailFinds>(DetailLayout());
    FieldFinder<DetailFinds> find(detailKeys);
    DetailsBySeq bySeq(details, find);
    const Layout& detailLayout = DetailLayout();
    // Each line is encoded as it is built: one pass over its text.
    Output out(qsizetype(count) * (MasterWidth + 2) + qsizetype(details.count()) * (DetailWidth + 2));
    bool encoded = true;
    // On the heap: a few kilobytes.
    const auto lastMaster = std::make_unique<LastLine<Master::FieldCount>>();
    const auto lastDetail = std::make_unique<LastLine<Detail::FieldCount>>();
    MasterCells master;
    std::array<QStringView, Detail::FieldCount> detail;
    QString field, why;
    for (int m = 0; m < count; ++m) {
        master = MasterCells();
        cellsOf(m, master);
        const int first = bySeq.first(master.seq);
        int own = 0;
        for (int i = first; i >= 0; i = bySeq.next(i)) ++own;
        char16_t digits[20];
        master.field[Master::DetailCnt] = DigitsInto(quint64(own), digits);
        if (!appendBuilt(out, MasterLayout(), MasterTake, *lastMaster, master.field.data(), masterLine,
                         true, &encoded, &field, &why))
            return writeFailure(NotBig5, u"第%1筆匯款「%2」欄位%3"_s.arg(m + 1).arg(field, why));
        detail[Detail::PayBusinessNo] = master.field[Master::PayBusinessNo];
        int k = 0;
        for (int i = first; i >= 0; i = bySeq.next(i)) {
            const Record& d = details[i];
            if (const int after = bySeq.next(i); after >= 0) details[after].prefetch();
            for (const FixedWidth::Field& f : detailLayout.fields)
                if (f.id != Detail::PayBusinessNo) detail[f.id] = find(d, std::size_t(f.id));
            ++k;
            if (!appendBuilt(out, detailLayout, DetailTake, *lastDetail, detail.data(), detailLine,
                             isDueDate(trimmed(detail[Detail::DueDate])), &encoded, &field, &why))
                return writeFailure(NotBig5, u"第%1筆匯款的第%2筆付款明細「%3」欄位%4"_s
                                                 .arg(m + 1).arg(k).arg(field, why));
        }
    }
    if (!encoded)
        return writeFailure(NotBig5, u"含有無法以Big5儲存的字元"_s);
    const QString error = Big5::writeBytesAtomic(path, out.bytes());
    if (!error.isEmpty())
        return writeFailure(FileAccess, error);
    return {};
}

} // namespace

QString WriteSRMFile(int count, const std::function<void(int, MasterCells&)>& cellsOf,
                     const QString& path, const RecordCollection& details)
{
    return writeFile(count, cellsOf, path, details);
}

ScopedCarefulLines::ScopedCarefulLines() { ++carefulOnly; }
ScopedCarefulLines::~ScopedCarefulLines() { --carefulOnly; }

} // namespace SRM

QString ReadSRMFile(RecordCollection& masters, const QString& path, RecordCollection& details)
{
    SRM::FileContent content;
    const QString message = SRM::ReadSRMFile(path, content);
    if (!message.isEmpty())
        return message;
    const auto append = [](RecordCollection& to, RecordCollection&& from) {
        if (to.isEmpty()) {
            to = std::move(from);
            return;
        }
        to.reserve(to.count() + from.count());
        for (const Record& r : from.records())
            to.add(r);
    };
    append(masters, std::move(content.masters));
    append(details, std::move(content.details));
    return {};
}

QString WriteSRMFile(const RecordCollection& masters, const QString& path,
                     const RecordCollection& details)
{
    using namespace SRM;
    constexpr std::size_t Finds = Master::FieldCount + 1;   // and MasterSeq
    static const std::array<const QString*, Finds> keys = keysWithSeq<Finds>(MasterLayout());
    FieldFinder<Finds> find(keys);
    return writeFile(masters.count(), [&](int m, MasterCells& cells) {
        const Record& r = masters[m];
        for (std::size_t id = 0; id < std::size_t(Master::FieldCount); ++id)
            if (id != Master::DetailCnt) cells.field[id] = find(r, id);
        cells.seq = find(r, Master::FieldCount);
    }, path, details);
}
