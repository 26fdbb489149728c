#pragma once
// The fee tables of FeeAmt.dat: one row per fee type ("In" 內扣, "Out" 外加),
// each with the cross-bank fee up to two million dollars and per further
// started million, and the same pair for same-bank remittances, in whole
// dollars. The fee window edits the row of one type and writes every other
// row back as it was read.

#include "common/RecordCollection.h"

#include <QString>
#include <array>

namespace FeeTable {

// The four amounts in the order of the window's boxes and of the line.
using Amounts = std::array<QString, 4>;

// "Across200Limit", "AcrossIncrease100", "200Limit", "Increase100".
const std::array<QString, 4>& amountKeys();

// What the boxes show when the file has no row of the type: 30, 10, 20, 0.
const Amounts& defaults();

struct Found {
    Amounts amounts;     // the row's amounts as whole numbers ("00030" as "30")
    bool found = false;  // some row's trimmed type is the type
    // Set when a stored amount is not a number: the amounts of the rows
    // before it stand, and this names the row and field.
    QString error;
};

// The amounts of the last row whose trimmed type equals `type`; the
// defaults when none does.
Found amountsOfType(const RecordCollection& records, const QString& type);

// A fee as typed is accepted when, trimmed, it is ASCII digits only ("-5"
// and "1.5" are not); a blank fee counts as 0.
bool isFeeText(const QString& text);

// Sets the amounts of every row whose trimmed type equals `type`, or adds a
// row of that type when none does.
void setAmountsOfType(RecordCollection& records, const QString& type, const Amounts& amounts);

} // namespace FeeTable
