/*
 * Checks the lookups over lists whose lines read code-name or class-code-name, and two helpers
 * that map codes and sort account numbers. Most cases hand the lines over in memory, where blank
 * lines, absent dashes and near-miss codes are easy to place. One case lets the Get functions read
 * from a temporary folder, first without the lists and then with shipped copies. The last case
 * reads the bytes of the shipped files, gathers their codes and checks the lists against each
 * other.
 */
#include "common/RefLists.h"
#include "common/RecordCollection.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }


// The blanks around the 693 line must be gone from the results, and 6930 shares its first three
// characters with 693 without being that class.
const QStringList kGroups{U("111-海運貨運費支出"), U(" 693-匯往國內-他行 "), U("710F-存入本人OBU帳戶"),
                          U("711F-存入他人OBU帳戶"), U("6930-假想分類"), U("195-其他")};
} // namespace

TEST(RefLists, ClassesOfEachScope)
{
    struct Case {
        const char* scope;
        const char* country;
        QStringList expected;
    };
    // Scope TW goes by the leading 693, so it takes 6930 as well, and NOTW takes what TW leaves.
    // Within NOTW, 710F and 711F come through for country XA but not for US. Items keep the order
    // of the lines, and an unknown scope gives an empty list.
    const Case cases[] = {
        {"TW", "", {U("693-匯往國內-他行"), U("6930-假想分類")}},
        {"NOTW", "XA", {U("111-海運貨運費支出"), U("710F-存入本人OBU帳戶"), U("711F-存入他人OBU帳戶"),
                        U("195-其他")}},
        {"NOTW", "US", {U("111-海運貨運費支出"), U("195-其他")}},
        {"NOTW", "xa", {U("111-海運貨運費支出"), U("195-其他")}},   // compared exactly
        {"ALL", "", {U("111-海運貨運費支出"), U("693-匯往國內-他行"), U("710F-存入本人OBU帳戶"),
                     U("711F-存入他人OBU帳戶"), U("6930-假想分類"), U("195-其他")}},
        {"OTHER", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scope) + "/" + c.country);
        EXPECT_EQ(RemitGroupItems(kGroups, U(c.scope), U(c.country)), c.expected);
    }
}

TEST(RefLists, SubClassesOfAClass)
{
    // Here the class is matched whole, dash included: 6931-09 must not turn up under 693, unlike
    // 6930 in scope TW. The null string stands before 693-03, so that line is never reached.
    const QStringList lines{U("693-01-本人帳戶 693-間移轉"), U("119-01-陸路運輸"), U("693-02-貨款 "),
                            U("6931-09-不是693的"), QString(), U("693-03-空白行之後")};
    const SubGroupItems sub = RemitSubGroupItems(lines, U("693"));
    // Every occurrence of "693-" goes, not only the first.
    EXPECT_EQ(sub.items, (QStringList{U("01-本人帳戶 間移轉"), U("02-貨款")}));
    EXPECT_FALSE(sub.ok);   // the blank line stops the reading
    // The first three lines end before the blank one, so the same data now reads through with ok
    // set.
    const SubGroupItems clean = RemitSubGroupItems(lines.mid(0, 3), U("119"));
    EXPECT_TRUE(clean.ok);
    EXPECT_EQ(clean.items, QStringList{U("01-陸路運輸")});
    // The class code is the part before the dash, or the whole text where there is none.
    EXPECT_EQ(RemitClassCode(U("693-匯往國內")), U("693"));
    EXPECT_EQ(RemitClassCode(U("693")), U("693"));
}

TEST(RefLists, ClassNameLookup)
{
    // The bare 693 comes before a second line of that code, which shows that the first match is
    // the one returned.
    const QStringList lines{U("111-海運貨運費支出 "), U("693"), U("693-第二個")};
    EXPECT_EQ(RemitGroupNameInLines(lines, U("111")), U("111-海運貨運費支出 "));   // untrimmed
    EXPECT_EQ(RemitGroupNameInLines(lines, U("693")), U("693"));                   // no "-": whole line
    EXPECT_EQ(RemitGroupNameInLines(lines, U("999")), U("999"));                   // absent: the code
    EXPECT_EQ(RemitGroupNameInLines(lines, U("")), U(""));
    // A blank line matters only when the search gets to it: 111 is found before it and returned as
    // usual, while 693 lies behind it and yields the error text.
    const QStringList blank{U("111-海運"), QString(), U("693-匯往國內")};
    EXPECT_EQ(RemitGroupNameInLines(blank, U("111")), U("111-海運"));
    EXPECT_EQ(RemitGroupNameInLines(blank, U("693")), U("GetRemitGroupName Error!"));
}

