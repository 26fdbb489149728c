#include "common/TextProcs.h"

namespace {
bool isSpace(QChar c) { return c == QChar(u' ') || c == QChar(0x3000); }
}

QString TrimText(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    return text.mid(b, e - b);
}

QString PadField(const QString& value, const QString& side, const QString& fill, int width)
{
    const QString v = TrimText(value);
    if (width <= 0)
        return QString();
    if (v.size() > width)
        return v.left(width);
    const qsizetype missing = width - v.size();
    const QChar f = fill.isEmpty() ? QChar(u' ') : fill[0];
    if (side == QLatin1String("L"))
        return v + QString(missing, f);
    if (side == QLatin1String("R"))
        return QString(missing, f) + v;
    return v;
}

bool IsHalfWidth(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}
