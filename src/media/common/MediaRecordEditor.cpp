#include "media/common/MediaRecordEditor.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

MediaRecordEditor::~MediaRecordEditor() = default;

// ---- edit fields ------------------------------------------------------------

void MediaRecordEditor::declareField(int field, const QString& name, bool isList)
{
    if (field >= int(fields_.size())) fields_.resize(size_t(field) + 1);
    fields_[size_t(field)].name = name;
    fields_[size_t(field)].isList = isList;
}

QString MediaRecordEditor::fieldName(int field) const
{
    return field >= 0 && field < fieldCount() ? fields_[size_t(field)].name : QString();
}

bool MediaRecordEditor::isListField(int field) const
{
    return field >= 0 && field < fieldCount() && fields_[size_t(field)].isList;
}

void MediaRecordEditor::setSettings(int recordLimit, const QString& today)
{
    recordLimit_ = recordLimit;
    today_ = today;
}

bool MediaRecordEditor::isEditableList(int field) const
{
    return isListField(field) && fields_[size_t(field)].editable;
}

void MediaRecordEditor::declareEditableList(int field, const QString& name)
{
    declareField(field, name, true);
    fields_[size_t(field)].editable = true;
}

void MediaRecordEditor::declareFileLevelField(int field, int column, bool marksChanged)
{
    if (field < 0 || field >= fieldCount()) return;
    fields_[size_t(field)].fileColumn = column;
    fields_[size_t(field)].marksChanged = marksChanged;
}

bool MediaRecordEditor::fieldEnabled(int field) const
{
    return field >= 0 && field < fieldCount() && fields_[size_t(field)].enabled;
}

void MediaRecordEditor::setFieldEnabled(int field, bool enabled)
{
    if (field < 0 || field >= fieldCount() || fields_[size_t(field)].enabled == enabled) return;
    fields_[size_t(field)].enabled = enabled;
    notifyField(field);
}

void MediaRecordEditor::setColumnOfAllRecords(int column, const QString& text)
{
    for (int r = 1; r < m_NextSerial; ++r) m_RecData.setCell(r, column, text);
}

void MediaRecordEditor::fileLevelChanged(int field)
{
    const Field& f = fields_[size_t(field)];
    if (f.fileColumn < 0) return;
    if (openChanged_)
        (*openChanged_)[size_t(field)] = true;
    else
        setColumnOfAllRecords(f.fileColumn, f.text);
    if (f.marksChanged && m_NextSerial > 1) MarkChanged();
}

int MediaRecordEditor::fieldByName(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fields_[size_t(i)].name == name) return i;
    return -1;
}

QString MediaRecordEditor::fieldText(int field) const
{
    return field >= 0 && field < fieldCount() ? fields_[size_t(field)].text : QString();
}

void MediaRecordEditor::setFieldText(int field, const QString& text)
{
    if (field < 0 || field >= fieldCount()) return;
    Field& f = fields_[size_t(field)];
    if ((f.isList && !f.editable) || f.text == text) return;
    f.text = text;
    if (f.isList) f.index = int(f.items.indexOf(text));
    fileLevelChanged(field);
    fieldTextChanged(field);
    notifyField(field);
}

QStringList MediaRecordEditor::fieldItems(int field) const
{
    return field >= 0 && field < fieldCount() ? fields_[size_t(field)].items : QStringList();
}

int MediaRecordEditor::fieldIndex(int field) const
{
    return field >= 0 && field < fieldCount() ? fields_[size_t(field)].index : -1;
}

void MediaRecordEditor::setFieldItems(int field, const QStringList& items)
{
    if (!isListField(field)) return;
    Field& f = fields_[size_t(field)];
    f.items = items;
    f.index = -1;
    f.text.clear();
    notifyField(field);
}

void MediaRecordEditor::setFieldIndex(int field, int index)
{
    if (!isListField(field)) return;
    Field& f = fields_[size_t(field)];
    if (index < 0 || index >= f.items.size()) index = -1;
    f.index = index;
    const QString text = index >= 0 ? f.items[index] : QString();
    const bool changed = f.text != text;
    f.text = text;
    if (changed) {
        fileLevelChanged(field);
        fieldTextChanged(field);
    }
    notifyField(field);
    listItemChosen(field);
}

