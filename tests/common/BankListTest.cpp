#include "common/BankList.h"
#include "common/OwnBank.h"
#include "common/Validation.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void writeBankFile(const TempProgramFolder& folder, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) bytes += Big5::encode(l) + "\r\n";
    writeFileBytes(folder.file("BankCode.dat"), bytes);
}

struct ItemCase {
    const char* line;
    const char* codeFirst;
    const char* nameFirst;
    const char* settings;
};
} // namespace

TEST(BankList, ItemFormsOfOneLine)
{
    const ItemCase cases[] = {
        // three Chinese characters (6 bytes): 12 spaces before the code
        {"0040037臺銀行", "0040037臺銀行", "臺銀行" "            " "0040037", "0040037 臺銀行"},
        // nine Chinese characters take 18 bytes: the code follows directly
        {"0040071臺灣銀行館前分行一", "0040071臺灣銀行館前分行一", "臺灣銀行館前分行一0040071",
         "0040071 臺灣銀行館前分行一"},
        // longer names too end with the code
        {"0040130臺灣銀行中興新村分行", "0040130臺灣銀行中興新村分行",
         "臺灣銀行中興新村分行0040130", "0040130 臺灣銀行中興新村分行"},
        // mixed single- and double-byte: 3 + 4 bytes, 11 spaces
        {"9900018ABC銀行", "9900018ABC銀行", "ABC銀行" "           " "9900018", "9900018 ABC銀行"},
        // a download line with a blank between code and name: same name
        {"0040037 臺銀行", "0040037 臺銀行", "臺銀行            0040037", "0040037  臺銀行"},
        // blanks around the line: the code-first item is trimmed, the
        // settings item keeps the line as it stands
        {"0040037臺銀行　 ", "0040037臺銀行", "臺銀行            0040037", "0040037 臺銀行　 "},
        // a blank line: an empty item, 18 spaces name-first
        {"", "", "                  ", " "},
        // shorter than eight characters: the name is empty
        {"004003", "004003", "                  004003", "004003 "},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BankCodeFirstItem(U(c.line)), U(c.codeFirst));
        EXPECT_EQ(BankNameFirstItem(U(c.line)), U(c.nameFirst));
        EXPECT_EQ(BankSettingsItem(U(c.line)), U(c.settings));
    }
}

TEST(BankList, SettingsItemGivesBackItsLine)
{
    for (const char* line : {"0040037臺灣銀行營業部", "0040037", "0040037 有空白 ", "9900018X"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(BankLineFromSettingsItem(BankSettingsItem(U(line))), U(line));
    }
    // An item typed in the settings window: code, one space, name.
    EXPECT_EQ(BankLineFromSettingsItem(U("9900018 新莊分行")), U("9900018新莊分行"));
    EXPECT_EQ(BankLineFromSettingsItem(U("9900018 ")), U("9900018"));
}

TEST(BankList, OwnBranchesAreTheLinesOfTheOwnBankCode)
{
    const QString own = OwnBankCode;
    const QStringList lines{U("0040037臺灣銀行營業部"), own + U("0018總行營業部"), QString(),
                            U("  ") + own + U("0029信義分行 "), U("0") + own + U("00xx")};
    EXPECT_EQ(OwnBranchItems(lines),
              (QStringList{own + U("0018總行營業部"), own + U("0029信義分行")}));
}

TEST(BankList, NameLookup)
{
    const QStringList lines{U("0040037臺灣銀行營業部 "), QString(), U("0040037重複的名稱"),
                            U("0040059 臺灣銀行公庫部"), U("004007")};
    EXPECT_EQ(BankNameInLines(lines, U("0040037")), U("臺灣銀行營業部"));   // the first of two
    EXPECT_EQ(BankNameInLines(lines, U("0040059")), U("臺灣銀行公庫部"));   // blank line passed over
    EXPECT_EQ(BankNameInLines(lines, U("004")), QString());                // fewer than seven
    EXPECT_EQ(BankNameInLines(lines, U("004007")), QString());             // whole line equals it: no name
    EXPECT_EQ(BankNameInLines(lines, U("0040038")), QString());
    EXPECT_EQ(BankNameInLines(lines, U("0040037 ")), QString());           // the code is not trimmed
}

TEST(BankList, GetBankNameReadsTheFileEachTime)
{
    TempProgramFolder folder;
    EXPECT_EQ(GetBankName(U("0040037")), QString());   // no file
    writeBankFile(folder, {U("0040037臺灣銀行營業部")});
    EXPECT_EQ(GetBankName(U("0040037")), U("臺灣銀行營業部"));
    writeBankFile(folder, {U("0040037新名稱")});
    EXPECT_EQ(GetBankName(U("0040037")), U("新名稱"));
}

TEST(BankList, SelectionByTypedPrefix)
{
    const QStringList codeFirst{U("0040037臺灣銀行營業部"), U("0040059臺灣銀行公庫部"),
                                U("0050018土地銀行"), U("0050029土地銀行二")};
    const QStringList nameFirst = BankNameFirstItems(codeFirst);
    struct Case {
        const char* value;
        int n;
        int expected;
    };
    const Case cases[] = {
        {"005", 3, 2},        // first branch of the bank
        {"0040059", 7, 1},
        {"00400", 5, 0},
        {"0", 1, 0},
        {"", 0, -1},          // blank value: no change
        {"   ", 3, -1},
        {"006", 3, -1},       // nothing begins with it
        {"0050029", 3, 2},    // only the first n characters count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " n=" + std::to_string(c.n));
        EXPECT_EQ(FindItemByPrefix(codeFirst, U(c.value), c.n), c.expected);
        EXPECT_EQ(FindItemByCode(nameFirst, U(c.value), c.n), c.expected);
    }
    // A code-first prefix search does not look at a name-first item's code.
    EXPECT_EQ(FindItemByPrefix(nameFirst, U("005"), 3), -1);
}

TEST(BankList, ShippedFileHasValidCodesAndRoundTrips)
{
    const QByteArray bytes = readFileBytes(shippedDataPath("BankCode.dat"));
    ASSERT_FALSE(bytes.isEmpty());
    const QList<QByteArray> raw = Big5::splitLines(bytes);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), raw.size());   // every line ends with CR LF
    int own = 0;
    for (const QByteArray& r : raw) {
        bool ok = false;
        const QString line = Big5::decode(r, &ok);
        ASSERT_TRUE(ok) << r.toHex().toStdString();
        ASSERT_EQ(Big5::encode(line), r);
        ASSERT_GT(line.size(), 7);
        ASSERT_TRUE(CheckBankCode(line.left(7))) << line.toStdString();
        if (line.startsWith(OwnBankCode)) ++own;
    }
    EXPECT_GT(own, 0);
}
