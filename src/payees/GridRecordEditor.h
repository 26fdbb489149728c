#pragma once
// The grid record editor: a window that holds a whole store file in a grid,
// marks the selected row "＊" (painted light blue), applies its inputs to the
// grid in the modes "Add" (append a row), "Upd" (overwrite the marked row)
// and "Del" (remove the marked row), and on 存檔 rebuilds the record list from
// the grid, row by row, and writes the whole file.
//
// This is the window's logic without widgets. A concrete editor names its
// columns (the record fields, in grid order, then "Key"), says how its inputs
// become cells and back, checks its inputs, and reads and writes its store
// file. The window keeps `in` (the input controls' texts by control name; an
// option group's chosen index as "0", "1", ...) in step with its controls:
// it copies them in before calling an operation and shows them again after.
//
// Messages go through Dialogs; after a failed check `pendingFocus` names the
// control that should take the focus.

#include "common/RecordCollection.h"
#include "datastore/modDataSetProc.h"
#include "payees/GridRecordTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

enum class GridEditMode { Add, Upd, Del };

// The first failing input check: its message and the control to focus.
struct InputCheck {
    QString message;
    QString control;
    bool failed() const { return !message.isEmpty(); }
};

class GridRecordEditor {
public:
    // `columns`: column 0 (the mark), the fields, then the "Key" column.
    explicit GridRecordEditor(QList<GridColumn> columns);
    virtual ~GridRecordEditor();

    GridRecordTable& grid() { return grid_; }
    const GridRecordTable& grid() const { return grid_; }

    QHash<QString, QString> in;   // input texts by control name
    QString m_Key;                // the record FormShow marks (detail mode)
    int m_SelRow = -1;            // row last selected by a click; -1 none
    bool m_IsDirty = false;
    QString pendingFocus;         // control to focus after a failed check

    QString input(const QString& control) const { return in.value(control); }

    // FormShow's loading: empties the grid, reads the store and lists every
    // record (the one whose Key equals m_Key marked "＊", not painted).
    // Clears m_IsDirty. A message from the store is shown and the grid stays
    // empty; false then.
    bool LoadGrid();
    // The last load failed for a reason other than a missing file: 存檔
    // refuses rather than replace a file it could not read whole.
    bool storeUnread() const { return storeUnread_; }
    // The window could not load (its bank list failed): the grid is emptied
    // and 存檔 refuses as after a failed read.
    void MarkUnloaded();

    // A click on a row: the row last selected loses its mark and colour, the
    // clicked row gets both, and its cells go into the inputs. False (and
    // nothing happens) for a row outside the grid.
    bool SelectRow(int row);

    // The input checks in the given mode ("Add" or "Upd"): the first failing
    // one shows its message and sets pendingFocus; false then.
    bool ValidateInput(GridEditMode mode);
    // Applies the inputs to the grid; true when the grid changed. An editor
    // whose rows carry more than its inputs (a sequence number, a mark on
    // the new row) extends it.
    virtual bool ApplyEdit(GridEditMode mode);
    // 存檔: every row, in grid order, written over the store file. Shows the
    // store's message (dirty flag kept) or the success text; true on success.
    // A store file that changed since the last load or save is not written
    // over: the store's refusal is shown and the grid stays as it is; one
    // deleted or emptied meanwhile is written only if the user agrees.
    // An editor that saves elsewhere (a media file) replaces it; the window's
    // 存檔 and closing question both come here.
    virtual bool Save();

    // Empties every input and puts every option group on its first choice.
    virtual void ClearInput();

    // The field cells (columns 1 .. Key-1) the inputs make, texts as they
    // stand; what Add and Upd write and what detail mode hands back.
    virtual QStringList InputFieldCells() const = 0;
    // What detail mode hands back to the query window's row; by default the
    // same cells.
    virtual QStringList DetailFieldCells() const { return InputFieldCells(); }
    // Puts a row's field cells (columns 1 .. Key-1) into the inputs.
    virtual void FieldCellsToInputs(const QStringList& cells) = 0;

    // Row <-> record through the columns' keys: a record's fields, then its
    // trimmed "Key"; and a row's field cells under their keys (no "Key").
    QStringList RowFromRecord(const Record& record) const;
    Record RecordFromRow(int row) const;

protected:
    virtual InputCheck CheckInput(GridEditMode mode) const = 0;
    // The store's read and write, handing the stamp through (an editor that
    // keeps its rows elsewhere ignores it).
    virtual QString ReadStore(RecordCollection& records, StoreStamp* stamp) const = 0;
    virtual QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const = 0;
    // The store file the rows are saved to, whose save asks before it
    // writes over a file deleted or emptied meanwhile (SaveStoreFile); none
    // for an editor that keeps its rows elsewhere.
    virtual std::optional<StoreKind> StoreFile() const { return std::nullopt; }
    // The store's message for a missing file (the read's other messages
    // mean the file could not be read whole); by default that of StoreFile().
    virtual QString MissingFileText() const;
    virtual QString SaveSuccessText() const = 0;
    // The inputs that are option groups (ClearInput puts them on "0").
    virtual QStringList OptionGroups() const { return {}; }

private:
    GridRecordTable grid_;
    bool storeUnread_ = false;
    StoreStamp stamp_;            // the store file as last loaded or saved
};

QString GridEditModeText(GridEditMode mode);
