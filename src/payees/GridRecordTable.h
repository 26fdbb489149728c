#pragma once
// The working copy of a grid record editor: a table of text cells, one row
// per record, laid out as the grid shows it. Column 0 carries the selection
// mark "＊", the record's fields follow, and a window that finds its records
// again by position keeps their "Key" in the last column, which the view
// hides. Every row is a data row (0 .. rows()-1); the headings are the
// model's horizontal header.
//
// It is a plain item model (Qt Core), so a table view shows it directly and
// a file of tens of thousands of records loads without an item per cell.
// Besides the mark, a row may be "painted": the view gives it the selection
// colour (light blue); the model only remembers which rows are.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The mark on the selected row, in column 0.
inline const QString GridRowMark = QStringLiteral("＊");

struct GridColumn {
    QString key;            // record field, "Key" for the key column, empty for column 0
    QString heading;        // as the grid's header shows it, blanks included
    Qt::Alignment align;    // Qt::AlignLeft or Qt::AlignRight (vertically centred)
    // The widest text the column must show whole, when its heading is
    // narrower than that: the grid takes the wider of the two. A column of
    // fixed-form values (serials, dates, codes, accounts, identity numbers,
    // bank codes, amounts) names its field's longest value here; a column of
    // free text (names, addresses, e-mail, memo, fax) leaves it empty, keeps
    // its heading's width and shows each whole value as the cell's tooltip.
    QString widest = {};
};

// The widest value of a field of `n` characters, for GridColumn::widest.
// Digits are all equally wide: numbers, dates, serials, accounts, bank codes.
inline QString WidestDigits(int n)
{
    return QString(qMax(n, 0), QLatin1Char('0'));
}
// A code or an identity number: a capital letter, then digits.
inline QString WidestCode(int n)
{
    return n <= 0 ? QString() : QLatin1Char('W') + WidestDigits(n - 1);
}

class GridRecordTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridRecordTable(QList<GridColumn> columns, QObject* parent = nullptr);

    int rows() const { return int(rows_.size()); }
    int cols() const { return int(columns_.size()); }
    const QList<GridColumn>& columnList() const { return columns_; }
    // The column holding a field's key, or -1.
    int columnOf(const QString& key) const;
    // The last column when it is the "Key" column, else -1.
    int keyColumn() const { return keyColumn_; }

    // A cell outside the table reads as empty text; writing one does nothing.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Every cell of a row, column 0 first.
    QStringList rowCells(int row) const;
    // Writes `cells` into the row from `firstColumn` on (as many as fit).
    void setCells(int row, const QStringList& cells, int firstColumn = 1);

    // Appends a row of empty cells, then writes `cells` from column 1;
    // answers the new row.
    int appendRow(const QStringList& cells = {});
    void removeRow(int row);
    void clear();
    // Replaces every row at once; each list holds the cells from column 0
    // (shorter lists are filled with empty cells).
    void setRows(QList<QStringList> rows);

    bool isMarked(int row) const { return cell(row, 0) == GridRowMark; }
    void setMarked(int row, bool marked);
    bool isPainted(int row) const;
    void setPainted(int row, bool painted);
    // A row click: the row `previous` (if any) loses its mark and colour,
    // `row` gets both.
    void moveSelection(int previous, int row);
    // The first row marked "＊", or -1.
    int firstMarkedRow() const;
    // True when some row holds exactly `value` (case and blanks count) in
    // `column`; with skipMarked the rows marked "＊" are passed over.
    bool columnFind(const QString& value, int column, bool skipMarked) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QStringList cells;
        bool painted = false;
    };
    void fit(QStringList& cells) const;

    QList<GridColumn> columns_;
    QList<Row> rows_;
    int keyColumn_ = -1;
};
