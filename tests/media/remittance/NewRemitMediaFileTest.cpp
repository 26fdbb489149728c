/*
 * Checks the builders of the header, detail and trailer lines of the remittance file without any
 * editor. Golden files give the expected lines, decoded from Big5 so that they compare as text;
 * the tests then take fields back out of those lines and check worked values at fixed positions. A
 * valid base record is copied and altered for each case. The last test spoils one field at a time
 * and expects an empty line together with the name of the refused field.
 */
#include "media/remittance/NewRemitMediaFile.h"

#include "common/CheckCodes.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString blanks(int n) { return QString(n, QChar(u' ')); }

// Cuts at LF and drops the CR, having checked that each line has one. The empty piece after the
// last line end is skipped, so index 0 is the header and the last entry the trailer.
QStringList goldenLines(const char* name)
{
    const QByteArray bytes = readFileBytes(fixturePath(QStringLiteral("newremit/") + U(name)));
    QStringList out;
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.isEmpty()) continue;
        EXPECT_TRUE(l.endsWith('\r'));
        out << Big5::decode(l.chopped(1));
    }
    return out;
}

// The first detail of the three-record golden file, and the valid base other cases start from.
// Amounts are in cents and fees in whole dollars: 1234 dollars are 123400 here, beside a fee of
// 30. Both check codes already include the weight 37.
NewRemit::DetailValues first()
{
    NewRemit::DetailValues d;
    d.custId = U("00123");
    d.acctCode = CombineCheckCode(AcctCheckCode16(U("123456789012")), 37);
    d.amountCode = CombineCheckCode(AmountCheckCode15(U("1234")), 37);
    d.amountCents = 123400;
    d.feeDollars = 30;
    d.remitType = U("1111");
    d.remitterName = U("王小明");
    d.remitterId = U("12345678");
    d.receivingBank = U("0040037");
    d.payeeAccount = U("123456789012");
    d.payeeName = U("陳大文");
    d.postscript = U("貨款　一月");
    return d;
}
} // namespace

TEST(NewRemitLayout, BuildsTheGoldenLines)
{
    const QStringList empty = goldenLines("empty.qnt");
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(NewRemit::HeaderLine(NewRemit::CustomerCode(U("123"))), empty[0]);
    EXPECT_EQ(NewRemit::TrailerLine(U("00123"), 0, 0), empty[1]);

    const QStringList three = goldenLines("three-records-w37.qnt");
    ASSERT_EQ(three.size(), 5);
    EXPECT_EQ(NewRemit::DetailLine(first()), three[1]);

    NewRemit::DetailValues d = first();
    d.acctCode = CombineCheckCode(AcctCheckCode16(U("0987654321098765")), 37);
    d.amountCode = CombineCheckCode(AmountCheckCode15(U("50000")), 37);
    d.amountCents = 5000000;
    d.feeDollars = 0;
    d.remitType = U("100B");
    d.remitterName = U("台北公司");
    d.remitterId = U("A123456789");
    d.receivingBank = U("8120012");
    d.payeeAccount = U("0987654321098765");
    d.payeeName = U("李四");
    d.postscript.clear();
    d.customsNo = U("AB12345678CD");
    EXPECT_EQ(NewRemit::DetailLine(d), three[2]);
    // amount plus fee of the three records, in cents
    EXPECT_EQ(NewRemit::TrailerLine(U("00123"), (1234 + 30 + 50000 + 7 + 1234567) * 100LL, 3),
              three[4]);

    // FieldText picks a field out of a finished line by its place, filling included: numbers have
    // leading zeros, texts trailing blanks. 陳大文 takes 6 bytes, so 76 blanks follow to make 82.
    EXPECT_EQ(NewRemit::FieldText(three[1], NewRemit::AmountCents), U("000000000123400"));
    EXPECT_EQ(NewRemit::FieldText(three[1], NewRemit::Fee), U("0000030"));
    EXPECT_EQ(NewRemit::FieldText(three[2], NewRemit::CustomsNo), U("AB12345678CD  "));
    EXPECT_EQ(NewRemit::FieldText(three[2], NewRemit::Postscript), blanks(82));
    EXPECT_EQ(NewRemit::FieldText(three[1], NewRemit::PayeeName), U("陳大文") + blanks(76));
    // The second record has no fee, so the sum is 1234 + 30 + 50000 + 7 + 1234567 = 1285838
    // dollars, or 128583800 cents in 17 digits.
    EXPECT_EQ(NewRemit::FieldText(three[4], NewRemit::TotalCents), U("00000000128583800"));
}

