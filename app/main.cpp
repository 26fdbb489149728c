#include "platform/ui/QtPlatform.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installQtPlatform();
    MDIForm1 w;
    w.show();
    return app.exec();
}
