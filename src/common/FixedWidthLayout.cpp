#include "common/FixedWidthLayout.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace FixedWidth {

const Field* Layout::field(int id) const
{
    for (const Field& f : fields)
        if (f.id == id) return &f;
    return nullptr;
}

const Field* Layout::field(QStringView key) const
{
    for (const Field& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

int Layout::width(int id) const
{
    const Field* f = field(id);
    return f ? f->width : 0;
}

int LineLength(const Layout& layout, const QString& line)
{
    return layout.unit == Unit::Characters ? int(line.size()) : Big5::byteLength(line);
}

bool FieldsTile(const Layout& layout, QString* why)
{
    int next = 1;
    for (const Field& f : layout.fields) {
        if (f.start != next) {
            if (why) *why = u"%1 starts at %2, expected %3"_s.arg(f.key).arg(f.start).arg(next);
            return false;
        }
        if (f.width <= 0) {
            if (why) *why = u"%1 has no width"_s.arg(f.key);
            return false;
        }
        if (f.content == Content::Wide && layout.unit == Unit::Big5Bytes && f.width % 2 != 0) {
            if (why) *why = u"wide field %1 has an odd width"_s.arg(f.key);
            return false;
        }
        if (!f.constant.isNull() && LineLength(layout, f.constant) != f.width) {
            if (why) *why = u"constant of %1 is not %2 long"_s.arg(f.key).arg(f.width);
            return false;
        }
        next += f.width;
    }
    if (next != layout.lineWidth + 1) {
        if (why) *why = u"fields end at %1, expected %2"_s.arg(next - 1).arg(layout.lineWidth);
        return false;
    }
    return true;
}

namespace {

using Kind = Refusal::Kind;

// Fills the refusal of `field` (the kind and what its text names); false.
bool refuse(Refusal* reason, const Layout& layout, const Field& field, Kind kind,
            QString character = QString())
{
    *reason = {kind, field.caption(), field.width, layout.unit, std::move(character), field.id};
    return false;
}

// Units one fill character takes: a U+3000 fill counts two Big5 bytes.
int fillUnits(const Layout& layout, const Field& field)
{
    return layout.unit == Unit::Big5Bytes && field.fill >= 0x80 ? 2 : 1;
}

Refusal cutRefusal(const Layout& layout, const Field& f, QStringView piece);

// What one look at each character of a value tells its field's checks.
struct Scan {
    int bytes = 0;            // as Big5::byteLength counts
    qsizetype control = -1;   // the first control character
    bool anyAscii = false;
    bool allAscii = true;
    bool allDigits = true;
};

// The scan of a value of single-byte characters only, from the marks a pass
// without branches gathered over it.
Scan singleByteScan(QStringView value, char16_t controls, char16_t nonDigits)
{
    Scan s;
    s.bytes = int(value.size());
    s.anyAscii = !value.isEmpty();
    s.allDigits = !nonDigits;
    if (controls) s.control = Big5::controlCharAt(value);
    return s;
}

Scan scanValue(QStringView value)
{
    // Every field of every saved line passes here: most values are
    // single-byte text, which one pass without branches settles.
    // 16-bit marks, which the compiler checks many characters at a time.
    char16_t bits = 0, controls = 0, nonDigits = 0;
    const char16_t* const text = value.utf16();
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = text[i];
        bits |= u;
        controls |= char16_t(u < 0x20) | char16_t(u == 0x7F);
        nonDigits |= char16_t(char16_t(u - u'0') > 9);
    }
    if (bits < 0x80) return singleByteScan(value, controls, nonDigits);
    Scan s;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        if (u < 0x80) {
            ++s.bytes;
            s.anyAscii = true;
            if (s.control < 0 && (u < 0x20 || u == 0x7F)) s.control = i;
            if (u < u'0' || u > u'9') s.allDigits = false;
            continue;
        }
        s.allAscii = s.allDigits = false;
        // As Big5::byteLength counts: a surrogate pair one ('?'), else two.
        if (QChar::isHighSurrogate(u) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            ++s.bytes;
            ++i;
        } else {
            s.bytes += 2;
        }
    }
    return s;
}

// Whether `value` (upper-cased already where the field says so), as `s`
// found it, may be fitted into `field` as it stands, and with how many fill
// characters; a refusal's text is shown to the user after the field's
// caption ("收款人姓名超過82位元組").
bool judge(const Layout& layout, const Field& field, QStringView value, const Scan& s, qsizetype* pad,
           Refusal* why)
{
    const int len = layout.unit == Unit::Characters ? int(value.size()) : s.bytes;
    if (len > field.width)
        return refuse(why, layout, field, Kind::TooLong);
    if (s.control >= 0)
        return refuse(why, layout, field, Kind::ControlChar, QString(value[s.control]));
    const bool padded = len < field.width;
    bool ok = (field.width - len) % fillUnits(layout, field) == 0;
    switch (field.content) {
    case Content::Text: break;     // encodability is checked per line
    case Content::Ascii: ok = ok && s.allAscii; break;
    case Content::Digits:
        ok = ok && s.allDigits && (!padded || (field.fill >= u'0' && field.fill <= u'9'));
        break;
    case Content::Wide:
        ok = ok && !s.anyAscii;
        break;
    }
    if (!ok) {
        *why = cutRefusal(layout, field, value);
        if (why->kind == Kind::None) refuse(why, layout, field, Kind::WrongForm);
        return false;
    }
    *pad = (field.width - len) / fillUnits(layout, field);
    return true;
}

bool checkRefusing(const Layout& layout, const Field& field, QStringView value, qsizetype* pad,
                   Refusal* why)
{
    return judge(layout, field, value, scanValue(value), pad, why);
}

// Codes are mostly upper-case ASCII already, which upper-casing leaves as it
// is: only other text is copied to be upper-cased (into *upper).
QStringView upperCased(const Field& field, QStringView given, QString* upper)
{
    if (!field.upper || std::none_of(given.begin(), given.end(), [](QChar c) {
            return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z');
        }))
        return given;
    *upper = given.toString().toUpper();
    return *upper;
}

bool appendRefusing(const Layout& layout, QString& line, const QString& given, const Field& field,
                    Refusal* why)
{
    const QString value = field.upper ? given.toUpper() : given;
    qsizetype pad = 0;
    if (!checkRefusing(layout, field, value, &pad, why)) return false;
    if (field.side == Side::Right)
        line.resize(line.size() + pad, QChar(field.fill));
    line.append(value);
    if (field.side == Side::Left)
        line.resize(line.size() + pad, QChar(field.fill));
    return true;
}

// The character at i as the user would see it (a surrogate pair whole).
QString charAt(QStringView s, qsizetype i)
{
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return s.mid(i, 2).toString();
    return s.mid(i, 1).toString();
}

// Why a fitted piece cannot be stored in its field; None when it can.
Refusal cutRefusal(const Layout& layout, const Field& f, QStringView piece)
{
    Refusal r;
    const auto refused = [&](Kind kind, QString character = QString()) {
        refuse(&r, layout, f, kind, std::move(character));
        return r;
    };
    const bool wide = f.content == Content::Wide;
    const bool singleByte = f.content == Content::Ascii || f.content == Content::Digits;
    bool ascii = true;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return refused(Kind::ControlChar, QString(c));
        if (c == QChar(Big5::Replacement))
            return refused(Kind::Unreadable);
        if (wide && c.unicode() < 0x80)
            return refused(Kind::NotDoubleByte, QString(c));
        if (singleByte && c.unicode() >= 0x80)
            return refused(Kind::NotSingleByte, charAt(piece, i));
        if (f.content == Content::Digits && !(c >= u'0' && c <= u'9'))
            return refused(Kind::NotDigits);
        ascii = ascii && c.unicode() < 0x80;
    }
    // The piece lies in the line being built, which does not change meanwhile.
    QString bad;
    if (!singleByte && !ascii && !Big5::canEncode(QString::fromRawData(piece.data(), piece.size()), &bad))
        refuse(&r, layout, f, Kind::NoBig5Form, bad);
    return r;
}

