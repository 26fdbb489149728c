#include "common/ui/ChildWindowSlot.h"

#include <QApplication>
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

namespace detail {
QMdiSubWindow* activeOpener(QMdiArea* area)
{
    if (!area || MenuCommandScope::running())
        return nullptr;
    return area->activeSubWindow();
}

void returnToOpener(QWidget* window, QMdiSubWindow* opener)
{
    if (!opener)
        return;
    QMdiArea* area = opener->mdiArea();
    if (!area)
        return;
    QWidget* frame = windowFrameOf(window);
    const bool active = frame != window ? area->activeSubWindow() == frame
                                        : window->isActiveWindow();
    if (!active)
        return;
    // After the close: the area makes its own choice as the frame goes, and
    // a top-level window hands the activation back to the main window.
    QPointer<QMdiSubWindow> back(opener);
    QMetaObject::invokeMethod(area, [area, back] {
        if (!back || !back->isVisible())
            return;
        if (QWidget* main = area->window(); !main->isActiveWindow())
            main->activateWindow();
        area->setActiveSubWindow(back);
    }, Qt::QueuedConnection);
}
} // namespace detail
