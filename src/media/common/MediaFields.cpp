#include "media/common/MediaFields.h"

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

bool IsAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QChar(u'0') || c > QChar(u'9')) return false;
    return true;
}

std::optional<qint64> AmountToCents(QStringView text, int maxDecimals)
{
    const qsizetype dot = text.indexOf(QChar(u'.'));
    const QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView decimals = dot < 0 ? QStringView() : text.mid(dot + 1);
    if (!IsAsciiDigits(whole))
        return std::nullopt;
    if (dot >= 0 && (!IsAsciiDigits(decimals) || decimals.size() > maxDecimals))
        return std::nullopt;
    // Leading zeros carry no value; more than 16 significant digits would
    // not fit in cents.
    qsizetype first = 0;
    while (first < whole.size() - 1 && whole[first] == QChar(u'0')) ++first;
    if (whole.size() - first > 16)
        return std::nullopt;
    qint64 cents = 0;
    for (QChar c : whole.mid(first)) cents = cents * 10 + (c.unicode() - u'0');
    cents *= 100;
    if (!decimals.isEmpty()) {
        cents += 10 * (decimals[0].unicode() - u'0');
        if (decimals.size() > 1) cents += decimals[1].unicode() - u'0';
    }
    return cents;
}

QString CentsToAmount(qint64 cents)
{
    const qint64 whole = cents / 100;
    const qint64 rest = cents % 100;
    if (rest == 0)
        return QString::number(whole);
    if (rest % 10 == 0)
        return QStringLiteral("%1.%2").arg(whole).arg(rest / 10);
    return QStringLiteral("%1.%2").arg(whole).arg(rest, 2, 10, QChar(u'0'));
}