// ---- what the window shows ----------------------------------------------------

void MediaRecordEditor::setSerialCaption(const QString& text)
{
    serial_ = text;
    notifyState();
}

QString MediaRecordEditor::pageCell(int column, int row) const
{
    const int cols = listColumnCount();
    if (column < 0 || column >= cols || row < 0 || row >= PageRows) return QString();
    const size_t i = size_t(row * cols + column);
    return i < page_.size() ? page_[i] : QString();
}

void MediaRecordEditor::setEntryState()
{
    buttons_ = RecordButtons{true, false, false, false, false};
    notifyState();
}

void MediaRecordEditor::setSelectedState()
{
    buttons_ = RecordButtons{false, true, true, true, true};
    notifyState();
}

void MediaRecordEditor::setFullState()
{
    buttons_ = RecordButtons{false, false, true, true, false};
    notifyState();
}

void MediaRecordEditor::requestFocus(int field)
{
    if (observer_) observer_->focusField(field);
}

bool MediaRecordEditor::fail(const QString& message, int field)
{
    MsgBox(message);
    requestFocus(field);
    return false;
}

void MediaRecordEditor::notifyField(int field)
{
    if (observer_) observer_->fieldChanged(field);
}

void MediaRecordEditor::notifyPage()
{
    if (observer_) observer_->pageChanged();
}

void MediaRecordEditor::notifyState()
{
    if (observer_) observer_->stateChanged();
}

// ---- load ------------------------------------------------------------------------

void MediaRecordEditor::FormOpen()
{
    for (Field& f : fields_) {
        f.text.clear();
        f.items.clear();
        f.index = -1;
    }
    for (int i = 0; i < fieldCount(); ++i) notifyField(i);
    serial_.clear();
    deleteShown_ = false;
    buttons_ = RecordButtons{};
    highlight_ = -1;
    caption_ = initialCaption();
    fileName_.clear();
    dialogFile_.clear();
    dialogFolder_.clear();
    Form_Load();
}

void MediaRecordEditor::Form_Load()
{
    if (observer_) observer_->formLoaded();
    loadControls();
    m_NextSerial = 1;
    setSerialCaption(QStringLiteral("1"));
    setEntryState();
    m_RecData.resize(columnCount(), recordLimit_);
    ShowPage(true);
}

// ---- page, record, highlight ------------------------------------------------------

void MediaRecordEditor::ShowPage(bool withRecount)
{
    // The last page always shows eight records, never a partial page.
    if (m_NextSerial > PageRows) {
        if (m_TopRow <= 0) m_TopRow = 1;
        if (m_TopRow >= m_NextSerial - PageRows) m_TopRow = m_NextSerial - PageRows;
    } else {
        m_TopRow = 1;
    }

    const int cols = listColumnCount();
    page_.assign(size_t(PageRows * cols), QString());
    for (int row = 0; row < PageRows; ++row)
        for (int c = 0; c < cols; ++c)
            page_[size_t(row * cols + c)] = listCellText(c, m_TopRow + row);

    if (withRecount) {
        // The totals an open counted hold while the records are the ones it
        // read; the save's 重新整理 leaves totals counted from the same records
        // as they are.
        const quint64 stamp = m_RecData.stamp();
        const std::unique_ptr<MediaRecordCounter> opened = std::move(opened_);
        if (opened && openedStamp_ == stamp && openedNext_ == m_NextSerial)
            takeTotals(*opened);
        else if (!(refreshForSave_ && countedStamp_ == stamp && countedNext_ == m_NextSerial))
            recount();
        countedStamp_ = stamp;
        countedNext_ = m_NextSerial;
    }
    if (isFull() && pageSetsFullState()) setFullState();
    notifyPage();
    notifyState();
}

void MediaRecordEditor::recount()
{
    const std::unique_ptr<MediaRecordCounter> counter = newCounter();
    if (!counter) return;
    for (int r = 1; r < m_NextSerial; ++r) counter->add(m_RecData, r);
    takeTotals(*counter);
}

