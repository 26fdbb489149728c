#include "common/CheckCodes.h"

#include "common/TextProcs.h"

#include <optional>

namespace {

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The code of a digit string of exactly the scheme's length; "0" when the
// string holds anything but ASCII digits.
template <std::size_t N>
QString codeOf(QStringView digits, const std::array<CheckCodeScheme::Position, N>& scheme)
{
    if (digits.size() != qsizetype(N))
        return QStringLiteral("0");
    int sums[2] = {0, 0};
    for (std::size_t i = 0; i < N; ++i) {
        const QChar c = digits[qsizetype(i)];
        if (!isDigit(c))
            return QStringLiteral("0");
        sums[scheme[i].sum] += scheme[i].weight * (c.unicode() - u'0');
    }
    auto reduce = [](int s) {
        return (CheckCodeScheme::Constant - s % CheckCodeScheme::Modulus) % 10;
    };
    return QString::number(10 * reduce(sums[0]) + reduce(sums[1]));
}

// The amount in cents as `width` digits, zero-filled on the left: trimmed,
// ASCII digits with at most one decimal point (at least one digit), rounded
// half up to the cent. std::nullopt for anything else or when it does not fit.
std::optional<QString> amountDigits(const QString& amount, int width)
{
    const QString a = TrimText(amount);
    const qsizetype point = a.indexOf(QChar(u'.'));
    const QStringView whole = point < 0 ? QStringView(a) : QStringView(a).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(a).mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (QStringView part : {whole, fraction})
        for (QChar c : part)
            if (!isDigit(c)) return std::nullopt;

    qsizetype firstSignificant = 0;
    while (firstSignificant < whole.size() && whole[firstSignificant] == QChar(u'0'))
        ++firstSignificant;
    const QStringView dollars = whole.mid(firstSignificant);
    if (dollars.size() > width - 2)
        return std::nullopt;

    quint64 cents = 0;
    for (QChar c : dollars)
        cents = cents * 10 + (c.unicode() - u'0');
    for (qsizetype i = 0; i < 2; ++i)
        cents = cents * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    if (fraction.size() > 2 && fraction[2].unicode() >= u'5')
        ++cents;

    const QString digits = QString::number(cents).rightJustified(width, QChar(u'0'));
    if (digits.size() > width)
        return std::nullopt;
    return digits;
}

QString amountCode15Or13(const QString& amount, bool fifteen)
{
    const auto digits = amountDigits(amount, fifteen ? 15 : 13);
    if (!digits)
        return QStringLiteral("0");
    return fifteen ? codeOf(*digits, CheckCodeScheme::Amount15)
                   : codeOf(*digits, CheckCodeScheme::Amount13);
}

} // namespace

QString AcctCheckCode16(const QString& account)
{
    const QString digits = (TrimText(account) + QString(16, QChar(u'0'))).left(16);
    return codeOf(digits, CheckCodeScheme::Acct16);
}

QString AmountCheckCode15(const QString& amount)
{
    return amountCode15Or13(amount, true);
}

QString AcctCheckCode12(const QString& account)
{
    return codeOf(QStringView(account).left(12), CheckCodeScheme::Acct12);
}

QString AmountCheckCode13(const QString& amount)
{
    return amountCode15Or13(amount, false);
}

QString CombineCheckCode(const QString& code, int weight)
{
    const QString c = TrimText(code);
    int value = 0;
    bool digits = !c.isEmpty() && c.size() <= 9;
    for (QChar ch : c)
        if (!isDigit(ch)) digits = false;
    if (digits)
        value = c.toInt() % 100;
    const int w = ((weight % 100) + 100) % 100;
    return QStringLiteral("%1").arg((value + w) % 100, 2, 10, QChar(u'0'));
}
