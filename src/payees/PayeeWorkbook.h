#pragma once
// The payee workbooks: the column layouts EmployeeWorkbook (A-I) and
// CustomerWorkbook (A-J), the export of a whole payee list to a new .xls in
// XlsTxtInOut, and the import of a workbook's rows into the store. The
// windows (payees/ui/frmDaxExport.h, frmDaxImport.h) show what these return.

#include "common/RecordCollection.h"
#include "datastore/modDataSetProc.h"
#include "platform/XlsWorkbook.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace PayeeWorkbook {

enum class Kind { Employee, Customer };

// One column of a payee workbook: its heading in row 1, the record field it
// holds, and whether the whole column is formatted as text ("@").
struct Column {
    QString heading;
    QString field;
    bool text;
};

// EmployeeWorkbook (9 columns) or CustomerWorkbook (10 columns), A first.
const QList<Column>& columns(Kind kind);

// The system's texts that differ between the employee and customer windows.
struct Texts {
    QString noRecords;       // "無客戶資料可提供匯出!!"
    QString questionTail;    // "筆客戶資料，是否要匯出" (after "有" & count)
    QString filePrefix;      // "Customer_"
    QString exportHead;      // "<<客戶基本資料匯出>>:"
    QString proposedName;    // "CustomerData.xls"
    QString existTail;       // "筆，客戶代號已存在，新增" (after "共" & count)
    QString importSuccess;   // "客戶基本資料匯入：成功"
};
const Texts& texts(Kind kind);

// Reads the store file of the kind (Employee.dat or Customer.dat).
QString ReadPayees(Kind kind, RecordCollection& records, bool bRaw, bool bAddKey,
                   StoreStamp* stamp = nullptr);
QString WritePayees(Kind kind, const RecordCollection& records, StoreStamp* stamp = nullptr);

// ---- export ---------------------------------------------------------------

// The folder exports go to and imports start in: programFolder/XlsTxtInOut.
QString WorkbookFolder();

// programFolder/XlsTxtInOut/Customer_yyyymmddhhmmss.xls (Employee_ ...) for
// the moment `stamp`; when that file exists already (two exports in one
// second) the name gets "_2", "_3", ... before ".xls", so no export ever
// writes over another.
QString ExportFilePath(Kind kind, const QDateTime& stamp);
// The same for any list's file-name prefix ("FCustomer_").
QString ExportFilePath(const QString& prefix, const QDateTime& stamp);

// The sheet of a payee list: the heading row in bold red, then one row per
// record in key order; the code, identity, bank-code, account (and fax)
// columns formatted as text. `progress` is told the count after each record.
XlsSheetToWrite ExportSheet(Kind kind, const RecordCollection& records,
                            const std::function<void(int)>& progress = {});

// ---- import ---------------------------------------------------------------

// Sheet columns a listed row holds: A to J (the employee list keeps J too,
// without importing it).
inline constexpr int ListedColumns = 10;

// The rows 選擇Excel檔 lists from a sheet, each the trimmed texts of sheet
// columns A-J. The first data row is the first of rows 1-5 whose D or F is
// filled and either D is blank or a valid identity or business number, or F
// passes the editors' numeric test (IsNumericText, as the account test of
// the import does); without one the list starts at row 6 and its first end
// test uses row 5's D and F. The list ends before the first row whose D and
// F are both blank.
QList<QStringList> ListSheetRows(const XlsSheet& sheet);

// An account as the already-stored tests compare it: a text of digits by
// its value (leading zeros do not count), any other text trimmed as it is.
QString AccountNumberKey(const QString& account);

// The record a listed row becomes: the kind's fields, in column order, hold
// the listed texts as they are (the store writer fits them).
Record RecordFromRow(Kind kind, const QStringList& row);

