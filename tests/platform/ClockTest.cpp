#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(Clock, SetNowFixesTodayAndNowUntilReset)
{
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 58));
    Clock::setNow(at);
    EXPECT_EQ(Clock::now(), at);
    EXPECT_EQ(Clock::today(), QDate(2024, 2, 29));

    Clock::setNow(QDateTime());   // back to the system clock
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(before.secsTo(now), 5);
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

TEST(ProgramFolder, DefaultsToTheExecutableFolderAndCanBeSet)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    setProgramFolder(QString());
    EXPECT_EQ(programFolder(), exeDir);
    EXPECT_EQ(programPath(QStringLiteral("DataSet/Company.dat")),
              QDir(exeDir).filePath(QStringLiteral("DataSet/Company.dat")));

    setProgramFolder(QStringLiteral("/tmp/某處"));
    EXPECT_EQ(programFolder(), QStringLiteral("/tmp/某處"));
    EXPECT_EQ(programPath(QStringLiteral("BankCode.dat")), QStringLiteral("/tmp/某處/BankCode.dat"));

    setProgramFolder(QString());
    EXPECT_EQ(programFolder(), exeDir);
}
