#pragma once
// The record editor shared by the media windows: a table of records sized to
// the record limit, an edit area of fields for one record, a page of eight
// list rows and the commands 新增, 插入, 修改, 刪除, 取消刪除, 取消, 清除, 上一頁,
// 下一頁 and 重新整理. This class is the window's logic without widgets: it
// keeps the table, the counters, the edit fields' texts, the list page, the
// button states and the caption, and shows messages through Dialogs. A thin
// Qt view (MediaEditorView) mirrors it and forwards the user's actions.
//
// Each editor derives from it and states only its differences: its columns,
// its fields, its list cells and totals, its record checks and its captions.

#include "media/common/MediaRecordTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class MediaFileLayout;
struct MediaOpenResult;

// What the view is told when the model changed something it shows.
class MediaEditorObserver {
public:
    virtual ~MediaEditorObserver() = default;
    // The text, items or selected item of edit field `field` changed.
    virtual void fieldChanged(int field) { (void)field; }
    // The list cells or the totals changed (after ShowPage).
    virtual void pageChanged() {}
    // Buttons, serial label, delete mark, highlight or caption changed.
    virtual void stateChanged() {}
    // The focus should move to edit field `field`.
    virtual void focusField(int field) { (void)field; }
    // Form_Load is running (opening the window, 清除): the window goes to the
    // top left corner of the main window's client area.
    virtual void formLoaded() {}
};

// Which of the five record buttons are enabled; every other button always is.
struct RecordButtons {
    bool add = true;
    bool insert = false;
    bool update = false;
    bool remove = false;
    bool cancel = false;
    bool operator==(const RecordButtons&) const = default;
};

class MediaRecordEditor {
public:
    static constexpr int PageRows = 8;

    // The commands that write a record, for the hooks below.
    enum class Command { Add, Insert, Update, Delete, HeaderDblClick };

    virtual ~MediaRecordEditor();

    // ---- the window's members --------------------------------------------
    MediaRecordTable m_RecData;   // rows 1..limit; row r is record r
    int m_NextSerial = 1;         // number of records + 1
    int m_TopRow = 1;             // record on the first list row
    int m_SelRow = 0;             // row of the last list-row click
    bool m_IsDirty = false;       // unsaved changes

    // ---- the view ---------------------------------------------------------
    void setObserver(MediaEditorObserver* observer) { observer_ = observer; }

    // ---- the program's settings ---------------------------------------------
    // The record limit and today's date (yyyymmdd), handed in by the window
    // before it loads, so that the editor reads no global of the program.
    void setSettings(int recordLimit, const QString& today);
    int recordLimit() const { return recordLimit_; }
    QString today() const { return today_; }

    // ---- edit fields --------------------------------------------------------
    int fieldCount() const { return int(fields_.size()); }
    QString fieldName(int field) const;
    bool isListField(int field) const;
    // A list field that also takes typed text (its text need not be an item).
    bool isEditableList(int field) const;
    bool fieldEnabled(int field) const;
    void setFieldEnabled(int field, bool enabled);
    int fieldByName(const QString& name) const;      // -1 when unknown
    QString fieldText(int field) const;
    // Sets a text field (or the text of an editable list) as typing or the
    // program would: the change handling (the file-level copy) runs when the
    // text differs.
    void setFieldText(int field, const QString& text);
    QStringList fieldItems(int field) const;
    int fieldIndex(int field) const;                 // -1: nothing selected
    // A list field: replaces its items (nothing selected) / selects one.
    void setFieldItems(int field, const QStringList& items);
    void setFieldIndex(int field, int index);

    // ---- what the window shows ---------------------------------------------
    QString serialCaption() const { return serial_; }       // lblSerial
    void setSerialCaption(const QString& text);
    bool deleteMarkShown() const { return deleteShown_; }   // lblDelete and cmdUnDelete
    const RecordButtons& buttons() const { return buttons_; }
    int highlightRow() const { return highlight_; }         // -1 before the first click
    QString caption() const { return caption_; }
    // The file the table came from (opened or last saved): the caption names
    // it. Empty for a new or cleared table.
    QString fileName() const { return fileName_; }
    // Where the file dialogs start: they propose the table's file, except
    // after an open cut at the record limit, when they propose no name and
    // open in that file's folder (a save over the file would drop its
    // records past the limit).
    QString dialogFileName() const { return dialogFile_; }
    QString dialogFolder() const { return dialogFolder_; }
    // Text of list cell (lblTable index `column`, list row `row`) as the
    // last ShowPage filled it.
    QString pageCell(int column, int row) const;
    bool isFull() const { return m_NextSerial > m_RecData.limit(); }

