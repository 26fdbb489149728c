#include "platform/ui/WindowFrame.h"

#include <QMdiSubWindow>
#include <QWidget>

void CloseWindowOrFrame(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}
