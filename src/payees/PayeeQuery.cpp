/*
 * Keeps a whole payee list in memory, shows the records that match the criteria in a grid, and
 * writes the list back with the grid's changes. The Key text ties the two together: Query copies
 * it into the rows, and Delete, the merge and the renumbering after a save find records through
 * it. Load has to run first, since it fills the records and the stamp that Save hands on.
 * SelectRow marks the row that Delete then takes. Deletions reach the records at once, while edits
 * from WriteBackRow live only in the grid until a save or a folding query merges them.
 */
#include "payees/PayeeQuery.h"

#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "datastore/StoreSave.h"
#include "payees/PayeeChecks.h"
#include "payees/PayeeEditors.h"
#include "platform/Dialogs.h"

#include <QHash>
#include <utility>

using namespace Qt::StringLiterals;

PayeeQueryKind EmployeeQueryKind()
{
    // The criteria order here is the order in which Query expects the box texts, so the two must
    // change together. Both trailing switches keep their default of false: a blank query is
    // refused, and edited rows raise the save question.
    return PayeeQueryKind{
        EmployeeGridColumns(),
        {u"Group"_s, u"BusinessNo"_s, u"EmpNo"_s, u"EmpName"_s},
        [](RecordCollection& r, StoreStamp* s) { return ReadEmployeeData(r, false, true, s); },
        [](const RecordCollection& r, StoreStamp* s) { return WriteEmployeeData(r, s); },
        StoreKind::Employee,
        u"員工基本資料設定：成功"_s,
    };
}

PayeeQueryKind CustomerQueryKind()
{
    return PayeeQueryKind{
        CustomerGridColumns(),
        {u"Group"_s, u"BusinessNo"_s, u"CustNo"_s, u"CustName"_s},
        [](RecordCollection& r, StoreStamp* s) { return ReadCustomerData(r, false, true, s); },
        [](const RecordCollection& r, StoreStamp* s) { return WriteCustomerData(r, s); },
        StoreKind::Customer,
        u"客戶基本資料設定：成功"_s,
    };
}

bool PayeeMatches(const Record& record, const QStringList& fields, const QStringList& criteria)
{
    // A blank criterion is skipped, so all-blank criteria match every record. With group "A" and
    // code "01" given, a record of group "A" with code "011" fails on the code.
    for (int i = 0; i < fields.size() && i < criteria.size(); ++i) {
        if (!criteria[i].isEmpty() && record.value(fields[i]) != criteria[i])
            return false;
    }
    return true;
}

bool MarkRecordDeleted(RecordCollection& records, const QString& key)
{
    // Only the Key is emptied. The record keeps its place, so the Keys of the others still agree
    // with their positions until a save.
    for (int i = 0; i < records.count(); ++i) {
        if (TrimText(records[i].value(u"Key"_s)) == key) {
            records[i].insert(u"Key"_s, QString());
            return true;
        }
    }
    return false;
}

RecordCollection DropDeletedRecords(const RecordCollection& records)
{
    RecordCollection kept;
    kept.reserve(records.count());
    for (const Record& record : records.records()) {
        if (!TrimText(record.value(u"Key"_s)).isEmpty())
            kept.add(record);
    }
    return kept;
}

