#include "media/common/MediaFields.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"

#include <algorithm>

QString FitField(QString& text, int width)
{
    if (IsHalfWidth(text)) {
        const int len = Big5::byteLength(text);
        // Filled in one allocation: every detail line of a save fits these.
        if (len <= width)
            return text.leftJustified(text.size() + (width - len), QChar(u' '));
        return text.left(width);
    }
    text = Big5::widen(text);
    const int chars = width / 2;
    if (text.size() <= chars)
        return text.leftJustified(chars, QChar(0x3000));
    return text.left(chars);
}

QStringView FitFieldView(QStringView text, int width, QString* widened, QStringView* fitted, char16_t* room)
{
    // One look at each character tells both: any double-byte one (else the
    // text is half-width), any that widening changes.
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    char16_t high = 0, narrow = 0;
    for (qsizetype i = 0; i < n; ++i) {
        high |= char16_t(units[i] >= 0x80);
        narrow |= char16_t(units[i] < 0x7F);
    }
    if (!high) {
        // Half-width text: the field's own blanks fill it as FitField's do.
        *fitted = text;
        return text.first(std::min<qsizetype>(n, width));
    }
    const qsizetype chars = width / 2;
    if (n >= chars) {
        // Cut to the field; what is written back is the whole text widened.
        if (narrow) {
            *widened = Big5::widen(text.toString());
            text = *widened;
        }
        *fitted = text;
        return text.first(chars);
    }
    // Shorter than the field: widened (double-byte text, the usual kind
    // here, is its own widened form) and filled in the caller's room, which
    // holds the written-back text too.
    if (narrow) {
        for (qsizetype i = 0; i < n; ++i) room[i] = Big5::widened(units[i]);
    } else {
        std::copy(units, units + n, room);
    }
    std::fill(room + n, room + chars, u'\u3000');
    *fitted = narrow ? QStringView(room, n) : text;
    return QStringView(room, chars);
}

QString StrAfterConv(const QString& isStr, int isBegin, int isEnd)
{
    return Big5::cut(isStr, isBegin, isEnd);
}

bool IsAsciiAlnum(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

qint64 CellNumber(const QString& text, int digits)
{
    if (!IsAsciiDigits(text)) return -1;
    if (text.size() > digits) return CellNumberTooLong;
    // 0 past 64 bits, as toLongLong() reads it.
    return DigitsValue(text);
}

QStringView FieldView(const Big5::LineCutter& line, const FixedWidth::Field& field, QString& held)
{
    QStringView view;
    if (line.slice(field.start, field.width, &view))
        return view;
    held = line.cut(field.start, field.width);
    return held;
}
