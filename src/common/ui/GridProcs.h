#pragma once
// Procedures over the grids of the company, payee, query, import and smart
// remittance windows, and the combo filler of the smart remittance editors.
//
// Grid convention: the headings are the table's horizontal header, so every
// row of the QTableWidget is a data row (rows 0 .. rowCount()-1). Columns
// are the grid's own: column 0 carries the selection mark "＊" on the row the
// user selected and is empty on every other row. A cell without an item
// reads as empty text. The current cell (currentRow(), currentColumn()) is
// the grid's cursor: these procedures leave it where each says, without
// touching the selection, and callers read or remove the current row after.

#include "common/RecordCollection.h"

#include <QString>

class QComboBox;
class QTableWidget;

// The mark on the selected row, in column 0.
inline const QString GridMark = QStringLiteral("＊");

// "Data" when the current row's text in `column` also stands, exactly, in
// that column of another row; else "NoData" (also with no rows or no current
// row, which leave the cursor alone). The current row stays current, with
// `column` as the current column.
QString GridColumnHasDup(QTableWidget* grid, int column);

// "Data" when some row holds exactly `value` in `column`; with mode "Upd"
// the rows marked "＊" are not compared. Else "NoData" (also with no rows,
// which leaves the cursor alone). The current row stays current, with
// column 0 as the current column.
QString GridColumnFind(QTableWidget* grid, const QString& value, int column, const QString& mode);

// True when some row carries "＊" in column 0: the first such row becomes
// current, with column 0. False when none does: the last row is then
// current, with column 0; with no rows nothing moves.
bool GridHasMarkedRow(QTableWidget* grid);

// Clears the list and fills it with the field's non-blank values as stored,
// in key order (duplicates kept); selects the first item (none when the list
// is empty), then empties an editable list's edit text.
void FillComboFromDict(const RecordCollection& records, const QString& field, QComboBox* list);