// ValidateImportRow over one import: the listed rows (for the duplicate
// tests) and the stored records (for the already-stored tests), which grow
// as rows are appended.
class ImportCheck {
public:
    ImportCheck(Kind kind, const QList<QStringList>& listed, const RecordCollection& stored);

    // Tests listed row j (1-based) as `record`: "" when it is valid, else the
    // message naming the row ("第 " & j & " 筆，..."). A valid row whose
    // payee is stored already sets m_SkipRow and counts in m_ExistCount.
    QString ValidateImportRow(int j, const Record& record);
    // Tells the already-stored tests about a record appended to the store.
    void appended(const Record& record);

    bool m_SkipRow = false;
    qint64 m_ExistCount = 0;

private:
    bool stored(const Record& record) const;

    Kind kind_;
    QString codeField_;
    QHash<QString, int> listedCodes_;      // listed code text -> rows holding it
    QHash<QString, int> listedAccounts_;   // employees: listed account text -> rows
    QSet<QString> storedCodes_;            // trimmed codes of the stored records
    QSet<QString> storedAccounts_;         // employees: accounts as numbers
};

// What 匯入系統 did: the messages to show, in order, and whether the store
// was written (the button is then disabled).
struct ImportOutcome {
    QStringList messages;
    bool written = false;
    qint64 appended = 0;
};

// The row loop of every import: tests each listed row in turn with `check`
// (an ImportCheck), collecting each refusal's message, and appends each valid
// row the check does not skip to `stored`, counting it in out.appended. The
// rows after a refusal are still tested, so that every message is shown.
// False when any row was refused.
template <typename Check, typename RecordOf>
bool AppendValidRows(Check& check, const QList<QStringList>& listed, RecordOf&& recordOf,
                     RecordCollection& stored, ImportOutcome& out)
{
    bool allValid = true;
    for (int n = 1; n <= listed.size(); ++n) {
        const Record record = recordOf(listed[n - 1]);
        const QString why = check.ValidateImportRow(n, record);
        if (!why.isEmpty()) {
            out.messages.append(why);
            allValid = false;
        } else if (!check.m_SkipRow) {
            stored.add(record);
            check.appended(record);
            ++out.appended;
        }
        check.m_SkipRow = false;
    }
    return allValid;
}

// 匯入系統: reads the store raw, tests every listed row, and when every row
// is valid appends the rows whose payee is not stored yet and rewrites the
// store once. Nothing is written when a row is invalid or nothing is new.
ImportOutcome ImportRows(Kind kind, const QList<QStringList>& listed);

// ---- what the export and import windows need of a payee list ------------

struct ExportKind {
    QString noRecords;       // "無客戶資料可提供匯出!!"
    QString questionTail;    // "筆客戶資料，是否要匯出" (after "有" & count)
    QString filePrefix;      // "Customer_"
    QString exportHead;      // "<<客戶基本資料匯出>>:"
    std::function<QString(RecordCollection&)> read;   // fields trimmed, no Key
    std::function<XlsSheetToWrite(const RecordCollection&, const std::function<void(int)>&)> sheet;
    // "匯出中，請稍後" shows before the folder is tested, and stays when it is
    // missing; otherwise it shows once the folder is found.
    bool progressBeforeFolderTest = false;
};
ExportKind exportKind(Kind kind);

struct ImportKind {
    QString proposedName;    // the open dialog's proposed file name
    int listedColumns = ListedColumns;   // sheet columns a listed row holds
    std::function<QList<QStringList>(const XlsSheet&)> list;
    std::function<ImportOutcome(const QList<QStringList>&)> import;
    // Alignment of each grid column (0 the row number); empty: the number
    // right, every sheet column left.
    QList<Qt::Alignment> alignments;
    // 選擇Excel檔 empties the grid and disables 匯入系統 as soon as a file
    // is chosen, so a read that fails leaves nothing to import.
    bool clearBeforeRead = false;
};
ImportKind importKind(Kind kind);

} // namespace PayeeWorkbook
