#pragma once
// Field fitting and field cutting shared by the fixed-width media layouts, and
// the layout-as-data description that every writer and reader of those
// layouts uses. Positions and widths count Big5 bytes.

#include "platform/Big5Text.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

// Fits a text to a byte width `width` (even) of a media line:
// - text of half-width characters only: blanks appended up to `width` bytes,
//   or its first `width` characters when it is longer;
// - any other text: widened to full width (a blank becomes "　"), the widened
//   text written back into `text`, then "　" appended up to width/2
//   characters, or its first width/2 characters when it is longer.
// The result takes `width` bytes whenever every character has a Big5 form.
QString FitField(QString& text, int width);

// The part of `isStr` that starts at its 1-based Big5 byte `isBegin` and is
// `isEnd` bytes long (fewer when the line ends sooner, empty when isBegin
// lies past its end). A double-byte character cut through, at either end,
// comes back as one U+FFFD, so a field cut out of the wrong place is never
// mistaken for clean text.
QString StrAfterConv(const QString& isStr, int isBegin, int isEnd);

// ---- layouts as data ----------------------------------------------------

enum class FieldSide {
    Left,   // text at the left, filled on the right (texts)
    Right,  // text at the right, filled on the left (numbers)
};

// What a field may hold once filled: any text, single-byte (ASCII) text
// only, or ASCII digits only (numbers, codes, dates). Whether a text has a
// Big5 form is the writer's check on the whole line (Big5::canEncode).
enum class FieldContent { Text, Ascii, Digits };

struct LayoutField {
    int id;                       // the layout's own field number
    const char* name;             // for messages and tests
    int start;                    // 1-based byte position
    int width;                    // bytes
    char16_t fill;                // ' ' or '0'
    FieldSide side;
    FieldContent content;
    const char16_t* constant;     // fixed content, or nullptr for a value
};

// True when the fields, in order, cover bytes 1..lineWidth exactly once each
// and every constant is exactly its width; otherwise false with the reason.
bool FieldsTile(std::span<const LayoutField> fields, int lineWidth, QString* why = nullptr);

// Builds one line from its fields in order. A field's value (`value(id)`,
// asked only for fields without a constant) is filled with its fill byte on
// the field's side up to its width. A value longer than its field is never
// cut, and a filled value that breaks the field's content rule (a blank or a
// sign in a number, Chinese in a code, a control character anywhere) is never
// written: the build fails, naming that field in *badField, and returns an
// empty text.
template <typename ValueFn>
QString BuildLayoutLine(std::span<const LayoutField> fields, ValueFn&& value,
                        QString* badField = nullptr);

// The text of one field of a line (StrAfterConv at the field's place).
QString LayoutFieldText(const QString& line, const LayoutField& field);
QString LayoutFieldText(const Big5::LineCutter& line, const LayoutField& field);

// ---- amounts ------------------------------------------------------------

// Reads an amount in dollars as written in a record: ASCII digits with at
// most `maxDecimals` decimals after a point ("1500", "12.5", "0.07"); no sign,
// blank, separator or exponent. Gives the amount in cents, or nullopt.
std::optional<qint64> AmountToCents(QStringView text, int maxDecimals = 2);

// The shortest text of an amount given in cents: 250 -> "2.5", 300 -> "3",
// 1234 -> "12.34".
QString CentsToAmount(qint64 cents);

// True when the text is one or more ASCII digits and nothing else.
bool IsAsciiDigits(QStringView text);

// ---- template body -------------------------------------------------------

// Appends the value of `field`, filled to its width, to `line`; false (and
// nothing appended) when it does not fit or breaks the content rule.
bool AppendField(QString& line, const QString& value, const LayoutField& field);

template <typename ValueFn>
QString BuildLayoutLine(std::span<const LayoutField> fields, ValueFn&& value, QString* badField)
{
    QString line;
    line.reserve(fields.empty() ? 0 : fields.back().start + fields.back().width);
    for (const LayoutField& f : fields) {
        if (f.constant) {
            line.append(QStringView(f.constant));
            continue;
        }
        if (!AppendField(line, value(f.id), f)) {
            if (badField) *badField = QString::fromLatin1(f.name);
            return QString();
        }
    }
    return line;
}
