/*
 * Turns foreign-currency amounts between typed text, grid text and whole hundredths, sums them per
 * currency, and checks a remittance before it is accepted. FxAmountHundredths is the gate for
 * typed and grid amounts: the cell, file and total conversions from text go through it, so they
 * share one rounding and one limit. The form check reads control texts by name and returns a
 * message with the control to focus; the record check reads a record's fields and returns a
 * message with the row number. Both stop at the first failure, so the order of the tests decides
 * which message the user sees.
 */
#include "fxremit/FSRMChecks.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "common/Validation.h"
#include "payees/PayeeChecks.h"

using namespace Qt::StringLiterals;

namespace {
// The base in which a currency total is split. It is one more than the largest single amount, so
// the lower part always fits in fifteen digits.
constexpr qint64 TotalSplit = MaxFxHundredths + 1;   // 10^15
} // namespace

// The limit applies after rounding: 9999999999999.994 becomes 999999999999999 and passes, while
// 9999999999999.995 rounds to the even 10^15 and is refused. A minus sign is refused anywhere in
// the text, so "-0" fails too.
std::optional<qint64> FxAmountHundredths(const QString& text)
{
    if (text.contains(u'-'))
        return std::nullopt;
    const std::optional<qint64> h = AmountToCentsHalfEven(text);
    if (!h || *h > MaxFxHundredths)
        return std::nullopt;
    return h;
}

QString FxAmountCell(const QString& text)
{
    const std::optional<qint64> h = FxAmountHundredths(text);
    return h ? CentsToAmount(*h) : text;
}

QString FxAmountToHundredths(const QString& cell)
{
    // Always the two digits of hundredths, so that 0 reads "00" and ends in
    // "00" like any other whole yen amount.
    const std::optional<qint64> h = FxAmountHundredths(cell);
    // The padding matters below ten hundredths: 0.05 is 5 and is written "05".
    return h ? QString::number(*h).rightJustified(2, u'0') : QString();
}

std::optional<qint64> FxHundredths(QStringView field)
{
    // Fifteen digits are at most MaxFxHundredths, so the value fits in a qint64 with room to
    // spare.
    if (!IsAsciiDigits(field) || field.size() > 15)
        return std::nullopt;
    return DigitsValue(field);
}

std::optional<QString> FxHundredthsToCell(QStringView field)
{
    const std::optional<qint64> h = FxHundredths(field);
    return h ? std::optional<QString>(CentsToAmount(*h)) : std::nullopt;
}

void FxCurrencyTotals::add(const QString& currency, const QString& amount)
{
    if (const std::optional<qint64> h = FxAmountHundredths(amount))
        add(currency, *h);
}

// Searches the list in order rather than using a hash, which keeps the currencies in the order
// they first came.
void FxCurrencyTotals::add(const QString& currency, qint64 hundredths)
{
    const QString code = TrimText(currency);
    Total* total = nullptr;
    for (Total& t : totals_) {
        if (t.currency == code) {
            total = &t;
            break;
        }
    }
    if (!total) {
        totals_.append(Total{code});
        // The pointer is taken after the append, since growing the list may move its items.
        total = &totals_.last();
    }
    // Each part stays below 10^15, so no sum of rows can overflow.
    total->low += hundredths;
    // Carries the overflow into high. A low part of 999999999999999 plus 2 gives high 1 and low 1.
    if (total->low >= TotalSplit) {
        total->high += total->low / TotalSplit;
        total->low %= TotalSplit;
    }
}

QString FxCurrencyTotals::format() const
{
    QString out;
    for (const Total& t : totals_) {
        QString amount;
        if (t.high == 0) {
            amount = CentsToAmount(t.low);
        } else {
            // The full sum may not fit in a qint64, so it is put together as text: low is padded
            // to fifteen digits behind high, and the last two digits are the fraction. High 1 and
            // low 50 give "1000000000000050", shown as 10000000000000.5.
            const QString digits = QString::number(t.high) + u"%1"_s.arg(t.low, 15, 10, QChar(u'0'));
            QString fraction = digits.right(2);
            while (fraction.endsWith(u'0')) fraction.chop(1);
            amount = digits.left(digits.size() - 2);
            if (!fraction.isEmpty()) amount += u'.' + fraction;
        }
        out += t.currency + u'$' + amount + u' ';
    }
    return out;
}

QString LineBoxName(const QString& array, int index)
{
    return array + u'_' + QString::number(index);
}

