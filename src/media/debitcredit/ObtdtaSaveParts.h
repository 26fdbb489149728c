#pragma once
// Small pieces both batch debit/credit layouts (the 200-byte file and the
// old 79-byte one) use to build a record's line, called once or twice for
// every record of a save: no text made, no locale parser.

#include "common/Amounts.h"
#include "media/common/MediaFields.h"

#include <QString>
#include <QStringView>

namespace ObtdtaSave {

// The weight a line's check codes are combined with, as QString::toInt reads
// it: the save's "00" and every weight asked for are two digits, read here
// without the number parser.
inline int WeightValue(const QString& weight)
{
    if (weight.size() == 2 && IsAsciiDigits(weight))
        return (weight[0].unicode() - u'0') * 10 + (weight[1].unicode() - u'0');
    return weight.toInt();
}

// CellNumber of a record's serial, for a field of `digits` digits: the same
// number, -1 and CellNumberTooLong as it gives, read from the cell in place.
inline qint64 SerialValue(QStringView cell, int digits)
{
    if (!IsAsciiDigits(cell)) return -1;
    return cell.size() > digits ? CellNumberTooLong : DigitsValue(cell);
}

} // namespace ObtdtaSave
