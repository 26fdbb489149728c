/*
 * Lets the user edit the payer companies in a window and writes them back as a whole. m_Table
 * holds the rows; the grid and the input boxes only show them, and an edit travels from the boxes
 * as one Row into m_Table, which either refuses it with a message and a column or changes, after
 * which the grid is drawn again. The CompanyTable column numbers tie together boxes, typing
 * limits, headings and cells. Loading leaves behind a stamp and an unread flag, and both bear on
 * whether a later save may write.
 */
#include "datastore/ui/frmDaxCompany.h"

#include "common/TextProcs.h"
#include "common/ui/BankCombo.h"
#include "common/ui/ChildWindowSlot.h"
#include "datastore/StoreSave.h"
#include "datastore/modDataSetProc.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/KeyBehavior.h"
#include "platform/ui/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = CompanyTable;

namespace {
const QString kCaption = u"公司基本資料設定"_s;

// The grid's headings; the blanks size the columns.
const QString kFormatString =
    u"   | 統 一 編 號  | 公 司 名 稱                              | 分行代號 | 付 款 帳 號          "
    u"|薪轉代號|薪轉權數|客戶代號|整批借貸權數|整批匯款權數"_s;

const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);

// Longest input of each box, by table column.
constexpr int kMaxLength[T::ColumnCount] = {0, 10, 35, 7, 16, 5, 2, 5, 2, 2};

// Depends on the column order: the columns after the mark up to the company name are left-aligned,
// and those behind it right-aligned.
Qt::Alignment cellAlignment(int column)
{
    if (column == T::colMark)
        return Qt::AlignCenter;
    return Qt::AlignVCenter
           | (column <= T::colCompanyName ? Qt::AlignLeft : Qt::AlignRight);
}

QLabel* redLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Red);
    label->setPalette(p);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
} // namespace

frmDaxCompany::frmDaxCompany(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmDaxCompany"_s);
    setWindowTitle(kCaption);
    // The controls must exist first: Form_Load() fills the branch list, the grid and the boxes.
    buildControls();
    Form_Load();
}

QColor frmDaxCompany::selectedRowColour()
{
    return QColor(192, 192, 255);
}

