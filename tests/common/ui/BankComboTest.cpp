#include "common/OwnBank.h"
#include "common/ui/BankCombo.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void writeBankFile(const TempProgramFolder& folder, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) bytes += Big5::encode(l) + "\r\n";
    writeFileBytes(folder.file("BankCode.dat"), bytes);
}

QStringList items(const QComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.itemText(i);
    return out;
}

const QStringList kLines{U("0040037臺灣銀行營業部"), U("0040059 臺灣銀行公庫部"), QString(),
                         OwnBankCode + U("0018總行營業部"), U("0050018土地銀行")};
} // namespace

TEST(BankCombo, CodeFirstListSelectsByTypedDigits)
{
    TempProgramFolder folder;
    writeBankFile(folder, kLines);
    QComboBox list;
    list.setEditable(true);
    ASSERT_EQ(LoadBankCodeCombo(&list), QString());
    EXPECT_EQ(items(list), (QStringList{U("0040037臺灣銀行營業部"), U("0040059 臺灣銀行公庫部"), QString(),
                                       OwnBankCode + U("0018總行營業部"), U("0050018土地銀行")}));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.currentText(), QString());

    // Typing into the code box beside it: each change passes the trimmed
    // text and the length of the text.
    SelectComboByPrefix(&list, U("0"), 1);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.currentText(), U("0040037臺灣銀行營業部"));
    SelectComboByPrefix(&list, U("005"), 3);
    EXPECT_EQ(list.currentIndex(), 4);
    SelectComboByPrefix(&list, U("006"), 3);   // no match: unchanged
    EXPECT_EQ(list.currentIndex(), 4);
    SelectComboByPrefix(&list, U(""), 0);
    EXPECT_EQ(list.currentIndex(), 4);

    // A second load without clearing lists every branch twice.
    ASSERT_EQ(LoadBankCodeCombo(&list), QString());
    EXPECT_EQ(list.count(), 10);
}

TEST(BankCombo, NameFirstListSelectsByCode)
{
    TempProgramFolder folder;
    writeBankFile(folder, kLines);
    QComboBox list;
    list.setEditable(true);
    ASSERT_EQ(LoadBankNameCombo(&list), QString());
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.itemText(0), U("臺灣銀行營業部    0040037"));
    EXPECT_EQ(list.itemText(1), U("臺灣銀行公庫部    0040059"));
    EXPECT_EQ(list.itemText(2), QString(18, u' '));
    EXPECT_EQ(list.currentText(), QString());
    SelectComboByCode(&list, U("0040059"), 7);
    EXPECT_EQ(list.currentIndex(), 1);
    SelectComboByCode(&list, OwnBankCode, 3);
    EXPECT_EQ(list.currentIndex(), 3);
}

TEST(BankCombo, OwnBranchesOnly)
{
    TempProgramFolder folder;
    writeBankFile(folder, kLines);
    QComboBox list;
    ASSERT_EQ(LoadOwnBranchCombo(&list), QString());
    EXPECT_EQ(items(list), QStringList{OwnBankCode + U("0018總行營業部")});
    EXPECT_EQ(list.currentIndex(), 0);

    writeBankFile(folder, {U("0040037臺灣銀行營業部")});
    QComboBox none;
    ASSERT_EQ(LoadOwnBranchCombo(&none), QString());
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.currentIndex(), -1);
}

TEST(BankCombo, MissingFileIsReportedToTheWindow)
{
    TempProgramFolder folder;
    QComboBox list;
    list.addItem(U("留下的項目"));
    // The system's reason, as Qt words it when no translation is loaded.
    const QString missing = U("No such file or directory");
    EXPECT_EQ(LoadBankCodeCombo(&list), missing);
    EXPECT_EQ(LoadBankNameCombo(&list), missing);
    EXPECT_EQ(LoadOwnBranchCombo(&list), missing);
    EXPECT_EQ(items(list), QStringList{U("留下的項目")});
}

TEST(BankCombo, ShippedListLoads)
{
    TempProgramFolder folder;
    folder.copyShipped("BankCode.dat");
    QComboBox codes, names;
    codes.setEditable(true);
    ASSERT_EQ(LoadBankCodeCombo(&codes), QString());
    ASSERT_EQ(LoadBankNameCombo(&names), QString());
    EXPECT_EQ(codes.count(), 4999);
    EXPECT_EQ(names.count(), 4999);
    SelectComboByPrefix(&codes, OwnBankCode, 3);
    EXPECT_TRUE(codes.currentText().startsWith(OwnBankCode));
}
