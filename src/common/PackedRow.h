#pragma once
// The cells of one record as ordinary QStrings that share one allocation.
// A file of 10,000 records with a dozen cells each would otherwise cost
// 120,000 allocations to open and as many frees when the table is dropped;
// packed, it costs one per record.
//
// How it works, on Qt 6's public array types (qarraydata.h,
// qarraydatapointer.h): a QString is a QArrayDataPointer (header, ptr,
// size), and ptr need not be the start of the header's array. Every cell
// is a pointer into the one QTypedArrayData<char16_t> block, with its own
// size, and holds one reference to it; each cell's text is followed by a
// u'\0' because utf16() hands out the data of a string with a header as it
// stands. What that gives:
// - a cell read, copied or compared is an ordinary QString;
// - changing a cell while another cell or copy holds the block (ref > 1)
//   detaches that cell into its own array, the others keep their text;
// - a cell that is the block's last holder (ref == 1) may grow or shrink in
//   place: Qt takes the space after it (or before it) as its own free space,
//   which is right, since no other cell is alive to read it then; a grow
//   past the block reallocates the block whole, keeping ptr's offset;
// - the block is freed when its last cell is.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <cstring>

class PackedRow {
public:
    explicit PackedRow(int columns);
    // A copy would write through the original's cells.
    PackedRow(const PackedRow&) = delete;
    PackedRow& operator=(const PackedRow&) = delete;

    // The text of `column`, copied now (the view need not outlive the call)
    // into the row's block at take(). An empty view gives an empty cell that
    // takes no room, null when the view is null.
    void set(int column, QStringView text);
    // The text of `column`: `previous` itself when it is the same text (the
    // same cell of the record read before: the records of a file repeat
    // their dates, banks and codes, and a shared text takes no room), else
    // packed as set() packs it.
    void set(int column, QStringView text, const QString& previous)
    {
        // Only texts of one length are compared, and then as plain memory.
        if (previous.size() == text.size()
            && (text.isEmpty()
                || std::memcmp(text.utf16(), previous.utf16(), size_t(text.size()) * sizeof(char16_t)) == 0))
            setShared(column, previous);
        else
            set(column, text);
    }
    // The decimal digits of `n` (a '-' before them when negative).
    void setDecimal(int column, qint64 n);
    // A text to keep as it is (a literal, a code the program shares), with
    // no room in the block. The last text given a column is the one kept.
    void setShared(int column, const QString& text);

    // The row: the cells never set are null. The packer is empty again.
    QStringList take();

private:
    struct Span {
        int column;   // -1 once a later text replaced it
        qsizetype offset;
        qsizetype size;
    };
    void drop(int column);
    // The row's cells, made at the first cell given.
    QString* cells()
    {
        if (!cells_) start();
        return cells_;
    }
    void start();

    int columns_;
    QStringList row_;
    // row_'s cells while the packer holds the list alone: written through
    // this, not through the list's operator[], which asks about sharing
    // at every cell.
    QString* cells_ = nullptr;
    // Every packed text with its u'\0', in the order set.
    QVarLengthArray<char16_t, 512> chars_;
    QVarLengthArray<Span, 24> spans_;
    // Columns below 64 that have a span, so that a shared text given a
    // column looks for one to drop only where there is one.
    quint64 packed_ = 0;
};
