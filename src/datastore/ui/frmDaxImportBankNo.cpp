/*
 * Runs one bank-code download at a time from a button click and reports its progress and result.
 * The click asks for consent, checks the address, sets the shared state g_strDownloadState to
 * running, starts the one-second timer and hands the transfer a callback. That callback,
 * downloadFinished, stops the timer and settles the state as done or failed. The window owns the
 * download object, so closing or destroying the window drops it, and a state still running is then
 * set to failed.
 */
#include "datastore/ui/frmDaxImportBankNo.h"

#include "platform/ui/WindowFrame.h"
#include "common/BankList.h"
#include "common/GlobalVar.h"
#include "datastore/ui/BankCodeDownloadQtClient.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One factory serves all windows of this class. As a local static it is built empty at the first
// call, so it does not depend on the order in which other globals are set up.
frmDaxImportBankNo::ClientFactory& clientFactory()
{
    static frmDaxImportBankNo::ClientFactory factory;
    return factory;
}

std::unique_ptr<HttpClient> makeClient()
{
    if (const auto& factory = clientFactory())
        return factory();
    return std::make_unique<BankCodeDownloadQtClient>();
}

// Numbers of the error box.
constexpr int ErrBadAddress = 5;    // the server setting is no https address
constexpr int ErrFileAccess = 75;   // BankCode.dat could not be replaced

void showErrorBox(int number, const QString& description)
{
    MsgBox(QStringLiteral("錯誤訊息編號：") + QString::number(number) + QStringLiteral("\r\n錯誤訊息內容：")
               + description,
           MsgButtons::OK, MsgIcon::None, QStringLiteral("錯誤訊息"));
}

const QString kStateRunning = QStringLiteral("N");
const QString kStateDone = QStringLiteral("Y");
const QString kStateFailed = QStringLiteral("G");
} // namespace

// Takes effect from the next download; one already started keeps the client it was given.
void frmDaxImportBankNo::setClientFactory(ClientFactory factory)
{
    clientFactory() = std::move(factory);
}

frmDaxImportBankNo::frmDaxImportBankNo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDaxImportBankNo"));
    setWindowTitle(QStringLiteral("金融機構代號資料匯入"));
    buildControls();
    wait_ = new QTimer(this);
    wait_->setObjectName(QStringLiteral("waitTimer"));
    wait_->setInterval(1000);
    connect(wait_, &QTimer::timeout, this, &frmDaxImportBankNo::waitTick);
    KeyBehavior::install(this);
}

// Matters for a window deleted without a close event. After closeEvent download_ is null, so the
// state is left as it stands.
frmDaxImportBankNo::~frmDaxImportBankNo()
{
    // A download still running is abandoned with its window.
    if (download_ && g_strDownloadState == kStateRunning)
        g_strDownloadState = kStateFailed;
}

void frmDaxImportBankNo::buildControls()
{
    lbProgress = new QLabel(this);
    lbProgress->setObjectName(QStringLiteral("lbProgress"));
    lbProgress->setAlignment(Qt::AlignCenter);
    // A label does not paint its background colour by itself; without this the palette colour set
    // below would not show.
    lbProgress->setAutoFillBackground(true);
    QPalette palette = lbProgress->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
    lbProgress->setPalette(palette);
    lbProgress->setMinimumHeight(28);
    lbProgress->hide();

    cmdQentaInputSys = new QPushButton(QStringLiteral("Korvane匯入系統"), this);
    cmdQentaInputSys->setObjectName(QStringLiteral("cmdQentaInputSys"));
    cmdQentaInputSys->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("結束"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdQentaInputSys);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbProgress);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(360, 140);

    connect(cmdQentaInputSys, &QPushButton::clicked, this, &frmDaxImportBankNo::cmdQentaInputSys_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDaxImportBankNo::cmdExit_Click);
}

