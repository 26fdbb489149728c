#include "common/Validation.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

TEST(Validation, CheckAcctNo)
{
    // 123456789018: S = 6+10+12+12+10+42+42+40+36+0+2 = 212, 212 mod 11 = 3, check 8.
    EXPECT_TRUE(CheckAcctNo(U("123456789018")));
    EXPECT_FALSE(CheckAcctNo(U("123456789017")));
    // Only d11 set: S = 2 d11. d11 = 1: S = 2, check 9; d11 = 6: S = 12,
    // remainder 1, check 0.
    EXPECT_TRUE(CheckAcctNo(U("000000000019")));
    EXPECT_TRUE(CheckAcctNo(U("000000000060")));
    // 000000000000: S = 0, rem 0, check (11-0) mod 10 = 1.
    EXPECT_TRUE(CheckAcctNo(U("000000000001")));
    EXPECT_FALSE(CheckAcctNo(U("000000000000")));
    for (const char* bad : {"12345678901", "1234567890180", "12345678901 8", " 123456789018",
                            "12345678901a", "１２３４５６７８９０１８", ""})
        EXPECT_FALSE(CheckAcctNo(U(bad))) << bad;
}

TEST(Validation, CheckBankCode)
{
    for (const char* good : {"0091230", "0123453", "1001233", "1011236", "2991234", "3001237"})
        EXPECT_TRUE(CheckBankCode(U(good))) << good;
    for (const char* bad : {"0091231", "0123457", "1001237", "1011233", "009123", "00912300",
                            "009123A", " 091230", "００９１２３０", ""})
        EXPECT_FALSE(CheckBankCode(U(bad))) << bad;
}

