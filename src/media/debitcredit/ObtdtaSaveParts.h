#pragma once
// Small pieces both batch debit/credit layouts (the 200-byte file and the
// old 79-byte one) use to build a record's line, called once or twice for
// every record of a save: no text made, no locale parser.

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "media/common/MediaRecordTable.h"
#include "media/common/MediaFields.h"
#include "platform/Big5Text.h"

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

// The cells of record `r`, read in place: a record holds every column, one
// after the other, so a save that reads many cells of every record finds
// them once, not by a checked look-up each. A row the table does not hold
// (or one narrower than `columns`) reads as empty cells.
inline const QString* RecordCells(const MediaRecordTable& t, int r, int columns)
{
    static const QString none[32];
    if (t.validRow(r) && t.columns() >= columns) return t.rowCells(r);
    Q_ASSERT(columns <= 32);
    return none;
}

// Whether every character of `text` is double-byte with a Big5 form: text
// that FitField leaves as it is (only filling it with "　"), and that the
// pair table writes.
inline bool AllDoubleByte(QStringView text, const quint16* pairs = Big5::pairTable())
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || QChar::isSurrogate(u) || pairs[u] == Big5::NoPair) return false;
    }
    return true;
}

} // namespace ObtdtaSave
