#include "smartremit/SRMMediaFile.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "platform/Big5Text.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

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

// The record of `line` under its `Texts` keys: the fields of its layout
// (`views` by their ids, which are their places in the line), then, when the
// keys go on to a MasterSeq, `seq`. The record keeps the line; a text that
// does not lie in it (a field whose cut split a double-byte character, the
// MasterSeq) is copied.
template <std::size_t Texts, std::size_t N>
Record lineRecord(const RecordKeys& keys, const QString& line, const std::array<QStringView, N>& views,
                  QStringView seq = {})
{
    static_assert(Texts == N || Texts == N + 1);
    Q_ASSERT(keys->size() == qsizetype(Texts));
    Record r(keys, line);
    const QChar* const begin = line.constData();
    for (qsizetype i = 0; i < qsizetype(N); ++i) {
        const QStringView v = views[i];
        // Addresses compared as numbers: the text may lie elsewhere.
        const quintptr from = quintptr(v.data());
        if (from >= quintptr(begin) && from + quintptr(v.size()) * sizeof(QChar) <= quintptr(begin + line.size()))
            r.setRead(i, qsizetype((from - quintptr(begin)) / sizeof(QChar)), v.size());
        else
            r.setRead(i, v);
    }
    if constexpr (Texts > N)
        r.setRead(qsizetype(N), seq);
    return r;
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
    // record (or a caller) that keeps one shares it, and the next line's
    // decode leaves it as it was.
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
            content.details.add(lineRecord<Detail::FieldCount + 1>(detailKeys(), text, detailViews, seq));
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
        masters.add(lineRecord<Master::FieldCount>(masterKeys(), line, cells.field));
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

// How a field's value is taken from its cell before the line is built.
enum class Take : unsigned char {
    AsIs,     // as the cell holds it, which must be the field's width
    Trimmed,  // without the spaces at either end
    Wide,     // widened where it holds single-byte text, then trimmed
    Amount,   // 1 to 12 digits once trimmed, written with "00" after them
    DueDate,  // trimmed, then blank or 8 digits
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
    t[DueDate] = Take::DueDate;
    t[Memo] = Take::Wide;
    return t;
}();

// LineValues keeps room for three widened texts.
static_assert(std::count(MasterTake.begin(), MasterTake.end(), Take::Wide) <= 3
              && std::count(DetailTake.begin(), DetailTake.end(), Take::Wide) <= 3);

// What a value holds that no field of the file can: a control character,
// or a character without a Big5 form. Empty when there is none.
QString unstorable(QStringView value)
{
    const qsizetype control = Big5::controlCharAt(value);
    if (control >= 0)
        return u"含有"_s + Big5::controlCharName(value[control]);
    QString bad;
    if (!Big5::canEncode(QString::fromRawData(value.data(), value.size()), &bad))
        return u"含有無法以Big5儲存的字元「%1」"_s.arg(Big5::shownChar(bad));
    return {};
}

// A line's values as its fields take them: views into the cells, or into
// the texts made for a few (widened text, an amount with its "00").
template <std::size_t N>
struct LineValues {
    std::array<QStringView, N> value;
    // A widened text of each field that widens (three at most, in a
    // remittance line).
    std::array<QString, 3> made;
    std::size_t madeCount = 0;
    char16_t amount[AmountDigits + 2];
};

// Takes the value of field `f` from its cell into `line`; false with the
// reason in *why when the step refuses it.
template <std::size_t N>
bool take(const FixedWidth::Field& f, Take how, QStringView cell, LineValues<N>& line, QString* why)
{
    QStringView& value = line.value[f.id];
    switch (how) {
    case Take::AsIs:
        value = cell;
        if (cell.size() == f.width) return true;
        *why = u"必須是%1個字元"_s.arg(f.width);
        return false;
    case Take::Trimmed:
        value = FixedWidth::TrimmedView(cell);
        return true;
    case Take::Made:
        value = cell;
        return true;
    case Take::DueDate:
        value = FixedWidth::TrimmedView(cell);
        if (value.isEmpty() || (value.size() == 8 && IsAsciiDigits(value))) return true;
        *why = u"必須是空白或8位數字"_s;
        return false;
    case Take::Amount: {
        const QStringView t = FixedWidth::TrimmedView(cell);
        if (t.isEmpty() || t.size() > AmountDigits || !IsAsciiDigits(t)) {
            *why = u"必須是1至12位數字"_s;
            return false;
        }
        std::copy(t.utf16(), t.utf16() + t.size(), line.amount);
        line.amount[t.size()] = line.amount[t.size() + 1] = u'0';
        value = QStringView(line.amount, t.size() + 2);
        return true;
    }
    case Take::Wide:
        // Text that is double-byte already is what widening would give.
        if (std::any_of(cell.begin(), cell.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
            QString& made = line.made.at(line.madeCount++);
            made = TrimText(Big5::widen(cell.toString()));
            value = made;
        } else {
            value = FixedWidth::TrimmedView(cell);
        }
        // The build takes double-byte text without asking for its Big5 form.
        *why = unstorable(value);
        return why->isEmpty();
    }
    return true;
}

// The words after a field's caption for a value the build refused, by what
// the field holds; "%1" is its width.
struct ContentWording {
    FixedWidth::Content content;
    const char16_t* text;
};
constexpr ContentWording ContentWordings[] = {
    {FixedWidth::Content::Digits, u"必須是%1位數字"},
    {FixedWidth::Content::Ascii, u"只能存放半形字元"},
    {FixedWidth::Content::Wide, u"含有無法轉成全形的字元"},
};

// Why the build refused `value`: a character the file cannot hold at all
// first, then a value too long, then what the field may hold.
QString refusalText(const FixedWidth::Field& f, const FixedWidth::Refusal& refusal, QStringView value)
{
    if (QString why = unstorable(value); !why.isEmpty())
        return why;
    if (refusal.kind == FixedWidth::Refusal::Kind::TooLong)
        return refusal.text();
    for (const ContentWording& w : ContentWordings)
        if (w.content == f.content)
            return QString::fromUtf16(w.text).replace(u"%1"_s, QString::number(f.width));
    return refusal.text();
}

// Adds the line of `cells` (by field id) and its CR LF to `out`, each cell
// taken as `takes` says and the line built by the layout; false, with the
// caption of the first field at fault in the line's order and the reason,
// when one does not fit. A line built with a character that has no Big5
// form clears *encoded.
template <std::size_t N>
bool appendLine(FixedWidth::ByteLine& out, const FixedWidth::Layout& layout, const std::array<Take, N>& takes,
                const QStringView* cells, bool* encoded, QString* field, QString* why)
{
    LineValues<N> line;
    const std::array<QStringView, N>& values = line.value;
    int refused = -1;
    for (const FixedWidth::Field& f : layout.fields) {
        if (!take(f, takes[f.id], cells[f.id], line, why)) {
            refused = f.id;
            break;
        }
    }
    FixedWidth::Refusal refusal;
    out.begin();
    const bool built = FixedWidth::BuildLine(layout, out, [&values](int id) { return values[id]; }, &refusal);
    if (built && refused < 0) {
        *encoded = out.noBig5().isEmpty() && *encoded;
        out.end("\r\n");
        return true;
    }
    out.drop();
    if (!built && (refused < 0 || refusal.field < refused)) {
        const FixedWidth::Field& f = layout.fields[refusal.field];
        *field = f.caption();
        *why = refusalText(f, refusal, values[refusal.field]);
    } else {
        *field = layout.fields[refused].caption();
    }
    return false;
}

// The details of each remittance, by MasterSeq, in key order (a blank
// MasterSeq ties nothing).
class DetailsBySeq {
public:
    struct Tie {
        QStringView seq;
        int detail;
    };

    explicit DetailsBySeq(const RecordCollection& details)
    {
        // Details mostly come in their remittances' order already: sorted
        // only when one is found out of it.
        bool sorted = true;
        // Where the first detail holds it: the others mostly hold it alike.
        const qsizetype at = details.isEmpty() ? -1 : details[0].indexOf(MasterSeqKey);
        for (int i = 0; i < details.count(); ++i) {
            const Tie tie{details[i].view(MasterSeqKey, at), i};
            if (tie.seq.isEmpty()) continue;
            sorted = sorted && (bySeq_.empty() || !before(tie.seq, bySeq_.back().seq));
            bySeq_.push_back(tie);
        }
        if (!sorted)
            std::stable_sort(bySeq_.begin(), bySeq_.end(), [](const Tie& a, const Tie& b) { return before(a.seq, b.seq); });
        // Each MasterSeq once, its text copied into one run of keys: a
        // remittance's look-up then reads neither its details' records nor
        // more than one key.
        for (std::size_t i = 0; i < bySeq_.size(); ++i) {
            if (!groups_.empty() && same(bySeq_[i].seq, bySeq_[groups_.back().first].seq)) {
                ++groups_.back().count;
                continue;
            }
            groups_.push_back({keys_.size(), bySeq_[i].seq.size(), i, 1});
            keys_.append(bySeq_[i].seq);
        }
    }
    // The details of `seq`, in key order. Remittances mostly ask in their
    // details' order: the MasterSeq after the last one given is looked at
    // first.
    std::span<const Tie> of(QStringView seq)
    {
        std::size_t g = next_;
        if (g >= groups_.size() || !same(key(g), seq)) {
            const auto at = std::lower_bound(groups_.begin(), groups_.end(), seq,
                                             [this](const Group& a, QStringView s) { return before(key(a), s); });
            if (at == groups_.end() || !same(key(*at), seq)) return {};
            g = std::size_t(at - groups_.begin());
        }
        next_ = g + 1;
        return std::span<const Tie>(bySeq_).subspan(groups_[g].first, groups_[g].count);
    }

private:
    struct Group {
        qsizetype at, size;        // its MasterSeq in keys_
        std::size_t first, count;  // its details in bySeq_
    };
    QStringView key(const Group& g) const { return QStringView(keys_).sliced(g.at, g.size); }
    QStringView key(std::size_t g) const { return key(groups_[g]); }
    // MasterSeqs are a few characters: compared unit by unit.
    static std::u16string_view units(QStringView s) { return {s.utf16(), size_t(s.size())}; }
    static bool before(QStringView a, QStringView b) { return units(a) < units(b); }
    static bool same(QStringView a, QStringView b) { return units(a) == units(b); }

    std::vector<Tie> bySeq_;
    std::vector<Group> groups_;
    QString keys_;
    std::size_t next_ = 0;
};

QString writeFile(int count, const std::function<void(int, MasterCells&)>& cellsOf,
                  const QString& path, const RecordCollection& details)
{
    DetailsBySeq bySeq(details);
    const Layout& detailLayout = DetailLayout();
    // Room for every line, and for the room a line under way asks for past
    // the last: the bytes never move.
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * (MasterWidth + 2) + qsizetype(details.count()) * (DetailWidth + 2) + 1024);
    FixedWidth::ByteLine out(bytes);
    bool encoded = true;
    MasterCells master;
    std::array<QStringView, Detail::FieldCount> detail;
    // Where the first detail holds each field: the others mostly hold them alike.
    std::array<qsizetype, Detail::FieldCount> at{};
    for (const FixedWidth::Field& f : detailLayout.fields)
        at[f.id] = details.isEmpty() ? -1 : details[0].indexOf(f.key);
    QString field, why;
    for (int m = 0; m < count; ++m) {
        master = MasterCells();
        cellsOf(m, master);
        const std::span<const DetailsBySeq::Tie> own = bySeq.of(master.seq);
        char16_t digits[20];
        master.field[Master::DetailCnt] = DigitsInto(quint64(own.size()), digits);
        if (!appendLine(out, MasterLayout(), MasterTake, master.field.data(), &encoded, &field, &why))
            return writeFailure(NotBig5, u"第%1筆匯款「%2」欄位%3"_s.arg(m + 1).arg(field, why));
        detail[Detail::PayBusinessNo] = master.field[Master::PayBusinessNo];
        for (std::size_t k = 0; k < own.size(); ++k) {
            const Record& d = details[own[k].detail];
            for (const FixedWidth::Field& f : detailLayout.fields)
                if (f.id != Detail::PayBusinessNo) detail[f.id] = d.view(f.key, at[f.id]);
            if (!appendLine(out, detailLayout, DetailTake, detail.data(), &encoded, &field, &why))
                return writeFailure(NotBig5, u"第%1筆匯款的第%2筆付款明細「%3」欄位%4"_s
                                                 .arg(m + 1).arg(k + 1).arg(field, why));
        }
    }
    if (!encoded)
        return writeFailure(NotBig5, u"含有無法以Big5儲存的字元"_s);
    const QString error = Big5::writeBytesAtomic(path, bytes);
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
    // Where the first remittance holds each field: the others mostly hold them alike.
    std::array<qsizetype, Master::FieldCount + 1> at{};
    for (const FixedWidth::Field& f : MasterLayout().fields)
        at[f.id] = masters.isEmpty() ? -1 : masters[0].indexOf(f.key);
    at[Master::FieldCount] = masters.isEmpty() ? -1 : masters[0].indexOf(MasterSeqKey);
    return writeFile(masters.count(), [&](int m, MasterCells& cells) {
        const Record& r = masters[m];
        for (const FixedWidth::Field& f : MasterLayout().fields)
            if (f.id != Master::DetailCnt) cells.field[f.id] = r.view(f.key, at[f.id]);
        cells.seq = r.view(MasterSeqKey, at[Master::FieldCount]);
    }, path, details);
}
