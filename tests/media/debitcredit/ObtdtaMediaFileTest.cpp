/*
 * Checks the fixed-width lines of the batch debit/credit media file, 200 Big5 bytes each: a
 * header, the details and a trailer. Expected lines come from golden files, and FieldText reads
 * single fields back out of them. A detail can be made in two ways, by DetailLine from filled
 * texts or by DetailWriter into a byte buffer through writtenDetail(), and the tests hold the two
 * to the same line and the same refused field. A refusal gives an empty line and the field's
 * caption.
 */
#include "media/debitcredit/ObtdtaMediaFile.h"

#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// The full-width blank, two bytes in Big5, which fills up texts written in double-byte characters.
const QString FS = QString(QChar(0x3000));

// The golden files, as lines without their CR LF.
QStringList goldenLines(const char* name)
{
    const QByteArray bytes = readFileBytes(fixturePath(QStringLiteral("obtdta/") + U(name)));
    QStringList out;
    for (const QByteArray& l : bytes.split('\n')) {
        // The split leaves an empty piece after the last LF.
        if (l.isEmpty()) continue;
        EXPECT_TRUE(l.endsWith('\r'));
        out << Big5::decode(l.chopped(1));
    }
    return out;
}

Obtdta::FileValues file()
{
    // In order: customer code, bank code, processing date and data type.
    return {U("AB123"), U("990"), U("20261217"), U("201")};
}

// The detail as the writer of a whole file builds it, into bytes: the line,
// or an empty text with the refused field's caption in *bad.
QString writtenDetail(const Obtdta::FileValues& f, const Obtdta::DetailValues& x, QString* bad,
                      bool memoUnfilled = false, bool custUnfilled = false)
{
    // The view takes the same values as DetailLine; the two flags tell the writer that a text
    // comes without its fill.
    Obtdta::DetailView v;
    v.memoUnfilled = memoUnfilled;
    v.custUnfilled = custUnfilled;
    v.debit = x.debit;
    v.serial = x.serial;
    v.amountCents = x.amountCents;
    v.account = x.account;
    v.transferAcctId = x.transferAcctId;
    v.passbookMemo = x.passbookMemo;
    v.passbookMemo2 = x.passbookMemo2;
    v.acctCode = x.acctCode;
    v.amountCode = x.amountCode;
    v.custDefinedText = x.custDefinedText;
    QByteArray bytes;
    FixedWidth::ByteLine line(bytes);
    line.begin();
    FixedWidth::Refusal why;
    const bool ok = Obtdta::DetailWriter(f).append(line, v, &why);
    line.end();
    *bad = why.label;
    // The bytes hold the line without CR LF, so the result compares directly with DetailLine's
    // text.
    return ok ? Big5::decode(bytes) : QString();
}
} // namespace

