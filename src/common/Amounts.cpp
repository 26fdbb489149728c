/*
 * Turns amount texts into integer cents and cents back into text, and reads and groups plain digit
 * strings. One scanner, readCents, stands behind the amount readers, which differ in the decimals
 * they take and how they round; AmountToCents tries a quick loop for whole digits first. For
 * display, FormatAmount reads a text and hands its cents to FormatCentsThousands, which shares the
 * grouping of thousands with FormatDollarsThousands. No state is kept between calls.
 */
#include "common/Amounts.h"

#include <charconv>
#include <limits>

namespace {

// Sixteen nines times 100 is just under 10^18, well inside qint64 even with the cents and a
// round-up added; a seventeenth digit could overflow.
constexpr qsizetype MaxWholeDigits = 16;

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isBlank(QChar c) { return c.unicode() == u' ' || c.unicode() == 0x3000; }

enum class Rounding { HalfAwayFromZero, HalfEven };

// One scan of the grammar. `decimals` < 0 takes any number of decimals and
// rounds the third and later into the cents as `rounding` says.
std::optional<qint64> readCents(QStringView text, int decimals,
                                Rounding rounding = Rounding::HalfAwayFromZero)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    const bool negative = b < e && text[b] == QChar(u'-');
    if (negative) ++b;

    qint64 whole = 0;
    qsizetype wholeDigits = 0, significant = 0;
    for (; b < e && isDigit(text[b]); ++b, ++wholeDigits) {
        const int d = text[b].unicode() - u'0';
        // Leading zeros do not count towards the limit, but wholeDigits counts them, so "0" still
        // has a digit.
        if (significant > 0 || d != 0) ++significant;
        if (significant > MaxWholeDigits) return std::nullopt;
        whole = whole * 10 + d;
    }
    qint64 fraction = 0;     // the first two decimals, as cents
    int third = 0;           // the third decimal
    bool beyond = false;     // some later decimal is not zero
    qsizetype fractionDigits = 0;
    if (b < e && text[b] == QChar(u'.')) {
        for (++b; b < e && isDigit(text[b]); ++b, ++fractionDigits) {
            const int d = text[b].unicode() - u'0';
            if (fractionDigits < 2) fraction = fraction * 10 + d;
            else if (fractionDigits == 2) third = d;
            else if (d != 0) beyond = true;
        }
    }
    // Anything left over refuses the text, as the comma in "1,234" does; the second test refuses
    // blanks, "-" and "." alone.
    if (b != e || wholeDigits + fractionDigits == 0) return std::nullopt;
    if (decimals >= 0 && fractionDigits > decimals) return std::nullopt;
    if (fractionDigits == 1) fraction *= 10;
    qint64 cents = whole * 100 + fraction;
    // Only a third decimal can round, so a reader that limits decimals to two never does.
    // Half-even takes 2.1251 to 213 cents because a later digit puts it beyond the half. The sign
    // is applied afterwards, so negative amounts round as their positive counterparts do.
    const bool roundUp = rounding == Rounding::HalfAwayFromZero
        ? third >= 5
        : third > 5 || (third == 5 && (beyond || cents % 2 == 1));
    if (roundUp) ++cents;
    return negative ? -cents : cents;
}

} // namespace

std::optional<qint64> AmountToCents(QStringView text, int decimals)
{
    // Most amounts are whole digits, as a save reads every record's: read
    // at once, the grammar only for the rest.
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    if (n > 0 && n <= MaxWholeDigits) {
        qint64 whole = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            // Characters below "0" wrap to large values, so one comparison rejects both sides of
            // the digit range. A break leaves the text to readCents, which starts again from the
            // beginning.
            const char16_t d = char16_t(units[i] - u'0');
            if (d > 9) break;
            whole = whole * 10 + d;
        }
        if (i == n) return whole * 100;
    }
    // A negative count would switch readCents to rounding, so it is raised to 0.
    return readCents(text, qBound(0, decimals, 2));
}

std::optional<qint64> AmountToCentsRounded(QStringView text)
{
    return readCents(text, -1);
}

std::optional<qint64> AmountToCentsHalfEven(QStringView text)
{
    return readCents(text, -1, Rounding::HalfEven);
}

