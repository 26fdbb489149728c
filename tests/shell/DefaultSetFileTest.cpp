#include "shell/DefaultSetFile.h"
#include "common/BankList.h"
#include "common/ItemList.h"
#include "common/RefLists.h"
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
    EXPECT_EQ(m, U("BankCode.dat第1行含有無法以Big5儲存的字元「\u00e9」，未存檔！"));
    const DefaultSetValues bad{QString(), U("0040037"), U("\u00e9"), U("0040059")};
    EXPECT_EQ(SaveBasicSettings(bad, {U("0040037臺灣銀行")}),
              U("DefaultSet.dat第3行含有無法以Big5儲存的字元「\u00e9」，未存檔！"));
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

// A line break in a value would add a line of its own (a bogus branch in
// BankCode.dat, a fifth line in DefaultSet.dat); a NUL or a tab would be
// read back as part of the value. Each is refused and nothing is written.
TEST(DefaultSetFile, ControlCharactersInAnyValueWriteNothing)
{
    TempProgramFolder folder;
    const QList<QPair<QString, QString>> controls = {
        {U("\r\n"), U("換行字元")}, {QStringLiteral("\0"), U("控制字元(代碼0)")}, {U("\t"), U("定位字元")}};
    for (const auto& [c, name] : controls) {
        for (int field = 0; field < 5; ++field) {
            writeFileBytes(folder.file("DefaultSet.dat"), "old");
            writeFileBytes(folder.file("BankCode.dat"), "old");
            DefaultSetValues v{U("990010012345"), U("0040037"), U("王"), U("0040059")};
            QString bank = U("0040037臺灣銀行");
            QString* target[] = {&v.depositAcct, &v.remitBank, &v.remitter, &v.transferBank, &bank};
            target[field]->insert(1, c);
            const QString m = SaveBasicSettings(v, {bank});
            const QString file = field == 4 ? U("BankCode.dat第1行") : U("DefaultSet.dat第%1行").arg(field + 1);
            EXPECT_EQ(m, file + U("含有") + name + U("，未存檔！"));
            EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), QByteArray("old"));
            EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), QByteArray("old"));
        }
    }
}

TEST(DefaultSetFile, AnUnreadableBankLineLeftUnchangedIsWrittenBackAsRead)
{
    TempProgramFolder folder;
    const QByteArray badLine = Big5::encode(U("0040037臺灣")) + QByteArray("\x80\xff", 2);
    writeFileBytes(folder.file("BankCode.dat"), Big5::encode(U("9900018總行\r\n")) + badLine + "\r\n");
    const BankLines read = ReadBankCodeFile();
    ASSERT_EQ(read.badLines, QList<int>{2});
    const DefaultSetValues v{QString(), U("0040037"), U("王"), U("0040059")};
    ASSERT_EQ(read.badLineBytes.keys(), QList<int>{2});
    ASSERT_EQ(SaveBasicSettings(v, read.lines, {QByteArray(), read.badLineBytes.value(2)}), QString());
    EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), Big5::encode(U("9900018總行\r\n")) + badLine + "\r\n");
    // Without the kept bytes the unreadable text is refused, never written as "?".
    EXPECT_TRUE(SaveBasicSettings(v, read.lines).contains(U("無法以Big5儲存")));
}

// Every reader of a settings or list file tells which lines hold bytes that
// are not Big5, so the window that rewrites the file can name them.
TEST(DefaultSetFile, EveryListReaderNamesItsBadLines)
{
    TempProgramFolder folder;
    const QByteArray bytes = QByteArray("a=1\r\nb=\x81\x20\r\nc=3\r\n\xff\r\n");
    for (const char* name : {"BankCode.dat", "Country.dat", "DataType.txt", "DefaultSet.dat"})
        writeFileBytes(folder.file(QString::fromLatin1(name)), bytes);
    EXPECT_EQ(ReadBankCodeFile().badLines, (QList<int>{2, 4}));
    EXPECT_EQ(ReadRefList(U("Country.dat")).badLines, (QList<int>{2, 4}));
    QList<int> bad;
    LoadItemList(U("DataType.txt"), &bad);
    EXPECT_EQ(bad, (QList<int>{2, 4}));
    ReadDefaultSetFile(&bad);
    EXPECT_EQ(bad, (QList<int>{2, 4}));
}
