#include "common/CheckCodes.h"

#include "common/Amounts.h"
#include "common/FixedWidthLayout.h"
#include "common/TextProcs.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A code as text. Codes run 0..99, each one shared text: an open computes two
// for every record it reads, and they cost it no allocation.
QString codeText(int code)
{
    static const std::array<QString, 100> texts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) t[size_t(i)] = QString::number(i);
        return t;
    }();
    return code >= 0 && code < 100 ? texts[size_t(code)] : QString::number(code);
}

// The code (0..99) of a digit string of exactly the scheme's length, in one
// look at each digit; 0 when the string holds anything but ASCII digits.
template <std::size_t N>
int codeValue(QStringView digits, const std::array<CheckCodeScheme::Position, N>& scheme)
{
    if (digits.size() != qsizetype(N)) return 0;
    const char16_t* const u = digits.utf16();
    int sums[2] = {0, 0};
    for (std::size_t i = 0; i < N; ++i) {
        const unsigned d = unsigned(u[i]) - u'0';
        if (d > 9) return 0;
        sums[scheme[i].sum] += scheme[i].weight * int(d);
    }
    auto reduce = [](int s) {
        return (CheckCodeScheme::Constant - s % CheckCodeScheme::Modulus) % 10;
    };
    return 10 * reduce(sums[0]) + reduce(sums[1]);
}

template <std::size_t N>
QString codeOf(QStringView digits, const std::array<CheckCodeScheme::Position, N>& scheme)
{
    return codeText(codeValue(digits, scheme));
}

// The cents as `width` digits, zero-filled on the left, written into
// `out`; false for a negative count or one that does not fit.
bool centsDigits(qint64 cents, int width, char16_t* out)
{
    if (cents < 0)
        return false;
    quint64 v = quint64(cents);
    for (int i = width - 1; i >= 0; --i, v /= 10)
        out[i] = char16_t(u'0' + v % 10);
    return v == 0;
}

int centsCodeValue(qint64 cents, bool fifteen)
{
    char16_t digits[15];
    const int width = fifteen ? 15 : 13;
    if (!centsDigits(cents, width, digits))
        return 0;
    const QStringView view(digits, width);
    return fifteen ? codeValue(view, CheckCodeScheme::Amount15)
                   : codeValue(view, CheckCodeScheme::Amount13);
}

// The amount is read as every amount is read (AmountToCentsRounded: half a
// cent rounded up); text that is no amount has code 0.
int amountCodeValue(QStringView amount, bool fifteen)
{
    const std::optional<qint64> cents = AmountToCentsRounded(amount);
    return cents ? centsCodeValue(*cents, fifteen) : 0;
}

// The trimmed account filled with zeros to sixteen, cut to sixteen: in
// place, since a save reads one or two of every record.
int acct16Value(QStringView account)
{
    const QStringView trimmed = FixedWidth::TrimmedView(account);
    char16_t digits[16];
    const qsizetype n = std::min<qsizetype>(trimmed.size(), 16);
    std::copy(trimmed.utf16(), trimmed.utf16() + n, digits);
    std::fill(digits + n, digits + 16, u'0');
    return codeValue(QStringView(digits, 16), CheckCodeScheme::Acct16);
}

} // namespace

QString AcctCheckCode16(const QString& account)
{
    return codeText(acct16Value(account));
}

QString AmountCheckCode15(const QString& amount)
{
    return codeText(amountCodeValue(amount, true));
}

int AcctCheckCode16Value(QStringView account)
{
    return acct16Value(account);
}

int AmountCheckCode15Value(QStringView amount)
{
    return amountCodeValue(amount, true);
}

int AmountCheckCode15OfCents(qint64 cents)
{
    return centsCodeValue(cents, true);
}

QString AcctCheckCode12(const QString& account)
{
    return AcctCheckCode12(QStringView(account));
}

QString AcctCheckCode12(QStringView account)
{
    return codeOf(account.left(12), CheckCodeScheme::Acct12);
}

QString AmountCheckCode13(const QString& amount)
{
    return codeText(amountCodeValue(amount, false));
}

QString AmountCheckCode13OfCents(qint64 cents)
{
    return codeText(centsCodeValue(cents, false));
}

void CombineCheckCode(QStringView code, int weight, char16_t digits[2])
{
    int value = 0;
    // A stored code is one or two digits already, every record of a save.
    const char16_t* const u = code.utf16();
    const char16_t d0 = code.size() > 0 ? char16_t(u[0] - u'0') : 10;
    const char16_t d1 = code.size() > 1 ? char16_t(u[1] - u'0') : 0;
    if (code.size() <= 2 && d0 <= 9 && d1 <= 9) {
        value = code.size() == 2 ? d0 * 10 + d1 : d0;
    } else {
        const QStringView c = FixedWidth::TrimmedView(code);
        if (c.size() <= 9 && IsAsciiDigits(c))
            for (QChar d : c) value = (value * 10 + (d.unicode() - u'0')) % 100;
    }
    const int w = ((weight % 100) + 100) % 100;
    const int combined = (value + w) % 100;
    digits[0] = char16_t(u'0' + combined / 10);
    digits[1] = char16_t(u'0' + combined % 10);
}

int CheckCodeWeight(const QString& weight)
{
    if (weight.size() == 2 && IsAsciiDigits(weight))
        return (weight[0].unicode() - u'0') * 10 + (weight[1].unicode() - u'0');
    return weight.toInt();
}

QString CombineCheckCode(const QString& code, int weight)
{
    char16_t digits[2];
    CombineCheckCode(QStringView(code), weight, digits);
    return QString(reinterpret_cast<const QChar*>(digits), 2);
}
