#include "shell/DefaultSetFile.h"
#include "common/BankList.h"
#include "common/ItemList.h"
#include "common/RefLists.h"
#include "datastore/modDataSetProc.h"
#include "platform/SharedFileLock.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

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

// The save rewrites only the line each of its four keys is read from (the
// last one), or adds the key at the end; every other byte stays in its place,
// and the file reads back as the window's values.
TEST(DefaultSetFile, SaveReplacesOnlyTheLinesItsKeysAreReadFrom)
{
    const DefaultSetValues v{U("990010012345"), U("0040037"), U(" 王小明 "), U("0040059")};
    const QByteArray four = Big5::encode(U("原存行帳號=990010012345\r\n匯款銀行=0040037\r\n匯款人= 王小明 \r\n"
                                           "轉出銀行=0040059\r\n"));
    struct Case {
        const char* name;
        std::optional<QByteArray> before;   // none: no file
        QByteArray after;
    };
    const Case cases[] = {
        {"no file", std::nullopt, four},
        {"an empty file", QByteArray(), four},
        {"menu flags only", Big5::encode(U("格式轉換=Y\r\n整批轉帳=Y\r\n")),
         Big5::encode(U("格式轉換=Y\r\n整批轉帳=Y\r\n")) + four},
        {"every kind of other line",
         Big5::encode(U("匯款人=甲\r\n格式轉換=N\r\n\r\n沒有等號\n　匯款人 = 乙 \r\n")) + "\x81\x20=1\r\n"
             + Big5::encode(U("轉出銀行=0050018\r支票託收=Y")),
         Big5::encode(U("匯款人=甲\r\n格式轉換=N\r\n\r\n沒有等號\n匯款人= 王小明 \r\n")) + "\x81\x20=1\r\n"
             + Big5::encode(U("轉出銀行=0040059\r支票託收=Y\r\n原存行帳號=990010012345\r\n匯款銀行=0040037\r\n"))},
        {"its keys in another order, the last without a line end",
         Big5::encode(U("轉出銀行=1\r\n匯款人=2\r\n匯款銀行=3\r\n原存行帳號=4")),
         Big5::encode(U("轉出銀行=0040059\r\n匯款人= 王小明 \r\n匯款銀行=0040037\r\n原存行帳號=990010012345\r\n"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        if (c.before) writeFileBytes(folder.file("DefaultSet.dat"), *c.before);
        ASSERT_EQ(SaveBasicSettings(v, {U("0040037臺灣銀行營業部"), U("0040037臺灣銀行營業部"), U("9900018")}),
                  QString());
        EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), c.after);
        EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")),
                  Big5::encode(U("0040037臺灣銀行營業部\r\n0040037臺灣銀行營業部\r\n9900018\r\n")));
        const QHash<QString, QString> read = ReadDefaultSetFile();
        EXPECT_EQ(read.value(U("匯款人")), U("王小明"));
        EXPECT_EQ(read.value(U("轉出銀行")), U("0040059"));
    }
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
              U("DefaultSet.dat第4行含有無法以Big5儲存的字元「\u00e9」，未存檔！"));
    EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), QByteArray("old"));
    EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), QByteArray("old"));
}