// Every store line passes here field by field, so the piece is fitted
// straight into the line and checked there: no text of its own per field.
bool appendCutting(const Layout& layout, QString& line, QStringView given, const Field& f,
                   Refusal* why)
{
    // A text of its own only where upper-casing or widening changes the value.
    QString changed;
    QStringView value = given;
    if (f.upper && std::any_of(value.cbegin(), value.cend(), [](QChar c) {
            return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z');
        })) {
        changed = value.toString().toUpper();
        value = changed;
    }
    // Text that is double-byte already is what widening would give.
    if (f.content == Content::Wide
        && std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
        changed = Big5::widen(value.toString());
        value = changed;
    }
    const QStringView v = TrimmedView(value);
    const qsizetype mark = line.size();
    const QChar fill(f.fill);
    if (f.content == Content::Text && layout.unit == Unit::Big5Bytes) {
        // Mixed widths: cut by bytes, never through a double-byte character.
        int bytes = 0;
        qsizetype n = 0;
        while (n < v.size()) {
            const bool pair = v[n].isHighSurrogate() && n + 1 < v.size() && v[n + 1].isLowSurrogate();
            const int w = pair || v[n].unicode() < 0x80 ? 1 : 2;   // as Big5::byteLength counts
            if (bytes + w > f.width) break;
            bytes += w;
            n += pair ? 2 : 1;
        }
        const qsizetype pad = (f.width - bytes) / fillUnits(layout, f);
        if (f.side == Side::Right) line.resize(line.size() + pad, fill);
        line.append(v.first(n));
        if (f.side == Side::Left) line.resize(line.size() + pad, fill);
    } else {
        // As PadField: trimmed, cut to the field's characters, filled to them.
        const qsizetype width = f.characters();
        const QStringView piece = v.first(std::min(v.size(), width));
        const qsizetype pad = std::max<qsizetype>(0, width - piece.size());
        if (f.side == Side::Right) line.resize(line.size() + pad, fill);
        line.append(piece);
        if (f.side == Side::Left) line.resize(line.size() + pad, fill);
    }
    *why = cutRefusal(layout, f, QStringView(line).mid(mark));
    if (why->kind != Kind::None) {
        line.truncate(mark);
        return false;
    }
    return true;
}

} // namespace

