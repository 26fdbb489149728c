/*
 * Checks the rules for foreign remittance input: amounts, totals per currency, the entry form,
 * stored records and the pairing of remittance class with payee kind. Amounts come in two shapes,
 * the text of a cell and a digit string counting hundredths, and the record checks take the
 * second. The form and record tests start from input that passes, change a case's fields and
 * compare the exact message, so the order of the checks matters too. Both use the same set of
 * country codes.
 */
#include "fxremit/FSRMChecks.h"

#include "support/TestEnv.h"
#include "FSRMSamples.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FxAmount, PlainUnsignedDecimalsKeptToHundredthsHalfToEven)
{
    // An empty third field means the text is refused; a null QString compares equal to an empty
    // one, so the test does not tell them apart. A whole part of zero leaves no digit of its own:
    // 0.05 gives 05 and 0 gives 00.
    struct Case { QString text; QString cell; QString hundredths; };
    // A tie goes to the even last digit: 2.125 lies between 2.12 and 2.13 and becomes 2.12, while
    // 2.375 becomes 2.38. The limit is 15 digits after rounding, so 9999999999999.995, which
    // rounds up to 10000000000000.00, is refused.
    const Case cases[] = {
        {u"2.125"_s, u"2.12"_s, u"212"_s},
        {u"2.375"_s, u"2.38"_s, u"238"_s},
        {u"2.1251"_s, u"2.13"_s, u"213"_s},      // more than a half goes up
        {u"1000.00"_s, u"1000"_s, u"100000"_s},
        {u"5.5"_s, u"5.5"_s, u"550"_s},
        {u"5.50"_s, u"5.5"_s, u"550"_s},
        {u"5"_s, u"5"_s, u"500"_s},
        {u"0.5"_s, u"0.5"_s, u"50"_s},
        {u".5"_s, u"0.5"_s, u"50"_s},
        {u" 12538.79 "_s, u"12538.79"_s, u"1253879"_s},
        {u"0"_s, u"0"_s, u"00"_s},
        {u"0.05"_s, u"0.05"_s, u"05"_s},
        {u"9999999999999.99"_s, u"9999999999999.99"_s, u"999999999999999"_s},
        // not amounts the file can hold: the cell stands, the save refuses
        {u"9999999999999.995"_s, u"9999999999999.995"_s, QString()},   // rounds to 16 digits
        {u"10000000000000"_s, u"10000000000000"_s, QString()},
        {u"-5"_s, u"-5"_s, QString()},
        {u"+5"_s, u"+5"_s, QString()},
        {u"1e3"_s, u"1e3"_s, QString()},
        {u"1,000"_s, u"1,000"_s, QString()},
        {u"1.2.3"_s, u"1.2.3"_s, QString()},
        {u""_s, u""_s, QString()},
        {u"."_s, u"."_s, QString()},
        {u"１２"_s, u"１２"_s, QString()},
    };
    // Both functions get the same text, which shows that the cell keeps a refused text as typed
    // instead of blanking it.
    for (const Case& c : cases) {
        EXPECT_EQ(FxAmountCell(c.text), c.cell) << c.text.toStdString();
        EXPECT_EQ(FxAmountToHundredths(c.text), c.hundredths) << c.text.toStdString();
    }
    // The way back takes the 15-digit zero-padded field: 525 hundredths become 5.25, and trailing
    // zeros and a bare point are dropped. Malformed or empty fields give no value rather than
    // zero.
    EXPECT_EQ(FxHundredthsToCell(u"000000000000525"_s), u"5.25");
    EXPECT_EQ(FxHundredthsToCell(u"000000000000550"_s), u"5.5");
    EXPECT_EQ(FxHundredthsToCell(u"000000000000500"_s), u"5");
    EXPECT_EQ(FxHundredthsToCell(u"12 5"_s), std::nullopt);
    EXPECT_EQ(FxHundredthsToCell(u""_s), std::nullopt);
}

TEST(FxCurrencyTotals, OneTotalPerCurrencyInOrderOfFirstUse)
{
    FxCurrencyTotals t;
    t.add(u"USD"_s, u"100"_s);
    t.add(u"JPY"_s, u"5000"_s);
    // The code is trimmed before it is matched, so this adds to the first total: 100 + 20.5 =
    // 120.5.
    t.add(u"USD "_s, u"20.5"_s);
    EXPECT_EQ(t.format(), u"USD$120.5 JPY$5000 ");

    // Any number of currencies, and sums past what one field holds.
    FxCurrencyTotals many;
    for (int i = 0; i < 40; ++i)
        many.add(u"C%1"_s.arg(i, 2, 10, QChar(u'0')), u"1"_s);
    EXPECT_TRUE(many.format().endsWith(u"C39$1 "_s));
    FxCurrencyTotals big;
    // Three times the largest single amount needs 16 digits in hundredths, one more than a field
    // holds.
    for (int i = 0; i < 3; ++i)
        big.add(u"USD"_s, u"9999999999999.99"_s);
    EXPECT_EQ(big.format(), u"USD$29999999999999.97 ");
    big.clear();
    EXPECT_EQ(big.format(), QString());
}

