#pragma once
// Drop-down lists of the foreign-currency windows filled from the reference
// lists (common/RefLists.h) and from the payer companies' accounts. A list
// that cannot be read shows its message ("無外幣匯款分類檔!!", ...) in an OK
// box and leaves the items appended so far.

#include <QString>

class QComboBox;
class RecordCollection;

// Clears the list and fills it with the classes of the scope ("ALL", "TW",
// "NOTW" with the two-letter country); no item selected, text empty.
void LoadRemitGroupCombo(QComboBox* list, const QString& scope, const QString& country);
// Fills the sub-class list with the sub-classes of the class shown in the
// class list. The sub-class list is cleared only when its text is empty;
// otherwise the new items follow the old ones. No item selected.
void LoadRemitSubGroupCombo(QComboBox* classList, QComboBox* subClassList);
// Append every country / currency line trimmed (the list is not cleared),
// select the first item, empty the text.
void LoadCountryCombo(QComboBox* list);
void LoadCurrencyCombo(QComboBox* list);
// Clear the list and fill it with the foreign-currency (or NTD) accounts
// found in `field` of the records, as stored; select the first, empty the text.
void FillFxAcctCombo(const RecordCollection& records, const QString& field, QComboBox* list);
void FillNtdAcctCombo(const RecordCollection& records, const QString& field, QComboBox* list);