QStringView Value::digits() const
{
    if (digitCount_ == 0) {
        // Written from the end of the room back, where they stay; the
        // magnitude as unsigned, so the lowest number has one too.
        char16_t* const end = digits_ + std::size(digits_);
        char16_t* p = end;
        quint64 n = number_ < 0 ? 0 - quint64(number_) : quint64(number_);
        do {
            *--p = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n);
        if (number_ < 0) *--p = u'-';
        digitCount_ = end - p;
    }
    return QStringView(digits_ + std::size(digits_) - digitCount_, digitCount_);
}

namespace detail {

PlanSlot::~PlanSlot()
{
    delete plan_.load(std::memory_order_acquire);
}

namespace {
BytePlan makePlan(const Layout& layout)
{
    BytePlan plan;
    if (layout.tooLong != TooLong::Refuse) return plan;
    int lastStart = 0;
    for (const Field& f : layout.fields) {
        // The steps are found by where their fields start.
        if (f.start <= lastStart) return BytePlan();
        lastStart = f.start;
        if (!f.constant.isNull()) {
            // As put() writes it; one that Big5 cannot hold is left to it,
            // which names the character.
            char bytes[64];
            QByteArray held;
            char* to = bytes;
            if (2 * f.constant.size() > qsizetype(sizeof bytes)) {
                held.resize(2 * f.constant.size());
                to = held.data();
            }
            qsizetype bad = -1;
            const qsizetype n = Big5::encodeTo(to, f.constant, &bad) - to;
            if (bad >= 0) return BytePlan();
            if (plan.steps.empty() || !plan.steps.back().constant)
                plan.steps.push_back({&f, f.start, plan.bytes.size(), 0, 0, true, false, false, false, false, 0, 0, 0, 0});
            plan.steps.back().size += n;
            plan.steps.back().chars += f.constant.size();
            plan.bytes.append(to, n);
            continue;
        }
        BytePlan::Step s{};
        s.field = &f;
        s.start = f.start;
        s.offset = plan.bytes.size();
        s.chars = f.width;
        s.constant = false;
        s.quick = f.fill < 0x80 && f.content != Content::Wide;
        s.right = f.side == Side::Right;
        s.upper = f.upper;
        const bool digits = f.content == Content::Digits;
        s.padOk = !digits || (f.fill >= u'0' && f.fill <= u'9');
        s.low = digits ? u'0' : u' ';
        s.span = digits ? 10 : 0x7F - 0x20;
        constexpr quint64 ones = 0x0001000100010001ULL;
        s.lanesLow = s.low * ones;
        s.lanesHigh = quint64(0x8000 - (s.low + s.span)) * ones;
        if (f.fill < 0x80) {
            s.size = f.width;
            plan.bytes.append(f.width, char(f.fill));
        } else {
            // Only the long way writes this field; what is laid for it is
            // the most likely length of what it writes.
            char pair[4];
            const qsizetype n = Big5::encodeTo(pair, QStringView(&f.fill, 1), nullptr) - pair;
            const int count = layout.unit == Unit::Big5Bytes ? f.width / int(n) : f.width;
            for (int k = 0; k < count; ++k) plan.bytes.append(pair, n);
            s.size = count * n;
        }
        plan.steps.push_back(s);
    }
    plan.usable = true;
    return plan;
}
} // namespace

const BytePlan& PlanOf(const Layout& layout)
{
    std::atomic<const BytePlan*>& slot = layout.bytePlan.held();
    if (const BytePlan* p = slot.load(std::memory_order_acquire)) return *p;
    const BytePlan* made = new BytePlan(makePlan(layout));
    const BytePlan* none = nullptr;
    if (slot.compare_exchange_strong(none, made, std::memory_order_acq_rel)) return *made;
    delete made;
    return *none;
}

LineWriter::LineWriter(const Layout& layout)
    : layout_(layout),
      // A line of single-byte text takes one unit a position; double-byte
      // text takes fewer, and only surrogate pairs (one '?' byte each) more.
      line_(layout.lineWidth, Qt::Uninitialized)
{
}

char16_t* LineWriter::room(qsizetype units)
{
    if (at_ + units > line_.size()) [[unlikely]]
        line_.resize(std::max(at_ + units, 2 * line_.size()));
    return reinterpret_cast<char16_t*>(line_.data()) + at_;
}

void LineWriter::put(QStringView constant)
{
    std::copy(constant.utf16(), constant.utf16() + constant.size(), room(constant.size()));
    at_ += constant.size();
}

bool LineWriter::fit(const Field& field, QStringView given)
{
    QString upper;
    const QStringView value = upperCased(field, given, &upper);
    qsizetype pad = 0;
    if (!checkRefusing(layout_, field, value, &pad, &refusal_)) return false;
    char16_t* p = room(pad + value.size());
    if (field.side == Side::Right) p = std::fill_n(p, pad, field.fill);
    p = std::copy(value.utf16(), value.utf16() + value.size(), p);
    if (field.side == Side::Left) std::fill_n(p, pad, field.fill);
    at_ += pad + value.size();
    return true;
}

QString LineWriter::take()
{
    line_.truncate(at_);
    return std::move(line_);
}

} // namespace detail

