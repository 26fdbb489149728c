#pragma once
// What the check-collection and batch transfer files share: both are lines
// counted in characters with no header or trailer, both skip a line of the
// wrong length with the same note, and both read numbers the same way.

#include <QString>
#include <QStringView>

namespace CollectionFile {

// The value of the leading digits of a field (blanks before them skipped) as
// decimal text without leading zeros; "0" when there are none.
QString LeadingNumber(const QString& field);
// The same as a view into `field` (or of a static "0").
QStringView LeadingNumberView(QStringView field);
// A text of ASCII digits as a number is written, without its leading zeros
// ("0" for zeros only), as a view into it (or of a static "0"); any other
// text, an empty one too, as it stands. One look at each character: the
// numbers of every line of a save pass here.
QStringView DigitsOrAsIs(const QString& text);

// The note for line `n` of a file that is skipped for its length, and its title.
QString LengthSkipMessage(int n);
QString LengthSkipTitle();

} // namespace CollectionFile
