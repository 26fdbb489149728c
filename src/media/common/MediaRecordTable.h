#pragma once
// The record table of a media editor: rows 1..limit (row 0 is never used, so
// record numbers equal row numbers), each of a fixed number of text columns.
// Column 0 of every editor's table is the delete mark: "*" when the record is
// marked deleted, else empty. Allocated whole when the editor loads.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class MediaRecordTable {
public:
    MediaRecordTable() = default;
    MediaRecordTable(int columns, int limit) { resize(columns, limit); }

    // Drops every row and allocates `limit` rows of `columns` empty texts.
    void resize(int columns, int limit)
    {
        // Every row shares one empty row until it is written (copy on write):
        // no allocation per row for a table of 10,000.
        columns_ = columns;
        rows_.assign(size_t(limit) + 1, emptyRow());
    }
    int columns() const { return columns_; }
    int limit() const { return int(rows_.size()) - 1; }
    bool validRow(int row) const { return row >= 1 && row <= limit(); }

    QString cell(int row, int column) const
    {
        if (!validRow(row) || column < 0 || column >= columns_) return QString();
        return rows_[size_t(row)][column];
    }
    // The cell itself, for a pass over many rows that only reads them: no
    // copy of the text to take and drop per cell; an empty text for a cell
    // the table has none of.
    const QString& cellRef(int row, int column) const
    {
        static const QString none;
        if (!validRow(row) || column < 0 || column >= columns_) return none;
        return rows_[size_t(row)][column];
    }
    void setCell(int row, int column, const QString& text)
    {
        if (validRow(row) && column >= 0 && column < columns_) rows_[size_t(row)][column] = text;
    }
    QStringList row(int r) const { return validRow(r) ? rows_[size_t(r)] : emptyRow(); }
    void setRow(int r, const QStringList& values)
    {
        if (!validRow(r)) return;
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
        if (validRow(r) && values.size() == columns_) rows_[size_t(r)] = std::move(values);
        else setRow(r, std::as_const(values));
    }
    void clearRow(int r) { if (validRow(r)) rows_[size_t(r)] = emptyRow(); }
    void swapRows(int a, int b) { if (validRow(a) && validRow(b)) std::swap(rows_[size_t(a)], rows_[size_t(b)]); }
    bool isMarked(int row) const { return cellRef(row, 0) == QLatin1String("*"); }

private:
    QStringList emptyRow() const
    {
        QStringList r;
        r.reserve(columns_);
        for (int i = 0; i < columns_; ++i) r.append(QString());
        return r;
    }
    std::vector<QStringList> rows_;
    int columns_ = 0;
};