// The codes the country list holds, for both modes.
const QSet<QString> Countries{u"CN"_s, u"DE"_s, u"GB"_s, u"TW"_s, u"US"_s, u"XK"_s};

// Inputs that pass every form check; each case changes one and names the
// message and the control that takes the focus.
QHash<QString, QString> goodInputs()
{
    // The keys are control names. Boxes left out, such as txtCustName_1 and txtMemo_3, count as
    // blank, and the set still passes.
    return {
        {u"txtTxDate"_s, u"20261218"_s}, {u"cboTxType"_s, u"SPU非約定戶"_s},
        {u"cboPayAccount"_s, FSRMSamples::Payer}, {u"cboRecName"_s, QString()},
        {u"txtCustName_0"_s, u"JOHN SMITH"_s}, {u"cboRecAccount"_s, u"GB29NWBK60161331926819"_s},
        {u"cboBankType"_s, u"A：SWIFT CODE格式"_s}, {u"txtBankName_0"_s, u"NWBKGB2L"_s},
        {u"cboCurrency"_s, u"USD-美元"_s}, {u"txtTxAmt"_s, u"100"_s},
        {u"cboRemitGroup"_s, u"190-進口貨款"_s}, {u"cboIDType"_s, u"3：民間"_s},
        {u"cboCountryType"_s, u"GB-英國"_s}, {u"cboSendType"_s, u"0：一般匯款"_s},
        {u"cboPostType"_s, u"1：外加"_s}, {u"txtEMail"_s, QString()},
    };
}

