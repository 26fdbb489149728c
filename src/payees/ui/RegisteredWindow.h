#pragma once
// The single instance of a window kind the main window has registered,
// loaded when needed; nullptr when there is no main window or no such kind.

#include "common/ui/ChildWindowSlot.h"
#include "common/ui/MainWindowLink.h"

template <class T>
T* RegisteredWindow(const MainWindowLink* main, const QString& name)
{
    if (!main)
        return nullptr;
    WindowSlot* slot = main->windowSlot(name);
    return slot ? qobject_cast<T*>(slot->instance()) : nullptr;
}
