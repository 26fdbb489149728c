// The smart remittance converter's two conversions: the target files byte for
// byte against golden files written from the layout tables, the checks that
// stop a conversion, the fee and the rounding.

#include "smartremit/SrmConvert.h"

#include "common/FixedWidthLayout.h"
#include "platform/Big5Text.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "smartremit/SRMMediaFile.h"
#include "support/TestEnv.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace SrmConvert;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

Record company(const char* id, const char* code, const char* weight2, const char* branch,
               const char* weight, const char* weight3)
{
    return {{U("BusinessNo"), U(id)}, {U("CompanyCode"), U(code)}, {U("Weight2"), U(weight2)},
            {U("Branch"), U(branch)}, {U("Weight"), U(weight)}, {U("Weight3"), U(weight3)}};
}

// The store values the golden files were written with.
RecordCollection companies()
{
    RecordCollection c;
    c.add(company("12345678", "12", "95", "777", "03", "41"));
    c.add(company("87654321", "00345", "07", "888", "50", "66"));
    return c;
}

// 200Limit is the fee up to two million and Increase100 what each started million above that adds;
// the two Across values do the same when payer and payee bank differ. With the Out row below,
// 2,000,001 to another bank costs 30 + 10 = 40.
Record feeRow(const char* type, const char* same, const char* sameUp, const char* across,
              const char* acrossUp)
{
    return {{U("Type"), U(type)}, {U("200Limit"), U(same)}, {U("Increase100"), U(sameUp)},
            {U("Across200Limit"), U(across)}, {U("AcrossIncrease100"), U(acrossUp)}};
}

RecordCollection fees()
{
    // In is the row for a deducted fee (fee type 13), Out the one for a fee added on top (fee type
    // 15).
    RecordCollection f;
    f.add(feeRow("In", "00012", "00006", "00028", "00009"));
    f.add(feeRow("Out", "00015", "00005", "00030", "00010"));
    return f;
}

SourceLines fixtureLines(const char* name)
{
    // Read as raw lines, not as text, because the conversions themselves judge whether a line is
    // Big5.
    const Big5::RawReadResult r = Big5::readRawLines(fixturePath(U("srmconvert/") + U(name)));
    EXPECT_TRUE(r.ok) << name;
    return r.lines;
}

QByteArray fixtureBytes(const char* name)
{
    return readFileBytes(fixturePath(U("srmconvert/") + U(name)));
}

// A remittance line of the source, built on the file's own table from the
// values that differ from a plain own-bank remittance.
QByteArray remittance(QHash<QString, QString> values)
{
    // Amount holds 14 digits with the last two as cents, so this is 1500 dollars. ValidAccount
    // gives a twelve-digit account, built on these eleven digits, that passes the own-bank account
    // check.
    const QHash<QString, QString> plain = {
        {U("PayType"), U("0")}, {U("UploadDate"), U("20261210")}, {U("TxDate"), U("20261220")},
        {U("TxType"), U("SPU")}, {U("TxSeq"), U("1")}, {U("PayBankNo"), U("9900011")},
        {U("PayAccount"), U("99000000000001")}, {U("PayBusinessNo"), U("12345678")},
        {U("PayName"), U("甲公司")}, {U("Currency"), U("TWD")}, {U("Sign"), U("+")},
        {U("Amount"), U("00000000150000")}, {U("RecBankNo"), U("9900012")},
        {U("RecAccount"), ValidAccount(U("00012345678"))}, {U("RecBusinessNo"), U("A123456789")},
        {U("RecName"), U("王小明")}, {U("Notify"), U("0")}, {U("NotifyData"), U(" ")},
        {U("FeeType"), U("15")}, {U("DetailCnt"), U("0")}, {U("Memo"), U("薪資")}};
    // Only absent keys are filled in, so a value passed by the caller wins.
    for (auto it = plain.begin(); it != plain.end(); ++it)
        if (!values.contains(it.key())) values.insert(it.key(), it.value());
    const FixedWidth::Layout& layout = SRM::MasterLayout();
    QString bad, why;
    // The callback maps the layout's field id to its key; an empty line means a field was refused,
    // and bad and why then say which one and for what reason.
    const QString line = FixedWidth::BuildLine(
        layout, [&](int id) { return values.value(layout.field(id)->key); }, &bad, &why);
    EXPECT_FALSE(line.isEmpty()) << bad.toStdString() << why.toStdString();
    return Big5::encode(line);
}

