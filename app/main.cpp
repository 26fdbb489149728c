#include "platform/ui/QtPlatform.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler qtHandler = nullptr;

// Qt ends the process with a fatal message, an abort and a core dump, when it
// reaches no window system (no X server or Wayland compositor, or one that
// refuses), and its text advises reinstalling. Qt's warnings before it name the
// cause; say plainly what the program needs and leave with an ordinary failure.
void noWindowSystemHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (qtHandler)
            qtHandler(type, context, text);
        return;
    }
    std::fputs("mediatool: no display could be opened. The program needs an X11 display "
               "(DISPLAY) or a Wayland compositor (WAYLAND_DISPLAY).\n",
               stderr);
    std::_Exit(EXIT_FAILURE);
}
} // namespace

int main(int argc, char** argv)
{
    qtHandler = qInstallMessageHandler(noWindowSystemHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    installQtPlatform();
    MDIForm1 w;
    // Start-up ends with the version window, before the main window takes input.
    w.MDIForm_Load();
    w.show();
    return app.exec();
}
