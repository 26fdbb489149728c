#include "support/TestEnv.h"

#include "common/GlobalVar.h"
#include "common/Validation.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TempProgramFolder::TempProgramFolder()
    : dir_(std::make_unique<QTemporaryDir>()), previous_(programFolder())
{
    setProgramFolder(dir_->path());
}

TempProgramFolder::~TempProgramFolder()
{
    setProgramFolder(previous_);
}

QString TempProgramFolder::path() const { return dir_->path(); }

QString TempProgramFolder::file(const QString& relative) const
{
    return QDir(dir_->path()).filePath(relative);
}

void TempProgramFolder::copyShipped(const QString& name) const
{
    QFile::remove(file(name));
    ASSERT_TRUE(QFile::copy(shippedDataPath(name), file(name))) << name.toStdString();
    QFile::setPermissions(file(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString fixturePath(const QString& name)
{
    return QDir(QStringLiteral(MEDIATOOL_FIXTURES_DIR)).filePath(name);
}

QString shippedDataPath(const QString& name)
{
    return QDir(QStringLiteral(MEDIATOOL_DATA_DIR)).filePath(name);
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct ScopedGlobals::Saved {
    int recLimit = g_intRecLimit;
    QString today = g_strToday;
    QString todayRoc = g_strTodayRoc;
    QString depositAcct = g_strDepositAcct;
    QString remitBank = g_strRemitBank;
    QString remitter = g_strRemitter;
    QString transferBank = g_strTransferBank;
    QString feeType = g_strFeeType;
    QString downloadState = g_strDownloadState;
};

ScopedGlobals::ScopedGlobals() : saved_(std::make_unique<Saved>()) {}

ScopedGlobals::~ScopedGlobals()
{
    g_intRecLimit = saved_->recLimit;
    g_strToday = saved_->today;
    g_strTodayRoc = saved_->todayRoc;
    g_strDepositAcct = saved_->depositAcct;
    g_strRemitBank = saved_->remitBank;
    g_strRemitter = saved_->remitter;
    g_strTransferBank = saved_->transferBank;
    g_strFeeType = saved_->feeType;
    g_strDownloadState = saved_->downloadState;
}

QString ValidAccount(const QString& eleven)
{
    static const int w[11] = {6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int i = 0; i < 11; ++i) s += (eleven[i].unicode() - '0') * w[i];
    return eleven + QString::number((11 - s % 11) % 10);
}

QByteArray big5Lines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) bytes += Big5::encode(l) + "\r\n";
    return bytes;
}

QByteArray crlfLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& l : lines) bytes += l + "\r\n";
    return bytes;
}

QString ValidBankCode(const QString& six)
{
    for (int d = 0; d <= 9; ++d)
        if (CheckBankCode(six + QString::number(d))) return six + QString::number(d);
    return {};
}
