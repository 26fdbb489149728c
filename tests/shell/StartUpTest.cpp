#include "shell/StartUp.h"

#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(StartUp, RecordLimitComesFromTheProgramIdentifier)
{
    EXPECT_EQ(ProgramRecordLimit(), 10000);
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

TEST(StartUp, DefaultSetReadingRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DefaultSet.dat"));
    // Big5, CR LF and one lone CR; full-width spaces around a line; a line
    // without "="; an empty key; a value holding "="; a repeated key.
    const QString text = U("　原存行帳號 = 990123456789 　\r\n"
                           "沒有等號的行\r\n"
                           "\r\n"
                           "=孤立的值\r\n"
                           "匯款人=王大明=總公司\r"
                           "整批轉帳=N\r\n"
                           "銀行代碼=9900011 總行\r\n"
                           "整批轉帳= Y \r\n");
    writeFileBytes(path, Big5::encode(text));
    const QHash<QString, QString> v = ReadDefaultSet(path);
    EXPECT_EQ(v.value(U("原存行帳號")), U("990123456789"));
    EXPECT_EQ(v.value(U("匯款人")), U("王大明=總公司"));
    EXPECT_EQ(v.value(U("整批轉帳")), U("Y"));
    EXPECT_EQ(v.value(U("銀行代碼")), U("9900011 總行"));
    EXPECT_FALSE(v.contains(QString()));
    EXPECT_FALSE(v.contains(U("沒有等號的行")));
    EXPECT_EQ(v.size(), 4);

    EXPECT_TRUE(ReadDefaultSet(dir.filePath(QStringLiteral("missing.dat"))).isEmpty());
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
    // A plain file where the DataSet folder belongs: the folders are made,
    // the first data-set file cannot be, and nothing after it is tried.
    writeFileBytes(root.filePath(QStringLiteral("DataSet")), "x");
    EXPECT_FALSE(PrepareProgramFolders(dir.path()));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("Sample"))).isDir());
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("DataSet"))).isFile());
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
