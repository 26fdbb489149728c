#pragma once
// The single instance of a window kind the main window has registered,
// loaded when needed; nullptr when there is no main window or no such kind.

#include "shell/ui/MDIForm1.h"

template <class T>
T* RegisteredWindow(const QString& name)
{
    MDIForm1* main = MDIForm1::current();
    if (!main)
        return nullptr;
    WindowSlot* slot = main->windowSlot(name);
    return slot ? qobject_cast<T*>(slot->instance()) : nullptr;
}
