#include "media/common/MediaFields.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"

QString FitField(QString& text, int width)
{
    if (IsHalfWidth(text)) {
        const int len = Big5::byteLength(text);
        if (len <= width)
            return text + QString(width - len, QChar(u' '));
        return text.left(width);
    }
    text = Big5::widen(text);
    const int chars = width / 2;
    if (text.size() <= chars)
        return text + QString(chars - text.size(), QChar(0x3000));
    return text.left(chars);
}

QString StrAfterConv(const QString& isStr, int isBegin, int isEnd)
{
    return Big5::cut(isStr, isBegin, isEnd);
}

bool FieldsTile(std::span<const LayoutField> fields, int lineWidth, QString* why)
{
    int next = 1;
    for (const LayoutField& f : fields) {
        if (f.start != next) {
            if (why) *why = QStringLiteral("%1 starts at %2, expected %3")
                                .arg(QLatin1String(f.name)).arg(f.start).arg(next);
            return false;
        }
        if (f.width <= 0) {
            if (why) *why = QStringLiteral("%1 has no width").arg(QLatin1String(f.name));
            return false;
        }
        if (f.constant && Big5::byteLength(QString::fromUtf16(f.constant)) != f.width) {
            if (why) *why = QStringLiteral("constant of %1 is not %2 bytes")
                                .arg(QLatin1String(f.name)).arg(f.width);
            return false;
        }
        next += f.width;
    }
    if (next != lineWidth + 1) {
        if (why) *why = QStringLiteral("fields end at %1, expected %2").arg(next - 1).arg(lineWidth);
        return false;
    }
    return true;
}

bool AppendField(QString& line, const QString& value, const LayoutField& field)
{
    const int len = Big5::byteLength(value);
    if (len > field.width || Big5::controlCharAt(value) >= 0)
        return false;
    const bool padded = len < field.width;
    bool ok = true;
    switch (field.content) {
    case FieldContent::Text: break;     // encodability is checked per line
    case FieldContent::Ascii: ok = IsHalfWidth(value); break;
    case FieldContent::Digits:
        ok = (value.isEmpty() || IsAsciiDigits(value))
            && (!padded || (field.fill >= u'0' && field.fill <= u'9'));
        break;
    }
    if (!ok)
        return false;
    // Filled in place: no temporary text per field.
    const qsizetype pad = field.width - len;
    if (padded && field.side == FieldSide::Right)
        line.resize(line.size() + pad, QChar(field.fill));
    line.append(value);
    if (padded && field.side == FieldSide::Left)
        line.resize(line.size() + pad, QChar(field.fill));
    return true;
}

QString LayoutFieldText(const QString& line, const LayoutField& field)
{
    return StrAfterConv(line, field.start, field.width);
}

QString LayoutFieldText(const Big5::LineCutter& line, const LayoutField& field)
{
    return line.cut(field.start, field.width);
}
