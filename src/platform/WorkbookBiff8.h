#pragma once
// The "Workbook" stream of an Excel 97-2003 file (BIFF8) holding one
// worksheet of text cells. Plain C++, no Qt: the caller wraps the stream in a
// compound file (XlsWorkbook.h).
//
// What the stream holds, in order:
//   globals: BOF(workbook), CODEPAGE 1200 (strings are UTF-16), WINDOW1,
//            five FONT records (indexes 0-3 regular, 5 bold red; a reader
//            skips index 4), 19 XF records, the Normal STYLE, BOUNDSHEET,
//            SST with CONTINUE records, EXTSST, EOF;
//   sheet:   BOF(worksheet), DEFCOLWIDTH, COLINFO for the text columns,
//            DIMENSIONS, a ROW record for a bold red first row, one
//            LABELSST per non-empty cell, WINDOW2, EOF.
// XF 15 is the default cell format, 16 the text format "@" (built-in number
// format 49), 17 and 18 the same two in the bold red font. A text column
// carries XF 16 on the whole column, so what a user types there later stays
// text too; a bold red first row carries XF 17 on the whole row.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Biff8 {

inline constexpr std::size_t MaxRows = 65536;
inline constexpr std::size_t MaxColumns = 256;
inline constexpr std::size_t MaxCellChars = 32767;
// Data bytes of one record; longer data goes on in CONTINUE records.
inline constexpr std::size_t MaxRecordData = 8224;

struct Sheet {
    std::u16string name = u"Sheet1";
    // rows[r][c]: the text of cell (r, c); an empty text writes no cell.
    std::vector<std::vector<std::u16string>> rows;
    // textColumns[c]: column c gets the text number format "@".
    std::vector<bool> textColumns;
    // Row 0 in a bold red font (the heading row).
    bool boldRedFirstRow = false;
};

// The stream's bytes. The sheet must keep within MaxRows, MaxColumns and
// MaxCellChars (checked by the caller); cells beyond them are left out.
std::vector<std::uint8_t> workbookStream(const Sheet& sheet);

} // namespace Biff8
