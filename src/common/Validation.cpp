/*
 * Checks typed codes, numbers, dates and texts, and converts dates between the AD and ROC
 * calendars (AD year less 1911). The bool checks answer true for a pass, but CheckIdNo, CheckUbn
 * and CheckIdOrUbn answer 0 for a pass and another number for the reason of refusal, so their
 * results must not be read as bool. Letters and digits mean ASCII ones, which makes full-width
 * forms fail. RocDateToAd alone shows messages and changes its argument.
 */
#include "common/Validation.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "platform/Dialogs.h"

#include <array>
#include <string_view>

namespace {

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isUpper(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }
bool isLower(QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; }
bool isLetter(QChar c) { return isUpper(c) || isLower(c); }
// Holds only for '0' to '9'; callers test the text with IsAsciiDigits first.
int digit(QChar c) { return c.unicode() - u'0'; }

// ASCII-only upper case: never changes the length or touches other scripts.
QChar upper(QChar c) { return isLower(c) ? QChar(c.unicode() - u'a' + u'A') : c; }

// Sum of the decimal digits of a small product (12 adds 3, 28 adds 10).
int digitSum(int n)
{
    int s = 0;
    for (; n > 0; n /= 10) s += n % 10;
    return s;
}

// Two-digit codes of the national identity card letters.
int idLetterCode(QChar letter)
{
    // The letter must already be known to be 'A' to 'Z', or the index leaves the table. The codes
    // do not run in order: I, O and W are out of line, so they cannot be computed from the letter.
    static constexpr int codes[26] = {
        10, 11, 12, 13, 14, 15, 16, 17, 34, 18, 19, 20, 21,   // A..M
        22, 35, 23, 24, 25, 26, 27, 28, 29, 32, 30, 31, 33};  // N..Z
    return codes[letter.unicode() - u'A'];
}

} // namespace

bool CheckAcctNo(const QString& account)
{
    return CheckAcctNo(QStringView(account));
}

bool CheckAcctNo(QStringView account)
{
    if (account.size() != 12 || !IsAsciiDigits(account))
        return false;
    static constexpr int weights[11] = {6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int i = 0; i < 11; ++i)
        s += weights[i] * digit(account[i]);
    // For "12345678901" the weighted sum is 212, the remainder 3 and the check digit 11 - 3 = 8.
    // The last % 10 brings 11 and 10 down to one digit: remainder 0 asks for 1, remainder 1 for 0.
    return (11 - s % 11) % 10 == digit(account[11]);
}

bool CheckBankCode(const QString& code)
{
    if (code.size() != 7 || !IsAsciiDigits(code))
        return false;
    int d[7];
    for (int i = 0; i < 7; ++i)
        d[i] = digit(code[i]);
    int c;
    const int bank = d[0] * 100 + d[1] * 10 + d[2];
    // Bank "009" has a rule of its own over the fourth to sixth digits: "009123" sums 1 + 8 + 21 =
    // 30, so its check digit is 0.
    if (bank == 9) {
        c = (d[3] + 4 * d[4] + 7 * d[5]) % 10;
    } else {
        const int r = (3 * d[0] + 7 * d[1] + 9 * d[2] + 3 * d[3] + 7 * d[4] + 9 * d[5]) % 10;
        // Banks 101 to 299 take the remainder itself, the others its complement to 10. "004002"
        // sums 36 + 18 = 54 and needs 6, while "150002" sums 56 and also needs 6. The outer % 10
        // turns a complement of 10 into 0.
        c = (bank >= 300 || bank <= 100) ? (10 - r) % 10 : r;
    }
    return c == d[6];
}

