#include "common/ui/RefListCombo.h"
#include "common/RecordCollection.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void writeLines(const TempProgramFolder& folder, const QString& name, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) bytes += Big5::encode(l) + "\r\n";
    writeFileBytes(folder.file(name), bytes);
}

QStringList items(const QComboBox& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.itemText(i);
    return out;
}

bool allStartWith(const QStringList& list, const QString& prefix)
{
    for (const QString& s : list)
        if (!s.startsWith(prefix)) return false;
    return true;
}
} // namespace

// The class list follows the country the way the foreign-currency editor
// calls it: TW gives the 693 classes only, XA every other class, any other
// country neither 693 nor 710F/711F.
TEST(RefListCombo, ClassesFollowTheCountry)
{
    TempProgramFolder folder;
    folder.copyShipped("RemitGroup.dat");
    QComboBox list;
    list.setEditable(true);
    list.addItem(U("舊項目"));

    LoadRemitGroupCombo(&list, U("TW"), QString());
    ASSERT_GT(list.count(), 0);
    EXPECT_TRUE(allStartWith(items(list), U("693")));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.currentText(), QString());

    LoadRemitGroupCombo(&list, U("NOTW"), U("XA"));
    const QStringList xa = items(list);
    EXPECT_TRUE(xa.contains(U("710F-存入本人國際金融業務分行帳戶")));
    EXPECT_TRUE(xa.filter(QRegularExpression(U("^711F-"))).size() == 1);
    EXPECT_TRUE(xa.filter(QRegularExpression(U("^693"))).isEmpty());

    LoadRemitGroupCombo(&list, U("NOTW"), U("US"));
    const QStringList us = items(list);
    EXPECT_EQ(us.size() + 2, xa.size());
    EXPECT_TRUE(us.filter(QRegularExpression(U("^(693|710F|711F)"))).isEmpty());
}

TEST(RefListCombo, SubClassesOfTheChosenClass)
{
    TempProgramFolder folder;
    folder.copyShipped("RemitGroup.dat");
    folder.copyShipped("RemitSubGroup.dat");
    QComboBox classes, subs;
    classes.setEditable(true);
    subs.setEditable(true);
    LoadRemitGroupCombo(&classes, U("TW"), QString());
    classes.setCurrentIndex(0);
    LoadRemitSubGroupCombo(&classes, &subs);
    ASSERT_GT(subs.count(), 0);
    EXPECT_TRUE(subs.itemText(0).startsWith(U("01-")));
    EXPECT_EQ(subs.currentIndex(), -1);
    const int n = subs.count();

    // With text in the sub-class box, the new items follow the old ones and
    // the text stays.
    subs.setEditText(U("02-自己打的"));
    LoadRemitSubGroupCombo(&classes, &subs);
    EXPECT_EQ(subs.count(), 2 * n);
    EXPECT_EQ(subs.currentText(), U("02-自己打的"));

    // An empty class text reads nothing; an empty sub-class text clears.
    subs.setEditText(QString());
    classes.setEditText(QString());
    LoadRemitSubGroupCombo(&classes, &subs);
    EXPECT_EQ(subs.count(), 0);
}

TEST(RefListCombo, BlankSubClassLineShowsTheMessage)
{
    TempProgramFolder folder;
    writeLines(folder, "RemitSubGroup.dat", {U("693-01-本人帳戶"), QString(), U("693-02-貨款")});
    QComboBox classes, subs;
    classes.setEditable(true);
    subs.setEditable(true);
    classes.setEditText(U("693-匯往國內"));
    ScriptedDialogs dialogs;
    LoadRemitSubGroupCombo(&classes, &subs);
    EXPECT_EQ(dialogs.messages(), QStringList{U("無外幣匯款細分類檔!!")});
    EXPECT_EQ(items(subs), QStringList{U("01-本人帳戶")});
    EXPECT_EQ(subs.currentText(), QString());
}

TEST(RefListCombo, MissingFilesShowTheirMessages)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    QComboBox a, b, c, classes, d;
    for (QComboBox* l : {&a, &b, &c, &classes, &d}) l->setEditable(true);
    LoadRemitGroupCombo(&a, U("TW"), QString());
    classes.setEditText(U("693-匯往國內"));
    LoadRemitSubGroupCombo(&classes, &b);
    LoadCountryCombo(&c);
    LoadCurrencyCombo(&d);
    EXPECT_EQ(dialogs.messages(), (QStringList{U("無外幣匯款分類檔!!"), U("無外幣匯款細分類檔!!"),
                                               U("無外幣收款國別檔!!"), U("無外幣幣別檔!!")}));
}

TEST(RefListCombo, CountriesAndCurrenciesAppend)
{
    TempProgramFolder folder;
    folder.copyShipped("Country.dat");
    folder.copyShipped("CurrencyCode.dat");
    QComboBox countries, currencies;
    countries.setEditable(true);
    currencies.setEditable(true);
    LoadCountryCombo(&countries);
    const int n = countries.count();
    EXPECT_GT(n, 240);
    EXPECT_EQ(countries.currentIndex(), 0);
    EXPECT_EQ(countries.currentText(), QString());
    LoadCountryCombo(&countries);
    EXPECT_EQ(countries.count(), 2 * n);
    LoadCurrencyCombo(&currencies);
    EXPECT_EQ(currencies.itemText(0), U("USD-美元"));
}

TEST(RefListCombo, PayerAccountsByCurrency)
{
    RecordCollection companies;
    for (const char* account : {"990070012345", "990010012345", " 990080012345 ", "99007001234"})
        companies.add(Record{{"Account", U(account)}});
    QComboBox fx, ntd;
    fx.setEditable(true);
    ntd.setEditable(true);
    fx.addItem(U("舊的"));
    FillFxAcctCombo(companies, U("Account"), &fx);
    FillNtdAcctCombo(companies, U("Account"), &ntd);
    EXPECT_EQ(items(fx), (QStringList{U("990070012345"), U(" 990080012345 ")}));
    EXPECT_EQ(items(ntd), QStringList{U("990010012345")});
    EXPECT_EQ(fx.currentIndex(), 0);
    EXPECT_EQ(fx.currentText(), QString());
}
