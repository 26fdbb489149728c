#pragma once
// What a window may ask of the main window without knowing it. The main
// window implements MainWindowLink and hands it to every window it makes
// (through the window's slot), so no window includes the main window and a
// window made alone, as in a test, simply has no main window to ask.

#include <QString>

class QWidget;
class WindowSlot;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // The main window itself: the owner of the program's modal prompts.
    virtual QWidget* mainWidget() = 0;
    // Where the child windows sit (the MDI client area).
    virtual QWidget* clientArea() = 0;
    // The one-instance slot of a registered window kind, or nullptr.
    virtual WindowSlot* windowSlot(const QString& name) const = 0;
};

// A window that asks things of the main window derives from this as well;
// the slot that makes the window hands the link over before it is shown.
class MainWindowClient {
public:
    MainWindowLink* mainWindow() const { return mainWindow_; }
    void setMainWindow(MainWindowLink* link) { mainWindow_ = link; }

protected:
    // The slot of window kind `name`, or nullptr without a main window.
    WindowSlot* registeredSlot(const QString& name) const
    {
        return mainWindow_ ? mainWindow_->windowSlot(name) : nullptr;
    }

private:
    MainWindowLink* mainWindow_ = nullptr;
};