// Answers 0 for a pass, -1 for a wrong length, -2 for a wrong shape and 1 for a wrong check digit.
// Lower-case letters count as upper case.
int CheckIdNo(const QString& id)
{
    if (id.size() != 10)
        return -1;
    // Every saved row of some editors is checked here: the upper-cased
    // characters are kept in place, not in a text of their own.
    QChar v[10];
    for (int i = 0; i < 10; ++i)
        v[i] = upper(id[i]);
    // Two letters at the start or at the end pass at once, with no check digit and no look at the
    // other characters. This must come before the shape test, which would answer -2 for them.
    if ((isLetter(v[0]) && isLetter(v[1])) || (isLetter(v[8]) && isLetter(v[9])))
        return 0;
    if (!isUpper(v[0]) || !IsAsciiDigits(QStringView(v + 1, 9)))
        return -2;
    const int code = idLetterCode(v[0]);
    // The letter counts as two digits, the tens weighing 1 and the units 9. "A123456789": A is 10
    // and adds 1, the next eight digits add 120, the last adds 9; 130 ends in 0 and passes.
    int t = code / 10 + 9 * (code % 10);
    for (int i = 1; i <= 8; ++i)            // d2..d9 weigh 8..1
        t += (9 - i) * digit(v[i]);
    t += digit(v[9]);
    return t % 10 == 0 ? 0 : 1;
}

// Answers 0 for a pass, 4 for a wrong length, 5 when the first six characters are not all digits
// and 1 for a wrong sum.
int CheckUbn(const QString& number)
{
    if (number.size() != 8)
        return 4;
    // Six digits followed by anything but two digits pass without a sum, as "123456AB" does.
    if (!IsAsciiDigits(number))
        return IsAsciiDigits(QStringView(number).left(6)) ? 0 : 5;
    static constexpr int weights[8] = {1, 2, 1, 2, 1, 2, 4, 1};
    int z = 0;
    // "12345675" adds 1 + 4 + 3 + 8 + 5 + 3 + 10 + 5 = 39, no multiple of 5; its seventh digit is
    // 7, so 39 - 9 = 30 is tried too and passes.
    for (int i = 0; i < 8; ++i)
        z += digitSum(weights[i] * digit(number[i]));
    if (z % 5 == 0)
        return 0;
    // A seventh digit of 7 gives the product 28, which may count 1 instead of 10.
    if (digit(number[6]) == 7 && (z - 9) % 5 == 0)
        return 0;
    return 1;
}

int CheckIdOrUbn(const QString& value, bool allowBlank)
{
    const QString trimmed = TrimText(value);
    if (trimmed.isEmpty())
        return allowBlank ? 0 : -1;
    // The trimmed length picks the check, but the check gets the value as passed, where blanks
    // around it still count in the length.
    return trimmed.size() == 8 ? CheckUbn(value) : CheckIdNo(value);
}

bool CheckEMail(const QString& address)
{
    const QString a = TrimText(address);
    // A blank address passes, so a field that must be filled needs its own test.
    if (a.isEmpty())
        return true;
    // One look at each character for all four.
    bool at = false, dot = false;
    for (const QChar c : a) {
        switch (c.unicode()) {
        case u'@': at = true; break;
        case u'.': dot = true; break;
        case u' ':
        case u',': return false;
        default: break;
        }
    }
    // Both characters must occur; their order and place are not looked at.
    return at && dot;
}

bool IsDate8(const QString& date)
{
    if (date.size() != 8 || !IsAsciiDigits(date))
        return false;
    // Eight ASCII digits: read in place, not by a number parser.
    const auto number = [&date](int from, int count) { return int(DigitsValue(QStringView(date).sliced(from, count))); };
    const int year = number(0, 4);
    const int month = number(4, 2);
    const int day = number(6, 2);
    // Must stay ahead of the table below, which month - 1 indexes.
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = (month == 2 && leap) ? 29 : days[month - 1];
    return day <= last;
}

bool RocDateToAd(QString& date)
{
    // The caller's text changes even on failure: it is left trimmed, or already converted when the
    // month or day turns out wrong.
    date = TrimText(date);
    if (date.size() != 6 && date.size() != 7) {
        MsgBox(QStringLiteral("日期格式或長度錯誤！"));
        return false;
    }
    // The last four characters are month and day, what precedes them is the year: "990101" becomes
    // "20100101" and "1130229" becomes "20240229".
    const qsizetype yearLength = date.size() - 4;
    const QStringView year = QStringView(date).left(yearLength);
    if (IsAsciiDigits(year)) {
        date = QStringLiteral("%1").arg(year.toInt() + 1911, 4, 10, QChar(u'0')) + date.right(4);
        // Also catches anything but digits in the month and day, which were copied over untested.
        if (IsDate8(date))
            return true;
    }
    MsgBox(QStringLiteral("日期格式錯誤！"));
    return false;
}

