#pragma once
// Every fixed-width line the program reads or writes, described once as data
// and built and parsed by one engine: the media files, the store's record
// files, the check-collection and batch-transfer lines. A layout states its
// unit (Big5 bytes, or characters), what a value longer than its field does,
// and its fields in order.

#include "platform/Big5Text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QSysInfo>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace FixedWidth {

namespace detail {
struct BytePlan;
// Where a layout keeps what building its lines into bytes needs worked out
// once (made at the first such line). A copy starts without one, since the
// copy's fields may then change; a layout's own fields never change once it
// built a line.
class PlanSlot {
public:
    PlanSlot() = default;
    PlanSlot(const PlanSlot&) {}
    PlanSlot& operator=(const PlanSlot&) { return *this; }
    ~PlanSlot();
    std::atomic<const BytePlan*>& held() const { return plan_; }

private:
    mutable std::atomic<const BytePlan*> plan_{nullptr};
};
} // namespace detail

// What positions and widths count.
enum class Unit {
    Big5Bytes,   // a double-byte character takes two
    Characters,  // every character takes one
};

// What the builder does with a value longer than its field.
enum class TooLong {
    Refuse,  // the line is not built (media files: a cut value is a wrong value)
    Cut,     // trimmed, then cut to the width (the record store)
};

enum class Side {
    Left,   // text at the left, filled on the right (texts)
    Right,  // text at the right, filled on the left (numbers)
};

// What a field may hold once filled: any text, single-byte (ASCII) text
// only, ASCII digits only (numbers, codes, dates), or double-byte text only
// (widened to full width before it is fitted, filled with U+3000).
enum class Content { Text, Ascii, Digits, Wide };

struct Field {
    int id;             // the layout's own field number
    QString key;        // the name a record or program knows the field by
    QString label;      // the caption a user knows it by (messages); empty: key
    int start;          // 1-based position, in the layout's unit
    int width;          // in the layout's unit
    char16_t fill;      // ' ', '0' or U+3000
    Side side;
    Content content;
    bool upper = false; // upper-cased before it is fitted
    QString constant;   // fixed content; null for a value

    int end() const { return start + width - 1; }
    // Characters a value keeps once fitted (a wide field takes two bytes each).
    int characters() const { return content == Content::Wide ? width / 2 : width; }
    const QString& caption() const { return label.isEmpty() ? key : label; }
};

struct Layout {
    QString name;       // "EmployeeRecord", "ObtdtaDetail"
    QString fileName;   // the file it is stored in, where there is one
    int lineWidth;      // in `unit`
    Unit unit;
    TooLong tooLong;
    std::vector<Field> fields;
    detail::PlanSlot bytePlan{};

    const Field* field(int id) const;
    const Field* field(QStringView key) const;
    // The width of field `id` (0 when the layout has none).
    int width(int id) const;
};

// True when the fields, in order, cover positions 1..lineWidth exactly once
// each, and every constant fills its width exactly; otherwise false with the
// reason.
bool FieldsTile(const Layout& layout, QString* why = nullptr);

// The length of `line` in the layout's unit.
int LineLength(const Layout& layout, const QString& line);

// Why the engine did not take a value, as data: what a save needs to name
// the field and say what is wrong with it in its own words.
struct Refusal {
    enum class Kind {
        None,
        TooLong,        // longer than `width`, in `unit`
        ControlChar,    // `character` is below U+0020 or U+007F
        Unreadable,     // a character cut through, or bytes that were not Big5
        NotDoubleByte,  // `character` has no full-width form in a wide field
        NotSingleByte,  // `character` is double-byte in a single-byte field
        NotDigits,      // a number or code holds something else
        NoBig5Form,     // `character` cannot be written in Big5
        WrongForm,      // anything else the field's rules refuse
    };
    Kind kind = Kind::None;
    QString label;      // the field's caption
    int width = 0;
    Unit unit = Unit::Big5Bytes;
    QString character;
    int field = -1;     // the field's id in its layout

    // The reason in the program's words, as shown after the field's caption
    // ("超過82位元組", "含有定位字元"); empty for None.
    QString text() const;
};