    // ---- load ----------------------------------------------------------------
    // A new window on fresh controls: empty fields, initial caption, no file
    // name, no highlight; then Form_Load. The members (m_IsDirty among them)
    // keep their values, as they outlive the window.
    void FormOpen();
    // Fills the lists, resets the counters and buttons, allocates the table
    // anew and shows the empty page. 清除 runs it again.
    void Form_Load();

    // ---- page, record, highlight ------------------------------------------
    void ShowPage(bool recount);
    void ShowRecord(int record);
    void HighlightRow(int listRow);

    // ---- handlers --------------------------------------------------------------
    void lblTable_Click(int listRow);                 // any cell of list row `listRow`
    virtual void lblTable_DblClick(int headerIndex);  // header label `headerIndex`
    void cmdAdd_Click();
    void cmdInsert_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdUnDelete_Click();
    void cmdCancel_Click();
    void cmdNewFile_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    virtual void cmdRefresh_Click();

    // The record checks that 新增, 插入 and 修改 run. On failure the message was
    // shown and the focus put into the field.
    virtual bool CheckInput() = 0;

    // The focus left `field` for another field of the window (not for a
    // message box or another window): the field's own check, if it has one.
    // False when the check failed (its message shown, the focus put back).
    virtual bool fieldLeft(int field) { (void)field; return true; }

    // ---- the editor's media file ----------------------------------------------
    // The layout the editor's file is saved and opened with; null for an
    // editor without a file.
    virtual const MediaFileLayout* fileLayout() const { return nullptr; }
    // 儲存檔案 and 開啟舊檔 through the shared save and open sequences; true
    // when the file was written / read to its end.
    bool SaveMediaFile();
    bool OpenMediaFile();
    // A file-level value the layout asks for by name.
    virtual QString fileLevelValue(const QString& name) const { (void)name; return QString(); }
    // After a complete open, before the page is shown: the editor's
    // file-level controls from record 1 and the values the file carried.
    // The file-level columns are then copied from record 1 into every record
    // (unless openCopiesFileLevelColumns() says otherwise).
    virtual void showOpenedFile(const MediaOpenResult& result) { (void)result; }

    // ---- for the save and open flows ------------------------------------------
    // Empties the table (all rows of the limit) and sets m_NextSerial to 1.
    void clearRecords();
    // Replaces the table by `records` (each the columns 0..n-1 of one record,
    // row 1 first), m_NextSerial = count + 1, m_TopRow = 1. Records beyond the
    // limit are dropped.
    void replaceRecords(const std::vector<QStringList>& records);
    void setNextSerial(int next) { m_NextSerial = next; }
    // The save completed: clears m_IsDirty, caption without the change mark.
    void SavedAs(const QString& fileName);
    // A file was opened (`truncated`: only its records up to the limit):
    // caption without the change mark; m_IsDirty stays.
    void OpenedFrom(const QString& fileName, bool truncated);
    // Sets m_IsDirty and the caption with the change mark.
    void MarkChanged();
    // The open sequence read `result` into the table.
    void fileOpened(const MediaOpenResult& result);
    // A fresh counter of the editor's totals; null for an editor whose
    // totals need no pass over the records, or that counts them in its own
    // recount().
    virtual std::unique_ptr<MediaRecordCounter> newCounter() const { return nullptr; }
    // The counter an open reads the records into: the editor's totals
    // (newCounter), and whether each file-level column holds record 1's
    // text in every record.
    std::unique_ptr<MediaRecordCounter> openCounter() const;
    // The open counted rows 1..records of the table it just put in into
    // `counter`, one openCounter() made: the ShowPage(true) of fileOpened
    // takes those totals instead of counting again, and the copy of the
    // file-level columns passes over a column that already holds its value
    // throughout, as long as the table and m_NextSerial are still the ones
    // counted (a copy that changes a record counts the totals again).
    void openCounted(std::unique_ptr<MediaRecordCounter> counter, int records);