QString AdDateToRoc(const QString& yyyymmdd)
{
    // Only the form is tested, not the calendar. The year is filled to three digits: "20100101"
    // gives "0990101".
    if (yyyymmdd.size() != 8 || !IsAsciiDigits(yyyymmdd)) return QString();
    return QStringLiteral("%1").arg(yyyymmdd.left(4).toInt() - 1911, 3, 10, QChar(u'0')) + yyyymmdd.mid(4);
}

QString FormatRocDate(const QString& date)
{
    const QChar slash(u'/');
    // Cuts by length alone: "990101" gives "99/01/01" and "1130229" gives "113/02/29"; the
    // characters are not checked.
    if (date.size() == 6)
        return date.mid(0, 2) + slash + date.mid(2, 2) + slash + date.mid(4, 2);
    if (date.size() == 7)
        return date.mid(0, 3) + slash + date.mid(3, 2) + slash + date.mid(5, 2);
    return QString();
}

bool IsUpperAlnum(const QString& text)
{
    if (TrimText(text).isEmpty())
        return false;
    // Letters of either case pass here, while IsUpperAlnumChar takes upper case only. The
    // untrimmed text is walked, so a blank anywhere refuses it.
    for (QChar c : text)
        if (!isLetter(c) && !isDigit(c)) return false;
    return true;
}

bool IsUpperAlnumChar(const QString& text)
{
    return !text.isEmpty() && (isUpper(text[0]) || isDigit(text[0]));
}

bool CheckSwiftText(const QString& text)
{
    // Every remittance text of every saved row passes here: a table of the
    // ASCII characters allowed, 1 anywhere, 2 from the second on.
    static constexpr auto allowed = [] {
        std::array<unsigned char, 128> t{};
        for (char c = '0'; c <= '9'; ++c) t[size_t(c)] = 1;
        for (char c = 'A'; c <= 'Z'; ++c) t[size_t(c)] = t[size_t(c - 'A' + 'a')] = 1;
        for (char c : std::string_view(" /?().,'+{}")) t[size_t(c)] = 1;
        // "A-B" passes and "-AB" does not. Characters never set in the table stay 0 and are
        // refused.
        t[size_t('-')] = t[size_t(':')] = 2;
        return t;
    }();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // The range test guards the table, which ends at 127. An empty text never enters the loop
        // and passes.
        const unsigned char kind = u < 128 ? allowed[u] : 0;
        if (kind == 1 || (kind == 2 && i > 0))
            continue;
        return false;
    }
    return true;
}

QString CountryCodeOf(const QString& text)
{
    const qsizetype dash = text.indexOf(u'-');
    // "tw - text" gives "TW".
    QString code = TrimText(dash < 0 ? text : text.left(dash));
    for (QChar& c : code)
        c = upper(c);
    return code;
}

bool CheckCountryCode(const QString& text, const QSet<QString>& listed)
{
    const QString code = CountryCodeOf(text);
    // The size is tested first so that both characters exist. The code is upper-cased but the set
    // is not, so a lower-case entry in it is never matched.
    return code.size() == 2 && isUpper(code[0]) && isUpper(code[1]) && listed.contains(code);
}

bool IsAllLetters(const QString& text)
{
    if (TrimText(text).isEmpty())
        return false;
    // As in IsUpperAlnum, a blank inside or around the text refuses it.
    for (QChar c : text)
        if (!isLetter(c)) return false;
    return true;
}

bool IsLetter(const QString& text)
{
    return !text.isEmpty() && isLetter(text[0]);
}

QString AdDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString RocDateText(const QDate& date)
{
    // 2010 gives "99" and "0101", six characters, and gets a zero in front: "0990101". 2024 gives
    // seven characters at once.
    QString roc = QString::number(date.year() - 1911) + date.toString(QStringLiteral("MMdd"));
    if (roc.length() == 6)
        roc.prepend(QLatin1Char('0'));
    return roc;
}