void ByteLine::begin()
{
    start_ = at_ = out_.size();
    size_ = 0;
    data_ = nullptr;
    chars_ = 0;
    noBig5_.clear();
}

void ByteLine::grow(qsizetype bytes)
{
    // A line at a time: most lines then take one resize, within the
    // capacity the save reserved for the whole file.
    out_.resize(at_ + std::max<qsizetype>(bytes, 512));
    size_ = out_.size();
    data_ = out_.data();
}

namespace {
// Single-byte text into its bytes; the compiler copies many at a time.
void narrowCopy(char* __restrict to, const char16_t* __restrict from, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) to[i] = char(from[i]);
}

// Text into its Big5 bytes from *to on, as Big5::encodeTo writes it, each
// character in one look at the codec's pair table, up to the first one this
// does not settle alone: a surrogate, a character without a Big5 form and,
// where `Checked`, a control character. Gives how many characters were
// written, *to past their bytes; *ascii is set when one was single-byte.
template <bool Checked>
qsizetype putPairs(char*& to, const char16_t* text, qsizetype n, const quint16* pairs, bool* ascii)
{
    char* p = to;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            if (Checked && (u < 0x20 || u == 0x7F)) break;
            *p++ = char(u);
            *ascii = true;
            continue;
        }
        if (QChar::isSurrogate(u)) break;
        const quint16 pair = pairs[u];
        if (pair == Big5::NoPair) break;
        p[0] = char(pair >> 8);
        p[1] = char(pair & 0xFF);
        p += 2;
    }
    to = p;
    return i;
}
} // namespace

void ByteLine::encode(QStringView text)
{
    // Most text settles in the pair table; from the first character that
    // does not, the codec's own way, which names what it cannot write.
    const qsizetype n = text.size();
    char* p = room(2 * n);
    bool ascii = false;
    const qsizetype done = putPairs<false>(p, text.utf16(), n, pairs_, &ascii);
    chars_ += n;
    if (done == n) [[likely]] {
        at_ = p - data_;
        return;
    }
    qsizetype bad = -1;
    at_ = Big5::encodeTo(p, text.sliced(done), &bad) - data_;
    if (bad >= 0 && noBig5_.isEmpty()) noBig5_ = charAt(text, done + bad);
}

void ByteLine::putFill(char16_t fill, qsizetype count)
{
    // The fill's bytes as the codec writes them (one or two), then one set
    // for a single-byte fill, not a copy per position: a wide name leaves
    // most of its field to the fill.
    char bytes[2] = {char(fill), 0};
    qsizetype size = 1;
    if (fill >= 0x80) {
        if (!QChar::isSurrogate(fill) && pairs_[fill] != Big5::NoPair) {
            bytes[0] = char(pairs_[fill] >> 8);
            bytes[1] = char(pairs_[fill] & 0xFF);
            size = 2;
        } else {
            size = Big5::encodeTo(bytes, QStringView(&fill, 1), nullptr) - bytes;
        }
    }
    char* const p = room(count * size);
    if (size == 1) {
        std::memset(p, bytes[0], size_t(count));
    } else if (size == 2) {
        for (qsizetype k = 0; k < count; ++k) {
            p[2 * k] = bytes[0];
            p[2 * k + 1] = bytes[1];
        }
    }
    at_ += count * size;
    chars_ += count;
}

