#pragma once
// The record table of a media editor: rows 1..limit (row 0 is never used, so
// record numbers equal row numbers), each of a fixed number of text columns.
// Column 0 of every editor's table is the delete mark: "*" when the record is
// marked deleted, else empty. Allocated whole when the editor loads.

#include <QString>
#include <QStringList>
#include <atomic>
#include <new>
#include <utility>
#include <vector>

class MediaRecordTable {
public:
    MediaRecordTable() = default;
    MediaRecordTable(int columns, int limit) { resize(columns, limit); }
    MediaRecordTable(const MediaRecordTable&) = default;
    MediaRecordTable& operator=(const MediaRecordTable&) = default;
    // A table moved from holds no rows, and its stamp is that of a table
    // never written: it no longer holds the texts its stamp stood for.
    MediaRecordTable(MediaRecordTable&& other) noexcept { *this = std::move(other); }
    MediaRecordTable& operator=(MediaRecordTable&& other) noexcept
    {
        if (this != &other) {
            dropRows();
            rows_ = std::move(other.rows_);
            other.rows_.clear();
            emptyCells_ = std::move(other.emptyCells_);
            columns_ = other.columns_;
            stamp_ = std::exchange(other.stamp_, 0);
        }
        return *this;
    }
    ~MediaRecordTable() { dropRows(); }

    // Drops every row and allocates `limit` rows of `columns` empty texts.
    void resize(int columns, int limit)
    {
        // A row never written is a null list that stands for `columns` empty
        // texts: a table of 10,000 rows costs no allocation and no reference
        // count per row to make, nor to drop.
        columns_ = columns;
        dropRows();
        rows_.resize(size_t(limit) + 1);
        emptyCells_ = emptyRow();
        touch();
    }
    int columns() const { return columns_; }
    int limit() const { return int(rows_.size()) - 1; }
    bool validRow(int row) const { return row >= 1 && row <= limit(); }

    QString cell(int row, int column) const
    {
        if (!validRow(row) || column < 0 || column >= columns_) return QString();
        const QStringList& cells = rows_[size_t(row)];
        return cells.isEmpty() ? QString() : cells[column];
    }
    // The cell itself, for a pass over many rows that only reads them: no
    // copy of the text to take and drop per cell; an empty text for a cell
    // the table has none of.
    const QString& cellRef(int row, int column) const
    {
        static const QString none;
        if (!validRow(row) || column < 0 || column >= columns_) return none;
        const QStringList& cells = rows_[size_t(row)];
        return cells.isEmpty() ? none : cells[column];
    }
    // The `columns()` cells of row `r`, one after the other, read in place:
    // for a pass that reads many cells of every record. A row never written,
    // or one the table does not hold, gives empty cells.
    const QString* rowCells(int r) const
    {
        const QStringList& cells = validRow(r) && !rows_[size_t(r)].isEmpty() ? rows_[size_t(r)] : emptyCells_;
        return cells.constData();
    }
    void setCell(int row, int column, const QString& text)
    {
        if (validRow(row) && column >= 0 && column < columns_) {
            QStringList& cells = rows_[size_t(row)];
            if (cells.isEmpty()) cells = emptyRow();
            cells[column] = text;
            touch();
        }
    }
    QStringList row(int r) const
    {
        return validRow(r) && !rows_[size_t(r)].isEmpty() ? rows_[size_t(r)] : emptyRow();
    }
    void setRow(int r, const QStringList& values)
    {
        if (!validRow(r)) return;
        touch();
        if (values.size() == columns_) {   // shared, not copied
            rows_[size_t(r)] = values;
            return;
        }
        QStringList v = values.mid(0, columns_);
        while (v.size() < columns_) v.append(QString());
        rows_[size_t(r)] = v;
    }
    // The same, taking the row itself: an open hands each record it read
    // over as it stands.
    void setRow(int r, QStringList&& values)
    {
        if (validRow(r) && values.size() == columns_) {
            rows_[size_t(r)] = std::move(values);
            touch();
        } else {
            setRow(r, std::as_const(values));
        }
    }
    void clearRow(int r)
    {
        if (!validRow(r)) return;
        rows_[size_t(r)] = QStringList();
        touch();
    }
    void swapRows(int a, int b)
    {
        if (!validRow(a) || !validRow(b)) return;
        std::swap(rows_[size_t(a)], rows_[size_t(b)]);
        touch();
    }
    bool isMarked(int row) const { return IsMark(cellRef(row, 0)); }
    // A delete-mark cell that marks its record deleted: "*".
    static bool IsMark(const QString& mark) { return mark.size() == 1 && mark.front() == QChar(u'*'); }

