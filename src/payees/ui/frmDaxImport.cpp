/*
 * Lists a payee workbook in a grid and hands the listed text to the import routine of its kind.
 * Choosing a file sets m_ExcelPath, which LoadExcelSheet reads; cmdInputData_Click later collects
 * the rows from the grid itself, through listedRows. The ImportKind in kind_ supplies the column
 * count, alignment, row conversion and import, so the window code is the same for every kind. The
 * busy flag shuts the buttons and blocks closing while rows are filled in.
 */
#include "payees/ui/frmDaxImport.h"

#include "common/ui/ChildWindowSlot.h"
#include "payees/ui/WorkbookProgress.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PayeeWorkbook::Kind;

namespace {
// The error number of a file that cannot be read. A file that is no
// workbook counts as error 9, which shows "Excel檔案格式有誤".
constexpr int ErrFileAccess = 75;
} // namespace

PayeeImportWindow::PayeeImportWindow(Kind kind, const QString& caption, const QString& gridName,
                                     const QString& headingFormat, QWidget* parent)
    : PayeeImportWindow(PayeeWorkbook::importKind(kind), caption, gridName, headingFormat, parent)
{
}

PayeeImportWindow::PayeeImportWindow(PayeeWorkbook::ImportKind kind, const QString& caption,
                                     const QString& gridName, const QString& headingFormat,
                                     QWidget* parent)
    : QWidget(parent), kind_(std::move(kind))
{
    // gridColumns() reads kind_, not the parameter, whose contents have been moved out; the count
    // is one more than listedColumns, for the row number.
    const int GridColumns = gridColumns();
    setWindowTitle(caption);
    cmdSelectExcel = new QPushButton(u"選擇Excel檔"_s, this);
    cmdSelectExcel->setObjectName(u"cmdSelectExcel"_s);
    cmdInputData = new QPushButton(u"匯入系統"_s, this);
    cmdInputData->setObjectName(u"cmdInputData"_s);
    cmdExit = new QPushButton(u"結束"_s, this);
    cmdExit->setObjectName(u"cmdExit"_s);
    lbProgress = new QLabel(this);
    lbProgress->setObjectName(u"lbProgress"_s);

    // The headings come from the format string; the blanks in each heading
    // size its column.
    m_Grid = new QTableWidget(0, GridColumns, this);
    m_Grid->setObjectName(gridName);
    m_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Grid->verticalHeader()->hide();
    const QStringList headings = headingFormat.split(u'|');
    for (int c = 0; c < GridColumns; ++c) {
        const QString heading = headings.value(c);
        m_Grid->setHorizontalHeaderItem(c, new QTableWidgetItem(heading.trimmed()));
        // The width is taken before trimming, at 8 pixels per Big5 byte and at least 24: 手續費 is 6
        // bytes and so 48 pixels wide, while a heading of three blanks gets 24.
        m_Grid->setColumnWidth(c, std::max(24, Big5::byteLength(heading) * 8));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelectExcel);
    buttons->addWidget(cmdInputData);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    buttons->addWidget(lbProgress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Grid);
    layout->addLayout(buttons);
    resize(900, 480);

    // Form_Load: the top left corner of the main window's client area; the
    // import waits for a listing.
    MoveToTopLeft(this);
    cmdInputData->setEnabled(false);
    lbProgress->hide();
    KeyBehavior::install(this, false);
    connect(cmdSelectExcel, &QPushButton::clicked, this, &PayeeImportWindow::cmdSelectExcel_Click);
    connect(cmdInputData, &QPushButton::clicked, this, &PayeeImportWindow::cmdInputData_Click);
    connect(cmdExit, &QPushButton::clicked, this, &PayeeImportWindow::cmdExit_Click);
}

void PayeeImportWindow::closeEvent(QCloseEvent* event)
{
    if (busy_)
        event->ignore();
    else
        event->accept();
}

// Entering the busy state stores each button's enabled flag as a property on the button, and
// leaving it restores that flag. Calls must alternate: a second setBusy(true) would record the
// buttons as disabled, and the matching false would leave them so.
void PayeeImportWindow::setBusy(bool busy)
{
    static const char kWasEnabled[] = "mediatoolWasEnabled";
    busy_ = busy;
    for (QPushButton* b : {cmdSelectExcel, cmdInputData, cmdExit}) {
        if (busy) {
            b->setProperty(kWasEnabled, b->isEnabled());
            b->setEnabled(false);
        } else {
            b->setEnabled(b->property(kWasEnabled).toBool());
        }
    }
}

void PayeeImportWindow::cmdExit_Click()
{
    close();
}

bool PayeeImportWindow::SelectImportFile(const QString& kind)
{
    Q_UNUSED(kind);   // "Excel": the only kind these windows choose
    FileDialogRequest request;
    request.filter = u"Excel檔(*.xls)|*.xls"_s;
    request.fileName = kind_.proposedName;
    request.initialDir = PayeeWorkbook::WorkbookFolder();
    const std::optional<QString> chosen = dialogs().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    m_ExcelPath = *chosen;
    return true;
}

