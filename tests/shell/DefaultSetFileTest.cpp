#include "shell/DefaultSetFile.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(DefaultSetFile, ReadingRules)
{
    const QStringList lines{
        U("　原存行帳號 = 990010012345 "),   // spaces around "=" and at the ends
        U("匯款銀行=0040037"),
        U("匯款人=甲=乙"),                   // a second "=" stays in the value
        U("匯款銀行"),                       // no "=": ignored, also after a known key
        U("=沒有鍵"),
        QString(),
        U("轉出銀行=0040059"),
        U("轉出銀行=0050018"),               // the last line holds
        U("格式轉換=Y"),
    };
    const QHash<QString, QString> s = ParseDefaultSetLines(lines);
    EXPECT_EQ(s.value(U("原存行帳號")), U("990010012345"));
    EXPECT_EQ(s.value(U("匯款銀行")), U("0040037"));
    EXPECT_EQ(s.value(U("匯款人")), U("甲=乙"));
    EXPECT_EQ(s.value(U("轉出銀行")), U("0050018"));
    EXPECT_EQ(s.value(U("格式轉換")), U("Y"));
    EXPECT_FALSE(s.contains(QString()));
}

TEST(DefaultSetFile, MissingFileReadsNothing)
{
    TempProgramFolder folder;
    EXPECT_TRUE(ReadDefaultSetFile().isEmpty());
    folder.copyShipped("DefaultSet.dat");
    const QHash<QString, QString> s = ReadDefaultSetFile();
    EXPECT_EQ(s.size(), 4);
    for (const QString& v : s) EXPECT_TRUE(v.isEmpty());
}

TEST(DefaultSetFile, SaveWritesExactlyFourLinesAndTheBankList)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file("DefaultSet.dat"), Big5::encode(U("格式轉換=Y\r\n整批轉帳=Y\r\n")));
    const DefaultSetValues v{QString(), U("0040037"), U(" 王小明 "), U("0040059")};
    ASSERT_EQ(SaveBasicSettings(v, {U("0040037臺灣銀行營業部"), U("0040037臺灣銀行營業部"), U("9900018")}),
              QString());
    EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")),
              Big5::encode(U("原存行帳號=\r\n匯款銀行=0040037\r\n匯款人= 王小明 \r\n轉出銀行=0040059\r\n")));
    EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")),
              Big5::encode(U("0040037臺灣銀行營業部\r\n0040037臺灣銀行營業部\r\n9900018\r\n")));
}

TEST(DefaultSetFile, UnwritableTextWritesNothing)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file("DefaultSet.dat"), "old");
    writeFileBytes(folder.file("BankCode.dat"), "old");
    const DefaultSetValues good{QString(), U("0040037"), U("王"), U("0040059")};
    const QString m = SaveBasicSettings(good, {U("0040037Caf\u00e9")});
    EXPECT_TRUE(m.contains(U("「\u00e9」"))) << m.toStdString();
    const DefaultSetValues bad{QString(), U("0040037"), U("\u00e9"), U("0040059")};
    EXPECT_FALSE(SaveBasicSettings(bad, {U("0040037臺灣銀行")}).isEmpty());
    EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), QByteArray("old"));
    EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), QByteArray("old"));
}

TEST(DefaultSetFile, FailedBankListLeavesTheSettingsAlone)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file("DefaultSet.dat"), "old");
    // A folder where BankCode.dat should be: the bank list cannot be replaced.
    ASSERT_TRUE(QDir(folder.path()).mkdir("BankCode.dat"));
    const DefaultSetValues v{QString(), U("0040037"), U("王"), U("0040059")};
    const QString m = SaveBasicSettings(v, {U("0040037臺灣銀行")});
    EXPECT_TRUE(m.startsWith(U("BankCode.dat檔案寫入錯誤("))) << m.toStdString();
    EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), QByteArray("old"));
}