// One field's value fitted to its place, or false with the reason in *why.
//
// Refuse: a value longer than its field, a control character anywhere, or a
// filled value that breaks the content rule (a blank or a sign in a number,
// Chinese in a code) is refused; nothing is ever cut.
// Cut: the value is upper-cased and widened as the field says, trimmed, cut
// to the field's characters and filled; what the field still cannot hold (a
// control character, half-width text left in a wide field, double-byte text
// in a single-byte one, a non-digit in a number, a character without a Big5
// form) is refused, saying why.
bool AppendField(const Layout& layout, QString& line, const QString& value, const Field& field,
                 QString* why = nullptr);
// The same, with the reason as data.
bool AppendField(const Layout& layout, QString& line, const QString& value, const Field& field,
                 Refusal* reason);

// AppendField of a layout that cuts (TooLong::Cut), for a value held as a
// view: a writer of many records fits each field with no text of its own.
bool AppendCutField(const Layout& layout, QString& line, QStringView value, const Field& field,
                    Refusal* reason);

// AppendCutField for a single-byte, digit or wide field of a layout counted
// in Big5 bytes, written straight as the field's Big5 bytes, exactly
// `field.width` of them from `out` on: the fit, the checks and the encoding
// in one look at each character. Gives the bytes AppendCutField's text
// encodes to. False, with what was written meaningless, wherever the field
// needs AppendCutField itself: a value it refuses, upper-casing beyond
// ASCII, free text, a layout counted in characters.
bool PutCutFieldBytes(const Layout& layout, char* out, QStringView value, const Field& field);

// What a line builder's `value(id)` hands BuildLine for one field, with no
// copy or allocation: a text that outlives the build (a record's cell, a
// member of the caller's values), a text made for the field, or a number in
// decimal digits ('-' first when negative, as QString::number writes it).
// It can be neither copied nor moved, so a builder can only return it
// straight from what it names: a view can never outlive its text.
class Value {
public:
    Value() : kind_(Kind::View) {}
    Value(const QString& kept) : kind_(Kind::View), view_(kept) {}
    Value(QString&& made) : kind_(Kind::Own), own_(std::move(made)) {}
    // A builder's const local, returned, would be viewed after it is gone.
    Value(const QString&&) = delete;
    Value(QStringView kept) : kind_(Kind::View), view_(kept) {}
    Value(qint64 number) : kind_(Kind::Number), number_(number) {}
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    operator QStringView() const
    {
        switch (kind_) {
        case Kind::Own: return own_;
        case Kind::Number: return digits();
        case Kind::View: break;
        }
        return view_;
    }
    // True, with the number, for a value given as one: a byte line writes
    // it as digits with no text between.
    bool isNumber(qint64* number) const
    {
        *number = number_;
        return kind_ == Kind::Number;
    }

private:
    enum class Kind : unsigned char { View, Own, Number };
    QStringView digits() const;
    Kind kind_;
    mutable qsizetype digitCount_ = 0;
    qint64 number_ = 0;
    QStringView view_;
    QString own_;
    mutable char16_t digits_[20];
};

namespace detail {
inline const QString& text(const QString& value) { return value; }
inline QString text(QStringView value) { return value.toString(); }

// Builds a Refuse line in place, field after field, with no text per field:
// the line is sized once and each value is checked and fitted straight into
// it.
class LineWriter {
public:
    explicit LineWriter(const Layout& layout);
    void put(QStringView constant);
    // False with the reason in refusal() when the field does not take it.
    bool fit(const Field& field, QStringView value);
    const Refusal& refusal() const { return refusal_; }
    QString take();

private:
    char16_t* room(qsizetype units);
    const Layout& layout_;
    QString line_;
    qsizetype at_ = 0;
    Refusal refusal_;
};
} // namespace detail

