#include "platform/ui/QtPlatform.h"

#include "platform/ProgramFolder.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtListingPrinter.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* installQtTranslations()
{
    static QTranslator translator;
    if (translator.isEmpty()) {
        // Qt's own folder where the system installs it; a copy shipped in
        // the program's "translations" folder where it does not.
        const QString name = QStringLiteral("qtbase_zh_TW");
        if (!translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && !translator.load(name, programPath(QStringLiteral("translations"))))
            return nullptr;
    }
    QCoreApplication::installTranslator(&translator);
    return &translator;
}

void installQtPlatform()
{
    static QtDialogs qtDialogs;
    static QtListingPrinter qtPrinter;
    setDialogs(&qtDialogs);
    setListingPrinter(&qtPrinter);
    installQtTranslations();
}