TEST(ObtdtaLayout, BuildsTheGoldenLines)
{
    const QStringList empty = goldenLines("empty.txt");
    ASSERT_EQ(empty.size(), 2);
    EXPECT_EQ(Obtdta::HeaderLine(file()), empty[0]);
    EXPECT_EQ(Obtdta::TrailerLine(file(), 0, 0), empty[1]);

    const QStringList three = goldenLines("three-records-w95.txt");
    // Header, two details and trailer. Serial 2 is not in the file, and the trailer counts 2
    // records and 150000 + 25000 = 175000 cents.
    ASSERT_EQ(three.size(), 4);
    Obtdta::DetailValues d1;
    d1.debit = true;
    d1.serial = 1;
    d1.amountCents = 150000;
    d1.account = U("123456789018");
    d1.transferAcctId = U("04595252  ");
    d1.passbookMemo = d1.passbookMemo2 = U("ABCD        ");
    // The codes keep the last two digits of a sum: 68 + 95 = 163 gives 63, and 95 + 95 = 190 gives
    // 90.
    d1.acctCode = U("63");     // 68 + 95
    d1.amountCode = U("90");   // 95 + 95
    // 3 characters and 25 full-width blanks make 28, which is the field's 56 bytes.
    d1.custDefinedText = U("王小明") + QString(25, QChar(0x3000));
    EXPECT_EQ(Obtdta::DetailLine(file(), d1), three[1]);

    Obtdta::DetailValues d3;
    d3.serial = 3;
    d3.amountCents = 25000;
    d3.account = U("000000000019");
    d3.transferAcctId = U("          ");
    // Three characters and three full-width blanks are 12 bytes, as many as the half-width memo of
    // d1.
    d3.passbookMemo = d3.passbookMemo2 = U("Ａ１中") + FS + FS + FS;
    d3.acctCode = U("94");     // 99 + 95
    d3.amountCode = U("53");   // 58 + 95
    d3.custDefinedText = U("ａｂｃ中文") + QString(23, QChar(0x3000));
    EXPECT_EQ(Obtdta::DetailLine(file(), d3), three[2]);
    EXPECT_EQ(Obtdta::TrailerLine(file(), 175000, 2), three[3]);

    // and reads the fields back from the same places
    EXPECT_EQ(Obtdta::FieldText(three[2], Obtdta::Account), U("000000000019"));
    // Cents in 13 digits with zeros on the left: 250.00 reads as 0000000025000.
    EXPECT_EQ(Obtdta::FieldText(three[2], Obtdta::AmountCents), U("0000000025000"));
    EXPECT_EQ(Obtdta::FieldText(three[2], Obtdta::PassbookMemo), d3.passbookMemo);
    EXPECT_EQ(Obtdta::FieldText(three[2], Obtdta::CustDefinedText), d3.custDefinedText);
    EXPECT_EQ(Obtdta::FieldText(three[1], Obtdta::DataType), U("201"));
    EXPECT_EQ(Obtdta::FieldText(three[1], Obtdta::DebitCredit), U("1"));
}

