#pragma once
// Excel 97-2003 workbooks (.xls), as far as the payee lists need them: the
// cells of a workbook's first sheet as text, and a new workbook of one sheet
// of text cells. Workbook strings are Unicode; Big5 is for our own files only.
//
// Reading goes through libfreexl and takes any bytes: a file that is not a
// workbook, is damaged or is password-protected gives NotWorkbook, never a
// crash. Writing builds the BIFF8 records (WorkbookBiff8.h) and puts them in
// a compound file made by libgsf, saved atomically.

#include <QList>
#include <QString>
#include <QStringList>

// The cells of one sheet as text, rows[r][c] with 0-based row and column.
struct XlsSheet {
    QList<QStringList> rows;
    // The text of a cell; empty for an empty cell or one outside the sheet.
    QString cell(int row, int column) const;
    int rowCount() const { return int(rows.size()); }
};

struct XlsReadResult {
    enum class Status {
        Ok,
        FileError,     // the file could not be opened or read
        NotWorkbook,   // not a workbook, damaged, protected, or without a sheet
    };
    Status status = Status::Ok;
    QString error;     // what went wrong, for the user (empty when Ok)
    XlsSheet sheet;
    bool ok() const { return status == Status::Ok; }
};

// One sheet to write: rows[r][c] is the text of cell (r, c), an empty text
// writes no cell.
struct XlsSheetToWrite {
    QList<QStringList> rows;
    // Columns (0-based) formatted as text ("@") over the whole column.
    QList<int> textColumns;
    // Row 0 is the heading row, in a bold red font over the whole row.
    bool boldRedFirstRow = false;
};

namespace XlsWorkbook {

// Most rows and columns a sheet holds, and characters a cell holds.
inline constexpr int MaxRows = 65536;
inline constexpr int MaxColumns = 256;
inline constexpr int MaxCellChars = 32767;

// The first sheet's cells in columns 0 .. columns-1 (all rows). A number
// comes back as its digits ("12345678901234" for an integer value, without
// a thousands separator or exponent up to 15 digits, else the shortest form
// with up to 15 significant digits); a date as yyyy-mm-dd (with hh:mm:ss
// when it has a time). The text is as the cell holds it, untrimmed.
XlsReadResult readFirstSheet(const QString& path, int columns);

// The bytes of a workbook holding the sheet, or an empty array with *error
// set when the sheet does not fit (too many rows or columns, a cell too long).
QByteArray workbookBytes(const XlsSheetToWrite& sheet, QString* error);

// A compound file holding `stream` as its "Workbook" stream; empty when
// libgsf fails. workbookBytes() uses it; tests wrap records of their own.
QByteArray compoundFile(const QByteArray& stream);

// Writes the workbook to path, replacing it atomically. Returns an empty
// text on success, else what went wrong.
QString writeSheet(const QString& path, const XlsSheetToWrite& sheet);

} // namespace XlsWorkbook
