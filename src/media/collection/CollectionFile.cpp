/*
 * Reads the numbers of fixed-width lines, and words the note for a line skipped for its length.
 * The readers return views rather than new texts, so a view must not outlive the text it was cut
 * from; only the "0" for a field without a value is a literal.
 */
#include "media/collection/CollectionFile.h"

#include "common/Amounts.h"

namespace CollectionFile {

QString LeadingNumber(const QString& field)
{
    return LeadingNumberView(field).toString();
}

QStringView LeadingNumberView(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QChar(u' ')) ++i;
    while (i < field.size() && field[i] == QChar(u'0')) ++i;
    const qsizetype first = i;
    while (i < field.size() && field[i] >= QChar(u'0') && field[i] <= QChar(u'9')) ++i;
    // "  00120 7" gives "120": the scan ends at the first character after the digits. "000" and
    // "AB" both give "0".
    return i > first ? field.mid(first, i - first) : QStringView(u"0");
}

qint64 LeadingNumberValue(QStringView field)
{
    return DigitsValue(LeadingNumberView(field));
}

std::optional<QStringView> DigitsWithoutZeros(QStringView text)
{
    // Read through the view: QString::utf16() would copy a text that holds
    // no array of its own (a literal) to give it a terminator.
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    qsizetype zeros = 0;
    while (zeros < n && units[zeros] == u'0') ++zeros;
    char16_t nonDigits = 0;
    // A character below '0' wraps round to a large number, so one comparison catches both sides of
    // the digit range.
    for (qsizetype i = zeros; i < n; ++i) nonDigits |= char16_t(char16_t(units[i] - u'0') > 9);
    if (n == 0 || nonDigits) return std::nullopt;
    return zeros == n ? QStringView(u"0") : text.sliced(zeros);
}

QStringView DigitsOrAsIs(const QString& text)
{
    return DigitsWithoutZeros(text).value_or(QStringView(text));
}

QString LengthSkipMessage(int n)
{
    return QStringLiteral("第 %1 筆資料長度不符！\r此紀錄將被略過。").arg(n);
}

QString LengthSkipTitle()
{
    return QStringLiteral("注意！");
}

} // namespace CollectionFile
