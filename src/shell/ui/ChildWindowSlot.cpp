#include "shell/ui/ChildWindowSlot.h"

#include <QScreen>

void MoveToTopLeft(QWidget* window)
{
    QWidget* frame = windowFrameOf(window);
    if (!frame)
        return;
    if (frame != window) {
        frame->move(0, 0);
    } else if (QScreen* screen = frame->screen()) {
        frame->move(screen->availableGeometry().topLeft());
    }
}
