#pragma once
// The printer as it behaves on a machine without any printer installed (the
// listing becomes a PDF in the Documents folder), and a home folder of the
// test's own, so that folder is a test folder.
#include "platform/ui/QtListingPrinter.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

class NoPrinterMachine : public QtListingPrinter {
protected:
    bool systemHasPrinter() const override { return false; }
};

class TempHome {
public:
    TempHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
                 hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~TempHome()
    {
        qputenv("HOME", oldHome_);
        if (hadConfig_) qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    QString documents() const { return QDir(dir_.path()).filePath(QStringLiteral("Documents")); }
    void makeDocuments() const { QDir(dir_.path()).mkdir(QStringLiteral("Documents")); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
    bool hadConfig_;
};
