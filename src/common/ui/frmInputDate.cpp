#include "common/ui/frmInputDate.h"

#include "common/Validation.h"
#include "common/ui/ChildWindowSlot.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ModalDialog.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Twips to pixels at the screen's resolution.
int twips(const QWidget* w, int value)
{
    return value * w->logicalDpiX() / 1440;
}

} // namespace

frmInputDate::frmInputDate(MainWindowLink* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow ? mainWindow->mainWidget() : nullptr)
{
    setMainWindow(mainWindow);
    setObjectName(QStringLiteral("frmInputDate"));
    setWindowTitle(QStringLiteral("輸入日期"));
    setModal(true);

    Label10 = new QLabel(QStringLiteral("交易日期："), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    txtTxDate = new QLineEdit(this);
    txtTxDate->setObjectName(QStringLiteral("txtTxDate"));
    KeyBehavior::setTypingLimit(txtTxDate, 8);
    Label17 = new QLabel(QStringLiteral("(YYYYMMDD)"), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    cmdOK = new QPushButton(QStringLiteral("確定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit = new QPushButton(QStringLiteral("結束"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Enter answers 確定 from the box and from 確定 itself; on 結束, which
    // becomes the default button while it holds the focus, it answers 結束.
    cmdOK->setAutoDefault(true);
    cmdExit->setAutoDefault(true);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmInputDate::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInputDate::cmdExit_Click);

    Form_Load();
}

void frmInputDate::Form_Load()
{
    const int w = twips(this, 3900);
    const int h = twips(this, 1800);
    setFixedSize(w, h);
    const int row1 = h / 6;
    const int rowH = h / 5;
    Label10->setGeometry(w / 20, row1, w * 3 / 10, rowH);
    txtTxDate->setGeometry(w * 7 / 20, row1, w * 3 / 10, rowH);
    Label17->setGeometry(w * 27 / 40, row1, w * 3 / 10, rowH);
    cmdOK->setGeometry(w / 5, h * 3 / 5, w / 4, rowH);
    cmdExit->setGeometry(w * 11 / 20, h * 3 / 5, w / 4, rowH);
}

void frmInputDate::showEvent(QShowEvent* event)
{
    // Centred over the main window's client area.
    if (MainWindowLink* main = mainWindow()) {
        QWidget* area = main->clientArea();
        const QPoint centre = area->mapToGlobal(area->rect().center());
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    QDialog::showEvent(event);
}

void frmInputDate::cmdOK_Click()
{
    if (IsDate8(txtTxDate->text())) {
        date_ = txtTxDate->text();
        accept();
        return;
    }
    MsgBox(QStringLiteral("交易日期格式(YYYYMMDD)輸入錯誤!!"));
    txtTxDate->setFocus();
}

void frmInputDate::cmdExit_Click()
{
    reject();
}

// Every way out (確定, 結束, the close box, Esc) ends here.
void frmInputDate::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmInputDate::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    QString caller;
    if (m_Type == QLatin1String("SRM"))
        caller = QStringLiteral("frmDaxSRMEdit");
    else if (m_Type == QLatin1String("FSRM"))
        caller = QStringLiteral("frmDaxFSRMEdit");
    if (caller.isEmpty())
        return;
    if (MainWindowLink* main = mainWindow()) {
        if (WindowSlot* slot = main->windowSlot(caller)) {
            if (QWidget* w = slot->loaded())
                w->setEnabled(true);
        }
    }
}

QString AskInputDate(const QString& type, QWidget* caller, MainWindowLink* mainWindow,
                     QWidget* parent)
{
    frmInputDate prompt(mainWindow, parent);
    prompt.m_Type = type;
    caller->setEnabled(false);
    ShowModal(prompt);
    caller->setEnabled(true);
    return prompt.date();
}