void ByteLine::put(QStringView constant)
{
    // A layout's constants are blanks, zeros and codes: single-byte, copied
    // narrow, and encoded again only where they are not.
    const qsizetype n = constant.size();
    const char16_t* const text = constant.utf16();
    char* const p = room(n);
    char16_t bits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        bits |= text[i];
        p[i] = char(text[i]);
    }
    if (bits >= 0x80) [[unlikely]] {
        encode(constant);
        return;
    }
    at_ += n;
    chars_ += n;
}

bool ByteLine::fit(const Layout& layout, const Field& field, QStringView given, Refusal* why)
{
    QString upper;
    const QStringView value = field.upper ? upperCased(field, given, &upper) : given;
    const qsizetype n = value.size();
    const char16_t* const text = value.utf16();
    // Every field of every saved line passes here, and most values are
    // single-byte text that fits: one pass without branches over 16-bit
    // marks (which the compiler checks many characters at a time) settles
    // those, and they are copied narrow with their single-byte fill.
    char16_t bits = 0, controls = 0, nonDigits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i];
        bits |= u;
        controls |= char16_t(u < 0x20) | char16_t(u == 0x7F);
        nonDigits |= char16_t(char16_t(u - u'0') > 9);
    }
    const bool single = bits < 0x80;
    if (single && n <= field.width && !controls && field.fill < 0x80) {
        const qsizetype pad = field.width - n;
        bool ok = true;
        switch (field.content) {
        case Content::Text:
        case Content::Ascii: break;
        case Content::Digits: ok = !nonDigits && (!pad || (field.fill >= u'0' && field.fill <= u'9')); break;
        case Content::Wide: ok = n == 0; break;
        }
        if (ok) {
            char* p = room(field.width);
            if (field.side == Side::Right) {
                std::memset(p, char(field.fill), size_t(pad));
                p += pad;
            }
            narrowCopy(p, text, n);
            if (field.side == Side::Left) std::memset(p + n, char(field.fill), size_t(pad));
            at_ += field.width;
            chars_ += field.width;
            return true;
        }
    }
    if (!single && !controls && field.side == Side::Left
        && (field.content == Content::Text || field.content == Content::Wide)
        && fitLeftText(layout, field, value))
        return true;
    // Anything else, and every refusal, as the text builder judges it.
    Scan scan;
    if (single) {
        scan = singleByteScan(value, controls, nonDigits);
    } else {
        // Double-byte text: its length is a count, in a second pass without
        // branches, unless it holds surrogates.
        qsizetype wide = 0;
        char16_t ascii = 0, surrogates = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = text[i];
            wide += u >= 0x80;
            ascii |= char16_t(u < 0x80);
            surrogates |= char16_t((u & 0xF800) == 0xD800);
        }
        if (surrogates) {
            scan = scanValue(value);
        } else {
            scan.bytes = int(n + wide);
            scan.anyAscii = ascii;
            scan.allAscii = scan.allDigits = false;
            if (controls) scan.control = Big5::controlCharAt(value);
        }
    }
    qsizetype pad = 0;
    if (!judge(layout, field, value, scan, &pad, why)) return false;
    if (field.side == Side::Right) putFill(field.fill, pad);
    encode(value);
    if (field.side == Side::Left) putFill(field.fill, pad);
    return true;
}

bool ByteLine::fitLeftText(const Layout& layout, const Field& field, QStringView value)
{
    // Double-byte text at the left of a text field, most often a name or a
    // remark: each character encoded in one look, then the fill. Anything
    // this does not settle (a character without a Big5 form, a surrogate, a
    // value too long, a fill that does not come out even) is left to the
    // long way, which writes the field again from the start.
    const qsizetype n = value.size();
    char* const first = room(2 * n);
    char* p = first;
    bool ascii = false;
    if (putPairs<false>(p, value.utf16(), n, pairs_, &ascii) < n) return false;
    if (ascii && field.content == Content::Wide) return false;
    const qsizetype bytes = p - first;
    const qsizetype len = layout.unit == Unit::Characters ? n : bytes;
    if (len > field.width) return false;
    qsizetype pad = field.width - len;
    if (field.fill >= 0x80) {
        if (QChar::isSurrogate(field.fill) || pairs_[field.fill] == Big5::NoPair) return false;
        // Counted in bytes, a double-byte fill takes two of them.
        if (layout.unit == Unit::Big5Bytes) {
            if (pad % 2) return false;
            pad /= 2;
        }
    }
    at_ += bytes;
    chars_ += n;
    putFill(field.fill, pad);
    return true;
}