    // The save question before unsaved changes are dropped (closing the
    // window, opening another file, 清除): true when they may be dropped, that
    // is nothing is unsaved, the answer was No, or the answer was Yes and
    // `save` completed (a completed save clears m_IsDirty). Without `save`,
    // the window's own save command (SaveFile) runs.
    bool ConfirmSaveChanges(const std::function<void()>& save);
    bool ConfirmSaveChanges();

    // The window's own save command (儲存檔案), run by a Yes to the save
    // question: SaveMediaFile(). An editor without a file saves nothing, so
    // a Yes keeps the changes where they are.
    virtual void SaveFile();

    // ---- the sort of 重新整理 --------------------------------------------------
    // Sorts rows low..high of `table` in place on the value of `keyColumn`
    // as an amount (AmountValueCents: not an amount, 0): a quicksort whose pivot is the middle row (a half going to
    // the even row), swapping with SwapRows. Not stable: rows with equal keys
    // may come out in any order, and no caller may rely on one.
    static void QuickSortByAccount(MediaRecordTable& table, int low, int high, int keyColumn);
    // Exchanges columns 1..n-1 of rows a and b; the delete mark stays.
    static void SwapRows(MediaRecordTable& table, int a, int b);

protected:
    MediaRecordEditor() = default;

    // ---- what each editor states ------------------------------------------
    virtual int columnCount() const = 0;
    virtual int serialColumn() const = 0;
    virtual int sortKeyColumn() const = 0;
    virtual int listColumnCount() const = 0;           // lblTable indices 0..n-1
    virtual QString listCellText(int column, int record) const = 0;
    virtual QString captionPrefix() const = 0;         // "整批借貸媒體資料 - "
    virtual QString initialCaption() const = 0;        // "新版整批借貸媒體資料"
    // Form_Load's own steps before the counters are reset: default field
    // texts and the lists.
    virtual void loadControls() = 0;
    // The totals of ShowPage(true): by default a fresh counter (newCounter)
    // over records 1..m_NextSerial-1, taken by takeTotals.
    virtual void recount();
    // The totals `counter` (made by newCounter) holds become the editor's.
    virtual void takeTotals(const MediaRecordCounter& counter) { (void)counter; }
    // For an editor's newCounter and takeTotals: a counter of totals of type
    // T (T::add(table, row)), and the totals of one.
    template <class T>
    static std::unique_ptr<MediaRecordCounter> counterOf()
    {
        return std::make_unique<MediaTotalsCounter<T>>();
    }
    template <class T>
    static const T& totalsOf(const MediaRecordCounter& counter)
    {
        return static_cast<const MediaTotalsCounter<T>&>(counter).totals;
    }
    // Columns 0..n-1 of the record in the edit fields, as `command` writes
    // it (column 0 empty; 修改 keeps the stored mark itself).
    virtual QStringList recordFromFields(Command command) const = 0;
    // ShowRecord's field part: loads record `record` into the edit fields.
    virtual void showRecordFields(int record) = 0;
    // After CheckInput passed, before the record is written.
    virtual void prepareFields(Command command) { (void)command; }
    // Where the focus goes after a command wrote the table.
    virtual void focusAfter(Command command) { (void)command; }
    // A field's text changed (typed or set by the program).
    virtual void fieldTextChanged(int field) { (void)field; }
    // An item of list `field` was chosen (by the user or the program through
    // setFieldIndex), whether or not its text changed; typing into an
    // editable list chooses nothing.
    virtual void listItemChosen(int field) { (void)field; }
    // 清除's question; an empty text clears without asking.
    virtual QString clearQuestion() const;
    // 重新整理's question, and how the command runs for this editor.
    virtual QString sortQuestion() const;
    struct RefreshPolicy {
        // False: 重新整理 only drops the marked records and renumbers, asking
        // nothing and sorting nothing.
        bool sorts = true;
        // The sort question is asked before the marked records are dropped
        // (then also when all are marked), not after.
        bool asksFirst = false;
        // The command marks the table changed.
        bool marksChanged = false;
        // The save (SaveMediaFile) runs 重新整理 first, so the marked records
        // are dropped, without a message each, even when the save then goes
        // no further. That run counts the totals again only when the records
        // changed since they were last counted (recount() of such an editor
        // reads nothing but the records and m_NextSerial): a save of what
        // the window already shows counts nothing twice.
        bool beforeSave = false;
    };
    virtual RefreshPolicy refreshPolicy() const { return {}; }
    // True: every ShowPage of a full table sets the full state (取消
    // disabled). False: only 取消 does, so the 新增 that fills the table
    // leaves the row-click state its click on page row 7 set.
    virtual bool pageSetsFullState() const { return true; }
    // The order of the sorted records 1..m_NextSerial-1 in the new table.
    virtual std::vector<int> orderAfterSort() const;
    // False: an open leaves every record's file-level columns as the file
    // had them, for a layout whose lines may each carry their own value.
    virtual bool openCopiesFileLevelColumns() const { return true; }

