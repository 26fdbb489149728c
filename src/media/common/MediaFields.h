#pragma once
// Field fitting and field cutting shared by the fixed-width media layouts.
// The layouts themselves are data for the one engine in
// common/FixedWidthLayout.h. Positions and widths count Big5 bytes.

#include "common/FixedWidthLayout.h"
#include "platform/Big5Text.h"

#include <QString>
#include <QtGlobal>

#include <limits>

// ASCII letters and digits only; empty text passes.
bool IsAsciiAlnum(const QString& text);

// A bare check code as a record stores it: empty (computed at the save) or
// 0..99 as one or two ASCII digits. Read in place: a save asks it of every
// record.
inline bool IsStoredCheckCode(QStringView code)
{
    const qsizetype n = code.size();
    if (n == 0) return true;
    if (n > 2) return false;
    const char16_t* const u = code.utf16();
    return char16_t(u[0] - u'0') <= 9 && (n == 1 || char16_t(u[1] - u'0') <= 9);
}

// The number a record's cell of digits holds, for a digits field `digits`
// wide: -1 when the text is no plain number, and CellNumberTooLong when the
// text is longer than the field, leading zeros included. Either way the
// field refuses it as the text stands.
inline constexpr qint64 CellNumberTooLong = std::numeric_limits<qint64>::max();
qint64 CellNumber(const QString& text, int digits);

// Fits a text to a byte width `width` (even) of a media line:
// - text of half-width characters only: blanks appended up to `width` bytes,
//   or its first `width` characters when it is longer;
// - any other text: widened to full width (a blank becomes "　"), the widened
//   text written back into `text`, then "　" appended up to width/2
//   characters, or its first width/2 characters when it is longer.
// The result takes `width` bytes whenever every character has a Big5 form.
QString FitField(QString& text, int width);

// FitField for a writer of many records, with no text of its own where the
// text needs no change: *fitted gets what FitField writes back into its text
// (a view of `text`, of `room` or of *widened, where widening changes it),
// and the result is the field FitField gives, a view of *fitted or of
// `room`, which holds width/2 characters.
QStringView FitFieldView(QStringView text, int width, QString* widened, QStringView* fitted, char16_t* room);

// The part of `isStr` that starts at its 1-based Big5 byte `isBegin` and is
// `isEnd` bytes long (fewer when the line ends sooner, empty when isBegin
// lies past its end). A double-byte character cut through, at either end,
// comes back as one U+FFFD, so a field cut out of the wrong place is never
// mistaken for clean text.
QString StrAfterConv(const QString& isStr, int isBegin, int isEnd);

// The field of a line as a view of it, for a check that keeps no text; a
// view of its cut text, held in `held`, where the field's edge cuts a
// double-byte character.
QStringView FieldView(const Big5::LineCutter& line, const FixedWidth::Field& field, QString& held);