inline bool ByteLine::fitLeftPairs(const Layout& layout, const detail::BytePlan& plan,
                                   const detail::BytePlan::Step& step, QStringView value)
{
    // Text at the left of its field, over the fill laid for it: each
    // character checked and encoded in one look. Counted in bytes, the
    // field ends where laid and its fill is there already; counted in
    // characters, a double-byte character takes a byte more than laid, so
    // the fill is written after the text and what follows laid again past
    // it. Anything this does not settle (a refusal, a character without a
    // Big5 form, a fill it would break) is left to the long way, which
    // writes the field again from its start.
    const Field& f = *step.field;
    const qsizetype n = value.size();
    // Each character takes at least one unit.
    if (n > f.width) return false;
    const bool wideFill = f.fill >= 0x80;
    char* const first = room(2 * n);
    char* p = first;
    bool ascii = false;
    const qsizetype done = putPairs<true>(p, value.utf16(), n, pairs_, &ascii);
    const qsizetype bytes = p - first;
    const qsizetype rest = step.offset + step.size;
    const auto layAgain = [&] {
        const qsizetype count = plan.bytes.size() - rest;
        std::memcpy(room(step.size + count) + step.size, plan.bytes.constData() + rest, size_t(count));
    };
    if (done < n || (ascii && f.content == Content::Wide)) {
        // What follows the field stays as laid for the long way.
        if (bytes > step.size) layAgain();
        return false;
    }
    if (layout.unit == Unit::Big5Bytes) {
        // Past its field a value is too long, and the long way refuses it;
        // a wide fill goes on in whole pairs, as laid.
        if (bytes > step.size || (ascii && wideFill)) {
            if (bytes > step.size) layAgain();
            return false;
        }
        at_ += step.size;
        chars_ += n + (wideFill ? (step.size - bytes) / 2 : step.size - bytes);
        return true;
    }
    if (bytes == n && !wideFill) {
        // Single-byte after all: the field's bytes as laid.
        at_ += step.size;
        chars_ += step.chars;
        return true;
    }
    at_ += bytes;
    chars_ += n;
    const qsizetype pad = f.width - n;
    const qsizetype count = plan.bytes.size() - rest;
    if (!wideFill) {
        // The fill and what follows, in one room.
        char* const q = room(pad + count);
        std::memset(q, char(f.fill), size_t(pad));
        std::memcpy(q + pad, plan.bytes.constData() + rest, size_t(count));
        at_ += pad;
        chars_ += pad;
        return true;
    }
    putFill(f.fill, pad);
    std::memcpy(room(count), plan.bytes.constData() + rest, size_t(count));
    return true;
}

bool ByteLine::fitAside(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
                        QStringView value, Refusal* why)
{
    if (!step.right && !step.upper && (layout.unit == Unit::Characters || step.size == step.field->width)
        && (step.field->content == Content::Text || step.field->content == Content::Wide)
        && fitLeftPairs(layout, plan, step, value))
        return true;
    const qsizetype from = at_;
    if (!fit(layout, *step.field, value, why)) return false;
    // A value that took other than the bytes laid for it (double-byte text
    // counted in characters, a wide fill) moves what follows with it.
    if (at_ != from + step.size) {
        const qsizetype rest = step.offset + step.size;
        const qsizetype n = plan.bytes.size() - rest;
        std::memcpy(room(n), plan.bytes.constData() + rest, size_t(n));
    }
    return true;
}

