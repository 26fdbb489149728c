/*
 * Holds a store's records as grid rows and carries edits between the grid, the input fields and
 * the store. LoadGrid fills the grid, SelectRow copies a row to the inputs, ApplyEdit changes the
 * grid from the inputs, and Save rewrites the store from the whole grid. Derived classes supply
 * the conversions, the checks and the reading and writing. m_IsDirty marks edits not yet saved,
 * and storeUnread_ makes Save refuse after a failed load.
 */
#include "payees/GridRecordEditor.h"

#include "common/TextProcs.h"
#include "datastore/StoreSave.h"
#include "platform/Dialogs.h"
#include "payees/PayeeChecks.h"

#include <utility>

using namespace Qt::StringLiterals;

QString GridEditModeText(GridEditMode mode)
{
    switch (mode) {
    case GridEditMode::Add: return u"Add"_s;
    case GridEditMode::Upd: return u"Upd"_s;
    case GridEditMode::Del: return u"Del"_s;
    }
    return {};
}

GridRecordEditor::GridRecordEditor(QList<GridColumn> columns) : grid_(std::move(columns)) {}

GridRecordEditor::~GridRecordEditor() = default;

// Cell 0 is the mark and starts empty, so a cell's index is its column number. Only the key is
// trimmed, because LoadGrid compares it with the trimmed m_Key.
QStringList GridRecordEditor::RowFromRecord(const Record& record) const
{
    const QList<GridColumn>& columns = grid_.columnList();
    QStringList cells;
    cells.reserve(columns.size());
    cells.append(QString());
    for (int c = 1; c < columns.size(); ++c) {
        const QString& key = columns[c].key;
        const QString value = record.value(key);
        cells.append(c == grid_.keyColumn() ? TrimText(value) : value);
    }
    return cells;
}

Record GridRecordEditor::RecordFromRow(int row) const
{
    const QList<GridColumn>& columns = grid_.columnList();
    Record record;
    for (int c = 1; c < columns.size(); ++c) {
        if (c != grid_.keyColumn())
            record.insert(columns[c].key, grid_.cell(row, c));
    }
    return record;
}

QString GridRecordEditor::MissingFileText() const
{
    const std::optional<StoreKind> store = StoreFile();
    return store ? StoreAbsentText(*store) : QString();
}

bool GridRecordEditor::LoadGrid()
{
    m_IsDirty = false;
    storeUnread_ = false;
    grid_.clear();
    RecordCollection records;
    const QString message = ReadStore(records, &stamp_);
    if (!message.isEmpty()) {
        // A missing file does not count as unread, so Save stays allowed. After any other error
        // the grid is empty, and saving it would replace records still in the file.
        storeUnread_ = message != MissingFileText();
        MsgBox(message);
        return false;
    }
    QList<QStringList> rows;
    rows.reserve(records.count());
    const QString key = TrimText(m_Key);
    for (const Record& record : records.records()) {
        QStringList cells = RowFromRecord(record);
        if (!key.isEmpty() && grid_.keyColumn() > 0 && cells[grid_.keyColumn()] == key)
            cells[0] = GridRowMark;
        rows.append(std::move(cells));
    }
    grid_.setRows(std::move(rows));
    return true;
}

void GridRecordEditor::MarkUnloaded()
{
    grid_.clear();
    m_IsDirty = false;
    storeUnread_ = true;
}

bool GridRecordEditor::SelectRow(int row)
{
    if (row < 0 || row >= grid_.rows())
        return false;
    // The move needs the old m_SelRow, so it comes before the assignment.
    grid_.moveSelection(m_SelRow, row);
    m_SelRow = row;
    const QStringList cells = grid_.rowCells(row);
    // With 14 columns and the key in column 13, the 12 cells from column 1 to 12 are handed over,
    // without mark and key.
    const int fieldEnd = grid_.keyColumn() > 0 ? grid_.keyColumn() : grid_.cols();
    FieldCellsToInputs(cells.mid(1, fieldEnd - 1));
    return true;
}

bool GridRecordEditor::ValidateInput(GridEditMode mode)
{
    const InputCheck check = CheckInput(mode);
    if (!check.failed())
        return true;
    MsgBox(check.message);
    pendingFocus = check.control;
    return false;
}

bool GridRecordEditor::ApplyEdit(GridEditMode mode)
{
    int row = -1;
    if (mode != GridEditMode::Add) {
        // Upd and Del act on the first marked row, not on m_SelRow.
        row = grid_.firstMarkedRow();
        if (row < 0) {
            MsgBox(u"請選擇一筆資料"_s, MsgButtons::OK, MsgIcon::None, u"警告訊息"_s);
            return false;
        }
    }
    if (mode == GridEditMode::Del) {
        grid_.removeRow(row);
        m_IsDirty = true;
        return true;
    }
    // Checking before appendRow means refused input leaves no blank row behind. The cells are then
    // written from column 1, which keeps the mark.
    if (!ValidateInput(mode))
        return false;
    if (mode == GridEditMode::Add)
        row = grid_.appendRow();
    grid_.setCells(row, InputFieldCells(), 1);
    m_IsDirty = true;
    return true;
}

bool GridRecordEditor::Save()
{
    if (storeUnread_) {
        MsgBox(UnreadFileSaveRefusedText());
        return false;
    }
    RecordCollection records;
    records.reserve(grid_.rows());
    for (int r = 0; r < grid_.rows(); ++r)
        records.add(RecordFromRow(r));
    const StoreWrite write = [&](StoreStamp* stamp) { return WriteStore(records, stamp); };
    // A failed write returns before m_IsDirty is reset, so the edits still count as unsaved.
    if (const std::optional<StoreKind> store = StoreFile()) {
        if (!SaveStoreFile(*store, stamp_, write))
            return false;
    } else if (const QString message = write(&stamp_); !message.isEmpty()) {
        MsgBox(message);
        return false;
    }
    MsgBox(SaveSuccessText());
    m_IsDirty = false;
    return true;
}

void GridRecordEditor::ClearInput()
{
    for (auto it = in.begin(); it != in.end(); ++it)
        it.value().clear();
    // This must follow the clearing, which would empty the option groups again.
    for (const QString& group : OptionGroups())
        in.insert(group, u"0"_s);
}