TEST(CheckSRMForm, EachCheckInOrder)
{
    // The unchanged inputs must pass first, or a case below could be refused for something it did
    // not change.
    EXPECT_FALSE(CheckSRMForm(goodInputs(), Countries).failed());
    struct Case {
        QList<std::pair<QString, QString>> change;
        QString message, focus;
    };
    // The account has to get past the number check, which comes first, so that the type check is
    // the one that refuses it.
    const QString badAcct = ValidAccount(u"12306000001"_s);   // "06" type
    // The first fault found decides the message and the focus. In format A an empty box 0 is
    // reported as a missing bank name even for CN; in format D box 0 may stay empty unless the
    // country is CN. The yen rule looks at the typed text, so 100.00 is refused here though its
    // value is whole.
    const Case cases[] = {
        {{{u"txtTxDate"_s, u"20260230"_s}}, u"預定交易日期格式(YYYYMMDD)輸入錯誤!!"_s, u"txtTxDate"_s},
        {{{u"cboTxType"_s, u""_s}}, u"請輸入交易類別!!"_s, u"cboTxType"_s},
        {{{u"cboPayAccount"_s, u"123070000012"_s}}, u"本行付款帳號輸入錯誤!!"_s, u"cboPayAccount"_s},
        {{{u"cboPayAccount"_s, badAcct}}, u"外匯付款帳號需為07、08類!!"_s, u"cboPayAccount"_s},
        {{{u"cboRecName"_s, u"王"_s}}, u"收款人英文戶名輸入錯誤!!"_s, u"cboRecName"_s},
        {{{u"txtCustName_0"_s, u"  "_s}, {u"txtCustName_1"_s, u"X"_s}},
         u"請輸入收款人英文名稱及地址!!"_s, u"txtCustName_0"_s},
        {{{u"txtCustName_2"_s, u"-LEADING DASH"_s}}, u"收款人名稱及地址輸入錯誤!!"_s, u"txtCustName_2"_s},
        {{{u"cboBankType"_s, u""_s}}, u"請輸入收款銀行格式!!"_s, u"cboBankType"_s},
        // format A needs box 0, and check 9 comes before the CN rule
        {{{u"txtBankName_0"_s, u""_s}, {u"cboCountryType"_s, u"CN-中國"_s}},
         u"請輸入收款銀行名稱及地址!!"_s, u"txtBankName_0"_s},
        {{{u"cboBankType"_s, u"D：詳細之銀行名稱地址"_s}, {u"txtBankName_0"_s, u""_s},
          {u"txtBankName_1"_s, u"BANK"_s}, {u"cboCountryType"_s, u"CN-中國"_s}},
         u"請輸入收款銀行代碼!!"_s, u"txtBankName_0"_s},
        {{{u"cboBankType"_s, u"D：詳細之銀行名稱地址"_s}, {u"txtBankName_0"_s, u""_s},
          {u"txtBankName_1"_s, u"BANK"_s}, {u"cboCountryType"_s, u"cn"_s}},
         u"請輸入收款銀行代碼!!"_s, u"txtBankName_0"_s},
        {{{u"txtBankName_4"_s, u":X"_s}}, u"收款銀行名稱及地址輸入錯誤!!"_s, u"txtBankName_4"_s},
        {{{u"cboCurrency"_s, u"U1D"_s}}, u"幣別欄位輸入錯誤!!"_s, u"cboCurrency"_s},
        {{{u"cboCurrency"_s, u""_s}}, u"幣別欄位輸入錯誤!!"_s, u"cboCurrency"_s},
        {{{u"txtTxAmt"_s, u"-1"_s}}, u"交易金額輸入錯誤!!"_s, u"txtTxAmt"_s},
        {{{u"txtTxAmt"_s, u"10000000000000"_s}}, u"交易金額輸入錯誤!!"_s, u"txtTxAmt"_s},
        {{{u"cboCurrency"_s, u"JPY-日圓"_s}, {u"txtTxAmt"_s, u"100.00"_s}},
         u"日幣(JPY),交易金額不可輸入小數!!"_s, u"txtTxAmt"_s},
        {{{u"cboRemitGroup"_s, u" "_s}}, u"請輸入匯款分類!!"_s, u"cboRemitGroup"_s},
        {{{u"cboIDType"_s, u""_s}}, u"請輸入收款人身份別!!"_s, u"cboIDType"_s},
        {{{u"cboCountryType"_s, u" "_s}}, u"請輸入收款國家別!!"_s, u"cboCountryType"_s},
        {{{u"cboCountryType"_s, u"1A"_s}}, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {{{u"cboCountryType"_s, u"CHN"_s}}, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {{{u"cboCountryType"_s, u"G"_s}}, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {{{u"cboCountryType"_s, u"AU-澳大利亞"_s}}, u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s},
        {{{u"cboSendType"_s, u""_s}}, u"請輸入電文發送方式欄位!!"_s, u"cboSendType"_s},
        {{{u"txtEMail"_s, u"a@b"_s}}, u"EMail輸入錯誤!!"_s, u"txtEMail"_s},
        {{{u"txtMemo_3"_s, u"備註"_s}}, u"匯款附言輸入錯誤!!"_s, u"txtMemo_3"_s},
        // single-byte fields the file keeps
        {{{u"cboRecAccount"_s, u"帳號１"_s}}, u"收款人帳號限輸入半形字元!!"_s, u"cboRecAccount"_s},
        {{{u"txtMidBank"_s, u"中間"_s}}, u"中間銀行限輸入半形字元!!"_s, u"txtMidBank"_s},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so no change carries over to the next; insert replaces
        // a value or adds a missing box.
        QHash<QString, QString> in = goodInputs();
        for (const auto& [k, v] : c.change) in.insert(k, v);
        const SRMCheck check = CheckSRMForm(in, Countries);
        EXPECT_EQ(check.message, c.message) << c.change.first().first.toStdString();
        EXPECT_EQ(check.focus, c.focus) << c.change.first().first.toStdString();
    }
    // What passes: JPY whole, a typed country in either case, a two-letter
    // currency, format D with every bank box empty outside CN, the amount 0.
    for (const QList<std::pair<QString, QString>>& change :
         {QList<std::pair<QString, QString>>{{u"cboCurrency"_s, u"JPY"_s}, {u"txtTxAmt"_s, u"100"_s}},
          {{u"cboCountryType"_s, u"gb"_s}},
          {{u"cboCountryType"_s, u"XK"_s}},
          {{u"cboCurrency"_s, u"US"_s}},
          {{u"cboBankType"_s, u"D：詳細之銀行名稱地址"_s}, {u"txtBankName_0"_s, u""_s}},
          {{u"txtTxAmt"_s, u"0"_s}}}) {
        QHash<QString, QString> in = goodInputs();
        for (const auto& [k, v] : change) in.insert(k, v);
        EXPECT_FALSE(CheckSRMForm(in, Countries).failed()) << change.first().first.toStdString();
    }
}

TEST(CheckSRMRecordRow, EachCheckInOrderNamingTheRow)
{
    Record good = FSRMSamples::first();
    // A record holds its amount in hundredths, so this is 100.00.
    good.insert(u"Amount"_s, u"10000"_s);
    EXPECT_FALSE(CheckSRMRecordRow(1, good, Countries).failed());
    struct Case { const char* key; QString value; QString text; };
    // A key is repeated where a blank value and a malformed one have separate messages: an empty
    // CountryType is missing, while " G" and CHN are wrong.
    const Case cases[] = {
        {"TxDate", u"2026121"_s, u" 筆，預定交易日期格式(YYYYMMDD)輸入錯誤!!"_s},
        {"TxType", u"  "_s, u" 筆，交易類別輸入錯誤!!"_s},
        {"PayAccount", u"123070000012"_s, u" 筆，本行付款帳號輸入錯誤!!"_s},
        {"RecName", u" "_s, u" 筆，請輸入收款人英文戶名!!"_s},
        {"RecName", u"王"_s, u" 筆，收款人英文戶名輸入錯誤!!"_s},
        {"BankType", u""_s, u" 筆，請輸入收款銀行格式!!"_s},
        {"BankName", u" "_s, u" 筆，請輸入收款銀行名稱!!"_s},
        {"BankName", u"-X"_s, u" 筆，收款銀行名稱輸入錯誤!!"_s},
        {"Currency", u"1SD"_s, u" 筆，幣別欄位輸入錯誤!!"_s},
        {"Amount", u""_s, u" 筆，交易金額輸入錯誤!!"_s},
        {"RemitGroup", u" "_s, u" 筆，請輸入匯款分類!!"_s},
        {"IDType", u" "_s, u" 筆，請輸入收款人身份別!!"_s},
        {"CountryType", u""_s, u" 筆，請輸入收款國家別!!"_s},
        {"CountryType", u" G"_s, u" 筆，收款國家別輸入錯誤!!"_s},
        {"CountryType", u"CHN"_s, u" 筆，收款國家別輸入錯誤!!"_s},
        {"CountryType", u"AU"_s, u" 筆，收款國家別輸入錯誤!!"_s},   // not in the list
        {"SendType", u""_s, u" 筆，請輸入電文發送方式欄位!!"_s},
        {"NotifyData", u"nobody"_s, u" 筆，EMail輸入錯誤!!"_s},
        {"Memo", u"附言"_s, u" 筆，匯款附言欄位輸入錯誤!!"_s},
    };
    for (const Case& c : cases) {
        Record r = good;
        r.insert(QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(CheckSRMRecordRow(12, r, Countries).message, u"第 12"_s + c.text) << c.key;
    }
    Record yen = good;
    // Stored hundredths cannot show whether decimals were typed, so the yen rule tests the value:
    // 10000 is 100 yen and passes, while 10050 is 100.50 and is refused.
    yen.insert(u"Currency"_s, u"JPY"_s);
    EXPECT_FALSE(CheckSRMRecordRow(3, yen, Countries).failed());          // 100.00 yen
    yen.insert(u"Amount"_s, FxAmountToHundredths(u"0"_s));
    EXPECT_FALSE(CheckSRMRecordRow(3, yen, Countries).failed());          // no yen at all
    yen.insert(u"Amount"_s, u"10050"_s);
    EXPECT_EQ(CheckSRMRecordRow(3, yen, Countries).message, u"第 3 筆，日幣(JPY),交易金額不可輸入小數!!");
    Record quiet = good;
    // The same NotifyData text is refused in the table above, where Notify keeps its sample value.
    quiet.insert(u"Notify"_s, u"0"_s);
    quiet.insert(u"NotifyData"_s, u"nobody"_s);
    EXPECT_FALSE(CheckSRMRecordRow(1, quiet, Countries).failed());       // no notice, no e-mail check
    Record dashes = good;
    // join35 packs the lines into one field, and the check lets the dash stand on the second,
    // although the form refuses one in txtCustName_2.
    dashes.insert(u"RecName"_s, FSRMSamples::join35({u"A"_s, u"-B"_s}));
    EXPECT_FALSE(CheckSRMRecordRow(1, dashes, Countries).failed());      // a later line may begin with "-"
}

TEST(IdentityRule, ClassesOf693TakeKinds4And5Only)
{
    // An empty message with index -1 means the kind can stay; otherwise the index is 3 for a 693
    // class and 2 for the rest.
    struct Case { QString classText, item, message; int index; };
    // An empty class counts as not 693, so kind 5 is refused there, while an empty kind passes
    // even with 693 because there is nothing to correct yet.
    const Case cases[] = {
        {u"693-本人"_s, u"1：政府"_s, u"匯款分類為693，收款人身份別限4或5。"_s, 3},
        {u"693-本人"_s, u"5：本人帳戶"_s, QString(), -1},
        {u"190-進口貨款"_s, u"4：他人帳戶"_s, u"匯款分類非693，收款人身份別限1、2或3。"_s, 2},
        {QString(), u"5：本人帳戶"_s, u"匯款分類非693，收款人身份別限1、2或3。"_s, 2},
        {u"190-進口貨款"_s, u"2：公營企業"_s, QString(), -1},
        {u"693-本人"_s, QString(), QString(), -1},
    };
    for (const Case& c : cases) {
        const IdentityCorrection r = CheckIdentityForClass(c.classText, c.item);
        EXPECT_EQ(r.message, c.message) << c.item.toStdString();
        EXPECT_EQ(r.index, c.index) << c.item.toStdString();
    }
}

} // namespace