bool ByteLine::fitNumber(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
                         qint64 number, Refusal* why)
{
    if (step.quick && step.right && step.padOk && step.low == u'0' && number >= 0) {
        // Digits straight from the number, from the field's end back, two
        // at a time, over the fill laid before them. A number longer than
        // the field leaves it for the long way, having written only in it.
        static constexpr char twoDigits[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        char* const first = data_ + at_;
        char* p = first + step.size;
        quint64 n = quint64(number);
        while (n >= 100) {
            if (p - first < 3) goto aside;
            p -= 2;
            std::memcpy(p, twoDigits + 2 * (n % 100), 2);
            n /= 100;
        }
        if (n >= 10) {
            if (p - first < 2) goto aside;
            p -= 2;
            std::memcpy(p, twoDigits + 2 * n, 2);
        } else {
            if (p == first) goto aside;
            *--p = char('0' + n);
        }
        at_ += step.size;
        chars_ += step.chars;
        return true;
    }
aside:
    const Value digits(number);
    return fitAside(layout, plan, step, digits, why);
}

void ByteLine::end()
{
    out_.resize(at_);
    size_ = 0;
    data_ = nullptr;
}

void ByteLine::end(QByteArrayView after)
{
    const qsizetype n = after.size();
    if (n > 0) {
        std::memcpy(room(n), after.data(), size_t(n));
        at_ += n;
    }
    end();
}

void ByteLine::drop()
{
    at_ = start_;
    end();
}

bool AppendField(const Layout& layout, QString& line, const QString& value, const Field& field,
                 Refusal* reason)
{
    Refusal ignored;
    Refusal* r = reason ? reason : &ignored;
    if (layout.tooLong == TooLong::Cut)
        return appendCutting(layout, line, value, field, r);
    return appendRefusing(layout, line, value, field, r);
}

bool AppendCutField(const Layout& layout, QString& line, QStringView value, const Field& field,
                    Refusal* reason)
{
    Refusal ignored;
    return appendCutting(layout, line, value, field, reason ? reason : &ignored);
}

bool PutCutFieldBytes(const Layout& layout, char* out, QStringView given, const Field& f)
{
    if (layout.unit != Unit::Big5Bytes || f.content == Content::Text)
        return false;
    const bool wide = f.content == Content::Wide;
    if (wide && f.width % 2 != 0)
        return false;
    const bool digits = f.content == Content::Digits;
    const bool upper = f.upper;
    // Trimming before upper-casing or widening keeps the same characters:
    // both leave a blank a blank and change nothing else into one.
    const QStringView v = TrimmedView(given);
    const qsizetype width = f.characters();
    const qsizetype n = std::min(v.size(), width);
    const qsizetype pad = width - n;
    const char16_t* const s = v.utf16();
    const quint16* const pairs = Big5::pairTable();

    // The Big5 pair of a character a wide field takes as it stands, or NoPair.
    const auto widePair = [pairs](char16_t u) -> quint16 {
        if (u < 0x80 || QChar::isSurrogate(u) || u == Big5::Replacement) return Big5::NoPair;
        return pairs[u];
    };
    quint16 fill = f.fill;
    if (pad > 0) {
        const bool fits = wide ? (fill = widePair(f.fill)) != Big5::NoPair
                               : f.fill >= 0x20 && f.fill < 0x7F
                                     && (!digits || (f.fill >= u'0' && f.fill <= u'9'));
        if (!fits) return false;
    }
    char* p = out;
    const auto putFill = [&] {
        if (!wide) {
            p = std::fill_n(p, pad, char(fill));
            return;
        }
        for (qsizetype k = 0; k < pad; ++k) {
            *p++ = char(fill >> 8);
            *p++ = char(fill & 0xFF);
        }
    };
    if (f.side == Side::Right) putFill();
    if (wide) {
        for (qsizetype i = 0; i < n; ++i) {
            char16_t u = s[i];
            if (u < 0x80) {
                if (upper && u >= u'a' && u <= u'z') u -= 0x20;
                if (u < 0x20 || u == 0x7F) return false;   // no full-width form
                u = Big5::widened(u);
            } else if (upper) {
                return false;
            }
            const quint16 pair = widePair(u);
            if (pair == Big5::NoPair) return false;
            *p++ = char(pair >> 8);
            *p++ = char(pair & 0xFF);
        }
    } else {
        // Control characters, anything double-byte, and a non-digit in a
        // number are refusals, which AppendCutField words: one pass without
        // branches finds any, then the copy.
        char16_t bad = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = s[i];
            bad |= char16_t(u < 0x20) | char16_t(u >= 0x7F) | char16_t(digits & (char16_t(u - u'0') > 9));
        }
        if (bad) return false;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = s[i];
            p[i] = char(upper && char16_t(u - u'a') < 26 ? u - 0x20 : u);
        }
        p += n;
    }
    if (f.side == Side::Left) putFill();
    return true;
}

bool AppendField(const Layout& layout, QString& line, const QString& value, const Field& field,
                 QString* why)
{
    Refusal reason;
    if (AppendField(layout, line, value, field, &reason)) return true;
    if (why) *why = reason.text();
    return false;
}

