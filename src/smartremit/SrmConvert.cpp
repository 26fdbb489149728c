/*
 * Turns the raw lines of a smart remittance file into the lines of one of two bank files, together
 * with the rows of a printed listing. Both converters make a single pass: each remittance line is
 * counted, checked for Big5, cut into fields, matched to its payer's codes, checked field by field
 * and appended as a detail. The header is built while the first remittance is handled, because it
 * needs that payer's code, and the trailer after the loop, because it needs the totals. The first
 * failure ends the pass and empties the lines, so a caller gets a complete file or none. No state
 * outlives a call.
 */
#include "smartremit/SrmConvert.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/common/MediaFields.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "platform/Big5Text.h"
#include "smartremit/SRMMediaFile.h"

#include <limits>

namespace SrmConvert {

namespace {

using namespace Qt::StringLiterals;

// The 16- and 17-digit totals and the 7-digit fee of the target lines.
constexpr qint64 MaxObtTotalCents = 999'999'999'999'999LL;      // 15 digits
// The source amount field has 14 positions, so a value can be read correctly and still be too wide
// here: 100,000,000,000 dollars is 14 digits in cents and is refused.
constexpr qint64 MaxObtAmountCents = 9'999'999'999'999LL;       // 13 digits
constexpr qint64 MaxRmTotalCents = 99'999'999'999'999'999LL;    // 17 digits
constexpr qint64 MaxFeeDollars = 9'999'999LL;                   // 7 digits

// Zero-filled to four digits, so 7 gives "0007"; the width is a minimum and 12345 keeps all its
// digits.
QString ordinal(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// `n` counts remittance lines from 1, not lines of the source: the third remittance gives
// "第0003筆:" however many detail lines precede it.
QString rowPrefix(int n)
{
    return u"第"_s + ordinal(n) + u"筆:"_s;
}

Failure own(const QString& text)
{
    return Failure{OwnCheckNumber, text};
}

// For remittance 3 and "金額" the text is "型態不符合(第0003筆:金額)".
Failure notANumber(int n, const QString& what)
{
    return Failure{TypeMismatchNumber, u"型態不符合("_s + rowPrefix(n) + what + u")"_s};
}

// `field` and `why` come from the line builders, which fill them when they return an empty line;
// without a reason the text falls back to "內容錯誤".
Failure badField(int n, const QString& field, const QString& why)
{
    return own(rowPrefix(n) + field + (why.isEmpty() ? u"內容錯誤"_s : why));
}

// A payer's customer code and weight text, both trimmed, as the company
// settings hold them for the file converted to.
struct PayerCodes {
    QString code, weight;
};

// The codes under `codeKey` and `weightKey` of the first company whose
// business number is `businessNo`; the failure to show when the settings
// lack that company or either code is blank.
std::optional<Failure> payerCodes(const RecordCollection& companies, const QString& businessNo,
                                  const QString& codeKey, const QString& weightKey, PayerCodes* codes)
{
    *codes = PayerCodes();
    // The first company with the number decides, even when its codes are blank: the break keeps a
    // later duplicate from filling in. The stored number is compared untrimmed.
    for (const Record& r : companies.records()) {
        if (r.value(u"BusinessNo"_s) != businessNo) continue;
        codes->code = TrimText(r.value(codeKey));
        codes->weight = TrimText(r.value(weightKey));
        break;
    }
    if (codes->code.isEmpty() || codes->weight.isEmpty())
        return own(u"ID("_s + businessNo + u")無客戶代號或權數，請至公司基本資料新增"_s);
    return std::nullopt;
}

// The weight as a number; nullopt when it is not one.
std::optional<int> weightValue(const QString& weight)
{
    const QString w = TrimText(weight);
    // Nine digits are the most that fit an int whatever their value; ten could pass 2,147,483,647.
    if (!IsAsciiDigits(w) || w.size() > 9) return std::nullopt;
    return w.toInt();
}

// The amount field's 14 positions as cents; nullopt when they are not digits.
std::optional<qint64> amountCents(const QString& amount)
{
    // Eighteen digits always fit 64 bits, so the conversion below cannot overflow. Digits only
    // also means no sign: the amounts are never negative, which roundHalfEven relies on.
    if (!IsAsciiDigits(amount) || amount.size() > 18) return std::nullopt;
    return amount.toLongLong();
}

// A name written in full width, its placeholder when empty.
QString wideName(const QString& name, const QString& placeholder)
{
    // The placeholder is used as it stands, so it has to be in full width already.
    return TrimText(name.isEmpty() ? placeholder : Big5::widen(name));
}

// Trimmed text followed by blanks to `bytes` Big5 bytes; nullopt when it
// takes more.
std::optional<QString> blankFilled(const QString& text, int bytes)
{
    const int used = Big5::byteLength(text);
    if (used > bytes) return std::nullopt;
    // A blank is one byte in Big5, so the bytes left over are also the number of blanks to add: a
    // name of three double-byte characters takes 6 of 82 bytes and gets 76 blanks.
    return text + QString(bytes - used, u' ');
}

// A built line whose every character has a Big5 form; otherwise the failure
// naming the remittance (a double-byte character that a field's edge cuts
// in two comes out as a replacement character).
std::optional<Failure> unencodable(const QString& line, int n)
{
    QString bad;
    if (Big5::canEncode(line, &bad)) return std::nullopt;
    if (bad == QString(QChar(Big5::Replacement))) return own(rowPrefix(n) + u"含有無法辨識的字元"_s);
    return own(rowPrefix(n) + u"含有無法以Big5儲存的字元「"_s + Big5::shownChar(bad) + u"」"_s);
}

// Cuts by byte position in the raw line, before decoding. Double-byte characters would shift every
// later field if the positions were counted in decoded text.
QString fieldOf(const QByteArray& line, SRM::Master::Field id)
{
    return TrimText(FixedWidth::FieldText(line, *SRM::MasterLayout().field(id)));
}

// A line that is not Big5 would yield fields shifted or spoilt by the bytes
// that cannot be read: it is refused whole, never converted.
std::optional<Failure> notBig5(const QByteArray& line, qsizetype index)
{
    bool clean = true;
    // Decoded only for the flag; the text is thrown away. The message counts every line of the
    // source from 1, unlike rowPrefix, so it can be looked up in the file itself.
    Big5::decode(line, &clean);
    if (clean) return std::nullopt;
    return Failure{OwnCheckNumber, u"第"_s + QString::number(index + 1) + u"行含有不是Big5的位元組"_s};
}

// The `index`-th line of the source, a remittance line, cut into its fields
// with its payer's codes; the failure to show for a line that is not Big5 or
// a payer without codes.
std::optional<Failure> readRemittance(const QByteArray& line, qsizetype index,
                                      const RecordCollection& companies, const QString& codeKey,
                                      const QString& weightKey, Remittance* r, PayerCodes* payer)
{
    // Has to come before the cut, and the cut before the lookup, which needs the payer's business
    // number from it.
    if (std::optional<Failure> f = notBig5(line, index)) return f;
    *r = CutRemittance(line);
    return payerCodes(companies, r->payBusinessNo, codeKey, weightKey, payer);
}

// Half to the even neighbour: cents to whole dollars.
qint64 roundHalfEven(qint64 cents)
{
    // An exact half goes to the even dollar: 250 cents give 2, 350 give 4, while 251 give 3. Valid
    // for amounts of zero or more.
    qint64 dollars = cents / 100;
    const qint64 rest = cents % 100;
    if (rest > 50 || (rest == 50 && dollars % 2 != 0)) ++dollars;
    return dollars;
}

} // namespace

QString FailureText(const Failure& failure)
{
    // The text may quote a file name typed or pasted with its line end.
    return u"錯誤訊息編號："_s + QString::number(failure.number) + u"\r\n錯誤訊息內容："_s
           + Big5::shownValue(failure.text);
}

// Detail lines ("1") and empty lines give false, so the converters pass over them without counting
// them.
bool IsRemittanceLine(const QByteArray& line)
{
    return line.startsWith('0') || line.startsWith('2');
}

// Cuts without checking anything: a caller has to refuse lines that are not Big5 first, as
// readRemittance does, and to test the amount and dates itself.
Remittance CutRemittance(const QByteArray& line)
{
    using namespace SRM::Master;
    Remittance r;
    r.txDate = fieldOf(line, TxDate);
    r.payBankNo = fieldOf(line, PayBankNo);
    r.payBusinessNo = fieldOf(line, PayBusinessNo);
    r.payName = fieldOf(line, PayName);
    r.amount = fieldOf(line, Amount);
    r.recBankNo = fieldOf(line, RecBankNo);
    r.recAccount = fieldOf(line, RecAccount);
    r.recBusinessNo = fieldOf(line, RecBusinessNo);
    r.recName = fieldOf(line, RecName);
    r.feeType = fieldOf(line, FeeType);
    r.memo = fieldOf(line, Memo);
    return r;
}

QHash<QString, QString> BankNames(const QStringList& bankCodeLines)
{
    QHash<QString, QString> names;
    names.reserve(bankCodeLines.size());
    for (const QString& line : bankCodeLines) {
        // The first seven characters are the code and the rest is the name: "1234567某銀行" gives
        // "1234567" and "某銀行". A line without more than a code gives an empty name.
        const QString code = TrimText(line).left(7);
        if (!names.contains(code)) names.insert(code, TrimText(line.mid(7)));
    }
    return names;
}

// ---- to the batch debit/credit file -------------------------------------

QStringList TxTypes::Items()
{
    // Each text must begin with its three-character code, since CheckTxType and ConvertToObt read
    // the type from there.
    return {u"201-整批借貸"_s, u"900-薪資轉帳"_s};
}

std::optional<Failure> CheckTxType(const QString& typeText)
{
    if (TrimText(typeText).isEmpty() || TrimText(typeText) == TxTypes::Placeholder)
        return own(u"請選擇轉帳類型!!"_s);
    // Only the test for an empty choice trims. " 201" therefore passes that test and is refused
    // here, its type being " 20".
    const QString type = typeText.left(3);
    if (type != TxTypes::Payroll && type != TxTypes::DebitCredit) return own(u"轉帳類型輸入錯誤!!"_s);
    return std::nullopt;
}

// The checks run in a fixed order, so a remittance with several faults reports the first one met.
// `count` is set only when the loop completes, and a failure leaves the rows gathered so far in
// the result: look at `failure` before using either.
ObtResult ConvertToObt(const SourceLines& source, const QString& typeText,
                       const RecordCollection& companies, const Progress& progress)
{
    ObtResult result;
    auto fail = [&result](Failure f) {
        result.lines.clear();
        result.failure = std::move(f);
        return result;
    };
    if (std::optional<Failure> bad = CheckTxType(typeText)) return fail(std::move(*bad));
    const QString type = typeText.left(3);
    const bool payroll = type == TxTypes::Payroll;
    // The company record holds a separate code and weight for each transfer type; mixing the pairs
    // would give check codes that do not belong to the customer code.
    const QString codeKey = payroll ? u"Branch"_s : u"CompanyCode"_s;
    const QString weightKey = payroll ? u"Weight"_s : u"Weight2"_s;

    // Customer code and date are still empty here. The loop fills them in before the first
    // HeaderLine call, and that order must stay.
    Obtdta::FileValues file{QString(), OwnBankCode, QString(), type};
    QString batchDate;
    qint64 totalCents = 0;
    int n = 0;
    result.lines.reserve(source.size() + 2);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (!IsRemittanceLine(source[i])) continue;
        ++n;
        Remittance r;
        PayerCodes payer;
        if (std::optional<Failure> f = readRemittance(source[i], i, companies, codeKey, weightKey, &r, &payer))
            return fail(std::move(*f));
        const QString& code = payer.code;
        // Filled with zeros on the left to five characters ("12" gives "00012"); a longer code
        // stays whole. It is set anew for each remittance, so DetailLine gets the code of that
        // remittance's own payer.
        file.custId = code.size() < 5 ? QString(5 - code.size(), u'0') + code : code;
        if (n == 1) batchDate = r.txDate;
        if (r.recBankNo.left(3) != OwnBankCode)
            return fail(own(rowPrefix(n) + u"客戶之匯款銀行代碼非Korvane銀行, 無法以自行轉帳方式支付"_s));
        // Only the last 12 characters count, which drops leading fill from a longer account. A
        // shorter one is not filled up here, unlike in ConvertToRm.
        const QString account = r.recAccount.right(12);
        if (!CheckAcctNo(account)) return fail(own(rowPrefix(n) + u"Korvane銀行帳號錯誤"_s));
        if (r.txDate != batchDate) return fail(own(u"付款日期不同日, 無法以自行轉帳方式支付"_s));
        file.date = r.txDate;
        const std::optional<int> weight = weightValue(payer.weight);
        if (!weight) return fail(notANumber(n, u"權數"_s));

        const std::optional<qint64> cents = amountCents(r.amount);
        if (!cents) return fail(notANumber(n, u"金額"_s));
        if (*cents > MaxObtAmountCents)
            return fail(own(rowPrefix(n) + u"金額超過整批借貸金額欄位(13位)，無法轉換"_s));
        const QString amountText = CentsToAmount(*cents);

        Obtdta::DetailValues d;
        d.debit = false;
        d.serial = n;
        d.amountCents = *cents;
        d.account = account;
        d.transferAcctId = r.recBusinessNo;
        // A long memo is cut to 12 bytes, not refused. With one single-byte character before six
        // double-byte ones the cut falls inside the last character, a case the unencodable check
        // below is there to stop.
        d.passbookMemo = Big5::leftBytes(r.memo, 12);
        d.passbookMemo2 = QString();
        // Both check codes depend on the payer's weight, and the amount's is taken from the
        // formatted text, not from the cents.
        d.acctCode = CombineCheckCode(AcctCheckCode12(account), *weight);
        d.amountCode = CombineCheckCode(AmountCheckCode13(amountText), *weight);
        QString name = wideName(r.recName, u"收款人中文姓名"_s);
        d.custDefinedText = PadField(name, u"L"_s, u"　"_s, 28);

        QString bad, why;
        if (n == 1) {
            const QString header = Obtdta::HeaderLine(file, &bad, &why);
            if (header.isEmpty()) return fail(badField(n, bad, why));
            result.lines.append(header);
        }
        // An empty line is the builder's sign of failure, with the field and reason in `bad` and
        // `why`.
        const QString detail = Obtdta::DetailLine(file, d, &bad, &why);
        if (detail.isEmpty()) return fail(badField(n, bad, why));
        if (std::optional<Failure> f = unencodable(detail, n)) return fail(std::move(*f));
        result.lines.append(detail);
        totalCents += *cents;
        // Tested after each addition, so the message names the remittance that passes the limit,
        // and the sum stays far inside 64 bits.
        if (totalCents > MaxObtTotalCents)
            return fail(own(rowPrefix(n) + u"總金額超過整批借貸總金額欄位(15位)，無法轉換"_s));

        // "20240315" is listed as "2024/03/15"; a date of any other length is listed unchanged.
        const QString date = r.txDate.size() == 8
            ? r.txDate.left(4) + u'/' + r.txDate.mid(4, 2) + u'/' + r.txDate.mid(6, 2)
            : r.txDate;
        // ObtListing reads these columns by position and totals the amount column, so their order
        // must match there.
        result.rows.append({QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')), d.custDefinedText,
                            account, date, amountText.left(11), u"入帳"_s});
        if (progress) progress(n);
    }
    result.count = n;
    if (n == 0) return result;   // nothing to convert: no file is written
    QString bad, why;
    const QString trailer = Obtdta::TrailerLine(file, totalCents, n, &bad, &why);
    if (trailer.isEmpty()) return fail(badField(n, bad, why));
    result.lines.append(trailer);
    return result;
}

// ---- to the domestic remittance file -------------------------------------

std::optional<qint64> CalcRemitFee(qint64 amountDollars, const QString& recBankNo,
                                   const QString& payBankNo, const QString& feeWord,
                                   const RecordCollection& fees, Failure* failure)
{
    constexpr qint64 Million = 1'000'000;
    // Started millions above two million, rounded up: 2,000,000 gives 0, 2,000,001 and 3,000,000
    // give 1, 3,000,001 gives 2.
    const qint64 units = amountDollars <= 2 * Million ? 0 : (amountDollars - 2 * Million + Million - 1) / Million;
    const QString type = feeWord == u"內扣"_s ? u"In"_s : u"Out"_s;
    const Record* row = nullptr;
    for (const Record& r : fees.records())
        if (TrimText(r.value(u"Type"_s)) == type) { row = &r; break; }
    // Used when the table has no row of the type, whichever banks are involved: 3,500,000 dollars
    // make 2 units and a fee of 10 * 2 + 30 = 50.
    qint64 base = 30, increase = 10;
    if (row) {
        // The first three characters of the bank numbers decide; branches of one bank do not count
        // as across.
        const bool across = payBankNo.left(3) != recBankNo.left(3);
        const QString baseText = TrimText(row->value(across ? u"Across200Limit"_s : u"200Limit"_s));
        const QString increaseText = TrimText(row->value(across ? u"AcrossIncrease100"_s : u"Increase100"_s));
        if (!IsAsciiDigits(baseText) || !IsAsciiDigits(increaseText) || baseText.size() > 9
            || increaseText.size() > 9) {
            if (failure) *failure = Failure{TypeMismatchNumber, u"型態不符合(手續費設定)"_s};
            return std::nullopt;
        }
        base = baseText.toLongLong();
        increase = increaseText.toLongLong();
    }
    // Units stay below 10^7 for any 12-digit amount, the table's values
    // below 10^9: the product fits 64 bits with room to spare.
    const qint64 fee = increase * units + base;
    if (fee > MaxFeeDollars) {
        if (failure) *failure = own(u"手續費超過手續費欄位(7位)"_s);
        return std::nullopt;
    }
    return fee;
}

// Follows the same pass as ConvertToObt, but amounts are rounded to whole dollars, a fee is worked
// out, and a source without remittances still gives a trailer.
RmResult ConvertToRm(const SourceLines& source, const RecordCollection& companies,
                     const RecordCollection& fees, const QHash<QString, QString>& bankNames,
                     const Progress& progress)
{
    RmResult result;
    auto fail = [&result](Failure f) {
        result.lines.clear();
        result.failure = std::move(f);
        return result;
    };
    const QString codeKey = u"CompanyCode"_s;
    const QString weightKey = u"Weight3"_s;
    QString custId;
    qint64 totalCents = 0;
    int n = 0;
    result.lines.reserve(source.size() + 2);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (!IsRemittanceLine(source[i])) continue;
        ++n;
        Remittance r;
        PayerCodes payer;
        if (std::optional<Failure> f = readRemittance(source[i], i, companies, codeKey, weightKey, &r, &payer))
            return fail(std::move(*f));
        const std::optional<int> weight = weightValue(payer.weight);
        if (!weight) return fail(notANumber(n, u"權數"_s));
        custId = NewRemit::CustomerCode(payer.code);
        // The first remittance sets the payment date that the others must share, and its paying
        // bank is used for the fee of every remittance. A bank missing from the list leaves the
        // name empty.
        if (n == 1) {
            result.batchDate = r.txDate;
            result.payBankNo = r.payBankNo;
            result.payBankName = bankNames.value(r.payBankNo);
        }

        QString account = r.recAccount;
        const bool ownBank = r.recBankNo.left(3) == OwnBankCode;
        if (ownBank) {
            // An own-bank account is filled with zeros before its check, "12345678" becoming
            // "000012345678". Accounts at other banks only have to be digits.
            if (account.size() < 12) account = QString(12 - account.size(), u'0') + account;
            if (!CheckAcctNo(account)) return fail(own(rowPrefix(n) + u"Korvane銀行帳號錯誤"_s));
        }
        if (r.txDate != result.batchDate) return fail(own(u"付款日期不同日, 無法以國內匯款方式支付"_s));
        if (!IsAsciiDigits(account)) return fail(notANumber(n, u"存入帳號"_s));
        // The blanks must come after the digit test, which they would fail, and before
        // AcctCheckCode16, which takes the 16-character form.
        if (account.size() < 16) account += QString(16 - account.size(), u' ');

        const std::optional<qint64> cents = amountCents(r.amount);
        if (!cents) return fail(notANumber(n, u"金額"_s));
        const qint64 amount = roundHalfEven(*cents);
        const QString feeWord = r.feeType == u"13"_s ? u"內扣"_s : u"外加"_s;
        Failure feeFailure;
        const std::optional<qint64> fee =
            CalcRemitFee(amount, r.recBankNo, result.payBankNo, feeWord, fees, &feeFailure);
        if (!fee) {
            // A bad fee table concerns no single remittance, so only the conversion's own failures
            // get the row prefix.
            if (feeFailure.number == OwnCheckNumber) feeFailure.text = rowPrefix(n) + feeFailure.text;
            return fail(feeFailure);
        }
        // With a fee of 30, an amount of 10,000 is sent as 9,970 when the fee is deducted and as
        // 10,000 otherwise. A net of exactly zero is let through.
        const qint64 net = feeWord == u"內扣"_s ? amount - *fee : amount;
        if (net < 0) return fail(own(rowPrefix(n) + u"內扣手續費大於匯款金額，無法轉換"_s));

        NewRemit::DetailValues d;
        d.custId = custId;
        d.amountCents = net * 100;
        d.feeDollars = *fee;
        d.remitType = ownBank ? u"100A"_s : u"1111"_s;
        // Names and postscript longer than 82 bytes, 41 double-byte characters, are refused and
        // not cut. An empty memo gives a postscript of blanks, with no placeholder.
        const std::optional<QString> remitter = blankFilled(wideName(r.payName, u"匯款人中文姓名"_s), 82);
        const std::optional<QString> payee = blankFilled(wideName(r.recName, u"收款人中文姓名"_s), 82);
        const std::optional<QString> postscript = blankFilled(TrimText(Big5::widen(r.memo)), 82);
        if (!remitter) return fail(badField(n, u"匯款人姓名"_s, QString()));
        if (!payee) return fail(badField(n, u"收款人姓名"_s, QString()));
        if (!postscript) return fail(badField(n, u"附言"_s, QString()));
        d.remitterName = *remitter;
        d.payeeName = *payee;
        d.postscript = *postscript;
        d.remitterId = r.payBusinessNo;
        d.receivingBank = r.recBankNo;
        d.payeeAccount = account;
        d.customsNo = QString();
        d.acctCode = CombineCheckCode(AcctCheckCode16(account), *weight);
        // The check code is taken from the net in whole dollars, without cents.
        d.amountCode = CombineCheckCode(AmountCheckCode15(QString::number(net)), *weight);

        QString bad, why;
        if (n == 1) {
            const QString header = NewRemit::HeaderLine(custId, &bad, &why);
            if (header.isEmpty()) return fail(badField(n, bad, why));
            result.lines.append(header);
        }
        const QString detail = NewRemit::DetailLine(d, &bad, &why);
        if (detail.isEmpty()) return fail(badField(n, bad, why));
        if (std::optional<Failure> f = unencodable(detail, n)) return fail(std::move(*f));
        result.lines.append(detail);
        // Fees are part of the total: 9,970 + 30 gives back the 10,000 when deducted, while an
        // added fee gives 10,030.
        totalCents += (net + *fee) * 100;
        if (totalCents > MaxRmTotalCents)
            return fail(own(rowPrefix(n) + u"總金額超過整批匯款總金額欄位(17位)，無法轉換"_s));

        // RmListing finds the fee behind the first blank of the fee text ("外加 30"), so the type
        // word must not contain one.
        result.rows.append({d.payeeName, bankNames.value(r.recBankNo), account, QString::number(net),
                            feeWord + u' ' + QString::number(*fee), d.postscript});
        if (progress) progress(n);
    }
    result.count = n;
    QString bad, why;
    // Without remittances there is no customer code, so "00000" stands in for it, with a zero
    // total and count.
    const QString trailer = NewRemit::TrailerLine(n > 0 ? custId : u"00000"_s, totalCents, n, &bad, &why);
    if (trailer.isEmpty()) return fail(badField(n, bad, why));
    result.lines.append(trailer);
    return result;
}

} // namespace SrmConvert
