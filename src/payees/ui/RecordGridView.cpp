/*
 * Shows a GridRecordTable through a thin proxy that lays the row colours over the table's own
 * data. The constructor puts the proxy between table and view, fixes the column widths once and
 * turns clicks into row signals. The table decides which rows are painted; the view keeps no
 * selection of its own.
 */
#include "payees/ui/RecordGridView.h"

#include "payees/GridRecordTable.h"

#include <algorithm>
#include <QHeaderView>
#include <QIdentityProxyModel>

namespace {

// Adds the selection colour to the painted rows (column 0 stays the fixed
// column's own colour).
class PaintProxy : public QIdentityProxyModel {
public:
    PaintProxy(GridRecordTable* table, QObject* parent) : QIdentityProxyModel(parent), table_(table)
    {
        setSourceModel(table);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // White is given outright to unpainted rows, so a background the table might supply counts
        // for column 0 alone.
        if (role == Qt::BackgroundRole && index.isValid() && index.column() > 0)
            return table_->isPainted(index.row()) ? RecordGridView::selectedBackground()
                                                  : QColor(Qt::white);
        return QIdentityProxyModel::data(index, role);
    }

private:
    GridRecordTable* table_;
};

} // namespace

RecordGridView::RecordGridView(GridRecordTable* table, const QString& name, QWidget* parent)
    : QTableView(parent), table_(table)
{
    setObjectName(name);
    // The model comes before the widths and the hidden column below: the header has no sections to
    // size until it is set.
    setModel(new PaintProxy(table, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off, so the painted rows are the one marking on the grid.
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    const auto& columns = table->columnList();
    for (int c = 0; c < columns.size(); ++c) {
        // The wider of heading and widest sample text in pixels, plus 8 for margins: 60 and 75
        // give 83.
        const int width = std::max(fontMetrics().horizontalAdvance(columns[c].heading),
                                   fontMetrics().horizontalAdvance(columns[c].widest))
                          + 8;
        setColumnWidth(c, width);
    }
    // A negative key column means the table has none to hide.
    if (table->keyColumn() >= 0)
        setColumnHidden(table->keyColumn(), true);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit rowClicked(i.row());
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit rowDoubleClicked(i.row());
    });
}

QColor RecordGridView::selectedBackground()
{
    return QColor(192, 192, 255);
}

QColor RecordGridView::cellBackground(int row, int column) const
{
    // Asks the proxy, not the table, so the row colour is included. A cell outside the grid gives
    // an invalid colour.
    return model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
}
