#pragma once
// The payee query windows' logic: the whole payee file held in memory with
// each record's Key (its position in the file as last read or written),
// exact-match queries into a grid laid out as the editor's, deletion marks,
// and the save that merges the grid's rows back into the records by Key.
//
// Pending changes: a deleted record stays in m_Records with an empty Key
// until a save drops it; a row changed through the editor's detail mode
// (維護) holds its change only in the grid cells until a save merges it.

#include "common/RecordCollection.h"
#include "datastore/modDataSetProc.h"
#include "payees/GridRecordTable.h"

#include <QStringList>
#include <functional>

struct PayeeQueryKind {
    QList<GridColumn> columns;     // the editor's grid columns
    QStringList criteriaFields;    // record fields the criteria boxes match, in box order
    // The store's read (with Key added, fields trimmed) and write, both
    // with the stamp that keeps a save off a file changed meanwhile.
    std::function<QString(RecordCollection&, StoreStamp*)> read;
    std::function<QString(const RecordCollection&, StoreStamp*)> write;
    StoreKind store;               // the file read and written
    QString saveSuccessText;
    // 查詢 with every criterion blank lists every record (else it asks for
    // a criterion).
    bool blankCriteriaListsAll = false;
    // 查詢 over rows changed through the editor's detail mode writes them
    // into the records, to be saved with the next 存檔 (else it asks the
    // save question first).
    bool foldEditsOnQuery = false;
};
PayeeQueryKind EmployeeQueryKind();
PayeeQueryKind CustomerQueryKind();

// True when every non-empty criterion equals its field exactly (whole text,
// case counts, no wildcard); criteria are given trimmed, in the order of
// criteriaFields.
bool PayeeMatches(const Record& record, const QStringList& fields, const QStringList& criteria);

// Sets the Key of the first record whose trimmed Key equals `key` to the
// empty text; false when none does.
bool MarkRecordDeleted(RecordCollection& records, const QString& key);

// The records whose trimmed Key is not empty, in order, under new keys
// 0, 1, 2, ...; each keeps its Key field as it was.
RecordCollection DropDeletedRecords(const RecordCollection& records);

// Writes the field cells of every grid row into the record its Key cell
// names (the first whose trimmed Key equals it); a row with an empty Key, or
// one that names no record, changes nothing.
void MergeRowsByKey(RecordCollection& records, const GridRecordTable& grid);

class PayeeQuery {
public:
    explicit PayeeQuery(PayeeQueryKind kind);

    GridRecordTable& grid() { return grid_; }
    const PayeeQueryKind& kind() const { return kind_; }

    RecordCollection m_Records;
    int m_SelRow = -1;
    bool m_IsDirty = false;
    // A detail edit has written into the grid since the last query or save.
    bool m_RowsEdited = false;
    // Detail edits folded into m_Records by a query, not saved yet.
    bool m_EditsFolded = false;

    // Form_Load: reads the file (a message is shown; the records read stay).
    void Load();
    bool storeUnread() const { return storeUnread_; }

    enum class QueryResult { Listed, NoData, NoCriteria, Kept };
    // 查詢 with the criteria boxes' texts (untrimmed, in criteriaFields
    // order). Before it would drop detail edits held in the grid it asks the
    // save question: Yes saves first (a failed save keeps everything: Kept),
    // No drops them, Cancel keeps everything (Kept); a kind that folds edits
    // writes them into the records instead. The grid is then emptied;
    // without any criterion the query stops (NoCriteria, message shown)
    // unless the kind lists everything; else the matching records are listed
    // (NoData when none, message shown). Afterwards the window is dirty only
    // while deletions or folded edits are pending.
    QueryResult Query(const QStringList& criteria);

    // A click on a row: the row last marked loses mark and colour, the
    // clicked one gets both. False for a row outside the grid.
    bool SelectRow(int row);
    // 刪除: the marked row's record gets an empty Key and the row goes.
    bool Delete();
    // 存檔: drops the deleted records, merges the rows by Key, writes the
    // file, unless the file changed since it was read or last saved (the
    // store's refusal is shown, the pending changes stay); one deleted or
    // emptied meanwhile is written only if the user agrees (SaveStoreFile). On success the
    // Keys are renumbered to the records' new positions
    // (grid cells too), so the editor finds each record where the file now
    // holds it.
    bool Save();
    // Detail mode hands the edited field cells back into a row.
    void WriteBackRow(int row, const QStringList& fieldCells);

    bool hasPendingDeletes() const;

private:
    PayeeQueryKind kind_;
    GridRecordTable grid_;
    bool storeUnread_ = false;
    StoreStamp stamp_;   // the file as last read or saved
};