TEST(RefLists, SubClassNameLookup)
{
    // The class prefix is dropped wherever it occurs, so 119-01-其他運輸-119-陸路 loses both 119- parts.
    // The trailing blank stays.
    const QStringList lines{U("119-01-其他運輸-119-陸路 "), U("693-01-本人帳戶"), U("693-02-貨款")};
    // The first line with the sub-class code, whatever its class.
    EXPECT_EQ(RemitSubGroupNameInLines(lines, U("01")), U("01-其他運輸-陸路 "));
    EXPECT_EQ(RemitSubGroupNameInLines(lines, U("02-貨款")), U("02-貨款"));
    EXPECT_EQ(RemitSubGroupNameInLines(lines, U("09")), U("09"));
    EXPECT_EQ(RemitSubGroupNameInLines(lines, U("")), U(""));
    // A line without a dash ends the search just as a blank one does, but again only for codes not
    // found before it.
    const QStringList bad{U("693-01-本人帳戶"), U("沒有分隔"), U("693-02-貨款")};
    EXPECT_EQ(RemitSubGroupNameInLines(bad, U("01")), U("01-本人帳戶"));
    EXPECT_EQ(RemitSubGroupNameInLines(bad, U("02")), U("GetRemitSubGroupName Error!"));
    EXPECT_EQ(RemitSubGroupNameInLines({QString()}, U("02")), U("GetRemitSubGroupName Error!"));
}

TEST(RefLists, CountryNameLookup)
{
    // The blank before TW does not hinder the match, yet the line comes back with its blanks. Case
    // does count: tw finds nothing and is returned as it was given.
    const QStringList lines{U(" TW-臺灣 "), U("US-美國"), U("XA-國際金融業務分行(OBU)")};
    EXPECT_EQ(CountryNameInLines(lines, U("TW")), U(" TW-臺灣 "));
    EXPECT_EQ(CountryNameInLines(lines, U("XA")), U("XA-國際金融業務分行(OBU)"));
    EXPECT_EQ(CountryNameInLines(lines, U("tw")), U("tw"));
    EXPECT_EQ(CountryNameInLines(lines, U("TWN")), U("TWN"));   // another length matches nothing
    EXPECT_EQ(CountryNameInLines(lines, U("")), U(""));
}

TEST(RefLists, LookupsReadTheFiles)
{
    // The first lookups run before the lists are copied in and must give the error texts. The
    // later ones must succeed in the same process, so a failed read may not be remembered.
    TempProgramFolder folder;
    EXPECT_EQ(GetRemitGroupName(U("693")), U("GetRemitGroupName Error!"));
    EXPECT_EQ(GetRemitSubGroupName(U("01")), U("GetRemitSubGroupName Error!"));
    EXPECT_EQ(GetCountryName(U("TW")), U("GetCountryName Error!"));
    EXPECT_TRUE(ListedCountryCodes().isEmpty());
    EXPECT_EQ(GetCountryName(U("")), U(""));   // an empty code reads nothing
    for (const char* name : {"RemitGroup.dat", "RemitSubGroup.dat", "Country.dat"})
        folder.copyShipped(QString::fromLatin1(name));
    EXPECT_TRUE(GetRemitGroupName(U("693")).startsWith(U("693-")));
    EXPECT_TRUE(GetRemitSubGroupName(U("01")).startsWith(U("01-")));
    EXPECT_EQ(GetCountryName(U("TW")), U("TW-臺灣"));
    EXPECT_EQ(GetCountryName(U("QQ")), U("QQ"));
    // The set holds the bare codes, not the whole lines.
    const QSet<QString> codes = ListedCountryCodes();
    EXPECT_TRUE(codes.contains(U("TW")) && codes.contains(U("XK")));
    EXPECT_FALSE(codes.contains(U("TW-臺灣")) || codes.contains(U("QQ")));
}