// Builds one line from the layout's fields in order; `value(id)` is asked
// only for fields without a constant, and may give a QString or a Value. On
// a refusal the line is empty, the field's caption is in *badField, the
// reason's text in *why and the reason as data in *refusal.
template <typename ValueFn>
QString BuildLine(const Layout& layout, ValueFn&& value, QString* badField = nullptr,
                  QString* why = nullptr, Refusal* refusal = nullptr)
{
    if (layout.tooLong == TooLong::Refuse) {
        detail::LineWriter line(layout);
        for (const Field& f : layout.fields) {
            if (!f.constant.isNull()) {
                line.put(f.constant);
                continue;
            }
            if (!line.fit(f, value(f.id))) {
                if (badField) *badField = f.caption();
                if (why) *why = line.refusal().text();
                if (refusal) *refusal = line.refusal();
                return QString();
            }
        }
        return line.take();
    }
    QString line;
    line.reserve(layout.lineWidth);
    for (const Field& f : layout.fields) {
        if (!f.constant.isNull()) {
            line.append(f.constant);
            continue;
        }
        Refusal r;
        if (!AppendField(layout, line, detail::text(value(f.id)), f, &r)) {
            if (badField) *badField = f.caption();
            if (why) *why = r.text();
            if (refusal) *refusal = std::move(r);
            return QString();
        }
    }
    return line;
}

namespace detail {
// A Refuse layout's line as bytes, worked out once: each run of constants
// as its encoded bytes, each value field as its width of fill, all laid in
// a line at once, so a build writes only the values over them.
struct BytePlan {
    struct Step {
        const Field* field;     // the step's (first) field
        int start;              // where that field starts
        qsizetype offset;       // where the step's bytes start in `bytes`
        qsizetype size;         // its bytes there
        qsizetype chars;        // and characters
        bool constant;          // one or more constants in a row
        // A value field whose single-byte text the short path writes: a
        // single-byte fill, no double-byte content.
        bool quick;
        bool right;             // Side::Right
        bool upper;
        bool padOk;             // the fill may pad the value (not a non-digit in a number)
        // A character c is written as it stands when char16_t(c - low) < span.
        char16_t low;
        char16_t span;
        // The same range as the short path checks four characters at a
        // time: low in each 16-bit lane, and what lifts a character past
        // the range's end to the lane's top bit.
        quint64 lanesLow;
        quint64 lanesHigh;
    };
    std::vector<Step> steps;
    QByteArray bytes;           // the constants, and each value field's fill
    bool usable = false;        // else the line is built field by field

    static constexpr size_t None = size_t(-1);
    // The step that starts with the field at `from`; None when there is no
    // such step (or no plan).
    size_t stepAt(int from) const
    {
        if (!usable) return None;
        if (from <= 1) return 0;
        for (size_t k = 0; k < steps.size(); ++k)
            if (steps[k].start >= from) return steps[k].start == from ? k : None;
        return steps.size();
    }
};
// The plan of `layout`, made the first time it is asked for.
const BytePlan& PlanOf(const Layout& layout);
} // namespace detail

// A line of Refuse layouts built straight into the Big5 bytes of a file (a
// save's whole output): each value is checked as BuildLine checks it and
// written with its fill in the same pass, single-byte text copied narrow,
// other text through the codec's table, so no line is held as text or
// encoded twice. A character of a text field that Big5 cannot hold is not
// its field's to refuse: the writer of the file tells it for the whole line,
// after every field refusal, so it takes the bytes Big5::byteLength counts
// for it and noBig5() names the first one.
class ByteLine {
public:
    explicit ByteLine(QByteArray& out) : out_(out) {}
    ByteLine(const ByteLine&) = delete;
    ByteLine& operator=(const ByteLine&) = delete;

    // Starts a line at the end of the bytes.
    void begin();
    // A layout's constant, written as it stands.
    void put(QStringView constant);
    // `count` fill characters, as the codec writes `fill`.
    void putFill(char16_t fill, qsizetype count);
    // False with the reason in *why when the field does not take the value;
    // the line then holds part of a field and is to be dropped.
    bool fit(const Layout& layout, const Field& field, QStringView value, Refusal* why);
    // Ends the line: the bytes hold it and nothing past it.
    void end();
    // The same with `after` (a line end) written past the line, in the
    // same step.
    void end(QByteArrayView after);
    // Ends the line taking back everything it wrote.
    void drop();