void MediaRecordEditor::ShowRecord(int record)
{
    if (record >= m_NextSerial || record < 1) return;
    deleteShown_ = m_RecData.isMarked(record);
    showRecordFields(record);
    notifyState();
}

void MediaRecordEditor::HighlightRow(int listRow)
{
    highlight_ = listRow;
    notifyState();
}

// ---- handlers -----------------------------------------------------------------------

void MediaRecordEditor::lblTable_Click(int listRow)
{
    m_SelRow = m_TopRow + listRow;
    ShowRecord(m_SelRow);
    setSelectedState();
    HighlightRow(listRow);
}

void MediaRecordEditor::lblTable_DblClick(int headerIndex)
{
    (void)headerIndex;
}

void MediaRecordEditor::MarkChanged()
{
    m_IsDirty = true;
    caption_ = captionPrefix() + fileName_ + QStringLiteral(" *");
    notifyState();
}

bool MediaRecordEditor::serialHasRoom()
{
    const MediaFileLayout* layout = fileLayout();
    const int digits = layout ? layout->serialDigits() : 0;
    if (digits <= 0 || digits >= 9) return true;
    int last = 1;
    for (int i = 0; i < digits; ++i) last *= 10;
    --last;
    if (m_NextSerial <= last) return true;
    MsgBox(QStringLiteral("此檔案格式的序號只有 %1 位，最多 %2 筆！").arg(digits).arg(last));
    return false;
}

void MediaRecordEditor::cmdAdd_Click()
{
    if (isFull()) {
        // The buttons never allow it; a full table takes no further record.
        MsgBox(QStringLiteral("已超過筆數限制！"));
        return;
    }
    if (!serialHasRoom()) return;
    if (!CheckInput()) return;
    prepareFields(Command::Add);
    m_RecData.setRow(m_NextSerial, recordFromFields(Command::Add));
    ++m_NextSerial;
    if (isFull()) {
        lblTable_Click(PageRows - 1);
    } else {
        setSerialCaption(QString::number(m_NextSerial));
        m_TopRow = m_NextSerial;
    }
    ShowPage(true);
    MarkChanged();
    focusAfter(Command::Add);
}

void MediaRecordEditor::cmdInsert_Click()
{
    if (!selectedRowIsRecord()) {
        MsgBox(QStringLiteral("請點選在欲插入的資料列上!!"));
        return;
    }
    if (isFull()) {
        MsgBox(QStringLiteral("已超過筆數限制!"));
        return;
    }
    if (!serialHasRoom()) return;
    if (!CheckInput()) return;
    prepareFields(Command::Insert);

    const int limit = m_RecData.limit();
    const int serialCol = serialColumn();
    MediaRecordTable table(columnCount(), limit);
    for (int r = 1; r < m_SelRow; ++r) {
        QStringList row = m_RecData.row(r);
        row[serialCol] = QString::number(r);
        table.setRow(r, row);
    }
    for (int r = m_SelRow; r < m_NextSerial; ++r) {
        QStringList row = m_RecData.row(r);
        row[serialCol] = QString::number(r + 1);
        table.setRow(r + 1, row);
    }
    table.setRow(m_SelRow, recordFromFields(Command::Insert));
    m_RecData = std::move(table);
    ++m_NextSerial;

    ShowPage(true);
    MarkChanged();
    focusAfter(Command::Insert);
}

void MediaRecordEditor::cmdUpdate_Click()
{
    // A free row below the last record is no record: writing into it would
    // leave a row that the list shows but nothing counts or saves.
    if (!selectedRowIsRecord()) {
        MsgBox(QStringLiteral("請點選在欲修改的資料列上!!"));
        return;
    }
    if (!CheckInput()) return;
    prepareFields(Command::Update);
    QStringList row = recordFromFields(Command::Update);
    row[0] = m_RecData.cell(m_SelRow, 0);
    m_RecData.setRow(m_SelRow, row);
    cmdCancel_Click();
    ShowPage(true);
    MarkChanged();
    focusAfter(Command::Update);
}

