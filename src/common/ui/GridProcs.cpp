#include "common/ui/GridProcs.h"

#include "common/RecordSearch.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Moves the grid's cursor without changing what is selected.
void setCursor(QTableWidget* grid, int row, int column)
{
    grid->setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
}

} // namespace

QString GridColumnHasDup(QTableWidget* grid, int column)
{
    const int rows = grid->rowCount();
    const int current = grid->currentRow();
    if (rows < 1 || current < 0)
        return u"NoData"_s;
    const QString value = cellText(grid, current, column);
    QString result = u"NoData"_s;
    for (int r = 0; r < rows; ++r) {
        if (r != current && cellText(grid, r, column) == value) {
            result = u"Data"_s;
            break;
        }
    }
    setCursor(grid, current, column);
    return result;
}

QString GridColumnFind(QTableWidget* grid, const QString& value, int column, const QString& mode)
{
    const int rows = grid->rowCount();
    if (rows < 1)
        return u"NoData"_s;
    const int current = grid->currentRow();
    const bool update = mode == u"Upd";
    QString result = u"NoData"_s;
    for (int r = 0; r < rows; ++r) {
        if (cellText(grid, r, column) == value
            && !(update && cellText(grid, r, 0) == GridMark)) {
            result = u"Data"_s;
            break;
        }
    }
    if (current >= 0)
        setCursor(grid, current, 0);
    return result;
}

bool GridHasMarkedRow(QTableWidget* grid)
{
    const int rows = grid->rowCount();
    if (rows < 1)
        return false;
    for (int r = 0; r < rows; ++r) {
        if (cellText(grid, r, 0) == GridMark) {
            setCursor(grid, r, 0);
            return true;
        }
    }
    setCursor(grid, rows - 1, 0);
    return false;
}

void FillComboFromDict(const RecordCollection& records, const QString& field, QComboBox* list)
{
    list->clear();
    list->addItems(DictFieldValues(records, field));
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    if (list->isEditable())
        list->setEditText(QString());
}
