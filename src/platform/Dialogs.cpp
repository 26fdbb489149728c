#include "platform/Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {
Dialogs* g_dialogs = nullptr;

QString& titleStore()
{
    static QString title = QStringLiteral("Korvane工具程式");
    return title;
}

MsgResult firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgResult::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    }
    return MsgResult::OK;
}
} // namespace

Dialogs& dialogs()
{
    if (!g_dialogs) {
        // A window asked before the program installed its dialogs: a
        // programming error that must not pass silently.
        std::fputs("dialogs(): no Dialogs implementation installed\n", stderr);
        std::abort();
    }
    return *g_dialogs;
}

void setDialogs(Dialogs* implementation)
{
    g_dialogs = implementation;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 std::optional<MsgResult> defaultButton)
{
    return dialogs().messageBox(text, buttons, icon, title,
                                defaultButton.value_or(firstButton(buttons)));
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText)
{
    return dialogs().inputBox(prompt, title, defaultText);
}

QString defaultDialogTitle()
{
    return titleStore();
}

void setDefaultDialogTitle(const QString& title)
{
    titleStore() = title;
}
