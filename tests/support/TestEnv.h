#pragma once
// Helpers every test may use: a temporary program folder, fixture paths,
// raw file access.

#include <QByteArray>
#include <QString>
#include <QStringList>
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

// The program's global settings (record limit, dates, defaults, fee type,
// download state) as they were when the guard was made, restored when it
// goes: a test sets what it needs and leaves nothing behind.
class ScopedGlobals {
public:
    ScopedGlobals();
    ~ScopedGlobals();
    ScopedGlobals(const ScopedGlobals&) = delete;
    ScopedGlobals& operator=(const ScopedGlobals&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// A valid own-bank account from eleven digits: the twelfth is their check
// digit.
QString ValidAccount(const QString& eleven);
// A bank-branch code that passes CheckBankCode, from its first six digits.
QString ValidBankCode(const QString& six);

// The lines encoded in Big5, each followed by CR LF: a file as the program
// writes it.
QByteArray big5Lines(const QStringList& lines);
// The same of lines already in bytes.
QByteArray crlfLines(const QList<QByteArray>& lines);

QString fixturePath(const QString& name);
QString shippedDataPath(const QString& name);
QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