namespace {

// Reads an input that is not in the hash as empty text, so a missing required control fails its
// check like a blank one. It holds only a reference to the hash and must not outlive it.
struct FormReader {
    const QHash<QString, QString>& in;
    QString operator()(const QString& name) const { return in.value(name); }
    QString line(const QString& array, int i) const { return in.value(LineBoxName(array, i)); }
};

SRMCheck fail(const QString& message, const QString& focus = {})
{
    return SRMCheck{message, focus};
}

} // namespace

// Later tests lean on earlier ones, so keep the order when adding a check. For the text-box arrays
// the focus names the single box that failed, such as "txtMemo_2".
SRMCheck CheckSRMForm(const QHash<QString, QString>& in, const QSet<QString>& countries)
{
    using namespace FSRMInput;
    const FormReader v{in};
    const QString account = v(PayAccount);
    const QString bankType = v(BankType);
    const QString country = v(CountryType);
    const QString currency = v(Currency);
    const QString amount = v(TxAmt);
    const QString bank0 = v.line(BankName, 0);

    if (!IsDate8(v(TxDate)))
        return fail(u"預定交易日期格式(YYYYMMDD)輸入錯誤!!"_s, TxDate);
    if (v(TxType).isEmpty())
        return fail(u"請輸入交易類別!!"_s, TxType);
    if (!CheckAcctNo(account))
        return fail(u"本行付款帳號輸入錯誤!!"_s, PayAccount);
    // Looks at the fourth and fifth characters of the account: "12307..." passes, "12305..." does
    // not.
    if (account.mid(3, 2) != u"07" && account.mid(3, 2) != u"08")
        return fail(u"外匯付款帳號需為07、08類!!"_s, PayAccount);
    if (!CheckSwiftText(v(RecName)))
        return fail(u"收款人英文戶名輸入錯誤!!"_s, RecName);
    if (TrimText(v.line(CustName, 0)).isEmpty())
        return fail(u"請輸入收款人英文名稱及地址!!"_s, LineBoxName(CustName, 0));
    for (int i = 0; i < CustNameLines; ++i)
        if (!CheckSwiftText(v.line(CustName, i)))
            return fail(u"收款人名稱及地址輸入錯誤!!"_s, LineBoxName(CustName, i));
    if (bankType.isEmpty())
        return fail(u"請輸入收款銀行格式!!"_s, BankType);
    const QString box0 = LineBoxName(BankName, 0);
    // The first bank line is required in two cases only: a bank format starting with "A", or the
    // country CN. In other cases it may stay blank here. The country text is read at this point
    // before its own check further down.
    if (bankType.startsWith(u'A') && TrimText(bank0).isEmpty())
        return fail(u"請輸入收款銀行名稱及地址!!"_s, box0);
    if (CountryCodeOf(country) == u"CN" && TrimText(bank0).isEmpty())
        return fail(u"請輸入收款銀行代碼!!"_s, box0);
    for (int i = 0; i < BankNameLines; ++i)
        if (!CheckSwiftText(v.line(BankName, i)))
            return fail(u"收款銀行名稱及地址輸入錯誤!!"_s, LineBoxName(BankName, i));
    if (!IsAllLetters(currency.left(3)))
        return fail(u"幣別欄位輸入錯誤!!"_s, Currency);
    if (!FxAmountHundredths(amount))
        return fail(u"交易金額輸入錯誤!!"_s, TxAmt);
    // Tests the typed text for a point, not the value, so "100.00" is refused for JPY although it
    // is a whole amount.
    if (currency.left(3) == u"JPY" && amount.contains(u'.'))
        return fail(u"日幣(JPY),交易金額不可輸入小數!!"_s, TxAmt);
    if (TrimText(v(RemitGroup)).isEmpty())
        return fail(u"請輸入匯款分類!!"_s, RemitGroup);
    if (v(IDType).isEmpty())
        return fail(u"請輸入收款人身份別!!"_s, IDType);
    if (TrimText(country).isEmpty())
        return fail(u"請輸入收款國家別!!"_s, CountryType);
    if (!CheckCountryCode(country, countries))
        return fail(u"收款國家別輸入錯誤!!"_s, CountryType);
    if (v(SendType).isEmpty())
        return fail(u"請輸入電文發送方式欄位!!"_s, SendType);
    // The address is optional; only one that is not blank has to be well formed.
    if (!TrimText(v(EMail)).isEmpty() && !CheckEMail(v(EMail)))
        return fail(u"EMail輸入錯誤!!"_s, EMail);
    for (int i = 0; i < MemoLines; ++i)
        if (!CheckSwiftText(v.line(Memo, i)))
            return fail(u"匯款附言輸入錯誤!!"_s, LineBoxName(Memo, i));
    // The file keeps these single-byte; the payee store keeps the code too.
    for (const auto& [name, caption] : {std::pair{RecAccount, u"收款人帳號"_s},
                                        std::pair{MidBank, u"中間銀行"_s},
                                        std::pair{EMail, u"EMail"_s},
                                        std::pair{RecNo, u"收款人代號"_s}}) {
        const QString message = CheckFieldChars(caption, v(name), true);
        if (!message.isEmpty())
            return fail(message, name);
    }
    // An empty message is what failed() reads as passed.
    return {};
}

