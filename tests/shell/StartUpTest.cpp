#include "shell/StartUp.h"
#include "common/Validation.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StartUp, RecordLimitComesFromTheProgramIdentifier)
{
    EXPECT_EQ(ProgramRecordLimit(), 10000);

    struct Case { const char* id; int limit; };
    const Case cases[] = {
        {"dravo10000", 10000}, {"DRAVO500", 500}, {"Dravo1", 1},
        {"dravx10000", 0}, {"drav10000", 0}, {"xdravo10000", 0},
        {"dravo", 0}, {"dravo10a00", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordLimitFromIdentifier(QString::fromLatin1(c.id)), c.limit) << c.id;
}

TEST(StartUp, TodayInBothForms)
{
    struct Case { QDate date; const char* ad; const char* roc; };
    const Case cases[] = {
        {QDate(2015, 2, 16), "20150216", "1040216"},
        {QDate(2010, 12, 31), "20101231", "0991231"},
        {QDate(2011, 1, 1), "20110101", "1000101"},
        {QDate(1921, 5, 3), "19210503", "0100503"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdDateText(c.date), QLatin1String(c.ad));
        EXPECT_EQ(RocDateText(c.date), QLatin1String(c.roc)) << c.ad;
    }
}

TEST(StartUp, PrepareProgramFoldersCreatesWhatIsMissingAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("DataSet")));
    writeFileBytes(root.filePath(QStringLiteral("DataSet/Employee.dat")), "kept\r\n");

    EXPECT_TRUE(PrepareProgramFolders(dir.path()));
    for (const char* folder : {"DataSet", "XlsTxtInOut", "UpDownFile", "Sample"})
        EXPECT_TRUE(QFileInfo(root.filePath(QLatin1String(folder))).isDir()) << folder;
    for (const char* file : {"Company.dat", "Customer.dat", "FeeAmt.dat", "FCust.dat"}) {
        const QFileInfo info(root.filePath(QStringLiteral("DataSet/") + QLatin1String(file)));
        EXPECT_TRUE(info.isFile()) << file;
        EXPECT_EQ(info.size(), 0) << file;
    }
    EXPECT_EQ(readFileBytes(root.filePath(QStringLiteral("DataSet/Employee.dat"))), "kept\r\n");

    // A deleted store file comes back empty at the next start.
    QFile::remove(root.filePath(QStringLiteral("DataSet/FeeAmt.dat")));
    EXPECT_TRUE(PrepareProgramFolders(dir.path()));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("DataSet/FeeAmt.dat"))));
    EXPECT_EQ(readFileBytes(root.filePath(QStringLiteral("DataSet/Employee.dat"))), "kept\r\n");
}

TEST(StartUp, PrepareProgramFoldersStopsAtTheFirstFailure)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // A plain file where the DataSet folder belongs: that folder cannot be
    // made, and nothing after it is tried.
    writeFileBytes(root.filePath(QStringLiteral("DataSet")), "x");
    EXPECT_FALSE(PrepareProgramFolders(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("XlsTxtInOut"))));
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("Sample"))));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("DataSet"))).isFile());

    // The same where UpDownFile belongs: the folders before it are made.
    QTemporaryDir second;
    writeFileBytes(QDir(second.path()).filePath(QStringLiteral("UpDownFile")), "x");
    EXPECT_FALSE(PrepareProgramFolders(second.path()));
    EXPECT_TRUE(QFileInfo(QDir(second.path()).filePath(QStringLiteral("XlsTxtInOut"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(second.path()).filePath(QStringLiteral("Sample"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(second.path()).filePath(QStringLiteral("DataSet/Company.dat"))));
}

TEST(StartUp, ForeignCurrencyAccount)
{
    struct Case { const char* account; bool foreign; };
    const Case cases[] = {
        {"990071234567", true},
        {"990081234567", true},
        {"    990081234567", true},  // right-justified in the 16-byte field
        {"99007123456", false},      // 11 characters
        {"9900712345678", false},    // 13 characters
        {"990011234567", false},
        {"990701234567", false},     // "07" in the wrong place
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsForeignCurrencyAccount(QLatin1String(c.account)), c.foreign) << c.account;
}
