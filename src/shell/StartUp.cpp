#include "shell/StartUp.h"

#include "common/TextProcs.h"
#include "platform/Big5Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The program identifier the record limit is read from.
constexpr char16_t kProgramId[] = u"dravo10000";
} // namespace

int ProgramRecordLimit()
{
    return RecordLimitFromIdentifier(QString::fromUtf16(kProgramId));
}

int RecordLimitFromIdentifier(const QString& id)
{
    bool ok = false;
    const int limit = id.mid(5).toInt(&ok);
    return (id.left(5).toLower() == QLatin1String("dravo") && ok) ? limit : 0;
}


bool PrepareProgramFolders(const QString& folder)
{
    const QDir root(folder);
    // A save killed just before its rename leaves its temporary file behind.
    // One written in the last minutes may belong to a save of another copy
    // of the program that is still under way.
    for (const char* name : {".", "DataSet", "XlsTxtInOut", "UpDownFile"})
        Big5::removeLeftoverTempFiles(root.filePath(QString::fromLatin1(name)), LeftoverTempFileAgeSeconds);
    for (const char* name : {"DataSet", "XlsTxtInOut", "UpDownFile", "Sample"}) {
        const QString sub = QString::fromLatin1(name);
        // A plain file of that name is no folder: making the folder fails there.
        if (!QFileInfo(root.filePath(sub)).isDir() && !root.mkdir(sub))
            return false;
    }
    for (const char* name : {"Company.dat", "Employee.dat", "Customer.dat", "FeeAmt.dat",
                             "FCust.dat"}) {
        const QString path = root.filePath(QStringLiteral("DataSet/") + QString::fromLatin1(name));
        if (QFile::exists(path))
            continue;
        // NewOnly: never replace a file that appeared in the meantime.
        if (!Big5::writeBytesAtomic(path, {}, Big5::AtomicFile::Target::NewOnly).isEmpty())
            return false;
    }
    return true;
}

bool IsForeignCurrencyAccount(const QString& account)
{
    const QString acct = TrimText(account);
    if (acct.length() != 12)
        return false;
    const QString kind = acct.mid(3, 2);
    return kind == QLatin1String("07") || kind == QLatin1String("08");
}
