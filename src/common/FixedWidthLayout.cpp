#include "common/FixedWidthLayout.h"

#include "common/TextViews.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

// The judge's steps below are forced inline into the fitter and the text
// builder: a save calls them once per field, and the calls themselves were a
// tenth of a save (the store write and the batch transfer save moved from
// about 3.4x and 3.1x their floors to 2.8x; DataSetStoreBench,
// TransferFileBench). What only a refused value needs stays out of line
// (refuseForm): laid inline too, it made the fitter so large that the old
// debit/credit save went from 3.1 to 5.0 ms (LegacyMediaFileBench). The text
// line built through the same steps is the plain twin that
// ExpectByteLineIsTextLine holds the bytes to.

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

// The character at i as the user would see it (a surrogate pair whole).
QString charAt(QStringView s, qsizetype i)
{
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return s.mid(i, 2).toString();
    return s.mid(i, 1).toString();
}

// A value as its field takes it: the text written, with `before` fill
// characters before it and `after` after it.
struct Fitted {
    QStringView value;
    qsizetype before = 0;
    qsizetype after = 0;
};

Fitted placed(const Field& field, QStringView value, qsizetype pad)
{
    return field.side == Side::Right ? Fitted{value, pad, 0} : Fitted{value, 0, pad};
}

// Whether a filled value can be stored in its field; when it cannot, false
// with the reason in *why (left alone otherwise, so a value that passes
// costs no refusal). The fill is looked at once where it stands, since each
// of its characters is the same.
[[gnu::always_inline]] inline bool storable(const Layout& layout, const Field& f, const Fitted& filled, Refusal* why)
{
    const auto refused = [&](Kind kind, QString character = QString()) {
        refuse(why, layout, f, kind, std::move(character));
        return true;
    };
    const bool wide = f.content == Content::Wide;
    const bool singleByte = f.content == Content::Ascii || f.content == Content::Digits;
    const bool digits = f.content == Content::Digits;
    const quint16* const pairs = Big5::pairTable();
    // Set by a character the codec's table has no pair for: only then is
    // the text asked whether Big5 can hold it.
    bool noPair = false;
    const auto faulty = [&](QStringView piece) __attribute__((always_inline)) {
        const char16_t* const text = piece.utf16();
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const char16_t c = text[i];
            if (c < 0x80) {
                if (c < 0x20 || c == 0x7F) return refused(Kind::ControlChar, QString(QChar(c)));
                if (wide) return refused(Kind::NotDoubleByte, QString(QChar(c)));
                if (digits && !(c >= u'0' && c <= u'9')) return refused(Kind::NotDigits);
                continue;
            }
            if (c == Big5::Replacement) return refused(Kind::Unreadable);
            if (singleByte) return refused(Kind::NotSingleByte, charAt(piece, i));
            noPair = noPair || QChar::isSurrogate(c) || pairs[c] == Big5::NoPair;
        }
        return false;
    };
    const QStringView fill(&f.fill, 1);
    const QStringView pieces[] = {filled.before ? fill : QStringView(), filled.value,
                                  filled.after ? fill : QStringView()};
    if (faulty(pieces[0]) || faulty(pieces[1]) || faulty(pieces[2])) return false;
    if (!noPair) return true;
    for (const QStringView piece : pieces) {
        QString bad;
        if (!Big5::canEncode(QString::fromRawData(piece.data(), piece.size()), &bad))
            return refuse(why, layout, f, Kind::NoBig5Form, bad);
    }
    return true;
}

// What the judge of a value needs to know of each ASCII character, looked
// up once per character rather than asked of it twice.
constexpr struct AsciiClasses {
    enum : unsigned char { Control = 1, NonDigit = 2, Lower = 4, Ascii = 8 };
    unsigned char of[0x80] = {};
    constexpr AsciiClasses()
    {
        for (int c = 0; c < 0x80; ++c)
            of[c] = (c < 0x20 || c == 0x7F ? Control : 0) | (c >= '0' && c <= '9' ? 0 : NonDigit)
                    | (c >= 'a' && c <= 'z' ? Lower : 0) | Ascii;
    }
} AsciiClass;

