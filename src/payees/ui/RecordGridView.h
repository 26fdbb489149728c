#pragma once
// The grid of the grid record windows: a table view over a GridRecordTable,
// rows painted light blue where the table says so, the "Key" column hidden,
// column widths from the headings' blanks. Cells are not edited in place;
// a click reports its row.

#include <QTableView>

class GridRecordTable;

class RecordGridView : public QTableView {
    Q_OBJECT
public:
    RecordGridView(GridRecordTable* table, const QString& name, QWidget* parent = nullptr);

    GridRecordTable* table() const { return table_; }
    // Light blue (red 192, green 192, blue 255): the selected row.
    static QColor selectedBackground();
    // The colour a cell is shown with.
    QColor cellBackground(int row, int column) const;

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

private:
    GridRecordTable* table_;
};