TEST(Validation, CheckBankCodeAcceptsEveryShippedBranch)
{
    const Big5::ReadResult file = Big5::readLines(shippedDataPath(U("BankCode.dat")));
    ASSERT_TRUE(file.ok) << file.error.toStdString();
    ASSERT_GT(file.lines.size(), 1000);
    int checked = 0;
    for (const QString& line : file.lines) {
        if (line.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(CheckBankCode(line.left(7))) << line.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST(Validation, CheckIdNo)
{
    struct Case { const char* id; int expected; };
    const Case cases[] = {
        {"A123456789", 0},   // 1 + 0 + 120 + 9 = 130
        {"a123456789", 0},
        {"A123456788", 1},
        {"A12345678", -1},
        {"A1234567890", -1},
        {"", -1},
        {"1123456789", -2},
        {"A12345678X", -2},
        {"#123456789", -2},
        {"A 23456789", -2},
        {"Ａ123456789", -2},  // full-width letter
        {"A１23456789", -2},  // full-width digit
        {"AB12345678", 0},    // letters in 1-2: unchecked
        {"12345678AB", 0},    // letters in 9-10: unchecked
        {"ab#%&*()cd", 0},
        {"I123456780", 1},
        // Letters whose codes leave the alphabetical order: I=34, O=35, W=32, Z=33.
        // I: 3 + 36 + 120 = 159, check 1.
        {"I123456781", 0},
        // O: 3 + 45 + 120 = 168, check 2.
        {"O123456782", 0},
        // W: 3 + 18 + 120 = 141, check 9.
        {"W123456789", 0},
        // Z: 3 + 27 + 120 = 150, check 0.
        {"Z123456780", 0},
        // J=18: 1 + 72 + 120 = 193, check 7.
        {"J123456787", 0},
        {"J123456788", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckIdNo(U(c.id)), c.expected) << c.id;
}

TEST(Validation, CheckUbnDividesByFive)
{
    struct Case { const char* number; int expected; };
    const Case cases[] = {
        {"12345676", 0},   // Z = 1+4+3+8+5+3+10+6 = 40
        {"12345675", 0},   // Z = 39, only Z-9 = 30 divides
        {"04595252", 0},   // Z = 0+8+5+9+5+4+2+2 = 35: valid only by 5
        {"10458570", 0},   // Z = 1+0+4+1+8+1+10+0 = 25: valid only by 5
        {"12345677", 1},   // Z = 41, Z-9 = 32
        {"12345678", 1},   // Z = 42, Z-9 = 33
        {"04595253", 1},   // Z = 36 (seventh digit 5: no variant)
        {"00000070", 0},   // Z = 10
        {"00000071", 1},   // Z = 11, Z-9 = 2
        {"00000074", 0},   // Z = 14, Z-9 = 5
        {"1234567", 4},
        {"123456789", 4},
        {"", 4},
        {"123456AB", 0},   // six digits first: unchecked
        {"123456 1", 0},
        {"12345AB6", 5},
        {" 1234567", 5},
        {"１2345676", 5},   // full-width digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckUbn(U(c.number)), c.expected) << c.number;
}

TEST(Validation, CheckIdOrUbnRoutesByTrimmedLength)
{
    EXPECT_EQ(CheckIdOrUbn(U(""), true), 0);
    EXPECT_EQ(CheckIdOrUbn(U("  　"), true), 0);
    EXPECT_EQ(CheckIdOrUbn(U(""), false), -1);
    EXPECT_EQ(CheckIdOrUbn(U("   "), false), -1);
    EXPECT_EQ(CheckIdOrUbn(U("12345676"), false), 0);
    EXPECT_EQ(CheckIdOrUbn(U(" 12345676"), false), 4);   // untrimmed to CheckUbn
    EXPECT_EQ(CheckIdOrUbn(U("12345677"), true), 1);
    EXPECT_EQ(CheckIdOrUbn(U("A123456789"), false), 0);
    EXPECT_EQ(CheckIdOrUbn(U("A123456789 "), false), -1); // untrimmed to CheckIdNo
    EXPECT_EQ(CheckIdOrUbn(U("A123456788"), false), 1);
    EXPECT_EQ(CheckIdOrUbn(U("123"), false), -1);
}

TEST(Validation, CheckEMail)
{
    for (const char* good : {"", "   ", "a@b.c", "  a@b.c  ", "@.", ".x@", "a.b@c"})
        EXPECT_TRUE(CheckEMail(U(good))) << good;
    for (const char* bad : {"ab.c", "a@bc", "a @b.c", "a@b.c,d", "a,b@c.d"})
        EXPECT_FALSE(CheckEMail(U(bad))) << bad;
}

TEST(Validation, IsDate8)
{
    for (const char* good : {"20240229", "20000229", "20231231", "00010101", "99991231"})
        EXPECT_TRUE(IsDate8(U(good))) << good;
    for (const char* bad : {"20230229", "19000229", "20241301", "20240001", "20240100",
                            "20240431", "2024022", "202402290", " 2024022", "2024-2-1",
                            "２０２４０２２９", ""})
        EXPECT_FALSE(IsDate8(U(bad))) << bad;
}

TEST(Validation, RocDateToAdConvertsGoodDatesSilently)
{
    ScriptedDialogs dialogs;
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"1130229", "20240229"},
        {"991231", "20101231"},
        {"  1130101 ", "20240101"},
        {"　000101", "19110101"},
    };
    for (const Case& c : cases) {
        QString date = U(c.in);
        EXPECT_TRUE(RocDateToAd(date)) << c.in;
        EXPECT_EQ(date, U(c.out));
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(Validation, RocDateToAdReportsBadDates)
{
    struct Case { const char* in; const char* out; const char* message; };
    const Case cases[] = {
        {"1130230", "20240230", "日期格式錯誤！"},       // converted, then refused
        {"1121301", "20231301", "日期格式錯誤！"},
        {" 11a0229", "11a0229", "日期格式錯誤！"},       // year not digits: trimmed only
        {"1 30229", "1 30229", "日期格式錯誤！"},
        {"11302", "11302", "日期格式或長度錯誤！"},
        {" 20240229 ", "20240229", "日期格式或長度錯誤！"},
        {"", "", "日期格式或長度錯誤！"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        QString date = U(c.in);
        EXPECT_FALSE(RocDateToAd(date)) << c.in;
        EXPECT_EQ(date, U(c.out)) << c.in;
        ASSERT_EQ(dialogs.shown.size(), 1) << c.in;
        const ScriptedDialogs::Shown& shown = dialogs.shown.first();
        EXPECT_EQ(shown.text, U(c.message));
        EXPECT_EQ(shown.buttons, MsgButtons::OK);
        EXPECT_TRUE(shown.title.isEmpty());
    }
}

TEST(Validation, AdDateToRoc)
{
    EXPECT_EQ(AdDateToRoc(U("20261217")), U("1151217"));
    EXPECT_EQ(AdDateToRoc(U("20101231")), U("0991231"));   // year 99 zero-filled to three
    EXPECT_EQ(AdDateToRoc(U("2026121")), QString());
    EXPECT_EQ(AdDateToRoc(U("2026121x")), QString());
}

TEST(Validation, FormatRocDate)
{
    EXPECT_EQ(FormatRocDate(U("1130229")), U("113/02/29"));
    EXPECT_EQ(FormatRocDate(U("991231")), U("99/12/31"));
    EXPECT_EQ(FormatRocDate(U("20240229")), QString());
    EXPECT_EQ(FormatRocDate(U("12345")), QString());
    EXPECT_EQ(FormatRocDate(U("ab cdef")), U("ab /cd/ef"));   // nothing validated
}

TEST(Validation, CharacterClasses)
{
    EXPECT_TRUE(IsUpperAlnum(U("ABC123")));
    EXPECT_TRUE(IsUpperAlnum(U("abc")));
    EXPECT_FALSE(IsUpperAlnum(U("")));
    EXPECT_FALSE(IsUpperAlnum(U("   ")));
    EXPECT_FALSE(IsUpperAlnum(U("AB C")));
    EXPECT_FALSE(IsUpperAlnum(U("AB ")));
    EXPECT_FALSE(IsUpperAlnum(U("ＡＢ")));
    EXPECT_FALSE(IsUpperAlnum(U("A-1")));

    EXPECT_TRUE(IsUpperAlnumChar(U("A")));
    EXPECT_TRUE(IsUpperAlnumChar(U("7x")));
    EXPECT_FALSE(IsUpperAlnumChar(U("a")));
    EXPECT_FALSE(IsUpperAlnumChar(U("")));
    EXPECT_FALSE(IsUpperAlnumChar(U("Ａ")));

    EXPECT_TRUE(IsAllLetters(U("abcXYZ")));
    EXPECT_FALSE(IsAllLetters(U("")));
    EXPECT_FALSE(IsAllLetters(U("  ")));
    EXPECT_FALSE(IsAllLetters(U("ab c")));
    EXPECT_FALSE(IsAllLetters(U("ab1")));
    EXPECT_FALSE(IsAllLetters(U("中")));

    EXPECT_TRUE(IsLetter(U("a1")));
    EXPECT_TRUE(IsLetter(U("Z")));
    EXPECT_FALSE(IsLetter(U("")));
    EXPECT_FALSE(IsLetter(U("1a")));
    EXPECT_FALSE(IsLetter(U("ａ")));
}

TEST(Validation, CheckSwiftText)
{
    for (const char* good : {"", "ABC abc 123", "/?().,'+{}", "A-B:C", "a-", " -", "1:2"})
        EXPECT_TRUE(CheckSwiftText(U(good))) << good;
    for (const char* bad : {"-AB", ":AB", "A_B", "中", "AB中", "A\"B", "A&B", "A;B", "Ａ"})
        EXPECT_FALSE(CheckSwiftText(U(bad))) << bad;
}

TEST(Validation, CheckCountryCodeTakesTwoListedLettersNeverAPrefix)
{
    const QSet<QString> listed{U("AT"), U("AU"), U("CH"), U("CN"), U("TW"), U("US"), U("XK")};
    struct Case {
        const char* text;
        const char* code;   // CountryCodeOf
        bool valid;
    };
    const Case cases[] = {
        {"US-美國", "US", true},   // a list item
        {"us", "US", true},
        {" tw ", "TW", true},
        {"XK", "XK", true},
        {"XK-科索沃", "XK", true},
        {"CHN", "CHN", false},    // not "CH", another country
        {"AUT", "AUT", false},    // not "AU"
        {"TWN", "TWN", false},
        {"ZZ", "ZZ", false},      // two letters the list lacks
        {"U1", "U1", false},
        {"U", "U", false},
        {"", "", false},
        {"  ", "", false},
        {"-US", "", false},
        {"ＵＳ", "ＵＳ", false},
        {"U S", "U S", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountryCodeOf(U(c.text)), U(c.code)) << c.text;
        EXPECT_EQ(CheckCountryCode(U(c.text), listed), c.valid) << c.text;
    }
    EXPECT_FALSE(CheckCountryCode(U("US"), {}));   // no list read: nothing passes
}
