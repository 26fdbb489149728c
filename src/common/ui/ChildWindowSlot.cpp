#include "common/ui/ChildWindowSlot.h"

#include <QScreen>

void MoveToTopLeft(QWidget* window)
{
    QWidget* frame = windowFrameOf(window);
    if (!frame)
        return;
    if (frame != window) {
        frame->move(0, 0);
    } else if (!window->isVisible()) {
        // Still loading, not yet in its frame: the slot places it.
        window->setProperty(kPlaceTopLeft, true);
    } else if (QScreen* screen = frame->screen()) {
        frame->move(screen->availableGeometry().topLeft());
    }
}