// The line with the bytes from 1-based `start` replaced by `text`.
QByteArray replaceBytes(QByteArray line, int start, const QByteArray& text)
{
    // Overwrites as many bytes as text has, so the line keeps its length and the later fields
    // their positions.
    return line.replace(start - 1, text.size(), text);
}

std::string failureOf(const std::optional<Failure>& f)
{
    // Joins number and text into one string, with none for success, so one comparison covers both
    // and a failed assertion prints the reason.
    return f ? (QString::number(f->number) + U(" ") + f->text).toStdString() : std::string("none");
}
} // namespace

TEST(SrmToObt, WritesTheGoldenFileAndItsListingRows)
{
    const ObtResult r = ConvertToObt(fixtureLines("own-bank.AP"), U("201-整批借貸"), companies());
    ASSERT_FALSE(r.failure) << failureOf(r.failure);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(big5Lines(r.lines), fixtureBytes("own-bank-201.TXT"));
    ASSERT_EQ(r.rows.size(), 3);
    // Three characters and 25 ideographic spaces: the row carries the name filled to 28
    // characters.
    const QString name = U("王小明") + QString(25, QChar(0x3000));
    EXPECT_EQ(r.rows[0], QStringList({U("0000001"), name, ValidAccount(U("00012345678")), U("2026/12/20"),
                                      U("1500"), U("入帳")}));
    EXPECT_EQ(r.rows[2][4], U("2000001"));
}

TEST(SrmToObt, PayrollTakesTheBranchAndItsWeight)
{
    const ObtResult r = ConvertToObt(fixtureLines("own-bank.AP"), U("900-薪資轉帳"), companies());
    ASSERT_FALSE(r.failure) << failureOf(r.failure);
    // Header, three details and trailer. Branches 777 and 888 are zero-filled to five places at
    // offset 4 in all three kinds of line.
    ASSERT_EQ(r.lines.size(), 5);
    EXPECT_EQ(r.lines[0].mid(4, 5), U("00777"));    // header: the first payer
    EXPECT_EQ(r.lines[0].mid(25, 3), U("900"));
    EXPECT_EQ(r.lines[3].mid(4, 5), U("00888"));    // the second payer's detail
    EXPECT_EQ(r.lines[4].mid(4, 5), U("00888"));    // trailer: the last payer
}

TEST(SrmToObt, AmountKeepsItsCents)
{
    const ObtResult r = ConvertToObt({remittance({{U("Amount"), U("00000000001250")}})}, U("201"), companies());
    ASSERT_FALSE(r.failure) << failureOf(r.failure);
    // Cents stay in the thirteen-digit field, one digit narrower than the source's; the listing
    // row shows 12.50 as 12.5.
    EXPECT_EQ(r.lines[1].mid(40, 13), U("0000000001250"));
    EXPECT_EQ(r.rows[0][4], U("12.5"));
}