void MediaRecordEditor::cmdDelete_Click()
{
    if (!selectedRowIsRecord()) {
        MsgBox(QStringLiteral("請點選在欲刪除的資料列上!!"));
        return;
    }
    m_RecData.setCell(m_SelRow, 0, QStringLiteral("*"));
    cmdCancel_Click();
    ShowPage(false);
    MarkChanged();
    focusAfter(Command::Delete);
}

void MediaRecordEditor::cmdUnDelete_Click()
{
    m_RecData.setCell(m_SelRow, 0, QString());
    cmdCancel_Click();
    deleteShown_ = false;
    ShowPage(false);
}

void MediaRecordEditor::cmdCancel_Click()
{
    if (isFull())
        setFullState();
    else
        setEntryState();
    deleteShown_ = false;
    setSerialCaption(QString::number(m_NextSerial));
}

QString MediaRecordEditor::clearQuestion() const
{
    return QStringLiteral("是否清除所有輸入之交易？");
}

void MediaRecordEditor::cmdNewFile_Click()
{
    // Unsaved changes are offered a save before anything is cleared.
    if (!ConfirmSaveChanges())
        return;
    const QString question = clearQuestion();
    if (!question.isEmpty() && MsgBox(question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    Form_Load();
    // An empty window belongs to no file and holds nothing unsaved: a later
    // close must not offer to save it over the file it came from.
    m_IsDirty = false;
    fileName_.clear();
    dialogFile_.clear();
    dialogFolder_.clear();
    caption_ = initialCaption();
    notifyState();
}

void MediaRecordEditor::cmdPrevious_Click()
{
    m_TopRow -= PageRows;
    ShowPage(false);
}

void MediaRecordEditor::cmdNext_Click()
{
    m_TopRow += PageRows;
    ShowPage(false);
}

QString MediaRecordEditor::sortQuestion() const
{
    return QStringLiteral("您是否要依照帳號排序？");
}

std::vector<int> MediaRecordEditor::orderAfterSort() const
{
    std::vector<int> order;
    order.reserve(size_t(m_NextSerial > 1 ? m_NextSerial - 1 : 0));
    for (int r = 1; r < m_NextSerial; ++r) order.push_back(r);
    return order;
}

void MediaRecordEditor::rebuildFrom(const std::vector<int>& order)
{
    // The same result as copying the rows into a new table and allocating the
    // old one anew, without touching a cell that stays. A rising order (the
    // kept records, or all of them after a sort) swaps each row into its
    // place: a row is never taken from a place already filled, and the rows
    // dropped end past the kept ones, where they are emptied. Any other order
    // gathers the rows first (shared, not copied) and moves them back.
    const int limit = m_RecData.limit();
    const int count = int(std::min(order.size(), size_t(std::max(limit, 0))));
    bool rising = true;
    for (int j = 1; j <= count && rising; ++j) {
        const int from = order[size_t(j - 1)];
        rising = from >= j && from <= limit && (j == 1 || from > order[size_t(j - 2)]);
    }
    if (rising) {
        for (int j = 1; j <= count; ++j)
            if (order[size_t(j - 1)] != j) m_RecData.swapRows(j, order[size_t(j - 1)]);
    } else {
        std::vector<QStringList> rows;
        rows.reserve(size_t(count));
        for (int j = 0; j < count; ++j) rows.push_back(m_RecData.row(order[size_t(j)]));
        for (int j = 1; j <= count; ++j) m_RecData.setRow(j, std::move(rows[size_t(j - 1)]));
    }
    const int cols = m_RecData.columns();
    for (int r = count + 1; r <= limit; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!m_RecData.cellRef(r, c).isEmpty()) {
                m_RecData.clearRow(r);
                break;
            }
        }
    }
    // A serial already right (every record before the first dropped one) is
    // left as it is: no text to make and no row to write. The serial's
    // digits are counted up in place, not made again for every row.
    const int serialCol = serialColumn();
    char16_t digits[12];
    char16_t* const end = digits + 12;
    char16_t* first = end - 1;
    *first = u'0';
    for (int j = 1; j <= count; ++j) {
        char16_t* p = end - 1;
        while (p >= first && *p == u'9') *p-- = u'0';
        if (p < first) {
            first = p;
            *p = u'1';
        } else {
            ++*p;
        }
        const qsizetype n = end - first;
        const QString& cell = m_RecData.cellRef(j, serialCol);
        if (cell.size() != n || !std::equal(first, end, cell.utf16()))
            m_RecData.setCell(j, serialCol, QString(reinterpret_cast<const QChar*>(first), n));
    }
    m_NextSerial = count + 1;
    m_TopRow = 1;
}