TEST(NewRemitLayout, WorkedFieldValues)
{
    EXPECT_EQ(NewRemit::CustomerCode(U("123")), U("00123"));
    // Blanks are trimmed first, then the last five digits are kept. Shorter codes get leading
    // zeros, so an empty one becomes 00000.
    EXPECT_EQ(NewRemit::CustomerCode(U(" 1234567 ")), U("34567"));
    EXPECT_EQ(NewRemit::CustomerCode(QString()), U("00000"));

    NewRemit::DetailValues d = first();
    d.amountCents = 1234 * 100;
    d.feeDollars = 30;
    const QString line = NewRemit::DetailLine(d);
    ASSERT_EQ(Big5::byteLength(line), NewRemit::LineWidth);
    // Character positions equal byte positions here only because everything before them is ASCII:
    // five of customer code and two for each check code make 9, and the 15 digits of the amount
    // end at 24.
    EXPECT_EQ(line.mid(9, 15), U("000000000123400"));
    EXPECT_EQ(line.mid(24, 7), U("0000030"));
    EXPECT_EQ(NewRemit::TrailerLine(U("00123"), (1234 + 30) * 100, 1).mid(5, 17),
              U("00000000000126400"));
    // half-width text fills by bytes as wide text does: every line is 340 bytes
    d.remitterName = U("ABC 公司");
    EXPECT_EQ(Big5::byteLength(NewRemit::DetailLine(d)), NewRemit::LineWidth);
}

TEST(NewRemitLayout, RefusesValuesThatWouldBreakTheLine)
{
    struct Case { const char* field; std::function<void(NewRemit::DetailValues&)> spoil; };
    // Each case breaks one rule of one field: too long, too short, not digits, negative, not
    // half-width, or a control character. The amount 1000000000000000 has 16 digits for 15 places,
    // and 42 wide characters are 84 bytes for 82.
    const Case cases[] = {
        {"客戶代號", [](auto& x) { x.custId = U("123456"); }},
        {"客戶代號", [](auto& x) { x.custId = U("中文"); }},
        {"帳號檢查碼", [](auto& x) { x.acctCode = U("100"); }},
        {"金額檢查碼", [](auto& x) { x.amountCode = U("-1"); }},
        {"匯款金額", [](auto& x) { x.amountCents = 1000000000000000LL; }},
        {"匯款金額", [](auto& x) { x.amountCents = -100; }},
        {"手續費", [](auto& x) { x.feeDollars = 10000000; }},
        {"匯款類別", [](auto& x) { x.remitType = U("111"); }},
        {"匯款類別", [](auto& x) { x.remitType = U("11111"); }},
        {"匯款類別", [](auto& x) { x.remitType = U("匯款"); }},
        {"匯款人姓名", [](auto& x) { x.remitterName = QString(42, QChar(0x3000)); }},
        {"匯款人姓名", [](auto& x) { x.remitterName = U("A\tB"); }},
        {"匯款人統一編號", [](auto& x) { x.remitterId = U("123456789012"); }},
        {"收信銀行代號", [](auto& x) { x.receivingBank = U("004003"); }},
        {"收信銀行代號", [](auto& x) { x.receivingBank = U("004003A"); }},
        {"收款人帳號", [](auto& x) { x.payeeAccount = U("12345678901234567"); }},
        {"收款人帳號", [](auto& x) { x.payeeAccount = U("１２３"); }},
        {"收款人姓名", [](auto& x) { x.payeeName = U("a\x7f"); }},
        {"匯款附言", [](auto& x) { x.postscript = blanks(83); }},
        {"關稅編號", [](auto& x) { x.customsNo = U("AB12345678CD123"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        NewRemit::DetailValues x = first();
        c.spoil(x);
        // Both results are fresh for each case, so a name left by an earlier refusal cannot
        // satisfy the check.
        QString bad, why;
        EXPECT_EQ(NewRemit::DetailLine(x, &bad, &why), QString());
        EXPECT_EQ(bad, U(c.field));
        EXPECT_FALSE(why.isEmpty());
    }
    QString bad;
    // The total would need 18 digits where the field has 17.
    EXPECT_EQ(NewRemit::TrailerLine(U("00123"), 100000000000000000LL, 1, &bad), QString());
    EXPECT_EQ(bad, U("總金額"));
    EXPECT_EQ(NewRemit::TrailerLine(U("00123"), 1, 10000000000LL, &bad), QString());
    EXPECT_EQ(bad, U("總筆數"));
    EXPECT_EQ(NewRemit::HeaderLine(U("00\n23"), &bad), QString());
    EXPECT_EQ(bad, U("客戶代號"));
}
