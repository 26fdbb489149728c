#pragma once
// The check-collection deposit file (bcidta.txt): one line per check and
// nothing else, Big5 with CR LF. Positions count characters, not bytes: a
// Chinese character of the remark takes one position and two bytes.
//
// BcidtaLine, 81 characters:
//   1-12 account | 13-19 due date yyyMMdd | 20-21 reserved | 22-28 paying bank
//   29-35 drawer's account (blank-filled) | 36-43 check number (blank-filled)
//   44-53 amount in whole dollars (zero-filled) | 54 department
//   55-74 remark (blank-filled) | 75-81 seven blanks
// OldBcidtaLine, 80 characters: the same with a six-digit date yyMMdd, every
// later field one position earlier. A record read from it keeps its six-digit
// date and is written back in it.

#include "common/FixedWidthLayout.h"
#include "media/collection/BcidtaRecord.h"

#include <QString>
#include <QStringList>

namespace Bcidta {

enum Field {
    FAccount, FDueDate, FReserved, FPayBank, FDrawerAccount, FCheckNo, FAmount, FDept, FRemark,
    FFiller,
};

const FixedWidth::Layout& LineLayout();      // 81 characters
const FixedWidth::Layout& OldLineLayout();   // 80 characters

// The width of a field of the current line, for the typing limits.
int Width(Field field);

// The line of one record (columns of BcidtaRecord): the older line when the
// due date has six characters, else the current one. Empty when a value does
// not fit its field (its caption in *badField, the reason in *why and,
// as data, in *refusal).
QString RecordLine(const QStringList& record, QString* badField = nullptr, QString* why = nullptr,
                  FixedWidth::Refusal* refusal = nullptr);
// RecordLine straight into a file's bytes, for the `count` cells of a record
// where they stand (a table's row, read in place: a save builds every
// record's line); false with the reason in *refusal when a value does not
// fit its field.
bool AppendLine(FixedWidth::ByteLine& line, const QString* cells, qsizetype count, FixedWidth::Refusal* refusal);

// The record of a line of 81 or 80 characters, serial `row`; an empty list
// for a line of any other length. Texts equal to those of `previous` (the
// record read before) are shared with it.
QStringList ReadLine(const QString& line, int row, const QStringList* previous = nullptr);

// The amount field as the reader takes it: the value of its leading digits
// (blanks before them skipped), 0 when it has none, without leading zeros.
QString AmountValue(const QString& field);

} // namespace Bcidta