// Why a value that fitRefusing's count of it did not take is refused: what
// the field cannot store, else the form. Out of line: the hot loop of a save
// never comes here.
[[gnu::cold, gnu::noinline]] bool refuseForm(const Layout& layout, const Field& field, QStringView value, Refusal* why)
{
    if (storable(layout, field, {value}, why)) refuse(why, layout, field, Kind::WrongForm);
    return false;
}

// Codes are mostly upper-case ASCII already, which upper-casing leaves as it
// is: only other text is copied to be upper-cased (into *upper).
[[gnu::always_inline]] inline QStringView upperCased(const Field& field, QStringView given, QString* upper)
{
    if (!field.upper) [[likely]]
        return given;
    if (std::none_of(given.begin(), given.end(), [](QChar c) {
            return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z');
        }))
        return given;
    *upper = given.toString().toUpper();
    return *upper;
}

// Refuse: the value (upper-cased where the field says) as it stands, or
// the reason it is refused; nothing is ever cut. A refusal's text is shown
// to the user after the field's caption ("收款人姓名超過82位元組").
[[gnu::always_inline]] inline bool fitRefusing(const Layout& layout, const Field& field, QStringView given, QString* own, Fitted* out,
                 Refusal* why)
{
    const QStringView value = upperCased(field, given, own);
    // One look at each character: its Big5 bytes (as Big5::byteLength
    // counts them: a surrogate pair one '?', any other double-byte
    // character two), the first control character, and what it holds.
    const char16_t* const text = value.utf16();
    const qsizetype n = value.size();
    qsizetype other = 0;   // UTF-16 units that are not ASCII
    int wideBytes = 0;
    unsigned char seen = 0;   // the AsciiClass bits of the ASCII characters
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (u < 0x80) [[likely]] {
            seen |= AsciiClass.of[u];
            continue;
        }
        ++other;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1])) {
            ++wideBytes;
            ++other;
            ++i;
        } else {
            wideBytes += 2;
        }
    }
    const qsizetype ascii = n - other;
    const bool anyControl = seen & AsciiClasses::Control;
    const int bytes = int(ascii) + wideBytes;
    const bool anyAscii = ascii > 0, allAscii = ascii == n,
               allDigits = allAscii && !(seen & AsciiClasses::NonDigit);
    qsizetype control = -1;
    if (anyControl)
        control = std::find_if(value.begin(), value.end(), [](QChar c) {
                      return c.unicode() < 0x20 || c.unicode() == 0x7F;
                  }) - value.begin();
    const int len = layout.unit == Unit::Characters ? int(value.size()) : bytes;
    if (len > field.width) return refuse(why, layout, field, Kind::TooLong);
    if (control >= 0) return refuse(why, layout, field, Kind::ControlChar, QString(value[control]));
    const bool padded = len < field.width;
    bool ok = (field.width - len) % fillUnits(layout, field) == 0;
    switch (field.content) {
    case Content::Text: break;     // encodability is checked per line
    case Content::Ascii: ok = ok && allAscii; break;
    case Content::Digits: ok = ok && allDigits && (!padded || (field.fill >= u'0' && field.fill <= u'9')); break;
    case Content::Wide: ok = ok && !anyAscii; break;
    }
    if (!ok) return refuseForm(layout, field, value, why);
    *out = placed(field, value, (field.width - len) / fillUnits(layout, field));
    return true;
}

// Cut: upper-cased and widened as the field says, trimmed, cut to the
// field's width and filled; then refused if the field still cannot hold it.
[[gnu::always_inline]] inline bool fitCutting(const Layout& layout, const Field& f, QStringView given, QString* own, Fitted* out,
                Refusal* why)
{
    QStringView value = upperCased(f, given, own);
    // Text that is double-byte already is what widening would give.
    if (f.content == Content::Wide
        && std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; })) {
        *own = Big5::widen(value.toString());
        value = *own;
    }
    const QStringView v = TrimmedView(value);
    Fitted fitted;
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
        fitted = placed(f, v.first(n), (f.width - bytes) / fillUnits(layout, f));
    } else {
        // As PadField: trimmed, cut to the field's characters, filled to them.
        const qsizetype width = f.characters();
        const QStringView piece = v.first(std::min(v.size(), width));
        fitted = placed(f, piece, std::max<qsizetype>(0, width - piece.size()));
    }
    if (!storable(layout, f, fitted, why)) return false;
    *out = fitted;
    return true;
}

