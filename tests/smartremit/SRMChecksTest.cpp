/*
 * Runs both forms of CheckSRMRecord through tables of cases. The form for the editor takes the
 * inputs keyed by control name and returns a message with the control to focus; the form for a
 * stored row takes a row number and a Record and returns a message that starts with that number.
 * Each case begins with a set of values that passes and overrides a few of them, so the message
 * can be put down to the override. An empty message means the values are accepted.
 */
#include "smartremit/SRMChecks.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
std::string S(const QString& s) { return s.toStdString(); }

// The whole set must pass, which the first case proves by changing nothing. A new valid value is
// needed here whenever the check gains a required input, or the cases will fail with the wrong
// message.
QHash<QString, QString> goodInputs()
{
    return {{u"txtTxDate"_s, u"20261220"_s}, {u"cboTxType"_s, u"SPU非約定戶"_s},
            {u"cboPayAccount"_s, ValidAccount(u"99000000001"_s)}, {u"cboEorC"_s, u"客戶"_s},
            {u"cboBusinessNo"_s, u"04595252"_s}, {u"cboRecName"_s, u"王小明"_s},
            {u"cboRecNo"_s, u"C001"_s}, {u"txtRecAccount"_s, u"12345"_s},
            {u"txtRecBank"_s, ValidBankCode(u"004001"_s)}, {u"txtTxAmt"_s, u"1500"_s},
            {u"cboFeeType"_s, u"外加"_s}, {u"txtMemo"_s, u"貨款"_s}, {u"optNotifyType"_s, u"0"_s},
            {u"txtEMail"_s, u"a@b.tw"_s}, {u"txtFaxZone"_s, QString()}, {u"txtFax"_s, QString()}};
}

// Several values sit on the edge of what is allowed: no business number, an amount of 0 and a
// blank NotifyData with Notify 0 must all be accepted.
Record goodRecord()
{
    return {{u"TxDate"_s, u"20261220"_s}, {u"TxType"_s, u"SPU"_s},
            {u"PayAccount"_s, ValidAccount(u"99000000001"_s)}, {u"EorC"_s, u"員工"_s},
            {u"RecBusinessNo"_s, QString()}, {u"RecName"_s, u"王小明"_s}, {u"RecNo"_s, u"E1"_s},
            {u"RecBankNo"_s, ValidBankCode(u"004001"_s)}, {u"RecAccount"_s, u"12345"_s},
            {u"Amount"_s, u"0"_s}, {u"FeeType"_s, u"15"_s}, {u"Notify"_s, u"0"_s},
            {u"NotifyData"_s, u" "_s}};
}
} // namespace