void MediaRecordEditor::cmdRefresh_Click()
{
    const RefreshPolicy policy = refreshPolicy();
    const auto askSort = [this, &policy] {
        return policy.sorts
               && MsgBox(sortQuestion(), MsgButtons::YesNo, MsgIcon::None,
                         QStringLiteral("重新整理"), MsgResult::No)
                      == MsgResult::Yes;
    };
    bool sort = policy.asksFirst && m_NextSerial > 1 && askSort();

    // Drop the marked records, renumbering the rest.
    std::vector<int> kept;
    kept.reserve(size_t(m_NextSerial > 1 ? m_NextSerial - 1 : 0));
    for (int r = 1; r < m_NextSerial; ++r)
        if (!m_RecData.isMarked(r)) kept.push_back(r);
    rebuildFrom(kept);

    if (!policy.asksFirst) sort = m_NextSerial > 1 && askSort();
    if (sort && m_NextSerial > 1) {
        QuickSortByAccount(m_RecData, 1, m_NextSerial - 1, sortKeyColumn());
        rebuildFrom(orderAfterSort());
    }

    ShowPage(true);
    lblTable_Click(0);
    if (policy.marksChanged) MarkChanged();
}

// ---- for the save and open flows -----------------------------------------------

void MediaRecordEditor::clearRecords()
{
    m_RecData.resize(columnCount(), recordLimit_);
    m_NextSerial = 1;
}

void MediaRecordEditor::replaceRecords(const std::vector<QStringList>& records)
{
    m_RecData.resize(columnCount(), recordLimit_);
    int r = 0;
    for (const QStringList& rec : records) {
        if (r >= m_RecData.limit()) break;
        m_RecData.setRow(++r, rec);
    }
    m_NextSerial = r + 1;
    m_TopRow = 1;
}

void MediaRecordEditor::SavedAs(const QString& fileName)
{
    fileName_ = fileName;
    dialogFile_ = fileName;
    dialogFolder_.clear();
    m_IsDirty = false;
    caption_ = captionPrefix() + fileName_;
    notifyState();
}

void MediaRecordEditor::OpenedFrom(const QString& fileName, bool truncated)
{
    fileName_ = fileName;
    // A table cut at the record limit holds only the start of its file: the
    // dialogs propose no name (a Yes to the overwrite question would cut the
    // file), and no other file either, which the table did not come from.
    dialogFile_ = truncated ? QString() : fileName;
    dialogFolder_ = truncated ? QFileInfo(fileName).absolutePath() : QString();
    caption_ = captionPrefix() + fileName_;
    notifyState();
}

bool MediaRecordEditor::ConfirmSaveChanges(const std::function<void()>& save)
{
    if (!m_IsDirty) return true;
    if (MsgBox(QStringLiteral("您的資料已經變更，是否要存檔？"), MsgButtons::YesNo, MsgIcon::None,
               QString(), MsgResult::Yes) != MsgResult::Yes)
        return true;
    if (save) save();
    return !m_IsDirty;
}

bool MediaRecordEditor::ConfirmSaveChanges()
{
    return ConfirmSaveChanges([this] { SaveFile(); });
}

// ---- the editor's media file -------------------------------------------------------

namespace {

// What every record editor lends the save and open sequences; the editor
// states only its file-level values and how an opened file's values land in
// its controls.
class RecordEditorLink : public MediaEditorLink {
public:
    explicit RecordEditorLink(MediaRecordEditor& e) : e_(e) {}