TEST(SrmToObt, StopsAtTheFirstFailingCheck)
{
    const QByteArray other = remittance({{U("TxDate"), U("20261221")}});
    struct Case {
        const char* what;
        // Matched from its first character, so the blank before 201 makes it an unknown type.
        QString type;
        SourceLines source;
        // 713 goes with the converter's own checks, 13 with a value that is not numeric.
        int number;
        QString text;
    } cases[] = {
        {"no type", U(""), {remittance({})}, 713, U("請選擇轉帳類型!!")},
        {"placeholder", U("-----------------"), {remittance({})}, 713, U("請選擇轉帳類型!!")},
        {"type after a blank", U(" 201"), {remittance({})}, 713, U("轉帳類型輸入錯誤!!")},
        {"unknown payer", U("201"), {remittance({{U("PayBusinessNo"), U("11111111")}})}, 713,
         U("ID(11111111)無客戶代號或權數，請至公司基本資料新增")},
        {"other bank", U("201"), {remittance({}), remittance({{U("RecBankNo"), U("0040012")}})}, 713,
         U("第0002筆:客戶之匯款銀行代碼非Korvane銀行, 無法以自行轉帳方式支付")},
        {"bad own account", U("201"), {remittance({{U("RecAccount"), U("123456789012")}})}, 713,
         U("第0001筆:Korvane銀行帳號錯誤")},
        {"another date", U("201"), {remittance({}), other, remittance({})}, 713,
         U("付款日期不同日, 無法以自行轉帳方式支付")},
        {"twelve digits of dollars", U("201"), {remittance({{U("Amount"), U("99999999999900")}})}, 713,
         U("第0001筆:金額超過整批借貸金額欄位(13位)，無法轉換")},
        {"amount not a number", U("201"), {replaceBytes(remittance({}), 138, "0000000000012x")}, 13,
         U("型態不符合(第0001筆:金額)")},
        {"name with bytes that are not Big5", U("201"), {remittance({}), replaceBytes(remittance({}), 187, "\xff\xff")},
         713, U("第2行含有不是Big5的位元組")},
    };
    // Some sources start with a good remittance, so the empty lines show that a late failure
    // leaves no partial output. Remittances and file lines are counted apart: 第0002筆 is the second
    // remittance, 第2行 the second line.
    for (const Case& c : cases) {
        const ObtResult r = ConvertToObt(c.source, c.type, companies());
        ASSERT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.failure->number, c.number) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        EXPECT_TRUE(r.lines.isEmpty()) << c.what;
    }
}

TEST(SrmToObt, AnOldCompanyRecordServesPayrollOnly)
{
    RecordCollection old;
    // Has only the branch and the weight that payroll uses; type 201 then reports the payer as
    // having no code or weight.
    old.add({{U("BusinessNo"), U("12345678")}, {U("Branch"), U("777")}, {U("Weight"), U("03")}});
    const SourceLines source = {remittance({})};
    EXPECT_EQ(failureOf(ConvertToObt(source, U("201"), old).failure),
              "713 ID(12345678)無客戶代號或權數，請至公司基本資料新增");
    EXPECT_FALSE(ConvertToObt(source, U("900"), old).failure);
    // Any text that begins with a known type is that type.
    EXPECT_FALSE(ConvertToObt(source, U("900abc"), old).failure);
}

TEST(SrmToObt, NoRemittanceLineMeansNoDataAndNoFile)
{
    // Empty, blank and detail lines are passed over without counting as remittances. The result is
    // then neither a failure nor a file of header and trailer alone.
    for (const SourceLines& source : {SourceLines(), SourceLines({"", "   ", "1abc"})}) {
        const ObtResult r = ConvertToObt(source, U("201"), companies());
        EXPECT_FALSE(r.failure);
        EXPECT_EQ(r.count, 0);
        EXPECT_TRUE(r.lines.isEmpty());
    }
}

