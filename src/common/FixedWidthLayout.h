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
#include <initializer_list>
#include <utility>
#include <vector>

namespace FixedWidth {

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
bool AppendField(const Layout& layout, QString& line, QStringView value, const Field& field,
                 QString* why = nullptr);
// The same, with the reason as data.
bool AppendField(const Layout& layout, QString& line, QStringView value, const Field& field,
                 Refusal* reason);

// What a line builder's `value(id)` hands BuildLine for one field, with no
// copy or allocation: a text that outlives the build (a record's cell, a
// member of the caller's values), a text made for the field, or a number in
// decimal digits ('-' first when negative, as QString::number writes it).
// It can be neither copied nor moved, so a builder can only return it
// straight from what it names: a view can never outlive its text.
class Value {
public:
    Value() = default;
    Value(const QString& kept) : view_(kept) {}
    Value(QString&& made) : own_(std::move(made)), view_(own_) {}
    // A builder's const local, returned, would be viewed after it is gone.
    Value(const QString&&) = delete;
    Value(QStringView kept) : view_(kept) {}
    Value(qint64 number);
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    operator QStringView() const { return view_; }

private:
    QString own_;        // a text made for the field
    QStringView view_;   // what the field is given
    char16_t digits_[20];
};

// Builds one line from the layout's fields in order; `value(id)` is asked
// only for fields without a constant, and may give a QString or a Value. On
// a refusal the line is empty, the field's caption is in *badField, the
// reason's text in *why and the reason as data in *refusal. The reference
// every byte line is held to (ExpectByteLineIsTextLine).
template <typename ValueFn>
QString BuildLine(const Layout& layout, ValueFn&& value, QString* badField = nullptr,
                  QString* why = nullptr, Refusal* refusal = nullptr)
{
    QString line;
    line.reserve(layout.lineWidth);
    for (const Field& f : layout.fields) {
        if (!f.constant.isNull()) {
            line.append(f.constant);
            continue;
        }
        Refusal r;
        if (!AppendField(layout, line, value(f.id), f, &r)) {
            if (badField) *badField = f.caption();
            if (why) *why = r.text();
            if (refusal) *refusal = std::move(r);
            return QString();
        }
    }
    return line;
}

// A line built straight into the Big5 bytes of a file (a save's whole
// output): each value is judged as AppendField judges it, under the
// layout's rule for a value too long, and its fill and text written through
// the codec's table, so no line is held as text or encoded twice. A
// character of a text field that Big5 cannot hold is not its field's to
// refuse: the writer of the file tells it for the whole line, after every
// field refusal, so it takes the bytes Big5::byteLength counts for it and
// noBig5() names the first one.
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
    // False with the reason in *why (never null) when the field does not
    // take the value; the line then holds part of a field and is to be
    // dropped.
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

private:
    // Where `bytes` more can be written.
    char* room(qsizetype bytes)
    {
        if (at_ + bytes > size_) [[unlikely]] grow(bytes);
        return data_ + at_;
    }
    void grow(qsizetype bytes);
    // fit() for what its first look does not settle: the whole judge.
    [[gnu::noinline]] bool fitJudged(const Layout& layout, const Field& field, QStringView value, Refusal* why);
    void encode(QStringView text);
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

// BuildLine into a line of bytes: the fields of `layout` in order, from the
// one that starts at `from` (a line that carries another layout's fields
// before its own starts past them). On a refusal the reason is in *refusal
// and the line is to be dropped.
template <typename ValueFn>
bool BuildLine(const Layout& layout, ByteLine& line, ValueFn&& value, Refusal* refusal, int from = 1)
{
    Refusal ignored;
    for (const Field& f : layout.fields) {
        if (f.start < from) continue;
        if (!f.constant.isNull()) {
            line.put(f.constant);
            continue;
        }
        if (!line.fit(layout, f, value(f.id), refusal ? refusal : &ignored)) return false;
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
// writers that handle every field of many lines (inline for them).
inline QStringView TrimmedView(QStringView text)
{
    const auto space = [](QChar c) { return c == u' ' || c.unicode() == 0x3000; };
    qsizetype b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    return text.mid(b, e - b);
}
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
class FieldIndex {
public:
    FieldIndex(std::initializer_list<const Layout*> layouts);
    const Field* field(int id) const;
    int width(int id) const;
    QString text(const QString& line, int id) const;
    QString text(const Big5::LineCutter& line, int id) const;

private:
    // By id: the files' Width is asked for every record of a save.
    std::vector<const Field*> byId_;
};

} // namespace FixedWidth