qint64 AmountValueCents(QStringView text)
{
    return readCents(text, -1).value_or(0);
}

QString CentsToAmount(qint64 cents)
{
    char16_t text[24];
    const qsizetype n = CentsToAmount(cents, text);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

qsizetype CentsToAmount(qint64 cents, char16_t (&out)[24])
{
    // Negated as unsigned, since the smallest qint64 has no positive counterpart. It gives the
    // longest text, 21 characters, which fits the 24 of `out`.
    const quint64 a = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    const quint64 whole = a / 100, rest = a % 100;
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    qsizetype n = 0;
    if (cents < 0) out[n++] = u'-';
    for (const char* c = digits; c != end; ++c) out[n++] = char16_t(*c);
    if (rest != 0) {
        out[n++] = u'.';
        out[n++] = char16_t(u'0' + rest / 10);
        // 205 cents leave a rest of 5, written as "0" and "5" for "2.05"; only a last zero is
        // dropped.
        if (rest % 10 != 0) out[n++] = char16_t(u'0' + rest % 10);
    }
    return n;
}

namespace {

QString thousands(bool negative, quint64 dollars)
{
    const QString digits = QString::number(dollars);
    const qsizetype n = digits.size();
    QString out;
    out.reserve(n + n / 3 + 1);
    // An amount that rounds to zero dollars shows no sign: -30 cents give "0".
    if (negative && dollars != 0) out += QChar(u'-');
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the digits still to come are a multiple of three: before indexes 1
        // and 4 of 1234567.
        if (i > 0 && (n - i) % 3 == 0) out += QChar(u',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString FormatCentsThousands(qint64 cents)
{
    const quint64 a = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // Rounding the magnitude takes halves away from zero: 150 gives 2 and -150 gives "-2", while
    // 149 gives 1.
    return thousands(cents < 0, (a + 50) / 100);
}

QString FormatDollarsThousands(qint64 dollars)
{
    return thousands(dollars < 0, dollars < 0 ? 0 - quint64(dollars) : quint64(dollars));
}

QString FormatAmount(const QString& amount)
{
    const std::optional<qint64> cents = AmountToCentsRounded(amount);
    return cents ? FormatCentsThousands(*cents) : amount;
}

bool IsAsciiDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

qint64 DigitsValue(QStringView digits)
{
    // Every amount an open reads comes here, a dozen digits or so: eighteen
    // digits cannot pass the largest value, so they need no check each.
    if (digits.size() <= 18) {
        const char16_t* const u = digits.utf16();
        quint64 v = 0;
        bool plain = true;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            const quint64 d = quint64(u[i]) - u'0';
            // The flag gathers the result for all digits instead of leaving the loop early; v is
            // used only if it stayed true.
            plain &= d <= 9;
            v = v * 10 + d;
        }
        if (plain) return qint64(v);
    }
    constexpr quint64 Max = quint64(std::numeric_limits<qint64>::max());
    quint64 v = 0;
    for (QChar c : digits) {
        const quint64 d = quint64(c.unicode() - u'0');
        // Tested before multiplying, so v cannot wrap. At v = 922337203685477580 a last digit 7
        // passes and gives the largest qint64, while an 8 returns 0.
        if (v > (Max - d) / 10)
            return 0;
        v = v * 10 + d;
    }
    return qint64(v);
}

QString DecimalText(qint64 n)
{
    char text[24];
    const char* const end = std::to_chars(text, text + sizeof text, n).ptr;
    return QString::fromLatin1(text, end - text);
}

QString FormatAccount(const QString& account)
{
    if (!IsAsciiDigits(account)) return account;
    const QString d = account.size() < 12 ? account.rightJustified(12, QChar(u'0')) : account;
    // Extra digits widen the first group only: 1234567890123 has one extra and becomes
    // 1234-56-789012-3.
    const qsizetype extra = d.size() - 12;
    return d.left(3 + extra) + QChar(u'-') + d.mid(3 + extra, 2) + QChar(u'-')
           + d.mid(5 + extra, 6) + QChar(u'-') + d.mid(11 + extra, 1);
}