TEST(SrmToRm, WritesTheGoldenFiles)
{
    // Each line is a seven-digit bank code followed directly by the name.
    const QStringList bankLines = {U("9900012Korvane銀行營業部"), U("0040012台灣銀行某分行"),
                                   U("9900011Korvane銀行總行")};
    const QHash<QString, QString> names = BankNames(bankLines);
    for (const auto& [source, golden] : {std::pair{"own-bank.AP", "own-bank-rm.QNT"},
                                         std::pair{"cross-bank.AP", "cross-bank-rm.QNT"}}) {
        const RmResult r = ConvertToRm(fixtureLines(source), companies(), fees(), names);
        ASSERT_FALSE(r.failure) << source << failureOf(r.failure);
        EXPECT_EQ(big5Lines(r.lines), fixtureBytes(golden)) << source;
        EXPECT_EQ(r.batchDate, U("20261220"));
        EXPECT_EQ(r.payBankName, U("Korvane銀行總行"));
    }
    const RmResult cross = ConvertToRm(fixtureLines("cross-bank.AP"), companies(), fees(), names);
    ASSERT_EQ(cross.rows.size(), 2);
    EXPECT_EQ(cross.rows[0][1], U("台灣銀行某分行"));
    EXPECT_EQ(cross.rows[0][2], U("123456789       "));
    // Net and fee add back to 3,000,001: two started millions above two million on the In row give
    // 28 + 2 x 9 = 46, deducted to leave 2,999,955.
    EXPECT_EQ(cross.rows[0][3], U("2999955"));
    EXPECT_EQ(cross.rows[0][4], U("內扣 46"));
    EXPECT_EQ(cross.rows[1][4], U("外加 30"));
    EXPECT_EQ(Big5::byteLength(cross.rows[1][0]), 82);
}

TEST(SrmToRm, DeductedFeeWorkedExample)
{
    // 100 dollars, fee deducted, a fee of 30: the line carries the net 70 and
    // the fee 30; the trailer grows by the whole 100.
    RecordCollection f;
    f.add(feeRow("In", "00030", "00000", "00030", "00000"));
    const RmResult r = ConvertToRm({remittance({{U("Amount"), U("00000000010000")}, {U("FeeType"), U("13")}})},
                                   companies(), f, {});
    ASSERT_FALSE(r.failure) << failureOf(r.failure);
    const QString detail = r.lines[1];
    // Amounts are in cents and the fee in whole dollars: 70 is 7000 in its field, 30 stays 30.
    EXPECT_EQ(detail.mid(9, 15), U("000000000007000"));
    EXPECT_EQ(detail.mid(24, 7), U("0000030"));
    EXPECT_EQ(r.lines[2].mid(5, 17), U("00000000000010000"));
    EXPECT_EQ(r.rows[0][3], U("70"));
    EXPECT_EQ(r.rows[0][4], U("內扣 30"));
}

TEST(SrmToRm, RoundsHalfToEvenDollars)
{
    // cents is the amount field expected in the detail, in cents but rounded to whole dollars:
    // 12.50 goes down to 12 and 13.50 up to 14, the even neighbours, while 12.51 and 12.49 go to
    // 13 and 12.
    const struct { const char* amount; const char* cents; } cases[] = {
        {"00000000001250", "000000000001200"}, {"00000000001350", "000000000001400"},
        {"00000000001251", "000000000001300"}, {"00000000001249", "000000000001200"},
    };
    RecordCollection noFee;
    noFee.add(feeRow("Out", "0", "0", "0", "0"));
    for (const auto& c : cases) {
        const RmResult r = ConvertToRm({remittance({{U("Amount"), U(c.amount)}})}, companies(), noFee, {});
        ASSERT_FALSE(r.failure) << c.amount;
        EXPECT_EQ(r.lines[1].mid(9, 15), U(c.cents)) << c.amount;
    }
}

