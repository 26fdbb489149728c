#include "platform/ui/QtPlatform.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installQtPlatform();
    MDIForm1 w;
    // Start-up ends with the version window, before the main window takes input.
    w.MDIForm_Load();
    w.show();
    return app.exec();
}