void PayeeImportWindow::cmdSelectExcel_Click()
{
    if (busy_)
        return;
    if (SelectImportFile(u"Excel"_s))
        LoadExcelSheet();
}

void PayeeImportWindow::LoadExcelSheet()
{
    // The workbook is read whole first: one that cannot be read leaves the
    // listing and the buttons as they were, unless the kind empties them
    // before every read.
    if (kind_.clearBeforeRead) {
        m_Grid->setRowCount(0);
        // With the rows gone there is nothing to import, and a failed read below returns with the
        // button still off.
        cmdInputData->setEnabled(false);
    }
    const XlsReadResult read = XlsWorkbook::readFirstSheet(m_ExcelPath, kind_.listedColumns);
    if (!read.ok()) {
        const QString text = read.status == XlsReadResult::Status::NotWorkbook
            ? u"Excel檔案格式有誤"_s
            : u"錯誤訊息編號："_s + QString::number(ErrFileAccess) + u"\r\n錯誤訊息內容："_s
                + read.error;
        MsgBox(text, MsgButtons::OK, MsgIcon::Critical, u"錯誤訊息"_s);
        return;
    }
    const QList<QStringList> rows = kind_.list(read.sheet);
    // Takes a grid column, where 0 is the row number. Columns past the end of the kind's list fall
    // back to right for the number and left for the rest.
    auto alignment = [this](int column) -> Qt::Alignment {
        if (column < kind_.alignments.size())
            return kind_.alignments[column];
        return column == 0 ? Qt::AlignRight : Qt::AlignLeft;
    };

    m_Grid->setRowCount(0);
    lbProgress->show();
    // Must come before the first progress.count(), as a click handled between rows could otherwise
    // start a second listing or an import of half the rows.
    setBusy(true);
    WorkbookProgress progress(lbProgress);
    m_Grid->setUpdatesEnabled(false);
    m_Grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(alignment(0) | Qt::AlignVCenter);
        m_Grid->setItem(i, 0, number);
        for (int c = 0; c < kind_.listedColumns; ++c) {
            // A row shorter than listedColumns gives empty cells. Value c of the row lands in grid
            // column c + 1, and the grid takes ownership of the item.
            auto* cell = new QTableWidgetItem(rows[i].value(c));
            cell->setTextAlignment(alignment(c + 1) | Qt::AlignVCenter);
            m_Grid->setItem(i, c + 1, cell);
        }
        progress.count(i + 1);
    }
    m_Grid->setUpdatesEnabled(true);
    setBusy(false);
    // Has to follow setBusy(false), which puts back the state from before the listing; on a first
    // listing that is disabled.
    cmdInputData->setEnabled(true);
}

// Rebuilds the rows from the cell text, starting at column 1 so that value 0 is again the first
// listed column and the row number stays out.
QList<QStringList> PayeeImportWindow::listedRows() const
{
    QList<QStringList> rows;
    rows.reserve(m_Grid->rowCount());
    for (int r = 0; r < m_Grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c < gridColumns(); ++c) {
            const QTableWidgetItem* item = m_Grid->item(r, c);
            row.append(item ? item->text() : QString());
        }
        rows.append(row);
    }
    return rows;
}

void PayeeImportWindow::cmdInputData_Click()
{
    if (busy_)
        return;
    const PayeeWorkbook::ImportOutcome outcome = kind_.import(listedRows());
    for (const QString& message : outcome.messages)
        MsgBox(message);
    // Once written, the same listing cannot be sent again by the button until a workbook is listed
    // anew; after a refusal the button stays on.
    if (outcome.written)
        cmdInputData->setEnabled(false);
}

frmDaxImportEmployee::frmDaxImportEmployee(QWidget* parent)
    : PayeeImportWindow(
        Kind::Employee, u"從Exce檔匯入員工資料"_s, u"grdEmployee"_s,
        u"   | 類 別      |員 工 代 碼| 員 工 名 稱      |身份證/統編|收款行代號| 收 款 帳 號     |手續費| EMAIL                         | 備 註                               "_s,
        parent)
{
    setObjectName(u"frmDaxImportEmployee"_s);
}

// Has one heading more than the employee grid, 傳真機 between EMAIL and the remarks, so 11 against
// 10; the number of columns itself comes from the kind.
frmDaxImportCustomer::frmDaxImportCustomer(QWidget* parent)
    : PayeeImportWindow(
        Kind::Customer, u"從Exce檔匯入客戶資料"_s, u"grdCustomer"_s,
        u"   | 類 別      |客 戶 代 碼| 客 戶 名 稱      |身份證/統編|收款行代號| 收 款 帳 號     |手續費| EMAIL                         | 傳 真 機    | 備 註                               "_s,
        parent)
{
    setObjectName(u"frmDaxImportCustomer"_s);
}
