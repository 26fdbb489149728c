#pragma once
// What the check-collection and batch transfer files share: both are lines
// counted in characters with no header or trailer, both skip a line of the
// wrong length with the same note, and both read numbers the same way.

#include <QString>
#include <QStringView>

#include <optional>

namespace CollectionFile {

// The value of the leading digits of a field (blanks before them skipped) as
// decimal text without leading zeros; "0" when there are none.
QString LeadingNumber(const QString& field);
// The same as a view into `field` (or of a static "0").
QStringView LeadingNumberView(QStringView field);
// The value of the leading digits of a field, as LeadingNumber gives them
// and QString::toLongLong reads that text: 0 for a number past qint64.
// Made as no text: the totals of every record pass here.
qint64 LeadingNumberValue(QStringView field);
// A text of ASCII digits as a number is written, without its leading zeros
// ("0" for zeros only), as a view into it (or of a static "0"); nullopt for
// any other text, an empty one too. One look at each character: the numbers
// of every line of a save pass here.
std::optional<QStringView> DigitsWithoutZeros(QStringView text);
// The same, any other text as it stands.
QStringView DigitsOrAsIs(const QString& text);
// DigitsOrAsIs(text) as a zero-filled number field `width` wide writes it:
// the text as it stands when it fits, since the field's fill puts back the
// zeros it would lose, and the same bytes come of it; DigitsOrAsIs(text)
// only for a longer text. No look at the characters of one that fits.
inline QStringView NumberForField(const QString& text, int width)
{
    return text.size() <= width ? QStringView(text) : DigitsOrAsIs(text);
}

// The note for line `n` of a file that is skipped for its length, and its title.
QString LengthSkipMessage(int n);
QString LengthSkipTitle();

} // namespace CollectionFile