TEST(SrmToRm, StopsAtTheFirstFailingCheck)
{
    struct Case {
        const char* what;
        SourceLines source;
        int number;
        QString text;
    } cases[] = {
        {"unknown payer", {remittance({{U("PayBusinessNo"), U("11111111")}})}, 713,
         U("ID(11111111)無客戶代號或權數，請至公司基本資料新增")},
        {"fourteen-digit own account", {remittance({{U("RecAccount"), U("00") + ValidAccount(U("00012345678"))}})},
         713, U("第0001筆:Korvane銀行帳號錯誤")},
        {"another date", {remittance({}), remittance({{U("TxDate"), U("20261221")}})}, 713,
         U("付款日期不同日, 無法以國內匯款方式支付")},
        {"fee above the amount", {remittance({{U("Amount"), U("00000000001000")}, {U("FeeType"), U("13")}})},
         713, U("第0001筆:內扣手續費大於匯款金額，無法轉換")},
        {"fee past seven digits", {remittance({{U("Amount"), U("99999999999900")}})}, 713,
         U("第0001筆:手續費超過手續費欄位(7位)")},
        {"account not digits", {remittance({{U("RecBankNo"), U("0040012")}, {U("RecAccount"), U("12A4")}})}, 13,
         U("型態不符合(第0001筆:存入帳號)")},
    };
    // For 999,999,999,999 dollars that makes 999,998 started millions x 10 + 30 = 10,000,010,
    // eight digits for a field of seven. The deducted case would take the own-bank fee of 12 from
    // 10 dollars. An own-bank account of 14 digits is refused even though its last twelve are
    // valid.
    RecordCollection f;   // only "In": a fee added on top takes 10 a million above two, plus 30
    f.add(feeRow("In", "00012", "00006", "00028", "00009"));
    for (const Case& c : cases) {
        const RmResult r = ConvertToRm(c.source, companies(), f, {});
        ASSERT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.failure->number, c.number) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        EXPECT_TRUE(r.lines.isEmpty()) << c.what;
    }
}

TEST(SrmToRm, ShortOwnAccountIsZeroFilledBeforeItsTest)
{
    // "1" is 000000000001, whose check digit is right.
    const RmResult r = ConvertToRm({remittance({{U("RecAccount"), U("1")}})}, companies(), fees(), {});
    ASSERT_FALSE(r.failure) << failureOf(r.failure);
    // The payee account field is 16 wide: twelve digits and four blanks. An own-bank remittance
    // gets 100A, in the four places after the seven-digit fee.
    EXPECT_EQ(NewRemit::FieldText(r.lines[1], NewRemit::PayeeAccount), U("000000000001    "));
    EXPECT_EQ(r.lines[1].mid(31, 4), U("100A"));
}

TEST(SrmToRm, NoRemittanceLineWritesTheTrailerAlone)
{
    const RmResult r = ConvertToRm({"1abc", ""}, companies(), fees(), {});
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.count, 0);
    // Unlike the debit and credit conversion, this one still writes its trailer when there is
    // nothing to send: 5 + 27 zeros and 308 blanks, 340 characters.
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines[0], U("00000") + QString(27, u'0') + QString(308, u' '));
}

// Two bytes that are not Big5 inside the e-mail field of a deducted-fee
// remittance of 2,000,001: read as text they shifted every later field (the
// fee type among them). The clean line takes the deducted fee of 70; the
// spoilt one is refused by both conversions, naming the line.
TEST(SrmConvertSource, ALineThatIsNotBig5IsRefused)
{
    RecordCollection f;
    f.add(feeRow("In", "00060", "00010", "00060", "00010"));
    const QByteArray clean =
        remittance({{U("Amount"), U("00000200000100")}, {U("FeeType"), U("13")}, {U("Notify"), U("1")},
                    {U("NotifyData"), U("a@b.tw")}});
    // 2,000,001 is one dollar past the limit, so one started million is charged: 60 + 10 = 70, and
    // 1,999,931 is left for the payee.
    const RmResult good = ConvertToRm({clean}, companies(), f, {});
    ASSERT_FALSE(good.failure) << failureOf(good.failure);
    EXPECT_EQ(good.lines[1].mid(24, 7), U("0000070"));
    EXPECT_EQ(good.rows[0][3], U("1999931"));

    const SourceLines spoilt = {"1 a payment detail", replaceBytes(clean, 262, "\x80\x80")};
    const RmResult rm = ConvertToRm(spoilt, companies(), f, {});
    const ObtResult obt = ConvertToObt(spoilt, U("201"), companies());
    for (const std::optional<Failure>& failure : {rm.failure, obt.failure})
        EXPECT_EQ(failureOf(failure), "713 第2行含有不是Big5的位元組");
    EXPECT_TRUE(rm.lines.isEmpty());
    EXPECT_TRUE(obt.lines.isEmpty());
}