    // Where the line starts in the bytes.
    qsizetype start() const { return start_; }
    // Its length so far in Big5 bytes, and in characters.
    qsizetype bytes() const { return at_ - start_; }
    qsizetype characters() const { return chars_; }
    // The first character written that has no Big5 form; empty when none.
    const QString& noBig5() const { return noBig5_; }

    // A planned build (BuildLine): lay() writes the plan's bytes from step
    // `first` on past the line's end, and each step then takes its place
    // in them: a constant as laid, a value written over its fill. With
    // room for `spare` bytes more past them, for a writer that puts text
    // longer in bytes than laid (a line counted in characters).
    void lay(const detail::BytePlan& plan, size_t first, qsizetype spare = 0)
    {
        const qsizetype from = plan.steps[first].offset;
        const qsizetype n = plan.bytes.size() - from;
        std::memcpy(room(n + spare), plan.bytes.constData() + from, size_t(n));
    }
    void skip(const detail::BytePlan::Step& step)
    {
        at_ += step.size;
        chars_ += step.chars;
    }
    bool fit(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
             QStringView value, Refusal* why)
    {
        const qsizetype n = value.size();
        if (step.quick && n <= step.size && (n == step.size || step.padOk)) {
            // Short single-byte values, most of a line's: checked and
            // copied in one pass, over the fill already laid. Under four
            // characters (or upper-cased), a loop that stops at the first
            // character it cannot take; from four on, four at a time.
            char* const p = data_ + at_ + (step.right ? step.size - n : 0);
            const char16_t* const text = value.utf16();
            const char16_t lower = step.upper ? 26 : 0;
            qsizetype i = 0;
            if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
                if (!step.upper && n >= 4) {
                    // Four characters at a time, the last four ending the
                    // value over some already written (the same bytes
                    // again): a lane out of the field's range sets its top
                    // bit in the marks (a borrow or a carry can only mark a
                    // lane above one that is marked already, so "any" is
                    // exact), and the four are narrowed at once.
                    constexpr quint64 tops = 0x8000800080008000ULL;
                    const quint64 low = step.lanesLow;
                    const quint64 high = step.lanesHigh;
                    quint64 marks = 0;
                    const auto four = [&](qsizetype at) {
                        quint64 units;
                        std::memcpy(&units, text + at, sizeof units);
                        marks |= ((units - low) & ~units) | (units + high) | units;
                        const quint64 pairs = (units | (units >> 8)) & 0x0000FFFF0000FFFFULL;
                        const quint32 bytes = quint32(pairs | (pairs >> 16));
                        std::memcpy(p + at, &bytes, sizeof bytes);
                    };
                    for (; i + 4 < n; i += 4) four(i);
                    four(n - 4);
                    i = marks & tops ? -1 : n;
                }
            }
            for (; i >= 0 && i < n; ++i) {
                const char16_t u = text[i];
                if (char16_t(u - step.low) >= step.span || char16_t(u - u'a') < lower) break;
                p[i] = char(u);
            }
            if (i == n) [[likely]] {
                at_ += step.size;
                chars_ += step.chars;
                return true;
            }
        }
        return fitAside(layout, plan, step, value, why);
    }
    bool fitNumber(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
                   qint64 number, Refusal* why);

    // A line whose writer settles every value of it in one look (a layout
    // written for every record of a save): after lay(plan, 0), laid() is
    // where the plan's bytes start, and the writer puts each value over its
    // fill at its step's offset; keep() then takes `bytes` of them, holding
    // `chars` characters, as the line. A writer that meets a value it does
    // not settle keeps nothing and builds the line with BuildLine, which
    // lays the plan again.
    char* laid() const { return data_ + at_; }
    void keep(qsizetype bytes, qsizetype chars)
    {
        at_ += bytes;
        chars_ += chars;
    }