    MediaRecordTable& recordTable() override { return e_.m_RecData; }
    int nextSerial() const override { return e_.m_NextSerial; }
    int recordLimit() const override { return e_.recordLimit(); }
    bool isDirty() const override { return e_.m_IsDirty; }
    QString fileLevelValue(const QString& name) const override { return e_.fileLevelValue(name); }
    QString dialogFileName() const override { return e_.dialogFileName(); }
    QString dialogFolder() const override { return e_.dialogFolder(); }
    bool saveChanges() override { return e_.SaveMediaFile(); }
    bool confirmReplace() override { return e_.ConfirmSaveChanges(); }
    void fileSaved(const QString& path) override { e_.SavedAs(path); }
    void fileOpened(const MediaOpenResult& r) override { e_.fileOpened(r); }
    std::unique_ptr<MediaRecordCounter> newCounter() override { return e_.openCounter(); }
    void takeCounted(std::unique_ptr<MediaRecordCounter> counter, int records) override
    {
        e_.openCounted(std::move(counter), records);
    }

private:
    MediaRecordEditor& e_;
};

} // namespace

void MediaRecordEditor::SaveFile()
{
    SaveMediaFile();
}

bool MediaRecordEditor::SaveMediaFile()
{
    const MediaFileLayout* layout = fileLayout();
    if (!layout) return false;
    if (refreshPolicy().beforeSave) {
        refreshForSave_ = true;
        cmdRefresh_Click();
        refreshForSave_ = false;
    }
    RecordEditorLink link(*this);
    return MediaSaveFlow(link, *layout).run();
}

bool MediaRecordEditor::OpenMediaFile()
{
    const MediaFileLayout* layout = fileLayout();
    if (!layout) return false;
    RecordEditorLink link(*this);
    return MediaOpenFlow(link, *layout).run();
}

// What an open reads into beside the editor's own totals: for each
// file-level field, whether its column holds record 1's text in every record.
class MediaRecordEditor::OpenCounter : public MediaRecordCounter {
public:
    OpenCounter(std::unique_ptr<MediaRecordCounter> totals, const std::vector<Field>& fields)
        : totals_(std::move(totals)), uniform_(fields.size(), false)
    {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].fileColumn >= 0) columns_.push_back({i, fields[i].fileColumn, QString()});
    }
    void add(const MediaRecordTable& table, int row) override
    {
        if (totals_) totals_->add(table, row);
        for (Column& c : columns_) {
            const QString& cell = table.cellRef(row, c.column);
            if (row == 1) {
                c.first = cell;
                uniform_[c.field] = true;
            } else if (uniform_[c.field] && !(cell.constData() == c.first.constData() && cell.size() == c.first.size())
                       && cell != c.first) {
                uniform_[c.field] = false;
            }
        }
    }
    std::unique_ptr<MediaRecordCounter> totals_;
    std::vector<bool> uniform_;

private:
    struct Column {
        size_t field;
        int column;
        QString first;   // record 1's text
    };
    std::vector<Column> columns_;
};

std::unique_ptr<MediaRecordCounter> MediaRecordEditor::openCounter() const
{
    return std::make_unique<OpenCounter>(newCounter(), fields_);
}

void MediaRecordEditor::openCounted(std::unique_ptr<MediaRecordCounter> counter, int records)
{
    auto& open = static_cast<OpenCounter&>(*counter);
    opened_ = std::move(open.totals_);
    openedUniform_ = std::move(open.uniform_);
    openedStamp_ = m_RecData.stamp();
    openedNext_ = records + 1;
}

void MediaRecordEditor::fileOpened(const MediaOpenResult& r)
{
    m_NextSerial = r.nextSerial;
    m_TopRow = 1;
    if (openCopiesFileLevelColumns()) {
        // A file-level box copies into every record only when its text
        // changes; one that already showed record 1's value copied nothing,
        // and the other records would keep the file's own values. The copies
        // wait for the end of the showing and go in one pass, not one per box.
        std::vector<bool> changed(fields_.size(), false);
        openChanged_ = &changed;
        showOpenedFile(r);
        openChanged_ = nullptr;
        copyFileLevelColumns(changed);
    } else {
        showOpenedFile(r);
    }
    ShowPage(true);   // takes the totals the open counted, or counts them again
    openedUniform_.clear();
    lblTable_Click(0);
    OpenedFrom(r.fileName, r.truncated);
}