SRMCheck CheckSRMRecordRow(int row, const Record& record, const QSet<QString>& countries)
{
    return CheckSRMRecordRow(row, FSRM::ValuesOf(record), countries);
}

SRMCheck CheckSRMRecordRow(int row, const FSRM::Values& r, const QSet<QString>& countries)
{
    using namespace FSRM;
    // Hides the file's other fail() inside this function: it puts the row number in front of each
    // message and leaves the focus empty, as a grid row has no control to go to.
    auto fail = [row](const char* text) {
        return SRMCheck{u"第 "_s + QString::number(row) + QString::fromUtf8(text), QString()};
    };
    const QStringView account = r[PayAccount];
    const QStringView currency = r[Currency].left(3);
    const QStringView amount = r[Amount];

    if (!IsDate8(ViewedText(r[TxDate]))) return fail(" 筆，預定交易日期格式(YYYYMMDD)輸入錯誤!!");
    if (IsBlank(r[TxType])) return fail(" 筆，交易類別輸入錯誤!!");
    if (!CheckAcctNo(ViewedText(account))) return fail(" 筆，本行付款帳號輸入錯誤!!");
    if (account.mid(3, 2) != u"07" && account.mid(3, 2) != u"08")
        return fail(" 筆，外匯付款帳號需為07、08類!!");
    if (IsBlank(r[RecName])) return fail(" 筆，請輸入收款人英文戶名!!");
    if (!CheckSwiftText(ViewedText(r[RecName]))) return fail(" 筆，收款人英文戶名輸入錯誤!!");
    if (r[BankType].isEmpty()) return fail(" 筆，請輸入收款銀行格式!!");
    if (IsBlank(r[BankName])) return fail(" 筆，請輸入收款銀行名稱!!");
    if (!CheckSwiftText(ViewedText(r[BankName]))) return fail(" 筆，收款銀行名稱輸入錯誤!!");
    if (!IsAllLetters(ViewedText(currency))) return fail(" 筆，幣別欄位輸入錯誤!!");
    // The save has already turned the cell into hundredths: digits only.
    if (!IsAsciiDigits(amount) || amount.size() > 15) return fail(" 筆，交易金額輸入錯誤!!");
    // The amount is in hundredths here, so whole yen end in "00": 500 yen is "50000" and passes,
    // 500.5 is "50050" and fails. A zero amount passes because it is written "00".
    if (currency == u"JPY" && !amount.endsWith(u"00"))
        return fail(" 筆，日幣(JPY),交易金額不可輸入小數!!");
    if (IsBlank(r[RemitGroup])) return fail(" 筆，請輸入匯款分類!!");
    if (IsBlank(r[IDType])) return fail(" 筆，請輸入收款人身份別!!");
    if (IsBlank(r[CountryType])) return fail(" 筆，請輸入收款國家別!!");
    if (!CheckCountryCode(ViewedText(r[CountryType]), countries)) return fail(" 筆，收款國家別輸入錯誤!!");
    if (IsBlank(r[SendType])) return fail(" 筆，請輸入電文發送方式欄位!!");
    // The address is tested only when the notify field is "1"; then a blank one is tested as well.
    if (r[Notify] == u"1" && !CheckEMail(ViewedText(r[NotifyData])))
        return fail(" 筆，EMail輸入錯誤!!");
    if (!CheckSwiftText(ViewedText(r[Memo]))) return fail(" 筆，匯款附言欄位輸入錯誤!!");
    return {};
}

// An empty class counts as not 693. Class "693" with an item starting with "1" gives index 3; an
// empty class with "4" gives index 2. A pair that fits, or no chosen item, returns an empty
// message and index -1.
IdentityCorrection CheckIdentityForClass(const QString& classText, const QString& idItem)
{
    if (idItem.isEmpty())
        return {};
    const bool class693 = classText.left(3) == u"693";
    const QChar id = idItem[0];
    if (class693 && id != u'4' && id != u'5')
        return {u"匯款分類為693，收款人身份別限4或5。"_s, 3};
    if (!class693 && id != u'1' && id != u'2' && id != u'3')
        return {u"匯款分類非693，收款人身份別限1、2或3。"_s, 2};
    return {};
}