// The one judge of a value for its field, under the layout's rule for a
// value too long; `own` holds a text made for the value (upper-cased,
// widened) for as long as the result is used.
[[gnu::always_inline]] inline bool fitValue(const Layout& layout, const Field& field, QStringView value, QString* own, Fitted* out,
              Refusal* why)
{
    return layout.tooLong == TooLong::Cut ? fitCutting(layout, field, value, own, out, why)
                                          : fitRefusing(layout, field, value, own, out, why);
}

} // namespace

Value::Value(qint64 number)
{
    // The magnitude as unsigned, so the lowest number has digits too.
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    qsizetype count = DigitsInto(magnitude, digits_).size();
    if (number < 0) digits_[std::size(digits_) - ++count] = u'-';
    view_ = QStringView(digits_ + std::size(digits_) - count, count);
}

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

void ByteLine::encode(QStringView text)
{
    // Each character in one look at the codec's pair table; from the first
    // one it does not settle (a surrogate, a character without a Big5
    // form), the codec's own way, which names what it cannot write.
    const qsizetype n = text.size();
    char* p = room(2 * n);
    chars_ += n;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            *p++ = char(u);
            continue;
        }
        if (QChar::isSurrogate(u) || pairs_[u] == Big5::NoPair) break;
        *p++ = char(pairs_[u] >> 8);
        *p++ = char(pairs_[u] & 0xFF);
    }
    if (i < n) {
        qsizetype bad = -1;
        p = Big5::encodeTo(p, text.sliced(i), &bad);
        if (bad >= 0 && noBig5_.isEmpty()) noBig5_ = charAt(text, i + bad);
    }
    at_ = p - data_;
}

void ByteLine::put(QStringView constant)
{
    encode(constant);
}

// Inline in fitJudged, its one caller: once or twice for every field that
// fit's first look leaves to the judge.
[[gnu::always_inline]] inline void ByteLine::putFill(char16_t fill, qsizetype count)
{
    if (count <= 0) return;
    // The fill's bytes as the codec writes them (one or two), once per
    // position.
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
    char* p = room(count * size);
    if (size == 1) {
        std::memset(p, bytes[0], size_t(count));
    } else if (size == 2) {
        for (qsizetype k = 0; k < count; ++k, p += 2) {
            p[0] = bytes[0];
            p[1] = bytes[1];
        }
    }
    at_ += count * size;
    chars_ += count;
}

