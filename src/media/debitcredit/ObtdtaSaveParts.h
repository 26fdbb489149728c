#pragma once
// Small pieces both batch debit/credit layouts (the 200-byte file and the
// old 79-byte one) use to build a record's line, called once or twice for
// every record of a save: no text made, no locale parser.

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "media/common/MediaRecordTable.h"
#include "media/common/MediaFields.h"

#include <QString>
#include <QStringView>

namespace ObtdtaSave {

// CellNumber of a record's serial, for a field of `digits` digits: the same
// number, -1 and CellNumberTooLong as it gives, read from the cell in place.
inline qint64 SerialValue(QStringView cell, int digits)
{
    // The digits checked and read in one look at each; a text longer than
    // the field is never read as a number.
    const qsizetype n = cell.size();
    if (n == 0) return -1;
    const char16_t* const u = cell.utf16();
    quint64 v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned d = unsigned(u[i]) - u'0';
        if (d > 9) return -1;
        v = v * 10 + d;
    }
    return n > digits ? CellNumberTooLong : qint64(v);
}

// IsStoredCheckCode, read in place: empty, or one or two ASCII digits.
inline bool IsStoredCode(QStringView code)
{
    const qsizetype n = code.size();
    if (n == 0) return true;
    if (n > 2) return false;
    const char16_t* const u = code.utf16();
    return char16_t(u[0] - u'0') <= 9 && (n == 1 || char16_t(u[1] - u'0') <= 9);
}

// The cells of record `r`, read in place: a record holds every column, one
// after the other, so a save that reads many cells of every record finds
// them once, not by a checked look-up each. A row the table does not hold
// (or one narrower than `columns`) reads as empty cells.
inline const QString* RecordCells(const MediaRecordTable& t, int r, int columns)
{
    static const QString none[32];
    if (t.validRow(r) && t.columns() >= columns) return &t.cellRef(r, 0);
    Q_ASSERT(columns <= 32);
    return none;
}

// CombineCheckCode of a stored code of one or two digits, as every record
// keeps it once saved, and a weight of 0..99, worked here; anything else as
// CombineCheckCode works it.
inline void CombineCode(QStringView code, int weight, char16_t digits[2])
{
    const qsizetype n = code.size();
    if ((n == 1 || n == 2) && weight >= 0 && weight < 100) {
        const char16_t* const u = code.utf16();
        const unsigned d0 = unsigned(u[0]) - u'0';
        const unsigned d1 = n == 2 ? unsigned(u[1]) - u'0' : 0;
        if (d0 <= 9 && d1 <= 9) {
            const int combined = (int(n == 2 ? d0 * 10 + d1 : d0) + weight) % 100;
            digits[0] = char16_t(u'0' + combined / 10);
            digits[1] = char16_t(u'0' + combined % 10);
            return;
        }
    }
    CombineCheckCode(code, weight, digits);
}

} // namespace ObtdtaSave