TEST(CheckSRMRecord, InputModeNamesTheFieldAndItsControl)
{
    // A receiving bank with this code brings in the stricter account check: 12345 passes with the
    // bank in goodInputs but is refused with this one.
    const QString own = ValidBankCode(u"990001"_s);
    struct Case { QList<std::pair<QString, QString>> set; const char* message; const char* focus; };
    // The date 20260230 has eight digits but is no calendar day. A name of 36 characters is one
    // over the limit, and one made of a full-width space counts as missing. An amount of 0 passes,
    // while 1.5 and a number of thirteen digits are refused.
    const Case cases[] = {
        {{}, "", ""},
        {{{u"txtTxDate"_s, u""_s}}, "預定交易日期格式(YYYYMMDD)輸入錯誤!!", "txtTxDate"},
        {{{u"txtTxDate"_s, u"20260230"_s}}, "預定交易日期格式(YYYYMMDD)輸入錯誤!!", "txtTxDate"},
        {{{u"cboPayAccount"_s, u"990000000012"_s}}, "本行付款帳號輸入錯誤!!", "cboPayAccount"},
        {{{u"cboEorC"_s, u" "_s}}, "需選擇『員工/客戶』欄位!!", "cboEorC"},
        {{{u"cboBusinessNo"_s, u""_s}}, "", ""},
        {{{u"cboBusinessNo"_s, u"04595253"_s}}, "統一證號/身份證號輸入錯誤!!", "cboBusinessNo"},
        {{{u"cboBusinessNo"_s, u"A123456788"_s}}, "統一證號/身份證號輸入錯誤!!", "cboBusinessNo"},
        {{{u"cboRecName"_s, u"　"_s}}, "請輸入收款人名稱!!", "cboRecName"},
        {{{u"cboRecName"_s, QString(36, u'王')}}, "收款人名稱不可超過35個字!!", "cboRecName"},
        {{{u"cboRecNo"_s, u""_s}}, "請輸入收款人代碼!!", "cboRecNo"},
        {{{u"txtRecBank"_s, u"0040019"_s}}, "收款行代號輸入錯誤!!", "txtRecBank"},
        {{{u"txtRecAccount"_s, u"1e5"_s}}, "收款帳號輸入錯誤!!", "txtRecAccount"},
        {{{u"txtRecBank"_s, own}, {u"txtRecAccount"_s, u"12345"_s}}, "本行收款帳號輸入錯誤!!", "txtRecAccount"},
        {{{u"txtRecBank"_s, own}, {u"txtRecAccount"_s, ValidAccount(u"99000000002"_s)}}, "", ""},
        {{{u"txtTxAmt"_s, u"0"_s}}, "", ""},
        {{{u"txtTxAmt"_s, u"1.5"_s}}, "交易金額輸入錯誤!!", "txtTxAmt"},
        {{{u"txtTxAmt"_s, u"1234567890123"_s}}, "交易金額輸入錯誤!!", "txtTxAmt"},
        {{{u"txtEMail"_s, u"a@b"_s}}, "EMail輸入錯誤!!", "txtEMail"},
        {{{u"txtEMail"_s, u"王@b.tw"_s}}, "EMail限輸入半形字元!!", "txtEMail"},
        // the fax option: the e-mail box is not looked at, filled fax boxes must be numbers
        {{{u"optNotifyType"_s, u"1"_s}, {u"txtEMail"_s, u"bad"_s}}, "", ""},
        {{{u"optNotifyType"_s, u"1"_s}, {u"txtFaxZone"_s, u"0a"_s}}, "傳真機-區號輸入錯誤!!", "txtFaxZone"},
        {{{u"optNotifyType"_s, u"1"_s}, {u"txtFax"_s, u"12-3"_s}}, "傳真機-號碼輸入錯誤!!", "txtFax"},
        {{{u"txtMemo"_s, u"a\nb"_s}}, "備註不可含有控制字元!!", "txtMemo"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so an override cannot leak into the next one.
        QHash<QString, QString> in = goodInputs();
        for (const auto& [k, v] : c.set) in.insert(k, v);
        const InputCheck check = CheckSRMRecord(in);
        // The expected text is also the failure label, as the loop gives no other hint which case
        // failed. For accepted cases it is empty.
        EXPECT_EQ(S(check.message), c.message) << c.message;
        EXPECT_EQ(S(check.control), c.focus) << c.message;
    }
}

TEST(CheckSRMRecord, RecordModeNamesTheRow)
{
    struct Case { QList<std::pair<QString, QString>> set; const char* message; };
    // Two cases break two fields at once and expect one message, which fixes the order: the type
    // is checked before the payer account, and the payee kind before the code. Notify decides how
    // NotifyData is read: empty data passes with 1 but blank data fails with 2, and 9 passes
    // without any.
    const Case cases[] = {
        {{}, ""},
        {{{u"TxDate"_s, u"2026122"_s}}, "第 7 筆，預定交易日期格式(YYYYMMDD)輸入錯誤!!"},
        {{{u"TxType"_s, u""_s}, {u"PayAccount"_s, u"x"_s}}, "第 7 筆，交易類別輸入錯誤!!"},
        {{{u"PayAccount"_s, u"12"_s}}, "第 7 筆，本行付款帳號輸入錯誤!!"},
        // a row read from a file whose payee is in neither list
        {{{u"EorC"_s, u""_s}, {u"RecNo"_s, u""_s}}, "第 7 筆，需選擇『員工/客戶』欄位!!"},
        {{{u"RecBusinessNo"_s, u"123"_s}}, "第 7 筆，統一證號/身份證號輸入錯誤!!"},
        {{{u"RecName"_s, u""_s}}, "第 7 筆，請輸入收款人名稱!!"},
        {{{u"RecNo"_s, u" "_s}}, "第 7 筆，請輸入收款人代碼!!"},
        {{{u"RecBankNo"_s, u"00400A1"_s}}, "第 7 筆，收款行代號輸入錯誤!!"},
        {{{u"RecAccount"_s, u""_s}}, "第 7 筆，收款帳號輸入錯誤!!"},
        {{{u"RecBankNo"_s, ValidBankCode(u"990001"_s)}}, "第 7 筆，本行收款帳號輸入錯誤!!"},
        {{{u"Amount"_s, u"+5"_s}}, "第 7 筆，交易金額輸入錯誤!!"},
        {{{u"FeeType"_s, u""_s}}, "第 7 筆，手續費輸入錯誤!!"},
        {{{u"Notify"_s, u"1"_s}, {u"NotifyData"_s, u"a b@c.d"_s}}, "第 7 筆，EMail輸入錯誤!!"},
        {{{u"Notify"_s, u"1"_s}, {u"NotifyData"_s, u""_s}}, ""},
        {{{u"Notify"_s, u"2"_s}, {u"NotifyData"_s, u"   "_s}}, "第 7 筆，傳真機輸入錯誤!!"},
        {{{u"Notify"_s, u"9"_s}, {u"NotifyData"_s, u""_s}}, ""},
    };
    for (const Case& c : cases) {
        Record r = goodRecord();
        // insert replaces the value of a key that is already there, so the other fields keep their
        // good values.
        for (const auto& [k, v] : c.set) r.insert(k, v);
        // The row number is printed as given: 7 must appear as 7, so a caller with zero-based rows
        // has to add one first.
        EXPECT_EQ(S(CheckSRMRecord(7, r)), c.message) << c.message;
    }
}