    // ---- for the editors ----------------------------------------------------
    void declareField(int field, const QString& name, bool isList = false);
    void declareEditableList(int field, const QString& name);
    // A field that holds a value of the whole file (customer code, date):
    // every change of its text is copied into `column` of every record,
    // marked ones included; with marksChanged, a change also marks a table
    // holding records changed.
    void declareFileLevelField(int field, int column, bool marksChanged = false);
    // Writes `text` into column `column` of every record 1..m_NextSerial-1.
    void setColumnOfAllRecords(int column, const QString& text);
    void setEntryState();
    void setSelectedState();
    void setFullState();
    // False, after saying so, when the layout's serial has no number left
    // for one more record.
    bool serialHasRoom();
    // Shows a message (OK box) and puts the focus into `field`; false.
    bool fail(const QString& message, int field);
    void requestFocus(int field);
    void notifyField(int field);
    void notifyPage();
    void notifyState();
    // Replaces the table by the rows of `order` (row numbers of the current
    // table), in that order, renumbering the serials from 1.
    void rebuildFrom(const std::vector<int>& order);

private:
    struct Field {
        QString name;
        bool isList = false;
        bool editable = false;     // a list that takes typed text
        bool enabled = true;
        int fileColumn = -1;       // a file-level field: the column it is copied into
        bool marksChanged = false;
        QString text;
        QStringList items;
        int index = -1;
    };
    void fileLevelChanged(int field);
    // Copies every file-level column into every record in one pass: the
    // text of a field changed since the file was read, else record 1's.
    void copyFileLevelColumns(const std::vector<bool>& changed);
    std::vector<Field> fields_;
    // While an opened file is shown: the file-level fields whose text
    // changed, copied into the records once at its end.
    std::vector<bool>* openChanged_ = nullptr;
    MediaEditorObserver* observer_ = nullptr;
    int recordLimit_ = 10000;
    QString today_;
    QString serial_;
    bool deleteShown_ = false;
    RecordButtons buttons_;
    int highlight_ = -1;
    QString caption_;
    QString fileName_;
    QString dialogFile_;
    QString dialogFolder_;
    std::vector<QString> page_;   // PageRows x listColumnCount()
    // What the totals were last counted from (the table's stamp and
    // m_NextSerial), and whether the save's 重新整理 is running.
    quint64 countedStamp_ = 0;
    int countedNext_ = -1;
    // The totals an open counted as it read, until its ShowPage(true), and
    // the table's stamp and m_NextSerial they hold for.
    std::unique_ptr<MediaRecordCounter> opened_;
    quint64 openedStamp_ = 0;
    int openedNext_ = -1;
    // By field: a file-level field whose column held record 1's text in
    // every record the open read.
    std::vector<bool> openedUniform_;
    class OpenCounter;
    bool refreshForSave_ = false;

    bool selectedRowIsRecord() const { return m_SelRow >= 1 && m_SelRow < m_NextSerial; }
};
