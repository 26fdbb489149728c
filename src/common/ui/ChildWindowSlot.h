#pragma once
// One instance per window kind. The instance is made (constructed, which runs
// its load handling) on first use and becomes visible as it loads; showing it
// again brings it to the front unchanged; a window the user closed is
// destroyed and made afresh at its next use.
//
// Variables a window keeps across a close live in a small state object that
// outlives the widget: a window class that declares `using State = ...;` and
// a constructor `T(State&, QWidget* parent = nullptr)` gets the same State
// object every time it is made. Otherwise `T(QWidget* parent = nullptr)`.
//
// A slot with a QMdiArea puts the window in it as a child window; a slot
// without one shows it as a top-level window. A window that is a
// MainWindowClient gets the slot's main-window link as it is made.
//
// A window asked for (instance(), show(), formShow()) while another child
// window is active was opened by that window: when it closes, its opener
// becomes the active window again. A window asked for by a menu command
// (inside a MenuCommandScope) has no opener, and when it closes the MDI
// area chooses from its activation history.

#include "common/ui/MainWindowLink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>

class WindowSlot {
public:
    virtual ~WindowSlot() = default;

    // The loaded window, or nullptr when it is not loaded. Never loads it.
    virtual QWidget* loaded() const = 0;
    // The window, loading it (and so making it visible) when it is not
    // loaded. An open window is neither raised nor activated.
    virtual QWidget* instance() = 0;
    // Loads the window when needed and brings it to the front.
    virtual QWidget* show() = 0;
    // The window's public FormShow(), for the windows that have one (their
    // own show, which loads their records); show() for the others.
    virtual void formShow() { show(); }
};

// Marks the run of a main-window menu command: the windows it asks for are
// opened by the menu, not by the child window that happens to be active.
class MenuCommandScope {
public:
    MenuCommandScope() { ++depth_; }
    ~MenuCommandScope() { --depth_; }
    MenuCommandScope(const MenuCommandScope&) = delete;
    MenuCommandScope& operator=(const MenuCommandScope&) = delete;
    static bool running() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// The MDI sub-window holding a child window, or the window itself when it is
// top-level: what to move, raise or close.
inline QWidget* windowFrameOf(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

// Moves a window to the top left corner of the main window's client area
// (for a top-level window: of the screen's available area). A child window
// may call it from its constructor (its load), before it sits in its frame:
// the slot then puts the frame there as it adds it.
void MoveToTopLeft(QWidget* window);
inline constexpr char kPlaceTopLeft[] = "mediatoolPlaceTopLeft";

namespace detail {
// The child window active in the main window's MDI area: the opener of a
// window asked for now (none inside a menu command).
QMdiSubWindow* activeOpener(QMdiArea* area);
// Called as `window` (a child window or a top-level one) closes: when it was
// the active window and `opener` still stands, the opener becomes active
// once the close is over.
void returnToOpener(QWidget* window, QMdiSubWindow* opener);

// Sees a window's close through to its end: runs the window's own closing
// handling and, when the window accepted, tells its slot at once, so that a
// use of the window kind before the closed widget is deleted makes a new one.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, std::function<void()> closed)
        : QObject(window), closed_(std::move(closed))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || watched != parent() || inClose_)
            return false;
        inClose_ = true;
        QCoreApplication::sendEvent(watched, event);
        inClose_ = false;
        if (event->isAccepted() && closed_)
            closed_();
        return true;  // handled: the close goes on as the window decided
    }

private:
    std::function<void()> closed_;
    bool inClose_ = false;
};

struct NoWindowState {};
template <class T>
struct WindowState {
    using type = NoWindowState;
};
template <class T>
    requires requires { typename T::State; }
struct WindowState<T> {
    using type = typename T::State;
};
} // namespace detail

template <class T>
class ChildWindowSlot : public WindowSlot {
public:
    explicit ChildWindowSlot(QMdiArea* area = nullptr, MainWindowLink* mainWindow = nullptr)
        : area_(area), mainWindow_(mainWindow)
    {
        if constexpr (HasState)
            state_ = std::make_unique<typename T::State>();
    }
    ~ChildWindowSlot() override
    {
        // The window may outlive the slot only inside its MDI area, which
        // deletes it; a top-level window goes with its slot.
        if (!area_ && window_)
            delete window_.data();
    }

    T* loaded() const override { return window_.data(); }

    T* instance() override
    {
        noteOpener();
        if (!window_)
            load();
        return window_.data();
    }

    T* show() override
    {
        T* w = instance();
        QWidget* frame = windowFrameOf(w);
        frame->show();
        if (area_) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
                if (sub->isMinimized())
                    sub->showNormal();
                area_->setActiveSubWindow(sub);
            }
        } else {
            if (frame->isMinimized())
                frame->showNormal();
            frame->raise();
            frame->activateWindow();
        }
        return w;
    }

    void formShow() override
    {
        if constexpr (requires(T& t) { t.FormShow(); })
            instance()->FormShow();
        else
            show();
    }

    // The state the window keeps across its closes (only for windows with one).
    auto& state()
        requires requires { typename T::State; }
    {
        return *state_;
    }

private:
    static constexpr bool HasState = requires { typename T::State; };
    using StateType = typename detail::WindowState<T>::type;

    void load()
    {
        T* w = nullptr;
        if constexpr (HasState)
            w = new T(*state_);
        else
            w = new T();
        if constexpr (std::is_base_of_v<MainWindowClient, T>)
            w->setMainWindow(mainWindow_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        window_ = w;
        new detail::CloseWatcher(w, [this, w] {
            if (window_ != w)
                return;
            window_.clear();
            detail::returnToOpener(w, opener_);
            opener_.clear();
        });
        if (area_) {
            // A window that set its own size keeps it inside the frame.
            const bool sized = w->testAttribute(Qt::WA_Resized);
            const QSize size = w->size();
            QMdiSubWindow* sub = area_->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            if (sized) {
                const QMargins m = sub->contentsMargins();
                sub->resize(size.width() + m.left() + m.right(),
                            size.height() + m.top() + m.bottom());
            } else {
                sub->adjustSize();
            }
            if (w->property(kPlaceTopLeft).toBool())
                sub->move(0, 0);
            // A window that closes itself (its own exit button) takes its
            // frame with it, once the frame is no longer busy deleting it.
            QPointer<QMdiSubWindow> frame(sub);
            QMdiArea* area = area_;
            QObject::connect(w, &QObject::destroyed, area, [frame, area] {
                QMetaObject::invokeMethod(area, [frame] {
                    if (frame)
                        frame->close();
                }, Qt::QueuedConnection);
            });
            sub->show();
        } else {
            if (w->property(kPlaceTopLeft).toBool()) {
                if (QScreen* screen = w->screen())
                    w->move(screen->availableGeometry().topLeft());
            }
            w->show();
        }
    }

    // The area the main window's child windows sit in, whether or not this
    // window is one of them.
    QMdiArea* childArea() const
    {
        if (area_)
            return area_;
        return mainWindow_ ? qobject_cast<QMdiArea*>(mainWindow_->clientArea()) : nullptr;
    }

    void noteOpener()
    {
        QMdiSubWindow* active = detail::activeOpener(childArea());
        if (active && window_ && windowFrameOf(window_) == active)
            return;   // the window asking for itself
        opener_ = active;
    }

    QMdiArea* area_ = nullptr;
    MainWindowLink* mainWindow_ = nullptr;
    QPointer<T> window_;
    QPointer<QMdiSubWindow> opener_;
    std::unique_ptr<StateType> state_;
};
