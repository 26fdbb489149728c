#include "support/TestEnv.h"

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
