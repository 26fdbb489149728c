#pragma once
// Bank and branch lists filled from BankCode.dat, and the selection that
// follows the code box beside each list.
//
// A window fills its list once when it loads; none of the loaders clears the
// list first. The loaders return empty text on success, else the system's
// description of why BankCode.dat could not be read, which the window shows
// as the failure of its own operation (items appended before stay).

#include <QString>

class QComboBox;

// Appends the own bank's branches, code first; selects the first item when
// there is one.
QString LoadOwnBranchCombo(QComboBox* list);
// Appends every branch code first, selects the first item, empties the text.
QString LoadBankCodeCombo(QComboBox* list);
// Appends every branch name first (name filled to 18 bytes, then the code),
// selects the first item, empties the text.
QString LoadBankNameCombo(QComboBox* list);

// Called on each change of the code box with its trimmed text as value and
// the length of its text as n: selects the first item whose first n
// characters (code-first lists) or the first n of whose last seven
// characters (name-first lists) equal the first n of the value. A blank
// value or no match leaves the selection as it was.
void SelectComboByPrefix(QComboBox* list, const QString& value, int n);
void SelectComboByCode(QComboBox* list, const QString& value, int n);