TEST(RefLists, CodeToListIndex)
{
    // The expected value is a QVariant because kind PostType answers with a text for 0 and 1,
    // while the other results are numbers.
    struct Case {
        const char* code;
        const char* kind;
        QVariant expected;
    };
    // For ID the leading digit less one is the index, so "3：民間" gives 2, and codes outside 1 to 5
    // fall back to 0. Send uses the digit itself up to 2. PostType compares the whole code, so 10
    // is not taken for 1.
    const Case cases[] = {
        {"1", "ID", 0}, {"3：民間", "ID", 2}, {"5", "ID", 4}, {"6", "ID", 0}, {"A", "ID", 0},
        {"", "ID", 0},  {"0", "Send", 0},     {"2", "Send", 2}, {"3", "Send", 0},
        {"A", "Bank", 0}, {"D", "Bank", 1},   {"d", "Bank", 0},
        {"0", "PostType", U("內扣")}, {"1", "PostType", U("外加")}, {"2", "PostType", 0},
        {"10", "PostType", 0}, {"1", "Other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.kind);
        EXPECT_EQ(CodeToListIndex(U(c.code), U(c.kind)), c.expected);
    }
}

TEST(RefLists, AccountsByKind)
{
    // The accounts kept have 12 characters once trimmed; those of 11 and 13 are left out. The
    // fifth character parts them: 7 and 8 go to the FX list, 1 to the NTD list, where even a final
    // X is accepted. The field Other holds a fitting FX number in each record, so reading the
    // wrong field would show.
    RecordCollection records;
    for (const char* account : {"990070012345", "990080012345", "990010012345", "99007001234",
                                "9900700123456", " 990070012346 ", "", "99001001234X"})
        records.add(Record{{"Account", U(account)}, {"Other", U("990070099999")}});
    EXPECT_EQ(FxAccountValues(records, U("Account")),
              (QStringList{U("990070012345"), U("990080012345"), U(" 990070012346 ")}));
    EXPECT_EQ(NtdAccountValues(records, U("Account")),
              (QStringList{U("990010012345"), U("99001001234X")}));
    EXPECT_TRUE(FxAccountValues(records, U("Missing")).isEmpty());
}

// The four shipped lists: Big5 that round-trips, CR LF, the line forms the
// windows read, and the codes the remittance rules name.
TEST(RefLists, ShippedFilesKeepTheirForms)
{
    struct File {
        const char* name;
        const char* form;
    };
    const File files[] = {
        {"Country.dat", "^[A-Z]{2}-\\S.*$"},
        {"CurrencyCode.dat", "^[A-Z]{3}-\\S.*$"},
        {"RemitGroup.dat", "^[0-9A-Z]{3,4}-\\S.*$"},
        {"RemitSubGroup.dat", "^[0-9A-Z]{3,4}-[0-9A-Z]{2,5}-\\S.*$"},
    };
    // Keys by file name, collected in the loop for the checks between lists that follow it.
    QHash<QString, QStringList> codes;
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = readFileBytes(shippedDataPath(QString::fromLatin1(f.name)));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> raw = Big5::splitLines(bytes);
        // One line feed for each line split off, so the final CR LF must not produce an extra
        // empty line.
        EXPECT_EQ(bytes.count('\n'), raw.size());
        const QRegularExpression form(QString::fromLatin1(f.form));
        QSet<QString> seen;
        for (const QByteArray& r : raw) {
            bool ok = false;
            const QString line = Big5::decode(r, &ok);
            ASSERT_TRUE(ok) << r.toHex().toStdString();
            // Big5 has a few characters under two codes, so a decode without error does not yet
            // prove that encoding gives the same bytes back.
            EXPECT_EQ(Big5::encode(line), r) << line.toStdString();
            EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
            // A sub-class code may recur under another class, so for that file the key is the
            // pair, such as 119-01. Elsewhere the first part alone must be unique.
            const QString key = line.section(u'-', 0, QString(f.name) == "RemitSubGroup.dat" ? 1 : 0);
            EXPECT_FALSE(seen.contains(key)) << "twice: " << key.toStdString();
            seen.insert(key);
            codes[QString::fromLatin1(f.name)].append(key);
        }
    }
    const QStringList groups = codes.value("RemitGroup.dat");
    for (const char* c : {"693", "710F", "711F"}) EXPECT_TRUE(groups.contains(U(c))) << c;
    // The class part of each sub-class key must itself be a listed class, or the sub-class could
    // not be reached through one.
    for (const QString& sub : codes.value("RemitSubGroup.dat"))
        EXPECT_TRUE(groups.contains(sub.section(u'-', 0, 0))) << sub.toStdString();
    for (const char* c : {"TW", "US", "JP", "CN", "HK", "XA", "XK"})
        EXPECT_TRUE(codes.value("Country.dat").contains(U(c))) << c;
    for (const char* c : {"USD", "EUR", "JPY", "CNY", "AUD", "HKD"})
        EXPECT_TRUE(codes.value("CurrencyCode.dat").contains(U(c))) << c;
    // Scope TW offers the 693 class only; other countries never see 710F/711F.
    const QStringList all = RemitGroupItems(groups, U("ALL"), QString());
    EXPECT_FALSE(RemitGroupItems(groups, U("TW"), QString()).isEmpty());
    // For XA nothing but the 693 codes is held back, so the difference of one also states that a
    // single shipped class code begins with 693.
    EXPECT_EQ(RemitGroupItems(groups, U("NOTW"), U("XA")).size() + 1, all.size());
}