void frmDaxCompany::buildControls()
{
    cmdAdd = makeButton(this, "cmdAdd", u"新增"_s);
    cmdUpdate = makeButton(this, "cmdUpdate", u"修改"_s);
    cmdDel = makeButton(this, "cmdDel", u"刪除"_s);
    cmdSave = makeButton(this, "cmdSave", u"存檔"_s);
    cmdExit = makeButton(this, "cmdExit", u"結束"_s);
    // Inputs and grid are made before the layouts, tab order and connections below, which use
    // their pointers.
    QLayout* inputs = buildInputs();
    buildGrid();

    auto* title = new QLabel(kCaption, this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    auto* editButtons = new QVBoxLayout;
    editButtons->addWidget(cmdAdd);
    editButtons->addWidget(cmdUpdate);
    editButtons->addWidget(cmdDel);
    editButtons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(inputs, 1);
    top->addLayout(editButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addWidget(title);
    root->addLayout(top);
    root->addWidget(grdCompanyData, 1);
    root->addLayout(bottom);
    resize(1000, 620);

    // Tab order differs from the layout on screen: the customer code and the last two weights come
    // after the buttons and the grid.
    const QList<QWidget*> order = {txtBusinessNo, txtCompanyName, txtBranch, txtWeight,
                                   txtBankNo,     cboBankNo,      txtAccount, cmdAdd,
                                   cmdUpdate,     cmdDel,         cmdSave,    cmdExit,
                                   grdCompanyData, txtCompanyCode, txtWeight2, txtWeight3};
    // Starts at 1 because each step links a control to the one before it.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    KeyBehavior::install(this);
    KeyBehavior::setDigitsOnly(txtBankNo);
    KeyBehavior::setDropDownOnFocus(cboBankNo, true);
    // Qt asks the event filter added last first, so eventFilter() sees these two controls' events
    // ahead of any filter put on them earlier.
    cboBankNo->installEventFilter(this);
    grdCompanyData->installEventFilter(this);

    // textChanged fires for setText() as well as for typing, so showing another row in the boxes
    // also moves the branch list to that row's code. Nothing here listens to the list's own
    // signals, so the two cannot drive each other in a loop.
    connect(txtBankNo, &QLineEdit::textChanged, this, &frmDaxCompany::txtBankNo_Change);
    connect(grdCompanyData, &QTableWidget::cellClicked, this,
            [this](int row, int) { grdCompanyData_Click(row); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmDaxCompany::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDaxCompany::cmdUpdate_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmDaxCompany::cmdDel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDaxCompany::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDaxCompany::cmdExit_Click);
}

QLayout* frmDaxCompany::buildInputs()
{
    const auto makeBox = [this](int column, const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        KeyBehavior::setTypingLimit(b, kMaxLength[column]);
        return b;
    };
    txtBusinessNo = makeBox(T::colBusinessNo, "txtBusinessNo");
    txtCompanyName = makeBox(T::colCompanyName, "txtCompanyName");
    txtBankNo = makeBox(T::colBankNo, "txtBankNo");
    txtAccount = makeBox(T::colAccount, "txtAccount");
    txtBranch = makeBox(T::colBranch, "txtBranch");
    txtWeight = makeBox(T::colWeight, "txtWeight");
    txtCompanyCode = makeBox(T::colCompanyCode, "txtCompanyCode");
    txtWeight2 = makeBox(T::colWeight2, "txtWeight2");
    txtWeight3 = makeBox(T::colWeight3, "txtWeight3");
    txtCompanyName->setMinimumWidth(300);
    cboBankNo = new QComboBox(this);
    cboBankNo->setObjectName(u"cboBankNo"_s);
    cboBankNo->setEditable(true);
    // Without this, Enter in the editable list would add the typed text to it as a new entry.
    cboBankNo->setInsertPolicy(QComboBox::NoInsert);
    cboBankNo->setMinimumWidth(220);

    auto* grid = new QGridLayout;
    // Required fields carry a red "*" before their caption.
    const auto left = [this, grid](int row, const QString& caption, QWidget* field) {
        grid->addWidget(redLabel(u"*"_s, this), row, 0);
        grid->addWidget(new QLabel(caption, this), row, 1, Qt::AlignRight);
        grid->addWidget(field, row, 2);
    };
    auto* branch = new QHBoxLayout;
    branch->addWidget(txtBankNo);
    branch->addWidget(cboBankNo, 1);
    left(0, u"統一證號："_s, txtBusinessNo);
    left(1, u"公司名稱："_s, txtCompanyName);
    // The helper above places one widget, while this field is a layout of two, so its row is put
    // together by hand.
    grid->addWidget(redLabel(u"*"_s, this), 2, 0);
    grid->addWidget(new QLabel(u"付款分行代號："_s, this), 2, 1, Qt::AlignRight);
    grid->addLayout(branch, 2, 2);
    left(3, u"付款帳號："_s, txtAccount);
    grid->addWidget(redLabel(u"( * 號為必要欄位)"_s, this), 4, 1, 1, 2);

    const auto right = [this, grid](int row, const QString& caption, QLineEdit* field,
                                    const QString& hint) {
        grid->addWidget(new QLabel(caption, this), row, 3, Qt::AlignRight);
        grid->addWidget(field, row, 4);
        grid->addWidget(redLabel(hint, this), row, 5);
    };
    const QString five = u"請填滿5位數字"_s;
    const QString two = u"請填滿2位數字"_s;
    right(0, u"分行薪轉代號："_s, txtBranch, five);
    right(1, u"薪轉權數："_s, txtWeight, two);
    right(2, u"客戶代號："_s, txtCompanyCode, five);
    right(3, u"整批借貸權數："_s, txtWeight2, two);
    right(4, u"整批匯款權數："_s, txtWeight3, two);
    grid->addWidget(redLabel(u"* 代號及欄數為分行提供"_s, this), 5, 3, 1, 3);
    return grid;
}

void frmDaxCompany::buildGrid()
{
    grdCompanyData = new QTableWidget(0, T::ColumnCount, this);
    grdCompanyData->setObjectName(u"grdCompanyData"_s);
    grdCompanyData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCompanyData->setSelectionMode(QAbstractItemView::NoSelection);
    grdCompanyData->setSortingEnabled(false);
    grdCompanyData->verticalHeader()->hide();
    const QStringList pieces = kFormatString.split(u'|');
    const QFontMetrics metrics(grdCompanyData->font());
    for (int c = 0; c < T::ColumnCount; ++c) {
        // The untrimmed piece gives the width and the trimmed one the heading. The first piece is
        // three blanks, so the mark column gets an empty heading as wide as three blanks plus 8
        // pixels. value() yields an empty text if there are fewer pieces than columns.
        const QString piece = pieces.value(c);
        grdCompanyData->setHorizontalHeaderItem(c, new QTableWidgetItem(piece.trimmed()));
        grdCompanyData->setColumnWidth(c, metrics.horizontalAdvance(piece) + 8);
    }
}

// Null for the mark column, which has no box. The loops below use the result unchecked from
// colBusinessNo to the last column, so a column added to CompanyTable needs a case here, as well
// as a typing limit and a heading.
QLineEdit* frmDaxCompany::box(int column) const
{
    switch (column) {
    case T::colBusinessNo: return txtBusinessNo;
    case T::colCompanyName: return txtCompanyName;
    case T::colBankNo: return txtBankNo;
    case T::colAccount: return txtAccount;
    case T::colBranch: return txtBranch;
    case T::colWeight: return txtWeight;
    case T::colCompanyCode: return txtCompanyCode;
    case T::colWeight2: return txtWeight2;
    case T::colWeight3: return txtWeight3;
    default: return nullptr;
    }
}

CompanyTable::Row frmDaxCompany::boxTexts() const
{
    // The mark column is left as Row makes it, since the loop starts behind it.
    CompanyTable::Row texts;
    for (int c = T::colBusinessNo; c < T::ColumnCount; ++c)
        texts[c] = box(c)->text();
    return texts;
}

// The row must exist; both callers make sure of that first. Setting the branch code box also runs
// txtBankNo_Change(), so the list has to be loaded before this is called.
void frmDaxCompany::showRowInBoxes(int row)
{
    for (int c = T::colBusinessNo; c < T::ColumnCount; ++c)
        box(c)->setText(m_Table.cell(row, c));
}

// ---- loading ------------------------------------------------------------------

void frmDaxCompany::Form_Load()
{
    MoveToTopLeft(this);

    // The branch list and the company records are read apart: a missing or
    // unreadable bank list leaves the list empty, never the grid.
    const QString bankError = LoadOwnBranchCombo(cboBankNo);
    // A failure is only reported, with 75 as its number, and loading goes on to the companies.
    if (!bankError.isEmpty())
        MsgBox(u"應用程式錯誤(%1-BankCode.dat：%2)"_s.arg(StoreError::FileAccess).arg(bankError));

    RecordCollection companies;
    // The stamp taken here is handed to the write in saveCompanies(), which can then tell whether
    // the file has changed since.
    const QString result = ReadCompanyData(companies, &m_CompanyStamp);
    // A missing file also gives a message, but leaves m_CompanyUnread false, so that flag does not
    // keep the user from entering companies and saving them. A file that exists but failed to read
    // sets it.
    if (!result.isEmpty()) {
        // What was read of a file that failed part-way is not shown, and the
        // file is not saved over.
        m_CompanyUnread = QFileInfo::exists(programPath(u"DataSet/Company.dat"_s));
        MsgBox(result);
        companies.clear();
    }
    m_Table.load(companies);
    showTable();
    // With no rows the boxes stay empty. The first row is only copied into the boxes here; it is
    // not clicked, so the selection stays as load() left it.
    if (m_Table.rowCount() > 0)
        showRowInBoxes(0);
}

// ---- the grid -------------------------------------------------------------------

void frmDaxCompany::showTable()
{
    // Painting is held back so that the grid is drawn once after all its rows are set, not after
    // each cell.
    grdCompanyData->setUpdatesEnabled(false);
    // Shrinking deletes the items of the surplus rows; rows that are added have no items until
    // showRow() makes them.
    grdCompanyData->setRowCount(m_Table.rowCount());
    for (int r = 0; r < m_Table.rowCount(); ++r)
        showRow(r);
    grdCompanyData->setUpdatesEnabled(true);
}

void frmDaxCompany::showRow(int row)
{
    // Callers pass an earlier selRow() unchecked, so an index outside the table is simply dropped
    // here.
    if (row < 0 || row >= m_Table.rowCount())
        return;
    const QColor background = m_Table.isMarked(row) ? selectedRowColour() : White;
    for (int c = 0; c < T::ColumnCount; ++c) {
        const QString& text = m_Table.cell(row, c);
        QTableWidgetItem* item = grdCompanyData->item(row, c);
        if (!item) {
            // Made whole before it goes in: one change for the grid to show.
            item = new QTableWidgetItem(text);
            // Enabled but neither selectable nor editable: the cell still reports clicks, while
            // the marking of rows is left to m_Table and the background colour.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(cellAlignment(c));
            if (c != T::colMark)
                item->setBackground(background);
            grdCompanyData->setItem(row, c, item);
            continue;
        }
        // Text and colour are set only when they differ, so redrawing the whole table after an
        // edit changes just the cells that need it.
        if (item->text() != text)
            item->setText(text);
        if (c != T::colMark && item->background().color() != background)
            item->setBackground(background);
    }
}

void frmDaxCompany::grdCompanyData_Click(int row)
{
    if (row < 0 || row >= m_Table.rowCount())
        return;
    // Read before clickRow() moves the selection; afterwards the old row could no longer be found
    // to have its colour taken back.
    const int before = m_Table.selRow();
    m_Table.clickRow(row);
    showRow(before);
    showRow(row);
    // The boxes take the clicked row whatever mark clickRow() left on it.
    showRowInBoxes(row);
}

void frmDaxCompany::ClearGridSelection()
{
    // As with a click, the old row is noted before the selection goes. The boxes keep their texts.
    const int before = m_Table.selRow();
    m_Table.clearSelection();
    showRow(before);
}

// ---- add, change, delete ------------------------------------------------------------

void frmDaxCompany::showRefusal(const CompanyTable::Refusal& refusal)
{
    // The message comes first and the focus after it, so the cursor stands in the refused box once
    // the message is closed. A refusal whose column has no box leaves the focus where it was.
    MsgBox(refusal.message, MsgButtons::OK, MsgIcon::None, refusal.title);
    if (QLineEdit* b = box(refusal.column))
        b->setFocus();
}

bool frmDaxCompany::ValidateInput(const QString& sMode)
{
    // ApplyEdit() does not go through this check; it acts on the refusal that applyEdit() itself
    // returns.
    const CompanyTable::Refusal refusal = m_Table.validate(boxTexts(), sMode);
    if (refusal.refused())
        showRefusal(refusal);
    return !refusal.refused();
}

void frmDaxCompany::ApplyEdit(const QString& sMode)
{
    const CompanyTable::Refusal refusal = m_Table.applyEdit(sMode, boxTexts());
    if (refusal.refused()) {
        showRefusal(refusal);
        return;
    }
    // The whole grid is drawn again, because adding or deleting can change the number of rows and
    // move those that follow. After a refusal the grid is not touched.
    showTable();
}

// ---- saving and closing -----------------------------------------------------------------

bool frmDaxCompany::saveCompanies()
{
    // The flag is set only while loading and never cleared, so this window cannot save for as long
    // as it is open; a newly opened window reads the file again.
    if (m_CompanyUnread) {
        MsgBox(u"Company.dat檔案讀取錯誤，未存檔!!"_s);
        return false;
    }
    // When this fails the table stays dirty, so closing the window asks again and the edits are
    // still in the grid.
    if (!SaveStoreFile(StoreKind::Company, m_CompanyStamp,
                       [&](StoreStamp* stamp) { return WriteCompanyData(m_Table.records(), stamp); }))
        return false;
    MsgBox(kCaption + u"：成功"_s);
    // Reached only after a completed write; from here closing asks nothing until the table changes
    // again.
    m_Table.markSaved();
    return true;
}

void frmDaxCompany::cmdSave_Click()
{
    saveCompanies();
}

void frmDaxCompany::cmdExit_Click()
{
    CloseWindowOrFrame(this);
}

void frmDaxCompany::closeEvent(QCloseEvent* event)
{
    // The order of the conditions carries the logic: an unchanged table closes without a question,
    // an answer other than Yes closes and drops the changes, and only Yes starts a save. Only a
    // save that fails keeps the window open.
    if (m_Table.isDirty()
        && MsgBox(u"資料已異動，是否需要存檔!!"_s, MsgButtons::YesNo, MsgIcon::Question)
               == MsgResult::Yes
        && !saveCompanies()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- the branch code and its list -----------------------------------------------------------

void frmDaxCompany::txtBankNo_Change()
{
    const QString text = txtBankNo->text();
    SelectComboByPrefix(cboBankNo, TrimText(text), int(text.size()));
}

void frmDaxCompany::cboBankNo_LostFocus()
{
    // The code is the first seven characters of the entry, the same length the code box allows:
    // "1234567 Branch" gives "1234567", and a typed "123" stays "123". If this changes the box,
    // txtBankNo_Change() runs and matches the list to it.
    txtBankNo->setText(cboBankNo->currentText().left(7));
}

bool frmDaxCompany::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdCompanyData && event->type() == QEvent::KeyPress) {
        // Enter moves on from the grid too, as from every other control.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // The key counts as handled, so the grid does not act on it as well.
            return true;
        }
    }
    if (watched == cboBankNo && event->type() == QEvent::FocusOut) {
        // Focus that goes to the list's own drop-down, a message box or
        // another application has not left the list for another field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving with Tab or by clicking another field copies the code; opening the drop-down
        // does not, so a half-made choice does not overwrite the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cboBankNo_LostFocus();
    }
    // The focus event is passed on even after the copy, since the list still needs it for its own
    // handling.
    return QWidget::eventFilter(watched, event);
}
