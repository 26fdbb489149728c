#include "common/ui/LeavingCheck.h"

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace {
// Passes every prompt on to the dialogs installed, counting them, for as long
// as it lives.
class CountingDialogs : public Dialogs {
public:
    CountingDialogs() : inner_(dialogs()) { setDialogs(this); }
    ~CountingDialogs() override { setDialogs(&inner_); }
    CountingDialogs(const CountingDialogs&) = delete;
    CountingDialogs& operator=(const CountingDialogs&) = delete;

    int shown = 0;

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, MsgResult defaultButton) override
    {
        ++shown;
        return inner_.messageBox(text, buttons, icon, title, defaultButton);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        ++shown;
        return inner_.inputBox(prompt, title, defaultText);
    }
    std::optional<QString> openFileName(const FileDialogRequest& request) override
    {
        ++shown;
        return inner_.openFileName(request);
    }
    std::optional<QString> saveFileName(const FileDialogRequest& request) override
    {
        ++shown;
        return inner_.saveFileName(request);
    }
    std::optional<PrinterChoice> printDialog() override
    {
        ++shown;
        return inner_.printDialog();
    }

private:
    Dialogs& inner_;
};
} // namespace

void RunLeavingCheck(QEvent* focusOut, const std::function<void()>& check)
{
    // The widget the focus is going to already holds it while the box hears
    // that it lost it.
    QPointer<QAbstractButton> button;
    if (focusOut->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(focusOut)->reason() == Qt::MouseFocusReason)
        button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());

    int shown = 0;
    {
        CountingDialogs counting;
        check();
        shown = counting.shown;
    }
    if (!button || shown == 0)
        return;
    // The press goes on to the button once this handling returns; then the
    // click it began is finished here. A button that is not down saw its
    // release after all, or never got the press: nothing to finish.
    QTimer::singleShot(0, button, [button] {
        if (!button || !button->isDown())
            return;
        button->setDown(false);
        button->click();
    });
}