namespace {
// Trimmed Key -> position of the first record holding it.
QHash<QString, int> keyIndex(const RecordCollection& records)
{
    QHash<QString, int> index;
    index.reserve(records.count());
    for (int i = 0; i < records.count(); ++i) {
        const QString key = TrimText(records[i].value(u"Key"_s));
        // The first holder wins, as in MarkRecordDeleted, so a deletion and a merge for the same
        // Key reach the same record.
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}
} // namespace

void MergeRowsByKey(RecordCollection& records, const GridRecordTable& grid)
{
    const int keyColumn = grid.keyColumn();
    if (keyColumn < 0)
        return;
    const QHash<QString, int> index = keyIndex(records);
    const QList<GridColumn>& columns = grid.columnList();
    for (int r = 0; r < grid.rows(); ++r) {
        const QString key = grid.cell(r, keyColumn);
        // Deleted records are indexed under the empty Key, so without this test a row with no Key
        // would overwrite the first of them.
        if (key.isEmpty())
            continue;
        const auto it = index.constFind(key);
        if (it == index.cend())
            continue;
        Record& record = records[it.value()];
        // Column 0 is no record field, and the Key must not change while rows are matched by it.
        // For employees, with the Key in column 10, columns 1 to 9 are copied.
        for (int c = 1; c < keyColumn; ++c)
            record.insert(columns[c].key, grid.cell(r, c));
    }
}

PayeeQuery::PayeeQuery(PayeeQueryKind kind) : kind_(std::move(kind)), grid_(kind_.columns) {}

void PayeeQuery::Load()
{
    m_IsDirty = false;
    m_RowsEdited = false;
    m_EditsFolded = false;
    storeUnread_ = false;
    grid_.clear();
    m_Records.clear();
    const QString message = kind_.read(m_Records, &stamp_);
    if (!message.isEmpty()) {
        // An absent file does not count as a failed read, so a new list can still be saved. Any
        // other message blocks Save, which could otherwise replace a file whose records are not
        // all in memory.
        storeUnread_ = message != StoreAbsentText(kind_.store);
        MsgBox(message);
    }
}

bool PayeeQuery::hasPendingDeletes() const
{
    for (const Record& record : m_Records.records()) {
        if (TrimText(record.value(u"Key"_s)).isEmpty())
            return true;
    }
    return false;
}

PayeeQuery::QueryResult PayeeQuery::Query(const QStringList& criteriaTexts)
{
    // Folding clears m_RowsEdited, so the save question below is passed over, while m_EditsFolded
    // remembers that the records now differ from the file.
    if (m_RowsEdited && grid_.rows() > 0 && kind_.foldEditsOnQuery) {
        MergeRowsByKey(m_Records, grid_);
        m_EditsFolded = true;
        m_RowsEdited = false;
    }
    if (m_RowsEdited && grid_.rows() > 0) {
        const MsgResult answer = MsgBox(u"資料已異動，是否需要存檔!!"_s, MsgButtons::YesNoCancel);
        if (answer == MsgResult::Cancel)
            return QueryResult::Kept;
        // Save runs only after Yes. When it fails, the query stops before the grid is cleared,
        // because the grid holds the sole copy of the edits.
        if (answer == MsgResult::Yes && !Save())
            return QueryResult::Kept;
        m_RowsEdited = false;
    }
    grid_.clear();
    QStringList criteria;
    bool any = false;
    for (const QString& text : criteriaTexts) {
        criteria.append(TrimText(text));
        any = any || !criteria.last().isEmpty();
    }
    if (!any && !kind_.blankCriteriaListsAll) {
        MsgBox(u"請至少輸入一查詢條件!!"_s);
        return QueryResult::NoCriteria;
    }
    QList<QStringList> rows;
    const QList<GridColumn>& columns = grid_.columnList();
    const int keyColumn = grid_.keyColumn();
    for (const Record& record : m_Records.records()) {
        if (!PayeeMatches(record, kind_.criteriaFields, criteria))
            continue;
        QStringList cells;
        cells.reserve(columns.size());
        cells.append(QString());
        for (int c = 1; c < columns.size(); ++c) {
            const QString value = record.value(columns[c].key);
            // Merge and deletion compare this cell with trimmed Keys, so it has to be trimmed as
            // well.
            cells.append(c == keyColumn ? TrimText(value) : value);
        }
        rows.append(std::move(cells));
    }
    grid_.setRows(std::move(rows));
    m_RowsEdited = false;
    // Freshly listed rows hold no edits, but deletions and folded edits from before may still wait
    // in the records.
    m_IsDirty = hasPendingDeletes() || m_EditsFolded;
    if (grid_.rows() == 0) {
        MsgBox(u"查無資料!!"_s);
        return QueryResult::NoData;
    }
    return QueryResult::Listed;
}

bool PayeeQuery::SelectRow(int row)
{
    if (row < 0 || row >= grid_.rows())
        return false;
    grid_.moveSelection(m_SelRow, row);
    m_SelRow = row;
    return true;
}

bool PayeeQuery::Delete()
{
    const int row = grid_.firstMarkedRow();
    if (row < 0) {
        MsgBox(u"請選擇一筆資料"_s, MsgButtons::OK, MsgIcon::None, u"警告訊息"_s);
        return false;
    }
    // The Key must be read before the row goes, since the record can be found only through it.
    MarkRecordDeleted(m_Records, grid_.cell(row, grid_.keyColumn()));
    grid_.removeRow(row);
    m_IsDirty = true;
    return true;
}

bool PayeeQuery::Save()
{
    if (storeUnread_) {
        MsgBox(UnreadFileSaveRefusedText());
        return false;
    }
    // The merged records are written, but the window's own stay as they
    // are until the file holds them: a refused or declined save keeps the
    // deletions pending.
    RecordCollection merged = DropDeletedRecords(m_Records);
    // The grid holds only the rows of the last query; records outside it are written as they stand
    // in memory.
    MergeRowsByKey(merged, grid_);
    if (!SaveStoreFile(kind_.store, stamp_, [&](StoreStamp* stamp) { return kind_.write(merged, stamp); }))
        return false;
    m_Records = std::move(merged);
    MsgBox(kind_.saveSuccessText);
    m_IsDirty = false;
    m_RowsEdited = false;
    m_EditsFolded = false;

    // The file now holds the records at their new positions: Keys follow.
    QHash<QString, QString> renumbered;
    renumbered.reserve(m_Records.count());
    for (int i = 0; i < m_Records.count(); ++i) {
        const QString key = QString::number(i);
        // The old Key is read before it is overwritten. When the middle one of Keys 0, 1, 2 was
        // deleted, the remaining 0 and 2 map to 0 and 1, and the grid row holding 2 gets 1 below.
        // With stale Keys the next merge would miss its record or hit another.
        renumbered.insert(TrimText(m_Records[i].value(u"Key"_s)), key);
        m_Records[i].insert(u"Key"_s, key);
    }
    const int keyColumn = grid_.keyColumn();
    for (int r = 0; r < grid_.rows(); ++r) {
        const QString old = grid_.cell(r, keyColumn);
        if (!old.isEmpty())
            grid_.setCell(r, keyColumn, renumbered.value(old));
    }
    return true;
}

void PayeeQuery::WriteBackRow(int row, const QStringList& fieldCells)
{
    if (row < 0 || row >= grid_.rows())
        return;
    // The cut keeps surplus cells off the Key column: with the Key in column 10, at most nine
    // cells are passed on.
    grid_.setCells(row, fieldCells.mid(0, grid_.keyColumn() - 1), 1);
    m_RowsEdited = true;
}
