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
    const auto below = [&text](char16_t limit) {
        return std::any_of(text.begin(), text.end(), [limit](QChar c) { return c.unicode() < limit; });
    };
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
        // Half-width text: the field's own blanks fill it as FitField's do.
        *fitted = text;
        return text.first(std::min<qsizetype>(text.size(), width));
    }
    // Widening changes only single-byte characters: double-byte text, the
    // usual kind here, is its own widened form.
    if (below(0x7F)) {
        *widened = Big5::widen(text.toString());
        text = *widened;
    }
    *fitted = text;
    const qsizetype chars = width / 2;
    if (text.size() >= chars) return text.first(chars);
    std::copy(text.utf16(), text.utf16() + text.size(), room);
    std::fill(room + text.size(), room + chars, u'\u3000');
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
    return text.size() > digits ? CellNumberTooLong : text.toLongLong();
}

bool IsStoredCheckCode(const QString& code)
{
    return code.isEmpty() || (IsAsciiDigits(code) && code.size() <= 2);
}

QStringView FieldView(const Big5::LineCutter& line, const FixedWidth::Field& field, QString& held)
{
    QStringView view;
    if (line.slice(field.start, field.width, &view))
        return view;
    held = line.cut(field.start, field.width);
    return held;
}
