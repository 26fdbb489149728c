/*
 * Trims, pads and cuts texts to fixed widths, and reads signed amounts. TrimText decides what
 * counts as blank for the rest: a tab or a line break is text. JoinTextLines and SplitTextLines
 * share lines of exactly TextLineWidth characters, so line n of a joined text starts at n * 35;
 * both get that width from fitLine.
 */
#include "common/TextProcs.h"

#include "common/Amounts.h"

namespace {
bool isSpace(QChar c) { return c == QChar(u' ') || c == QChar(0x3000); }

QString fitLine(const QString& text)
{
    // Padding by a full line before the cut covers every length: 30 characters grow to 65 and are
    // cut to 35.
    return (text + QString(TextLineWidth, QChar(u' '))).left(TextLineWidth);
}
} // namespace

QString TrimText(const QString& text)
{
    // For a text of blanks b reaches e, the second loop does not run, and the result is empty.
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
    // Too long a value loses its right end whichever side is asked for, even for an unknown side.
    if (v.size() > width)
        return v.left(width);
    const qsizetype missing = width - v.size();
    const QChar f = fill.isEmpty() ? QChar(u' ') : fill[0];
    if (side == QLatin1String("L"))
        return v + QString(missing, f);
    // "7" with fill "0" and width 3 gives "007".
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

QString JoinTextLines(const QStringList& boxTexts)
{
    // Each box is a line of its own: blanks typed before its text are dropped
    // here, within the line. Left in, they would stay only until a writer
    // trims the joined field as a whole, and then every later line would
    // start that many characters early.
    QString joined;
    for (const QString& text : boxTexts) {
        qsizetype first = 0;
        while (first < text.size() && isSpace(text[first])) ++first;
        // A skipped box leaves no empty line: texts in boxes 0 and 2 join to 70 characters, which
        // SplitTextLines puts back in boxes 0 and 1.
        if (first < text.size())
            joined += fitLine(text.mid(first));
    }
    return joined;
}

void SplitTextLines(const QString& text, QStringList& boxTexts, const QString& mode)
{
    if (text.isEmpty())
        return;
    for (QString& box : boxTexts)
        box.clear();
    const bool reserveCodeLine =
        mode == QLatin1String("D") && !text.startsWith(QLatin1String("//"));
    qsizetype box = reserveCodeLine ? 1 : 0;
    // In mode "D", 80 characters without a code line fill boxes 1, 2 and 3, the last one holding
    // 10 characters and 25 spaces.
    for (qsizetype at = 0; at < text.size() && box < boxTexts.size(); at += TextLineWidth, ++box)
        boxTexts[box] = fitLine(text.mid(at, TextLineWidth));
}

bool BankNameFillsEveryBox(const QString& name, int boxes)
{
    // With 4 boxes, 105 characters still fit in three lines; 106 need the fourth.
    return !name.startsWith(QLatin1String("//")) && name.size() > (boxes - 1) * TextLineWidth;
}

std::optional<qint64> ValSigned(const QString& text)
{
    QString digits = text;
    const bool negative = digits.contains(QChar(u'-'));
    digits.replace(QChar(u'-'), QChar(u'0'));
    const std::optional<qint64> cents = AmountToCentsRounded(digits);
    if (!cents)
        return std::nullopt;
    return negative ? -*cents : *cents;
}

QString DescribeLines(const QList<int>& lines)
{
    constexpr int Shown = 5;
    QStringList parts;
    for (int i = 0; i < lines.size() && i < Shown; ++i)
        parts << QString::number(lines[i]);
    QString s = QStringLiteral("第") + parts.join(u'、') + u'行';
    // The total counts the lines already shown as well.
    if (lines.size() > Shown)
        s += QStringLiteral("等共") + QString::number(lines.size()) + u'行';
    return s;
}
