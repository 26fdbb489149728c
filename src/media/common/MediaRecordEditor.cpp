#include "media/common/MediaRecordEditor.h"

#include "common/GlobalVar.h"
#include "common/TextProcs.h"
#include "platform/Dialogs.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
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
    if (f.isList || f.text == text) return;
    f.text = text;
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
    f.text = index >= 0 ? f.items[index] : QString();
    notifyField(field);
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
    Form_Load();
}

void MediaRecordEditor::Form_Load()
{
    if (observer_) observer_->formLoaded();
    loadControls();
    m_NextSerial = 1;
    setSerialCaption(QStringLiteral("1"));
    setEntryState();
    m_RecData.resize(columnCount(), g_intRecLimit);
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

    if (withRecount) recount();
    if (isFull()) setFullState();
    notifyPage();
    notifyState();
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

void MediaRecordEditor::cmdAdd_Click()
{
    if (isFull()) {
        // The buttons never allow it; a full table takes no further record.
        MsgBox(QStringLiteral("已超過筆數限制！"));
        return;
    }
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
    // old one anew, without allocating 10,000 rows twice per command: the rows
    // are gathered (shared, not copied), put back from row 1 on, every row
    // after them emptied, and only then renumbered (each row then has a single
    // owner, so the serial is written in place).
    const int limit = m_RecData.limit();
    std::vector<QStringList> rows;
    rows.reserve(std::min(order.size(), size_t(limit)));
    for (int r : order) {
        if (int(rows.size()) >= limit) break;
        rows.push_back(m_RecData.row(r));
    }
    const int count = int(rows.size());
    for (int j = 1; j <= count; ++j) m_RecData.setRow(j, rows[size_t(j - 1)]);
    rows.clear();
    const int cols = m_RecData.columns();
    for (int r = count + 1; r <= limit; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!m_RecData.cell(r, c).isEmpty()) {
                m_RecData.clearRow(r);
                break;
            }
        }
    }
    const int serialCol = serialColumn();
    for (int j = 1; j <= count; ++j) m_RecData.setCell(j, serialCol, QString::number(j));
    m_NextSerial = count + 1;
    m_TopRow = 1;
}

void MediaRecordEditor::cmdRefresh_Click()
{
    const auto askSort = [this] {
        return MsgBox(sortQuestion(), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("重新整理"),
                      MsgResult::No)
               == MsgResult::Yes;
    };
    bool sort = refreshAsksFirst() && m_NextSerial > 1 && askSort();

    // Drop the marked records, renumbering the rest.
    std::vector<int> kept;
    kept.reserve(size_t(m_NextSerial > 1 ? m_NextSerial - 1 : 0));
    for (int r = 1; r < m_NextSerial; ++r)
        if (!m_RecData.isMarked(r)) kept.push_back(r);
    rebuildFrom(kept);

    if (!refreshAsksFirst()) sort = m_NextSerial > 1 && askSort();
    if (sort && m_NextSerial > 1) {
        QuickSortByAccount(m_RecData, 1, m_NextSerial - 1, sortKeyColumn());
        rebuildFrom(orderAfterSort());
    }

    ShowPage(true);
    lblTable_Click(0);
    if (refreshMarksChanged()) MarkChanged();
}

// ---- for the save and open flows -----------------------------------------------

void MediaRecordEditor::clearRecords()
{
    m_RecData.resize(columnCount(), g_intRecLimit);
    m_NextSerial = 1;
}

void MediaRecordEditor::replaceRecords(const std::vector<QStringList>& records)
{
    m_RecData.resize(columnCount(), g_intRecLimit);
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
    m_IsDirty = false;
    caption_ = captionPrefix() + fileName_;
    notifyState();
}

void MediaRecordEditor::OpenedFrom(const QString& fileName)
{
    fileName_ = fileName;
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

void quickSort(MediaRecordTable& table, std::vector<double>& keys, int low, int high)
{
    int i = low;
    int j = high;
    const double pivot = keys[size_t(middleRow(low, high))];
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
    std::vector<double> keys(size_t(high) + 1, 0.0);
    for (int r = low; r <= high; ++r) keys[size_t(r)] = numericValue(table.cell(r, keyColumn));
    quickSort(table, keys, low, high);
}

// ---- text helpers ----------------------------------------------------------------

double MediaRecordEditor::numericValue(const QString& text)
{
    // Plain digits (accounts, whole amounts) are read directly and exactly.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 v = 0;
        bool digits = true;
        for (QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) { digits = false; break; }
            v = v * 10 + (c.unicode() - '0');
        }
        if (digits) return double(v);
    }
    const QString t = TrimText(text);
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

qint64 MediaRecordEditor::amountCents(const QString& text)
{
    const QString t = TrimText(text);
    if (t.isEmpty()) return 0;
    // Exact for plain decimal text: [sign] digits [. digits].
    int pos = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        pos = 1;
    }
    qint64 whole = 0;
    int intDigits = 0;
    bool plain = true;
    while (pos < t.size() && t[pos] >= QLatin1Char('0') && t[pos] <= QLatin1Char('9')) {
        if (whole > 90000000000000000LL / 10) { plain = false; break; }
        whole = whole * 10 + (t[pos].unicode() - '0');
        ++pos;
        ++intDigits;
    }
    int frac = 0;          // first two decimals, as cents
    bool roundUp = false;  // third decimal 5 or more
    int fracDigits = 0;
    if (plain && pos < t.size() && t[pos] == QLatin1Char('.')) {
        ++pos;
        while (pos < t.size() && t[pos] >= QLatin1Char('0') && t[pos] <= QLatin1Char('9')) {
            const int d = t[pos].unicode() - '0';
            if (fracDigits < 2) frac = frac * 10 + d;
            else if (fracDigits == 2) roundUp = d >= 5;
            ++fracDigits;
            ++pos;
        }
    }
    if (plain && pos == t.size() && (intDigits > 0 || fracDigits > 0)) {
        if (fracDigits == 1) frac *= 10;
        qint64 cents = whole * 100 + frac + (roundUp ? 1 : 0);
        return negative ? -cents : cents;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
    return qint64(std::llround(v * 100.0));
}

QString MediaRecordEditor::formatThousandsCents(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    const qint64 dollars = (a + 50) / 100;
    QString digits = QString::number(dollars);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return negative && dollars != 0 ? QLatin1Char('-') + out : out;
}

QString MediaRecordEditor::formatAmount(const QString& amount)
{
    if (amount.isEmpty()) return QString();
    const QString t = TrimText(amount);
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    if (!ok) return amount;
    return formatThousandsCents(amountCents(t));
}

QString MediaRecordEditor::formatAccount(const QString& account)
{
    if (account.isEmpty()) return QString();
    for (QChar c : account)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return account;
    QString d = account;
    if (d.size() < 12) d = QString(12 - d.size(), QLatin1Char('0')) + d;
    // Extra leading digits stay in the first group.
    const int extra = int(d.size()) - 12;
    return d.left(3 + extra) + QLatin1Char('-') + d.mid(3 + extra, 2) + QLatin1Char('-')
           + d.mid(5 + extra, 6) + QLatin1Char('-') + d.mid(11 + extra, 1);
}
