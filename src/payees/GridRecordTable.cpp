/*
 * Keeps the grid's rows as lists of text cells and serves them to a Qt view as a flat table. Rows
 * enter through appendRow or setRows, and both pass them through fit, so a row has exactly one
 * cell per column; setCells, columnFind and data index cells directly because of that. Structural
 * changes sit between Qt's begin and end calls, and cell changes are followed by dataChanged, so
 * an attached view stays in step. The selection mark is ordinary text in column 0, while the
 * painted flag is kept beside the cells.
 */
#include "payees/GridRecordTable.h"

#include <utility>

GridRecordTable::GridRecordTable(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
    // columns_ is read here because the parameter has been moved from. With the eleven employee
    // columns the key column becomes 10; a list that is empty or ends otherwise keeps -1.
    if (!columns_.isEmpty() && columns_.last().key == QLatin1String("Key"))
        keyColumn_ = int(columns_.size()) - 1;
}

int GridRecordTable::columnOf(const QString& key) const
{
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_[c].key == key)
            return c;
    }
    return -1;
}

QString GridRecordTable::cell(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_[row].cells.value(column);
}

void GridRecordTable::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return;
    rows_[row].cells[column] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

QStringList GridRecordTable::rowCells(int row) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return rows_[row].cells;
}

void GridRecordTable::setCells(int row, const QStringList& cells, int firstColumn)
{
    if (row < 0 || row >= rows_.size() || firstColumn < 0)
        return;
    QStringList& target = rows_[row].cells;
    // Starting one before firstColumn means that when nothing is written last stays below
    // firstColumn and no signal with a reversed range goes out. With 11 columns, nine cells from
    // column 1 fill columns 1 to 9 and leave the key in column 10 alone.
    int last = firstColumn - 1;
    for (int i = 0; i < cells.size() && firstColumn + i < columns_.size(); ++i) {
        target[firstColumn + i] = cells[i];
        last = firstColumn + i;
    }
    if (last >= firstColumn)
        emit dataChanged(index(row, firstColumn), index(row, last), {Qt::DisplayRole});
}

void GridRecordTable::fit(QStringList& cells) const
{
    const int n = int(columns_.size());
    if (cells.size() > n)
        cells.resize(n);
    while (cells.size() < n)
        cells.append(QString());
}

int GridRecordTable::appendRow(const QStringList& cells)
{
    const int row = rows();
    // Qt requires this call before rows_ grows; the range is inclusive, so one new row is
    // row..row, with row equal to the old count.
    beginInsertRows({}, row, row);
    Row r;
    // The empty mark cell goes in first, which shifts cells[0] to column 1.
    r.cells.append(QString());
    r.cells.append(cells);
    fit(r.cells);
    rows_.append(std::move(r));
    endInsertRows();
    return row;
}

void GridRecordTable::removeRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
}

void GridRecordTable::clear()
{
    if (rows_.isEmpty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void GridRecordTable::setRows(QList<QStringList> rows)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (QStringList& cells : rows) {
        fit(cells);
        rows_.append(Row{std::move(cells), false});
    }
    endResetModel();
}

void GridRecordTable::setMarked(int row, bool marked)
{
    setCell(row, 0, marked ? GridRowMark : QString());
}

bool GridRecordTable::isPainted(int row) const
{
    return row >= 0 && row < rows_.size() && rows_[row].painted;
}

void GridRecordTable::setPainted(int row, bool painted)
{
    if (row < 0 || row >= rows_.size() || rows_[row].painted == painted)
        return;
    rows_[row].painted = painted;
    emit dataChanged(index(row, 0), index(row, cols() - 1), {Qt::BackgroundRole});
}

void GridRecordTable::moveSelection(int previous, int row)
{
    // The old row is cleared before the new one is set, so a click on the row already selected
    // (previous == row) leaves it marked and painted. The other order would end with it cleared.
    if (previous >= 0 && previous < rows()) {
        setMarked(previous, false);
        setPainted(previous, false);
    }
    setPainted(row, true);
    setMarked(row, true);
}

int GridRecordTable::firstMarkedRow() const
{
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r].cells.value(0) == GridRowMark)
            return r;
    }
    return -1;
}

bool GridRecordTable::columnFind(const QString& value, int column, bool skipMarked) const
{
    if (column < 0 || column >= columns_.size())
        return false;
    for (const Row& r : rows_) {
        // For an update the marked row is passed over, so a record that keeps its own value is no
        // duplicate of itself. An empty value matches empty cells.
        if (r.cells[column] == value && !(skipMarked && r.cells[0] == GridRowMark))
            return true;
    }
    return false;
}

int GridRecordTable::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : rows();
}

int GridRecordTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols();
}

QVariant GridRecordTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return rows_[index.row()].cells[index.column()];
    case Qt::ToolTipRole:
        // Free text may be wider than its column: the whole value.
        if (index.column() > 0 && columns_[index.column()].widest.isEmpty()
            && !rows_[index.row()].cells[index.column()].isEmpty())
            return rows_[index.row()].cells[index.column()];
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == 0)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(columns_[index.column()].align | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GridRecordTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].heading.trimmed();
    return {};
}