TEST(RemitFee, StartedMillionsAboveTwoMillion)
{
    // The step comes one dollar past the million: 2,000,000 costs 15 and 2,000,001 costs 20. An
    // amount of 0 still costs the base fee.
    const struct { qint64 amount; qint64 same; qint64 across; } cases[] = {
        {2'000'000, 15, 30}, {2'000'001, 20, 40}, {3'000'000, 20, 40}, {3'000'001, 25, 50}, {0, 15, 30},
    };
    for (const auto& c : cases) {
        // The payee's bank comes first, then the payer's. 9900012 and 9900011 count as one bank,
        // 0040012 as another.
        EXPECT_EQ(CalcRemitFee(c.amount, U("9900012"), U("9900011"), U("外加"), fees()), c.same) << c.amount;
        EXPECT_EQ(CalcRemitFee(c.amount, U("0040012"), U("9900011"), U("外加"), fees()), c.across) << c.amount;
    }
    // No row of the type: 10 a started million plus 30, to any bank.
    RecordCollection onlyIn;
    onlyIn.add(feeRow("In", "1", "1", "1", "1"));
    EXPECT_EQ(CalcRemitFee(2'500'000, U("9900012"), U("9900011"), U("外加"), onlyIn), 40);
    EXPECT_EQ(CalcRemitFee(2'500'000, U("0040012"), U("9900011"), U("外加"), onlyIn), 40);
    // The type's case counts.
    RecordCollection lower;
    lower.add(feeRow("out", "99", "99", "99", "99"));
    // 30 and not 99: a row typed out in lower case is not found, so the built-in fee applies.
    EXPECT_EQ(CalcRemitFee(100, U("9900012"), U("9900011"), U("外加"), lower), 30);
    // A table value that is not a number stops the conversion.
    RecordCollection bad;
    bad.add(feeRow("Out", "1x", "0", "0", "0"));
    // The reason comes back through the last argument, which the calls above leave out.
    Failure f;
    EXPECT_FALSE(CalcRemitFee(100, U("9900012"), U("9900011"), U("外加"), bad, &f));
    EXPECT_EQ(f.number, 13);
}

// A value the target's field refuses is named, with the reason, in the
// program's words.
TEST(SrmConvertFailure, AFieldTheTargetRefusesIsNamedInChinese)
{
    // Tabs are valid Big5, so the line passes the reading check and fails only when the target
    // field is filled. Each conversion uses its own target's name for the field: the same payee
    // name is 客戶自訂(戶名) in one and 收款人姓名 in the other.
    const SourceLines tabs = {replaceBytes(remittance({}), 187, "\t\t")};   // inside the payee name
    EXPECT_EQ(failureOf(ConvertToObt(tabs, U("201"), companies()).failure),
              "713 第0001筆:客戶自訂(戶名)含有定位字元");
    EXPECT_EQ(failureOf(ConvertToRm(tabs, companies(), fees(), {}).failure), "713 第0001筆:收款人姓名含有定位字元");
}

TEST(SrmConvertFailure, TheBoxText)
{
    EXPECT_EQ(FailureText({713, U("付款日期不同日, 無法以國內匯款方式支付")}),
              U("錯誤訊息編號：713\r\n錯誤訊息內容：付款日期不同日, 無法以國內匯款方式支付"));
}

// A file name that came with its line end is quoted by the character's name;
// the message's own line break stays.
TEST(SrmConvertFailure, AQuotedLineBreakIsNamed)
{
    // CR and LF together become one mark, so the box keeps exactly the two lines of its own form.
    EXPECT_EQ(SrmConvert::FailureText({SrmConvert::OwnCheckNumber, QStringLiteral("無此檔案:a.AP\r\n或未選擇來源檔案")}),
              QStringLiteral("錯誤訊息編號：713\r\n錯誤訊息內容：無此檔案:a.AP＜換行字元＞或未選擇來源檔案"));
}