void MediaRecordEditor::copyFileLevelColumns(const std::vector<bool>& changed)
{
    // A column the open found holding its value in every record needs no
    // pass over the records.
    const bool read = openedStamp_ == m_RecData.stamp() && openedNext_ == m_NextSerial
                      && openedUniform_.size() == fields_.size();
    std::vector<std::pair<int, QString>> values;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].fileColumn >= 0) {
            const QString text = changed[i] ? fields_[i].text : m_RecData.cell(1, fields_[i].fileColumn);
            if (read && openedUniform_[i] && text == m_RecData.cellRef(1, fields_[i].fileColumn)) continue;
            values.emplace_back(fields_[i].fileColumn, text);
        }
    if (values.empty()) return;
    // The totals the open counted hold until the copy changes a record; from
    // there on they are counted afresh, each record just after its copy,
    // while its cells are at hand, rather than in a later pass over them all.
    const bool counting = opened_ && openedStamp_ == m_RecData.stamp() && openedNext_ == m_NextSerial;
    std::unique_ptr<MediaRecordCounter> recounted;
    for (int r = 1; r < m_NextSerial; ++r) {
        bool written = false;
        for (const auto& [column, text] : values) {
            // An equal cell is left alone: writing it would copy the row. The
            // records of a file share their repeated texts, so most cells are
            // the value itself and need no comparing.
            const QString& cell = m_RecData.cellRef(r, column);
            if (cell.constData() == text.constData() && cell.size() == text.size()) continue;
            if (cell != text) {
                m_RecData.setCell(r, column, text);
                written = true;
            }
        }
        if (!counting) continue;
        if (written && !recounted && (recounted = newCounter()))
            for (int before = 1; before < r; ++before) recounted->add(m_RecData, before);
        if (recounted) recounted->add(m_RecData, r);
    }
    if (recounted) {
        opened_ = std::move(recounted);
        openedStamp_ = m_RecData.stamp();
    }
}

// ---- the sort ---------------------------------------------------------------------

void MediaRecordEditor::SwapRows(MediaRecordTable& table, int a, int b)
{
    if (a == b) return;
    const QString markA = table.cell(a, 0);
    const QString markB = table.cell(b, 0);
    table.swapRows(a, b);
    if (markA != markB) {
        table.setCell(a, 0, markA);
        table.setCell(b, 0, markB);
    }
}

namespace {

// The pivot row: (low + high) / 2 to the nearest whole number, a half going
// to the even neighbour.
int middleRow(int low, int high)
{
    const long long sum = (long long)low + high;
    if (sum % 2 == 0) return int(sum / 2);
    const long long below = (sum - 1) / 2;   // sum is odd: below and below + 1
    return int(below % 2 == 0 ? below : below + 1);
}

void quickSort(MediaRecordTable& table, std::vector<qint64>& keys, int low, int high)
{
    int i = low;
    int j = high;
    const qint64 pivot = keys[size_t(middleRow(low, high))];
    do {
        while (keys[size_t(i)] < pivot) ++i;
        while (keys[size_t(j)] > pivot) --j;
        if (i <= j) {
            MediaRecordEditor::SwapRows(table, i, j);
            std::swap(keys[size_t(i)], keys[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (low < j) quickSort(table, keys, low, j);
    if (i < high) quickSort(table, keys, i, high);
}

} // namespace

void MediaRecordEditor::QuickSortByAccount(MediaRecordTable& table, int low, int high,
                                           int keyColumn)
{
    if (low < 1) low = 1;
    if (high > table.limit()) high = table.limit();
    if (low >= high) return;
    // The keys are read once; they travel with their rows.
    std::vector<qint64> keys(size_t(high) + 1, 0);
    for (int r = low; r <= high; ++r) keys[size_t(r)] = AmountValueCents(table.cell(r, keyColumn));
    quickSort(table, keys, low, high);
}