// Show events come again, for instance after the window was hidden, so placed_ keeps a frame the
// user has moved where it is. It is set only once an MDI area is found; an earlier show leaves the
// placing to a later one. A 400 x 200 frame in a 1000 x 700 viewport goes to (300, 250).
void frmDaxImportBankNo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    placed_ = true;
    const QSize client = area->viewport()->size();
    frame->move((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2);
}

void frmDaxImportBankNo::cmdQentaInputSys_Click()
{
    // One download at a time: the button rests while one runs.
    if (download_ && g_strDownloadState == kStateRunning)
        return;
    if (MsgBox(QStringLiteral("是否由Korvane企業銀行網站download ?"), MsgButtons::YesNo,
               MsgIcon::None, QString(), MsgResult::Yes)
        != MsgResult::Yes)
        return;

    lbProgress->show();
    // Tested before the button is disabled and the timer started, so a bad address leaves nothing
    // to undo and the button can be pressed again.
    const QUrl url = BankCodeDownloadUrl();
    if (!url.isValid()) {
        g_strDownloadState = kStateFailed;
        lbProgress->setText(QStringLiteral("代碼更新失敗!"));
        showErrorBox(ErrBadAddress, QStringLiteral("The bank-code server setting \"%1\" is not an https address")
                                        .arg(QStringLiteral(MEDIATOOL_BANKCODE_SERVER)));
        return;
    }

    // State, button and timer are set before start(), so downloadFinished finds them in place
    // however early it is called.
    g_strDownloadState = kStateRunning;
    cmdQentaInputSys->setEnabled(false);
    m_Seconds = 0;
    // Called once by hand so that the label shows 0 seconds at once; the first timer tick, a
    // second later, shows 1.
    waitTick();
    wait_->start();
    // The previous download (if any) has ended; it goes now, outside its own
    // handler.
    download_ = std::make_unique<BankCodeDownload>(makeClient(), url, BankCodeFilePath());
    download_->start([this](const BankCodeDownloadResult& result) { downloadFinished(result); });
}

void frmDaxImportBankNo::waitTick()
{
    lbProgress->setText(QStringLiteral("請稍後") + QString::number(m_Seconds) + QStringLiteral("秒"));
    ++m_Seconds;
}

// Success leaves the button disabled, as the new list counts only after a restart. Any other
// outcome ends in showFailure, which enables it again; a failed write first gets its own numbered
// box.
void frmDaxImportBankNo::downloadFinished(const BankCodeDownloadResult& result)
{
    wait_->stop();
    if (result.outcome == BankCodeDownloadOutcome::Replaced) {
        g_strDownloadState = kStateDone;
        lbProgress->setText(QStringLiteral("代碼更新成功!"));
        MsgBox(QStringLiteral("資料更新成功，重新啟動應用程式即可生效"), MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    g_strDownloadState = kStateFailed;
    if (result.outcome == BankCodeDownloadOutcome::WriteFailed)
        showErrorBox(ErrFileAccess, result.detail);
    showFailure(result.reason);
}

void frmDaxImportBankNo::showFailure(const QString& reason)
{
    cmdQentaInputSys->setEnabled(true);
    // The sentence users know stays first; the reason stands on its own line.
    MsgBox(QStringLiteral("網路連線有問題，請選擇非由企業網路download的方式匯入資料") + QStringLiteral("\r\n")
           + reason);
    // Set after the message box returns, so the label keeps the last seconds count until the user
    // has answered.
    lbProgress->setText(QStringLiteral("代碼更新失敗!"));
}

void frmDaxImportBankNo::cmdExit_Click()
{
    CloseWindowOrFrame(this);
}

// Closes without asking. The state is global, so it is changed only when this window has a
// download of its own; a finished one keeps its result.
void frmDaxImportBankNo::closeEvent(QCloseEvent* event)
{
    wait_->stop();
    if (download_ && g_strDownloadState == kStateRunning)
        g_strDownloadState = kStateFailed;
    download_.reset();
    event->accept();
}