bool ByteLine::fit(const Layout& layout, const Field& field, QStringView value, Refusal* why)
{
    // Most fields of a save: a value that needs no upper-casing and is
    // within its field as it stands, with no blank at either end for the
    // cut to trim (what the cut then writes is what the refusing rule
    // writes). One look at each character both judges it and writes its
    // bytes where they go (a value at the right of its field only when it
    // is ASCII, whose length is then its count), and the fill goes around
    // it. Whatever this look does not settle (a character without a pair in
    // the codec's table, a value to refuse or upper-case) the full judge
    // takes from the start, over bytes not yet counted as written. Held to
    // the text line's judge by ExpectByteLineIsTextLine over every layout's
    // lines. Worth about a fifth of the check-collection and batch-transfer
    // saves and a tenth or more of the old debit/credit save and the smart
    // remittance write (BcidtaFileBench, TransferFileBench,
    // LegacyMediaFileBench, SRMFileBench).
    const qsizetype n = value.size(), width = field.width;
    const bool right = field.side == Side::Right;
    const char16_t* const text = value.utf16();
    // A value the cut would trim or widen is the judge's to fit.
    const bool asCut = layout.tooLong == TooLong::Cut
        && (field.content == Content::Wide || TrimmedView(value).size() != n);
    if (asCut || n > width || (right && field.fill >= 0x80))
        return fitJudged(layout, field, value, why);
    char* const p = room(2 * width);   // the most a field takes in either unit
    const qsizetype before = right ? width - n : 0;
    unsigned char seen = 0;
    qsizetype at = before;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (u < 0x80) [[likely]] {
            seen |= AsciiClass.of[u];
            p[at++] = char(u);
            continue;
        }
        // At the right of its field, a value's place depended on its being
        // ASCII throughout. (U+FFFD, what an unreadable byte became, has
        // no pair either.)
        if (right || QChar::isSurrogate(u) || pairs_[u] == Big5::NoPair)
            return fitJudged(layout, field, value, why);
        p[at++] = char(pairs_[u] >> 8);
        p[at++] = char(pairs_[u] & 0xFF);
    }
    const bool bytes = layout.unit == Unit::Big5Bytes;
    const qsizetype length = bytes ? at - before : n;
    const bool anyWide = at - before > n;
    const bool digitFill = field.fill >= u'0' && field.fill <= u'9';
    bool ok = length <= width && !(seen & AsciiClasses::Control) && !(field.upper && (seen & AsciiClasses::Lower));
    switch (field.content) {
    case Content::Text: break;
    case Content::Ascii: ok = ok && !anyWide; break;
    case Content::Digits: ok = ok && !anyWide && !(seen & AsciiClasses::NonDigit) && (length == width || digitFill); break;
    case Content::Wide: ok = ok && !(seen & AsciiClasses::Ascii); break;
    }
    if (!ok) return fitJudged(layout, field, value, why);
    qsizetype pad = width - length;
    if (field.fill < 0x80) {
        // A field is filled on one side only: the other costs no call.
        if (before) std::memset(p, char(field.fill), size_t(before));
        else if (pad) std::memset(p + at, char(field.fill), size_t(pad));
        at += before ? 0 : pad;
    } else {
        // A double-byte fill ("　"), after the value: each takes two units
        // of a line counted in bytes, one of a line counted in characters.
        if (QChar::isSurrogate(field.fill) || pairs_[field.fill] == Big5::NoPair || (bytes && pad % 2 != 0))
            return fitJudged(layout, field, value, why);
        if (bytes) pad /= 2;
        const char hi = char(pairs_[field.fill] >> 8), lo = char(pairs_[field.fill] & 0xFF);
        for (qsizetype k = 0; k < pad; ++k, at += 2) {
            p[at] = hi;
            p[at + 1] = lo;
        }
    }
    at_ += at;
    chars_ += n + pad;
    return true;
}

bool ByteLine::fitJudged(const Layout& layout, const Field& field, QStringView value, Refusal* why)
{
    QString own;
    Fitted fitted;
    if (!fitValue(layout, field, value, &own, &fitted, why)) return false;
    putFill(field.fill, fitted.before);
    encode(fitted.value);
    putFill(field.fill, fitted.after);
    return true;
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

bool AppendField(const Layout& layout, QString& line, QStringView value, const Field& field, Refusal* reason)
{
    Refusal ignored;
    QString own;
    Fitted fitted;
    if (!fitValue(layout, field, value, &own, &fitted, reason ? reason : &ignored)) return false;
    line.resize(line.size() + fitted.before, QChar(field.fill));
    line.append(fitted.value);
    line.resize(line.size() + fitted.after, QChar(field.fill));
    return true;
}

bool AppendField(const Layout& layout, QString& line, QStringView value, const Field& field, QString* why)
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

FieldIndex::FieldIndex(std::initializer_list<const Layout*> layouts)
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

const Field* FieldIndex::field(int id) const
{
    return id >= 0 && size_t(id) < byId_.size() ? byId_[size_t(id)] : nullptr;
}

int FieldIndex::width(int id) const
{
    const Field* f = field(id);
    return f ? f->width : 0;
}

QString FieldIndex::text(const QString& line, int id) const
{
    const Field* f = field(id);
    return f ? FieldText(line, *f) : QString();
}

QString FieldIndex::text(const Big5::LineCutter& line, int id) const
{
    const Field* f = field(id);
    return f ? FieldText(line, *f) : QString();
}

} // namespace FixedWidth