// Each file is written and synced before either is replaced: when one of
// them cannot be written (a link into a folder that is gone stands in its
// place), neither changes.
TEST(DefaultSetFile, AFileThatCannotBeWrittenLeavesTheOtherAlone)
{
    for (const char* broken : {"BankCode.dat", "DefaultSet.dat"}) {
        SCOPED_TRACE(broken);
        TempProgramFolder folder;
        writeFileBytes(folder.file("DefaultSet.dat"), "old");
        writeFileBytes(folder.file("BankCode.dat"), "old");
        const QString name = QString::fromLatin1(broken);
        ASSERT_TRUE(QFile::remove(folder.file(name)));
        ASSERT_TRUE(QFile::link(folder.file("gone/" + name), folder.file(name)));
        const DefaultSetValues v{QString(), U("0040037"), U("王"), U("0040059")};
        const QString m = SaveBasicSettings(v, {U("0040037臺灣銀行")});
        EXPECT_TRUE(m.startsWith(name + U("檔案寫入錯誤("))) << m.toStdString();
        const QString other = name == U("BankCode.dat") ? U("DefaultSet.dat") : U("BankCode.dat");
        EXPECT_EQ(readFileBytes(folder.file(other)), QByteArray("old"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }
}

// DefaultSet.dat cannot be replaced after BankCode.dat was: the bank list
// gets its old bytes back (or goes again when there was none), and the
// message names the file that failed; when even that fails, it says that
// BankCode.dat holds the new list.
TEST(DefaultSetFile, ASecondReplacementThatFailsPutsTheFirstBack)
{
    struct Case {
        const char* name;
        bool bankListBefore;
        bool restoreFails;
    };
    const Case cases[] = {
        {"restored", true, false},
        {"removed again", false, false},
        {"restore fails", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        writeFileBytes(folder.file("DefaultSet.dat"), "old");
        if (c.bankListBefore) writeFileBytes(folder.file("BankCode.dat"), "old");
        std::optional<Big5::ScopedFlushFailure> full;
        SetBasicSettingsHook([&](BasicSettingsStage stage) {
            if (stage != BasicSettingsStage::BankCodeReplaced)
                return;
            // A folder with a file in it where DefaultSet.dat was: no rename
            // can replace it.
            QFile::remove(folder.file("DefaultSet.dat"));
            QDir(folder.path()).mkpath("DefaultSet.dat/inner");
            if (c.restoreFails) full.emplace();
        });
        const DefaultSetValues v{QString(), U("0040037"), U("王"), U("0040059")};
        const QString m = SaveBasicSettings(v, {U("0040037臺灣銀行")});
        SetBasicSettingsHook({});
        full.reset();
        const QStringList parts = m.split(u'\r');
        EXPECT_TRUE(parts[0].startsWith(U("DefaultSet.dat檔案寫入錯誤("))) << m.toStdString();
        if (c.restoreFails) {
            EXPECT_EQ(parts.value(1), U("BankCode.dat已存入新的銀行代碼清單，無法還原(%1)！")
                                          .arg(QString::fromLocal8Bit(strerror(ENOSPC))));
            EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), big5Lines({U("0040037臺灣銀行")}));
        } else {
            EXPECT_EQ(parts.size(), 1);
            EXPECT_EQ(QFileInfo::exists(folder.file("BankCode.dat")), c.bankListBefore);
            if (c.bankListBefore) {
                EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), QByteArray("old"));
            }
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  c.bankListBefore ? QStringList{U("BankCode.dat")} : QStringList{});
    }
}

// Two copies of the program saving 基本設定 on one folder, each from what it
// loaded: while one saves (between its check and its renames) the other
// waits for the lock and gives up; afterwards it finds the files changed
// since it loaded them. Only the save that said so is on the disk.
TEST(DefaultSetFile, TwoCopiesSavingAtOnceNeverBothSucceed)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file("DefaultSet.dat"), big5Lines({U("匯款人=舊"), U("格式轉換=Y")}));
    writeFileBytes(folder.file("BankCode.dat"), big5Lines({U("0040037臺灣銀行")}));
    // What each copy's window loaded.
    BasicSettingsStamps first, second;
    for (BasicSettingsStamps* s : {&first, &second}) {
        QByteArray bytes;
        ReadDefaultSetFile(nullptr, &s->defaultSet);
        ASSERT_TRUE(ReadBankCodeFile(&bytes).ok);
        s->bankCode = StoreStampOfBytes(bytes);
    }
    const DefaultSetValues mine{QString(), U("0040037"), U("甲"), U("0040059")};
    const DefaultSetValues theirs{QString(), U("0040037"), U("乙"), U("0040059")};
    const QStringList theirBanks{U("0040037臺灣銀行"), U("9900018")};
    QString duringTheirs;
    SetBasicSettingsHook([&](BasicSettingsStage stage) {
        if (stage == BasicSettingsStage::Checked && duringTheirs.isNull())
            duringTheirs = SaveBasicSettings(theirs, theirBanks, {}, &second, 200);
    });
    const QString result = SaveBasicSettings(mine, {U("0040037臺灣銀行")}, {}, &first, 200);
    SetBasicSettingsHook({});
    EXPECT_EQ(result, QString());
    EXPECT_EQ(duringTheirs, BusyFileText());
    EXPECT_EQ(SaveBasicSettings(theirs, theirBanks, {}, &second, 200), StaleStoreText());
    EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")),
              big5Lines({U("匯款人=甲"), U("格式轉換=Y"), U("原存行帳號="), U("匯款銀行=0040037"),
                         U("轉出銀行=0040059")}));
    EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), big5Lines({U("0040037臺灣銀行")}));
    // The stamps of what the first wrote: its next save goes through.
    EXPECT_EQ(SaveBasicSettings(theirs, theirBanks, {}, &first, 200), QString());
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
            // The line "old" stays first; the four follow it.
            const QString file = field == 4 ? U("BankCode.dat第1行") : U("DefaultSet.dat第%1行").arg(field + 2);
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