TEST(ObtdtaLayout, RefusesValuesThatWouldBreakTheLine)
{
    Obtdta::DetailValues d;
    d.serial = 1;
    d.account = U("123456789018");
    d.transferAcctId = U("A123456789");
    d.passbookMemo = d.passbookMemo2 = QString(12, QChar(u' '));
    d.acctCode = U("07");
    d.amountCode = U("7");
    d.custDefinedText = QString(56, QChar(u' '));
    QString bad;
    const QString good = Obtdta::DetailLine(file(), d, &bad);
    ASSERT_EQ(Big5::byteLength(good), 200);
    // A one-digit code is accepted and gets a leading zero.
    EXPECT_EQ(Obtdta::FieldText(good, Obtdta::AmountCode), U("07"));
    // A file's writer fits what every line holds alike once: the same line.
    EXPECT_EQ(writtenDetail(file(), d, &bad), good);

    // Each case spoils one field of a good record, so the caption that comes back must be that
    // field's.
    struct Case { const char* field; std::function<void(Obtdta::FileValues&, Obtdta::DetailValues&)> spoil; };
    // Some values are just over a limit: 8 digits for a 7-digit serial, 14 digits for 13 digits of
    // cents, 57 bytes for 56. Others would fit and are refused for their characters: 中文 is 4 bytes
    // in a 5-byte code, and 99A has the right length. The date and the account are also refused
    // when one digit short.
    const Case cases[] = {
        {"客戶代號", [](auto& f, auto&) { f.custId = U("ABCDEF"); }},
        {"客戶代號", [](auto& f, auto&) { f.custId = U("中文"); }},
        {"銀行代號", [](auto& f, auto&) { f.bankCode = U("99A"); }},
        {"處理日期", [](auto& f, auto&) { f.date = U("2026121"); }},
        {"資料類別", [](auto& f, auto&) { f.dataType = U("2010"); }},
        {"序號", [](auto&, auto& x) { x.serial = 12345678; }},
        {"序號", [](auto&, auto& x) { x.serial = -1; }},
        {"金額", [](auto&, auto& x) { x.amountCents = 10000000000000LL; }},
        {"金額", [](auto&, auto& x) { x.amountCents = -5; }},
        {"帳號", [](auto&, auto& x) { x.account = U("12345678901"); }},
        {"帳號", [](auto&, auto& x) { x.account = U("12345678901a"); }},
        {"身分證號/統一編號", [](auto&, auto& x) { x.transferAcctId = U("A1234567890"); }},
        {"存摺備註", [](auto&, auto& x) { x.passbookMemo = U("一二三四五六七"); }},
        {"帳號檢查碼", [](auto&, auto& x) { x.acctCode = U("100"); }},
        {"金額檢查碼", [](auto&, auto& x) { x.amountCode = U("a"); }},
        {"客戶自訂(戶名)", [](auto&, auto& x) { x.custDefinedText = QString(57, QChar(u' ')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Obtdta::FileValues f = file();
        Obtdta::DetailValues x = d;
        c.spoil(f, x);
        // Cleared so that a caption left by the case before cannot pass for this one's.
        bad.clear();
        EXPECT_EQ(Obtdta::DetailLine(f, x, &bad), QString());
        EXPECT_EQ(bad, U(c.field));
        // and the file's writer refuses the same field
        EXPECT_EQ(writtenDetail(f, x, &bad), QString());
        EXPECT_EQ(bad, U(c.field));
    }
    // The total takes 15 digits: this value has 16 and is refused, while 15 nines pass below
    // together with a count of ten nines.
    EXPECT_EQ(Obtdta::TrailerLine(file(), 1000000000000000LL, 1, &bad), QString());
    EXPECT_EQ(bad, U("總金額"));
    EXPECT_EQ(Big5::byteLength(Obtdta::TrailerLine(file(), 999999999999999LL, 9999999999LL)), 200);
}

// A memo or customer-defined text handed over without its full-width fill
// (double-byte text only) makes the line it makes filled: the writer lays
// the fill. A refusal is the same too.
TEST(ObtdtaLayout, WriterFillsUnfilledWideTexts)
{
    Obtdta::DetailValues d;
    d.serial = 7;
    d.amountCents = 123400;
    d.account = U("123456789018");
    d.transferAcctId = U("04595252  ");
    d.acctCode = U("68");
    d.amountCode = U("05");
    // The fill is counted in characters, not bytes; a text that already has chars of them gets
    // nothing.
    const auto filled = [](const QString& text, int chars) {
        return text + QString(chars - text.size(), QChar(0x3000));
    };
    const char* memos[] = {"薪資", "Ａ１中", "一二三四五六", "碁"};
    // The last text has 28 characters, and 一二三四五六 above has 6: full fields, where no fill is left
    // to lay.
    const char* custs[] = {"王小明１２", "ａｂｃ中文", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八"};
    for (const char* memo : memos)
        for (const char* cust : custs) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(U(memo), U(cust)).toStdString());
            d.passbookMemo = d.passbookMemo2 = filled(U(memo), 6);
            d.custDefinedText = filled(U(cust), 28);
            QString bad;
            const QString line = Obtdta::DetailLine(file(), d, &bad);
            ASSERT_EQ(Big5::byteLength(line), 200);
            // Bit 1 leaves the memo unfilled and bit 2 the customer text, so 1 to 3 cover the
            // memo, the text and both.
            for (int unfilled = 1; unfilled < 4; ++unfilled) {
                Obtdta::DetailValues u = d;
                if (unfilled & 1) u.passbookMemo = u.passbookMemo2 = U(memo);
                if (unfilled & 2) u.custDefinedText = U(cust);
                EXPECT_EQ(writtenDetail(file(), u, &bad, unfilled & 1, unfilled & 2), line) << unfilled;
            }
        }
    // A file-level value refused, and a memo too long: the same refusals.
    Obtdta::FileValues f = file();
    f.date = U("2026121");
    QString bad;
    d.passbookMemo = d.passbookMemo2 = U("薪資");
    d.custDefinedText = U("王");
    EXPECT_EQ(writtenDetail(f, d, &bad, true, true), QString());
    EXPECT_EQ(bad, U("處理日期"));
    // Seven characters are 14 bytes, over the memo's 12. The flag for a missing fill does not make
    // the writer cut the text.
    d.passbookMemo = d.passbookMemo2 = U("一二三四五六七");
    EXPECT_EQ(writtenDetail(file(), d, &bad, true, true), QString());
    EXPECT_EQ(bad, U("存摺備註"));
}
