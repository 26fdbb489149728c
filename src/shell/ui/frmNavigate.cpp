#include "shell/ui/frmNavigate.h"

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QEvent>
#include <QPdfDocument>
#include <QPdfView>

namespace {
int twips(const QWidget* w, int value)
{
    return value * w->logicalDpiX() / 1440;
}
} // namespace

frmNavigate::frmNavigate(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmNavigate"));
    setWindowTitle(QStringLiteral("操作手冊"));
    resize(900, 700);
    wb = new QPdfView(this);
    wb->setObjectName(QStringLiteral("wb"));
    wb->setPageMode(QPdfView::PageMode::MultiPage);
    wb->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    document_ = new QPdfDocument(this);
    Form_Load();
}

// The viewer fills the window less 500 twips in height and 100 in width, as
// measured on the window's outer frame.
void frmNavigate::sizeViewer()
{
    const QSize outer = frameGeometry().size();
    wb->setGeometry(0, 0, qMax(0, outer.width() - twips(this, 100)),
                    qMax(0, outer.height() - twips(this, 500)));
}

void frmNavigate::Form_Load()
{
    sizeViewer();
    const QPdfDocument::Error error =
        document_->load(programPath(QStringLiteral("GuideLine.pdf")));
    if (error != QPdfDocument::Error::None) {
        MsgBox(QStringLiteral("操作手冊開啟錯誤!!"));
        return;
    }
    wb->setDocument(document_);
}

void frmNavigate::Form_Activate()
{
    sizeViewer();
}

bool frmNavigate::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}