QString Refusal::text() const
{
    switch (kind) {
    case Kind::None: return QString();
    case Kind::TooLong:
        return u"超過%1%2"_s.arg(width).arg(unit == Unit::Big5Bytes ? u"位元組"_s : u"個字"_s);
    case Kind::ControlChar: return u"含有"_s + Big5::controlCharName(character.isEmpty() ? QChar() : character[0]);
    case Kind::Unreadable: return u"含有無法辨識的字元"_s;
    case Kind::NotDoubleByte:
        return u"含有無法轉成全形的字元(代碼%1)"_s.arg(character.isEmpty() ? 0 : int(character[0].unicode()));
    case Kind::NotSingleByte: return u"只能存放半形字元，不能有「%1」"_s.arg(character);
    case Kind::NotDigits: return u"必須是數字"_s;
    case Kind::NoBig5Form: return u"含有無法以Big5儲存的字元「%1」"_s.arg(Big5::shownChar(character));
    case Kind::WrongForm: return u"內容不符合欄位格式"_s;
    }
    return QString();
}

QStringView TrimmedView(QStringView text)
{
    const auto space = [](char16_t c) { return c == u' ' || c == 0x3000; };
    const char16_t* const units = text.utf16();
    qsizetype b = 0, e = text.size();
    bool leadEnds = false, tailEnds = false;
#if defined(__SSE2__)
    // Every field an open reads is trimmed, and a filled field runs to
    // dozens of blanks of either kind (a Chinese text is filled with
    // U+3000): eight at a time, the first that is not a blank found from
    // the mask. Each character gives two equal bits of the mask.
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i ideographic = _mm_set1_epi16(0x3000);
    const auto blanksAt = [&](qsizetype at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        return quint16(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, blank), _mm_cmpeq_epi16(v, ideographic))));
    };
    while (!leadEnds && e - b >= 8) {
        const quint16 m = blanksAt(b);
        if (m == 0xFFFF) {
            b += 8;
        } else {
            b += std::countr_one(m) / 2;
            leadEnds = true;
        }
    }
    // The window never reaches before b, whose character is no blank once
    // the leading blanks have ended.
    while (!tailEnds && e - b >= 8) {
        const quint16 m = blanksAt(e - 8);
        if (m == 0xFFFF) {
            e -= 8;
        } else {
            e -= std::countl_one(m) / 2;
            tailEnds = true;
        }
    }
#endif
    if (!leadEnds)
        while (b < e && space(units[b])) ++b;
    if (!tailEnds)
        while (e > b && space(units[e - 1])) --e;
    return text.mid(b, e - b);
}

QString FieldText(const QString& line, const Field& field)
{
    return Big5::cut(line, field.start, field.width);
}

QString FieldText(const Big5::LineCutter& line, const Field& field)
{
    return line.cut(field.start, field.width);
}

QString TrimmedFieldText(const Big5::LineCutter& line, const Field& field)
{
    QString cut;
    return TrimmedFieldView(line, field, &cut).toString();
}

QStringView TrimmedFieldView(const Big5::LineCutter& line, const Field& field, QString* cut)
{
    QStringView view;
    if (line.slice(field.start, field.width, &view))
        return TrimmedView(view);
    *cut = line.cut(field.start, field.width);
    return TrimmedView(*cut);
}

QString FieldText(const Layout& layout, const QString& line, const Field& field)
{
    if (layout.unit == Unit::Characters)
        return line.mid(field.start - 1, field.width);
    return FieldText(line, field);
}

QString FieldText(const QByteArray& rawLine, const Field& field)
{
    return Big5::cutBytes(rawLine, field.start, field.width);
}

FieldFinder::FieldFinder(std::initializer_list<const Layout*> layouts)
{
    // The first layout that holds an id wins, so the later ones fill only
    // what the earlier left empty.
    for (const Layout* l : layouts)
        for (const Field& f : l->fields) {
            if (f.id < 0) continue;
            if (size_t(f.id) >= byId_.size()) byId_.resize(size_t(f.id) + 1, nullptr);
            if (!byId_[size_t(f.id)] && l->field(f.id) == &f) byId_[size_t(f.id)] = &f;
        }
}

const Field* FieldFinder::field(int id) const
{
    return id >= 0 && size_t(id) < byId_.size() ? byId_[size_t(id)] : nullptr;
}

int FieldFinder::width(int id) const
{
    const Field* f = field(id);
    return f ? f->width : 0;
}

QString FieldFinder::text(const QString& line, int id) const
{
    const Field* f = field(id);
    return f ? FieldText(line, *f) : QString();
}

QString FieldFinder::text(const Big5::LineCutter& line, int id) const
{
    const Field* f = field(id);
    return f ? FieldText(line, *f) : QString();
}

} // namespace FixedWidth
