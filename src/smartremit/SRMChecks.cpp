#include "smartremit/SRMChecks.h"

#include "common/Amounts.h"
#include "common/FixedWidthLayout.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "common/Validation.h"
#include "payees/PayeeChecks.h"
#include "platform/Big5Text.h"

using namespace Qt::StringLiterals;

bool IsSRMAmount(QStringView text)
{
    const QStringView t = FixedWidth::TrimmedView(text);
    return !t.isEmpty() && t.size() <= 12 && IsAsciiDigits(t);
}

namespace {

bool isAccountNumber(QStringView text)
{
    const QStringView t = FixedWidth::TrimmedView(text);
    return !t.isEmpty() && IsAsciiDigits(t);
}

bool isOwnBank(QStringView bankCode)
{
    return bankCode.left(3) == OwnBankCode;
}

// The notice's kind as a number. A save gives every row one digit, read
// here without a number parser.
int notifyNumber(QStringView text, bool* isNumber)
{
    const QStringView t = FixedWidth::TrimmedView(text);
    if (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9') {
        *isNumber = true;
        return t[0].unicode() - u'0';
    }
    return t.toInt(isNumber);
}

// The payee's name must fit the file's 35 full-width characters.
QString nameProblem(const QString& name)
{
    const QString chars = CheckFieldChars(u"收款人名稱"_s, name, false);
    if (!chars.isEmpty())
        return chars;
    if (TrimText(Big5::widen(name)).size() > 35)
        return u"收款人名稱不可超過35個字!!"_s;
    return {};
}

} // namespace

InputCheck CheckSRMRecord(const QHash<QString, QString>& in)
{
    using namespace SRMInput;
    auto text = [&in](const QString& name) { return in.value(name); };
    auto fail = [](const QString& message, const QString& control) {
        return InputCheck{message, control};
    };
    if (!IsDate8(text(TxDate)))
        return fail(u"預定交易日期格式(YYYYMMDD)輸入錯誤!!"_s, TxDate);
    if (!CheckAcctNo(text(PayAccount)))
        return fail(u"本行付款帳號輸入錯誤!!"_s, PayAccount);
    if (TrimText(text(EorC)).isEmpty())
        return fail(u"需選擇『員工/客戶』欄位!!"_s, EorC);
    if (CheckIdOrUbn(text(BusinessNo), true) != 0)
        return fail(u"統一證號/身份證號輸入錯誤!!"_s, BusinessNo);
    if (TrimText(text(RecName)).isEmpty())
        return fail(u"請輸入收款人名稱!!"_s, RecName);
    if (const QString p = nameProblem(text(RecName)); !p.isEmpty())
        return fail(p, RecName);
    if (TrimText(text(RecNo)).isEmpty())
        return fail(u"請輸入收款人代碼!!"_s, RecNo);
    if (const QString p = CheckFieldChars(u"收款人代碼"_s, text(RecNo), true); !p.isEmpty())
        return fail(p, RecNo);
    if (!CheckBankCode(text(RecBank)))
        return fail(u"收款行代號輸入錯誤!!"_s, RecBank);
    if (!isAccountNumber(text(RecAccount)))
        return fail(u"收款帳號輸入錯誤!!"_s, RecAccount);
    if (isOwnBank(text(RecBank)) && !CheckAcctNo(text(RecAccount)))
        return fail(u"本行收款帳號輸入錯誤!!"_s, RecAccount);
    if (!IsSRMAmount(text(TxAmt)))
        return fail(u"交易金額輸入錯誤!!"_s, TxAmt);
    if (text(NotifyType) != u"1") {
        const QString mail = TrimText(text(EMail));
        if (!mail.isEmpty() && !CheckEMail(mail))
            return fail(u"EMail輸入錯誤!!"_s, EMail);
        if (const QString p = CheckFieldChars(u"EMail"_s, mail, true); !p.isEmpty())
            return fail(p, EMail);
    } else {
        const QString zone = TrimText(text(FaxZone));
        if (!zone.isEmpty() && !IsNumericText(zone))
            return fail(u"傳真機-區號輸入錯誤!!"_s, FaxZone);
        const QString fax = TrimText(text(Fax));
        if (!fax.isEmpty() && !IsNumericText(fax))
            return fail(u"傳真機-號碼輸入錯誤!!"_s, Fax);
    }
    if (const QString p = CheckFieldChars(u"備註"_s, text(Memo), false); !p.isEmpty())
        return fail(p, Memo);
    return {};
}

SRMRemittance SRMRemittance::of(const Record& r)
{
    return {r.view(u"TxDate"), r.view(u"TxType"), r.view(u"PayAccount"), r.view(u"EorC"),
            r.view(u"RecBusinessNo"), r.view(u"RecName"), r.view(u"RecNo"),
            r.view(u"RecBankNo"), r.view(u"RecAccount"), r.view(u"Amount"),
            r.view(u"FeeType"), r.view(u"Notify"), r.view(u"NotifyData")};
}

QString CheckSRMRecord(int row, const Record& r)
{
    return CheckSRMRecord(row, SRMRemittance::of(r));
}

QString CheckSRMRecord(int row, const SRMRemittance& r)
{
    // Checks that run over every row of a save read the cells in place: the
    // checks that take a text are given one over the remittance's own
    // characters, not a copy.
    auto fail = [row](const QString& what) {
        return u"第 "_s + QString::number(row) + u" 筆，"_s + what;
    };
    if (!IsDate8(ViewedText(r.TxDate)))
        return fail(u"預定交易日期格式(YYYYMMDD)輸入錯誤!!"_s);
    if (IsBlank(r.TxType))
        return fail(u"交易類別輸入錯誤!!"_s);
    if (!CheckAcctNo(r.PayAccount))
        return fail(u"本行付款帳號輸入錯誤!!"_s);
    if (IsBlank(r.EorC))
        return fail(u"需選擇『員工/客戶』欄位!!"_s);
    if (CheckIdOrUbn(ViewedText(r.RecBusinessNo), true) != 0)
        return fail(u"統一證號/身份證號輸入錯誤!!"_s);
    if (IsBlank(r.RecName))
        return fail(u"請輸入收款人名稱!!"_s);
    if (IsBlank(r.RecNo))
        return fail(u"請輸入收款人代碼!!"_s);
    if (!CheckBankCode(ViewedText(r.RecBankNo)))
        return fail(u"收款行代號輸入錯誤!!"_s);
    if (!isAccountNumber(r.RecAccount))
        return fail(u"收款帳號輸入錯誤!!"_s);
    if (isOwnBank(r.RecBankNo) && !CheckAcctNo(r.RecAccount))
        return fail(u"本行收款帳號輸入錯誤!!"_s);
    if (!IsSRMAmount(r.Amount))
        return fail(u"交易金額輸入錯誤!!"_s);
    if (IsBlank(r.FeeType))
        return fail(u"手續費輸入錯誤!!"_s);
    bool isNumber = false;
    const int notify = notifyNumber(r.Notify, &isNumber);
    if (isNumber && notify == 1 && !CheckEMail(ViewedText(r.NotifyData)))
        return fail(u"EMail輸入錯誤!!"_s);
    if (isNumber && notify == 2 && IsBlank(r.NotifyData))
        return fail(u"傳真機輸入錯誤!!"_s);
    return {};
}