    // What the table holds, as a number: every change gives it one that no
    // table of the program had before, and a copy keeps it with the texts.
    // Equal stamps, equal texts: a total worked out from the table holds for
    // as long as its stamp is the one it was worked out at. 0 only for a
    // table never written.
    quint64 stamp() const { return stamp_; }

private:
    QStringList emptyRow() const
    {
        QStringList r;
        r.reserve(columns_);
        for (int i = 0; i < columns_; ++i) r.append(QString());
        return r;
    }
    // Drops every row. The cells of a record read from a file share one
    // block of text (PackedRow), each cell holding a reference to it, so a
    // table of 10,000 records dropped cell by cell costs an atomic decrement
    // per cell. A row that no other list shares gives back all but one of
    // its references to each block in one step, and forgets the cells that
    // held them; the cell left drops the last one as any text does.
    // Its plain twin is rows_.clear(), each cell dropping its own reference;
    // MediaRecordTable.DroppedRowsLeaveTheTextsTheyShareWhole holds what
    // both leave. What pays for it: LegacyMediaFileBench's BM_OldObtdtaOpen
    // (an open over a table of 10,000 records) measured 3.3-3.4× its floor
    // with it and 3.7-5.7× without, against a goal of 5×.
    void dropRows() noexcept
    {
        for (QStringList& row : rows_) releaseRepeatedBlocks(row);
        rows_.clear();
    }
    static void releaseRepeatedBlocks(QStringList& row) noexcept
    {
        if (!row.isDetached()) return;   // null, or its cells are another list's too
        QString* const cells = row.data();   // the list is ours alone: no copy
        constexpr int Most = 8;              // blocks handled at once; any more drop as usual
        QArrayData* blocks[Most];
        int given[Most];
        int distinct = 0;
        for (qsizetype i = 0; i < row.size(); ++i) {
            QArrayData* const d = cells[i].data_ptr().d_ptr();
            if (!d) continue;   // a null or static text holds nothing
            int j = 0;
            while (j < distinct && blocks[j] != d) ++j;
            if (j < distinct) {
                ++given[j];
                new (&cells[i]) QString();   // its reference is given back below
            } else if (distinct < Most) {
                blocks[distinct] = d;
                given[distinct++] = 0;
            }
        }
        // The first cell of each block still holds a reference: none of
        // these reaches zero.
        for (int j = 0; j < distinct; ++j)
            if (given[j] > 0) blocks[j]->ref_.fetchAndSubRelease(given[j]);
    }
    void touch()
    {
        static std::atomic<quint64> last{0};
        stamp_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    // The cells a row never written stands for, read in place.
    QStringList emptyCells_;
    std::vector<QStringList> rows_;
    int columns_ = 0;
    quint64 stamp_ = 0;
};

// An editor's totals, counted one record at a time: an open adds each record
// as it stores it, while its cells are still at hand, and a recount adds
// every record of the table. Each editor with totals has its own.
class MediaRecordCounter {
public:
    virtual ~MediaRecordCounter() = default;
    // Adds record `row` of `table` to the totals.
    virtual void add(const MediaRecordTable& table, int row) = 0;
};

// A counter of totals of type T: a value with T::add(table, row).
template <class T>
class MediaTotalsCounter : public MediaRecordCounter {
public:
    T totals;
    void add(const MediaRecordTable& table, int row) override { totals.add(table, row); }
};
