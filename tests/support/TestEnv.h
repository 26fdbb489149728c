#pragma once
// Helpers every test may use: a temporary program folder, fixture paths,
// raw file access.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty program folder for the duration of a test; restores the
// previous one when it goes.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const;
    QString file(const QString& relative) const;
    // Copies a file shipped in data/ into the folder.
    void copyShipped(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

QString fixturePath(const QString& name);
QString shippedDataPath(const QString& name);
QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
