#include "shell/StartUp.h"
#include "common/Validation.h"

#include "support/TestEnv.h"

#include <QDateTime>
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

// A save killed just before its rename leaves its temporary file: start-up
// removes those at least ten minutes old from the four folders saves write
// in, and nothing else, whatever its name looks like.
TEST(StartUp, PrepareProgramFoldersRemovesOnlyOldLeftoversOfSaves)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char* folder : {"DataSet", "XlsTxtInOut", "UpDownFile", "Sample"})
        ASSERT_TRUE(root.mkdir(QLatin1String(folder)));
    struct Case {
        const char* file;
        int minutesOld;
        bool removed;
    };
    const Case cases[] = {
        {".mtsave-AbCdEf012345.tmp", 11, true},
        {"DataSet/.mtsave-0123456789ab.tmp", 60 * 24, true},
        {"XlsTxtInOut/.mtsave-ZZZZZZZZZZZZ.tmp", 11, true},
        {"UpDownFile/.mtsave-a1b2c3d4e5f6.tmp", 11, true},
        {"DataSet/.mtsave-FreshFresh12.tmp", 9, false},        // a save under way elsewhere
        {"DataSet/Employee.dat.backup", 60, false},             // the user's own
        {"UpDownFile/obtdta.txt.kkcuHC", 60, false},            // any other program's
        {"DataSet/.mtsave-AbCdEf01234.tmp", 60, false},         // not quite the name
        {"Sample/.mtsave-AbCdEf012345.tmp", 60, false},         // a folder saves do not use
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case& c : cases) {
        const QString path = root.filePath(QLatin1String(c.file));
        writeFileBytes(path, "x");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-60 * c.minutesOld), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(PrepareProgramFolders(dir.path()));
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(root.filePath(QLatin1String(c.file))), !c.removed) << c.file;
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
