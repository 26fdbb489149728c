#include "shell/StartUp.h"

#include "common/TextProcs.h"
#include "platform/Big5Text.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {
// The program identifier the record limit is read from.
constexpr char16_t kProgramId[] = u"dravo10000";
} // namespace

int ProgramRecordLimit()
{
    const QString id = QString::fromUtf16(kProgramId);
    bool ok = false;
    const int limit = id.mid(5).toInt(&ok);
    return (id.left(5).toLower() == QLatin1String("dravo") && ok) ? limit : 0;
}

QString AdDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString RocDateText(const QDate& date)
{
    QString roc = QString::number(date.year() - 1911) + date.toString(QStringLiteral("MMdd"));
    if (roc.length() == 6)
        roc.prepend(QLatin1Char('0'));
    return roc;
}

QHash<QString, QString> ReadDefaultSet(const QString& path)
{
    QHash<QString, QString> values;
    if (!QFile::exists(path))
        return values;
    const Big5::ReadResult read = Big5::readLines(path);
    if (!read.ok)
        return values;
    for (const QString& raw : read.lines) {
        const QString line = TrimText(raw);
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = TrimText(line.left(eq));
        if (key.isEmpty())
            continue;
        values.insert(key, TrimText(line.mid(eq + 1)));
    }
    return values;
}

bool PrepareProgramFolders(const QString& folder)
{
    const QDir root(folder);
    for (const char* name : {"DataSet", "XlsTxtInOut", "UpDownFile", "Sample"}) {
        const QString sub = QString::fromLatin1(name);
        if (!root.exists(sub) && !root.mkdir(sub))
            return false;
    }
    for (const char* name : {"Company.dat", "Employee.dat", "Customer.dat", "FeeAmt.dat",
                             "FCust.dat"}) {
        const QString path = root.filePath(QStringLiteral("DataSet/") + QString::fromLatin1(name));
        if (QFile::exists(path))
            continue;
        QFile file(path);
        // NewOnly: never truncate a file that appeared in the meantime.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        file.close();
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
