#pragma once
// The foreign-currency payee workbook: its layout (columns A-T, a heading
// row, the name and bank lines cut into 35-character cells), the export of
// FCust.dat into a new .xls in XlsTxtInOut, and the import of a workbook's
// rows into the store. The windows (payees/ui/frmDaxFExportCust.h,
// frmDaxFImportCust.h) show what these return.
//
//   A  CustNo                  N  MidBank
//   B-E CustName, 35 a cell    O  IDType
//   F  Account                 P  CountryType
//   G  BankType                Q  SendType
//   H  BankName (format A)     R  PostType
//   I-M BankName (other), 35   S  EMail
//                              T  Memo
// A and F are text columns, so codes and accounts keep their leading zeros.

#include "payees/PayeeWorkbook.h"

namespace FCustWorkbook {

inline constexpr int Columns = 20;         // A-T
inline constexpr int CellLineWidth = 35;   // characters of a name or bank cell
inline constexpr int MaxSegments = 6;      // cells ExcelDecompose writes at most

// The 20 headings of row 1, A first.
const QStringList& headings();

// Cuts sData into 35-character segments, each filled with blanks to 35, and
// writes them into row[firstColumn], row[firstColumn + 1], ... (0-based; the
// row grows as needed); an empty text writes nothing; at most six cells.
void ExcelDecompose(QStringList& row, int firstColumn, const QString& sData);

// The sheet of the payees (fields trimmed): the heading row in bold red,
// then one row per record in key order. `progress` hears the count.
XlsSheetToWrite ExportSheet(const RecordCollection& records,
                            const std::function<void(int)>& progress = {});

// ---- import -----------------------------------------------------------------

// The rows 選擇Excel檔 lists, each the trimmed texts of sheet columns A-T.
// The first data row is the first of rows 1-6 whose B or F is filled and
// whose B is remittance text (CheckSwiftText) or whose F reads as a number;
// a sheet without one holds no data. The list ends before the first later
// row whose B and C are both blank.
QList<QStringList> ListSheetRows(const XlsSheet& sheet);

// The record a listed row (columns A-T) becomes: the four name cells and
// the five bank cells (or the SWIFT cell, format "A") each cut or filled to
// 35 characters and joined; the country its code (CountryCodeOf); the other
// cells as listed.
Record RecordFromRow(const QStringList& row);

// The row tests of one import over the listed rows (the in-sheet duplicate
// tests, the cells' lengths) and the stored payees with the rows accepted so
// far; a country must be one of `countries` (ListedCountryCodes).
class ImportCheck {
public:
    ImportCheck(const QList<QStringList>& listed, const RecordCollection& stored,
                const QSet<QString>& countries);

    // Tests listed row n (1-based) as `record` (RecordFromRow of that row):
    // "" when valid, else the message "第 " & n & " 筆，...". A name, SWIFT or
    // bank cell the row's format uses that is longer than 35 characters is
    // refused, not cut. A valid row whose code or account is stored already
    // sets m_SkipRow and counts in m_ExistCount.
    QString ValidateImportRow(int n, const Record& record);
    void appended(const Record& record);

    bool m_SkipRow = false;
    qint64 m_ExistCount = 0;

private:
    QList<QStringList> listed_;
    QSet<QString> countries_;
    QHash<QString, int> listedCodes_;      // listed code text -> rows holding it
    QHash<QString, int> listedAccounts_;   // listed account text -> rows holding it
    QSet<QString> storedCodes_;
    QSet<QString> storedAccounts_;         // AccountNumberKey of each stored account
};

// 匯入系統: reads FCust.dat raw, tests every listed row, and only when all
// pass appends the payees not stored yet and rewrites the store once.
PayeeWorkbook::ImportOutcome ImportRows(const QList<QStringList>& listed);

PayeeWorkbook::ExportKind exportKind();
PayeeWorkbook::ImportKind importKind();

} // namespace FCustWorkbook