private:
    // Where `bytes` more can be written.
    char* room(qsizetype bytes)
    {
        if (at_ + bytes > size_) [[unlikely]] grow(bytes);
        return data_ + at_;
    }
    void grow(qsizetype bytes);
    void encode(QStringView text);
    bool fitLeftText(const Layout& layout, const Field& field, QStringView value);
    bool fitLeftPairs(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
                      QStringView value);
    bool fitAside(const Layout& layout, const detail::BytePlan& plan, const detail::BytePlan::Step& step,
                  QStringView value, Refusal* why);
    QByteArray& out_;
    char* data_ = nullptr;     // out_'s bytes while a line is built
    qsizetype size_ = 0;       // out_'s size while a line is built
    qsizetype start_ = 0;
    qsizetype at_ = 0;
    qsizetype chars_ = 0;
    QString noBig5_;
    // The codec's pair of each double-byte character, looked up once.
    const quint16* const pairs_ = Big5::pairTable();
};

// BuildLine into a line of bytes: the fields of `layout` (a Refuse one) in
// order, from the one that starts at `from` (a line that carries another
// layout's fields before its own starts past them). On a refusal the reason
// is in *refusal and the line is to be dropped.
template <typename ValueFn>
bool BuildLine(const Layout& layout, ByteLine& line, ValueFn&& value, Refusal* refusal, int from = 1)
{
    Refusal ignored;
    Refusal* const why = refusal ? refusal : &ignored;
    const detail::BytePlan& plan = detail::PlanOf(layout);
    const size_t first = plan.stepAt(from);
    if (first == detail::BytePlan::None) {
        for (const Field& f : layout.fields) {
            if (f.start < from) continue;
            if (!f.constant.isNull()) {
                line.put(f.constant);
                continue;
            }
            if (!line.fit(layout, f, value(f.id), why)) return false;
        }
        return true;
    }
    // Held in locals: the bytes written could otherwise be the plan's own,
    // reloaded after every store.
    const detail::BytePlan::Step* const steps = plan.steps.data();
    const size_t count = plan.steps.size();
    if (first == count) return true;
    line.lay(plan, first);
    for (size_t k = first; k < count; ++k) {
        const detail::BytePlan::Step& s = steps[k];
        if (s.constant) {
            line.skip(s);
            continue;
        }
        auto&& v = value(s.field->id);
        bool ok;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, Value>) {
            qint64 number;
            ok = v.isNumber(&number) ? line.fitNumber(layout, plan, s, number, why)
                                     : line.fit(layout, plan, s, QStringView(v), why);
        } else {
            ok = line.fit(layout, plan, s, QStringView(v), why);
        }
        if (!ok) return false;
    }
    return true;
}

// The text of one field of a line counted in Big5 bytes; a double-byte
// character cut through comes back as U+FFFD.
QString FieldText(const QString& line, const Field& field);
QString FieldText(const Big5::LineCutter& line, const Field& field);
// The text of one field of a line, in the layout's unit.
QString FieldText(const Layout& layout, const QString& line, const Field& field);
// A field's text without the single-byte and the ideographic spaces at
// either end, as TrimText trims, but as a view into it: for the readers and
// writers that handle every field of many lines.
QStringView TrimmedView(QStringView text);
// TrimText(FieldText(line, field)) with no copy before the trim.
QString TrimmedFieldText(const Big5::LineCutter& line, const Field& field);
// The same as a view: into the cutter's line where the field is a plain
// slice of it (no copy at all), else into *cut, which then holds the text.
QStringView TrimmedFieldView(const Big5::LineCutter& line, const Field& field, QString* cut);
// The field cut out of the raw bytes of a line that is not clean Big5.
QString FieldText(const QByteArray& rawLine, const Field& field);

// The fields of a file of several line layouts, looked up by id in the
// layouts in the order given (the first that holds the id wins): what the
// files' Width and FieldText report, 0 and empty for an id none holds.
class FieldFinder {
public:
    FieldFinder(std::initializer_list<const Layout*> layouts);
    const Field* field(int id) const;
    int width(int id) const;
    QString text(const QString& line, int id) const;
    QString text(const Big5::LineCutter& line, int id) const;

private:
    // By id: the files' Width is asked for every record of a save.
    std::vector<const Field*> byId_;
};

} // namespace FixedWidth
