/*
 * Exports a payee list to a workbook, driven by an ExportKind that supplies the reading, the
 * sheet, the file prefix and the messages. A click reads the records, asks, tests the folder,
 * builds the sheet and writes it, and each step can end the run with a message. Building the sheet
 * reports progress, which lets events run; busy_ therefore locks the buttons and the closing of
 * the window meanwhile. The employee and customer windows add just their kind, caption and object
 * name.
 */
#include "payees/ui/frmDaxExport.h"

#include "common/RecordCollection.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"
#include "payees/ui/WorkbookProgress.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PayeeWorkbook::Kind;

namespace {
// Error numbers of the failure box: a list longer than a sheet holds
// overflows, anything else is a file that could not be written.
constexpr int ErrOverflow = 6;
constexpr int ErrFileAccess = 75;
} // namespace

// Looks up the full description of the kind and hands it to the other constructor, which does the
// building.
PayeeExportWindow::PayeeExportWindow(Kind kind, const QString& caption, QWidget* parent)
    : PayeeExportWindow(PayeeWorkbook::exportKind(kind), caption, parent)
{
}

PayeeExportWindow::PayeeExportWindow(PayeeWorkbook::ExportKind kind, const QString& caption,
                                     QWidget* parent)
    : QWidget(parent), kind_(std::move(kind))
{
    setWindowTitle(caption);
    cmdExpData = new QPushButton(u"匯出系統"_s, this);
    cmdExpData->setObjectName(u"cmdExpData"_s);
    cmdExit = new QPushButton(u"結束"_s, this);
    cmdExit->setObjectName(u"cmdExit"_s);
    lbProgress = new QLabel(u"第一筆"_s, this);
    lbProgress->setObjectName(u"lbProgress"_s);
    lbProgress->setAlignment(Qt::AlignCenter);
    lbProgress->setMinimumWidth(200);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExpData);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbProgress);
    layout->addLayout(buttons);
    resize(360, 130);

    // Form_Load: the label waits for the first export.
    lbProgress->hide();
    KeyBehavior::install(this);
    connect(cmdExpData, &QPushButton::clicked, this, &PayeeExportWindow::cmdExpData_Click);
    connect(cmdExit, &QPushButton::clicked, this, &PayeeExportWindow::cmdExit_Click);
}

void PayeeExportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred in the main window's client area the first time it shows.
    if (centred_)
        return;
    // Set before the frame is looked for, so the window is placed at most once and stays where the
    // user moves it later.
    centred_ = true;
    // Inside an MDI area the parent is the frame, and the frame has to move, not this widget.
    // Without one the position is left alone.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = frame->mdiArea()) {
            const QSize client = area->viewport()->size();
            // Half the area less half the frame: 1000 and 360 wide give 500 - 180 = 320. A frame
            // larger than the area would come out negative and is held at 0, so its top left
            // corner stays in view.
            frame->move(std::max(0, client.width() / 2 - frame->width() / 2),
                        std::max(0, client.height() / 2 - frame->height() / 2));
        }
    }
}

void PayeeExportWindow::closeEvent(QCloseEvent* event)
{
    // Disabling 結束 does not stop the title bar's close button, so the event itself is refused
    // during an export.
    if (busy_)
        event->ignore();
    else
        event->accept();
}

void PayeeExportWindow::setBusy(bool busy)
{
    busy_ = busy;
    cmdExpData->setEnabled(!busy);
    cmdExit->setEnabled(!busy);
}

void PayeeExportWindow::cmdExit_Click()
{
    close();
}

void PayeeExportWindow::cmdExpData_Click()
{
    // The slot is public and can be reached while the progress lets events run, so the disabled
    // button alone would not keep a second export out.
    if (busy_)
        return;
    const PayeeWorkbook::ExportKind& t = kind_;
    lbProgress->setText(QString());

    RecordCollection records;
    // An empty string means the read succeeded; otherwise it is the message to show.
    const QString readError = kind_.read(records);
    if (!readError.isEmpty()) {
        MsgBox(readError);
        return;
    }
    if (records.count() <= 0) {
        MsgBox(t.noRecords);
        return;
    }
    if (MsgBox(u"有"_s + QString::number(records.count()) + t.questionTail, MsgButtons::YesNo,
               MsgIcon::Question, QString(), MsgResult::Yes)
        != MsgResult::Yes)
        return;

    // Taken once the user has agreed, so the time spent at the question does not count in the
    // stamp.
    const QDateTime stamp = Clock::now();
    const auto showProgress = [this] {
        lbProgress->show();
        lbProgress->setText(u"匯出中，請稍後"_s);
    };
    // The kind chooses whether the label is already up when the folder message appears. Otherwise
    // it first shows after the test; showing it twice does no harm.
    if (kind_.progressBeforeFolderTest) showProgress();
    if (!QFileInfo(PayeeWorkbook::WorkbookFolder()).isDir()) {
        MsgBox(u"Excel路徑不存在!"_s);
        return;
    }
    const QString path = PayeeWorkbook::ExportFilePath(kind_.filePrefix, stamp);
    showProgress();

    // A list longer than a sheet (a heading and 65,535 payees) overflows
    // before anything is written.
    QString writeError;
    int number = ErrFileAccess;
    // The heading takes one row: 65,535 payees need 65,536 rows and still fit, while 65,536 need
    // one too many. The message therefore names MaxRows - 1 as the limit.
    if (records.count() + 1 > XlsWorkbook::MaxRows) {
        number = ErrOverflow;
        writeError = u"共%1筆，超過工作表可容納的%2筆"_s.arg(records.count()).arg(XlsWorkbook::MaxRows - 1);
    } else {
        // Must come before the sheet is built, as the first progress report may already let a
        // click or a close through.
        setBusy(true);
        // The callback below holds this object by reference, so it has to live until the sheet is
        // built and written.
        WorkbookProgress progress(lbProgress);
        const XlsSheetToWrite sheet =
            kind_.sheet(records, [&progress](int n) { progress.count(n); });
        writeError = XlsWorkbook::writeSheet(path, sheet);
        setBusy(false);
    }
    // Both the overflow and a failed write end here; number tells them apart in the box.
    if (!writeError.isEmpty()) {
        lbProgress->setText(u"匯出失敗"_s);
        MsgBox(u"錯誤訊息編號："_s + QString::number(number) + u"\r\n錯誤訊息內容："_s + writeError,
               MsgButtons::OK, MsgIcon::Critical, u"錯誤訊息"_s);
        return;
    }
    lbProgress->setText(u"匯出成功"_s);
    MsgBox(t.exportHead + QString::number(records.count()) + u"筆 !!\r\n請查看該檔:\r\n"_s
           + QDir::toNativeSeparators(path));
}

frmDaxExportEmployee::frmDaxExportEmployee(QWidget* parent)
    : PayeeExportWindow(Kind::Employee, u"員工資料匯出至Excel"_s, parent)
{
    setObjectName(u"frmDaxExportEmployee"_s);
}

frmDaxExportCustomer::frmDaxExportCustomer(QWidget* parent)
    : PayeeExportWindow(Kind::Customer, u"客戶資料匯出至Excel"_s, parent)
{
    setObjectName(u"frmDaxExportCustomer"_s);
}
