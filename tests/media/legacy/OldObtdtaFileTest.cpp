// The old batch debit/credit file: the 79-byte line from the table, the
// reader's four line forms, and the save's refusals.

#include "media/legacy/OldBatchDcEditor.h"
#include "media/legacy/OldObtdtaFile.h"
#include "media/legacy/OldObtdtaFileLayout.h"

#include "common/CheckCodes.h"
#include "media/common/MediaFields.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/ByteLineCheck.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace OldBatchDc;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
const QChar FS(0x3000);

struct OldObtdtaFile : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    OldBatchDcEditor e;

    OldObtdtaFile()
    {
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    void put(const QStringList& row)
    {
        e.m_RecData.setRow(e.m_NextSerial++, row);
    }
    // A record as 新增 stores it.
    void add(const QString& account, const QString& amount, const QString& dc = U("D"),
             const QString& date = U("0991231"))
    {
        put({QString(), U("AB1"), QString::number(e.m_NextSerial), account, date, amount, dc,
             U("王小明"), AcctCheckCode12(account), AmountCheckCode13(amount), QString(), U("ＡＢ")});
    }
    // The records of the golden file two-records-w10.txt, the second marked deleted.
    void putGoldenRecords()
    {
        const QString a1 = ValidAccount(U("12345678901"));
        const QString a2 = ValidAccount(U("00000000001"));
        put({QString(), U("ab1"), U("7"), a1, U("0991231"), U("1500"), U("D"), U("王小明"), U("5"),
             U("93"), QString(), U("AB12")});
        put({U("*"), U("ab1"), U("8"), a1, U("0991231"), U("1"), U("D"), QString(), QString(),
             QString(), QString(), QString()});
        put({QString(), U("ab1"), U("9"), a2, U("991231"), U("12.34"), U("C"), U("abc"), U("95"), U("3"),
             U("檢查　　　"), U("ＡＢＣＤ")});
    }
    QString path(const char* name) const { return folder.file(U(name)); }
    bool save(const QString& p, const QString& weight = U("10"))
    {
        dialogs.answerInput(weight).answerSave(p).answer(MsgResult::Yes);
        return e.SaveMediaFile();
    }
    bool open(const QString& p)
    {
        dialogs.answerOpen(p);
        return e.OpenMediaFile();
    }
    void writeLines(const char* name, const QList<QByteArray>& lines)
    {
        QByteArray bytes;
        for (const QByteArray& l : lines) bytes += l + "\r\n";
        writeFileBytes(path(name), bytes);
    }
};

QByteArray line79(const QByteArray& account, const QByteArray& cents, const char* dc = "D")
{
    return "ab1" "0005" + account + "991231" + cents + dc + Big5::encode(U("王小明　　　　　"))
        + "1503" + Big5::encode(U("　　　　　")) + "AB12      ";
}

// The values of a plain line that every field takes as it stands, with
// the flag and the remark filled.
OldObtdta::LineValues PlainLineValues()
{
    OldObtdta::LineValues v;
    v.custId = u"AB1";
    v.serial = 12;
    v.account = u"123456789018";
    v.date = u"991231";
    v.amountCents = 150000;
    v.debitCredit = u"D";
    v.accountName = u"王小明";
    v.acctCode = u"68";
    v.amountCode = u"05";
    v.idCheckFlag = u"　　　　　";
    v.remark = u"AB12      ";
    return v;
}

} // namespace

TEST(OldObtdtaLayouts, ReadFormsTileTheirWidths)
{
    for (const FixedWidth::Layout* l :
         {&OldObtdta::LineLayout(), &OldObtdta::Line78Layout(), &OldObtdta::SimpleLayout()}) {
        QString why;
        EXPECT_TRUE(FixedWidth::FieldsTile(*l, &why)) << why.toStdString();
    }
}

TEST(OldObtdtaLayouts, FlagAndRemarkRule)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"", "　　　　　"},
        {"ＡＢＣＤ", "ＡＢＣＤ　"},
        {"檢查　　　", "檢查　　　"},
        {"AB12", "AB12      "},
        {"AB中", "AB中      "},
        {"A-1234    ", "A-1234    "},
        {"A-1234567890", "A-1234567890"},   // too long: left for the line to refuse
        // a surrogate pair counts one byte ('?'), so nine take eighteen
        // characters and one blank
        {"𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀", "𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀 "},
    };
    for (const auto& c : cases) EXPECT_EQ(OldObtdta::FitFlagOrRemark(U(c.in)), U(c.out)) << c.in;
    EXPECT_EQ(OldObtdta::FitAccountName(U(" abc ")), U("ａｂｃ　　　　　"));
    EXPECT_EQ(OldObtdta::FitAccountName(U("一二三四五六七八九十")), U("一二三四五六七八"));
}

// The golden file: codes combined with the weight, a seven-digit date cut to
// six, names and remarks fitted, a marked record skipped with its message;
// the fitted flag and remark are stored back.
TEST_F(OldObtdtaFile, SaveWritesTheGoldenFile)
{
    putGoldenRecords();
    const QString p = path("obtdta.txt");
    ASSERT_TRUE(save(p));
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("oldobtdta/two-records-w10.txt"))));
    EXPECT_EQ(dialogs.messages().last(), U("第2筆資料已經被設定刪除！"));   // and no saved message
    EXPECT_EQ(e.m_RecData.cell(1, IdCheckFlag), QString(5, FS));
    EXPECT_EQ(e.m_RecData.cell(1, Remark), U("AB12      "));
    EXPECT_EQ(e.m_RecData.cell(3, Remark), U("ＡＢＣＤ　"));
    EXPECT_FALSE(e.m_IsDirty);
    EXPECT_EQ(e.caption(), U("整批借貸媒體資料 - ") + p);
}

// A saved record holds its flag and remark filled: saved again, it makes
// the same file.
TEST_F(OldObtdtaFile, SavedRecordsSaveToTheSameFile)
{
    putGoldenRecords();
    const QString p = path("obtdta.txt");
    const QByteArray golden = readFileBytes(fixturePath(U("oldobtdta/two-records-w10.txt")));
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(save(p)) << pass;
        EXPECT_EQ(readFileBytes(p), golden) << pass;
    }
}

// A flag or remark of double-byte text handed to the line without its
// full-width fill makes the line it makes filled.
TEST(OldObtdtaLayouts, UnfilledFlagAndRemarkMakeTheFilledLine)
{
    const QString texts[] = {QString(), U("ＡＢ"), U("檢　查"), U("一二三四五"), U("碁")};
    for (const QString& flag : texts)
        for (const QString& remark : texts) {
            const QString flagFilled = OldObtdta::FitFlagOrRemark(flag);
            const QString remarkFilled = OldObtdta::FitFlagOrRemark(remark);
            OldObtdta::LineValues v = PlainLineValues();
            v.idCheckFlag = flagFilled;
            v.remark = remarkFilled;
            const QString line = OldObtdta::EntryLine(v);
            ASSERT_EQ(Big5::byteLength(line), OldObtdta::LineWidth);
            for (int unfilled = 1; unfilled < 4; ++unfilled) {
                OldObtdta::LineValues u = v;
                if (unfilled & 1) u.idCheckFlag = flag;
                if (unfilled & 2) u.remark = remark;
                u.idCheckFlagUnfilled = unfilled & 1;
                u.remarkUnfilled = unfilled & 2;
                QByteArray bytes;
                FixedWidth::ByteLine out(bytes);
                out.begin();
                ASSERT_TRUE(OldObtdta::AppendLine(out, u, nullptr));
                out.end();
                EXPECT_EQ(Big5::decode(bytes), line) << flag.toStdString() << " " << remark.toStdString();
            }
        }
}

// The line written straight into bytes is the text line in Big5 for every
// value: plain values, those it upper-cases or pads, those a field refuses
// (the same refusal, nothing kept) and characters without a Big5 form.
TEST(OldObtdtaLayouts, ByteLineIsTheTextLineForEveryValue)
{
    const auto base = [] { return PlainLineValues(); };
    using V = OldObtdta::LineValues;
    const QString lowTexts[] = {U("ab1"), U("A1"), U("AB12"), U("中AB"), U("A\tB"), U("a~}")};
    const QString digits[] = {U("12345678901"), U("1234567890123"), U("12345678901x"), U("１２３４５６７８９０１８")};
    const QString dates[] = {U("99123"), U("99123a"), U("9912310")};
    const QString dcs[] = {QString(), U("X"), U("DC"), U("中"), U("\x7f")};
    const QString names[] = {QString(), U("一二三四五六七八"), U("一二三四五六七八九"), U("abc"), U("王a"),
                             U("碁"), U("caf\u00e9"), U("\U0001F600"), U("王\u3000明")};
    const QString codes[] = {U("5"), QString(), U("123"), U("x1")};
    const QString texts[] = {QString(), U("ABCDEFGHIJ"), U("ABCDEFGHIJK"), U("AB中      "), U("一二三四五"),
                             U("一二三四五六"), U("A\rB"), U("\u00e9"), U("\U0001F600x")};
    std::vector<std::pair<std::string, V>> cases{{"plain", base()}};
    const auto add = [&](const std::string& what, auto edit) {
        V v = base();
        edit(v);
        cases.emplace_back(what, v);
    };
    for (const QString& t : lowTexts) add("customer " + t.toStdString(), [&](V& v) { v.custId = t; });
    for (const qint64 n : {qint64(0), qint64(9999), qint64(10000), qint64(-1), CellNumberTooLong})
        add("serial " + std::to_string(n), [&](V& v) { v.serial = n; });
    for (const QString& t : digits) add("account " + t.toStdString(), [&](V& v) { v.account = t; });
    for (const QString& t : dates) add("date " + t.toStdString(), [&](V& v) { v.date = t; });
    for (const qint64 n : {qint64(0), qint64(7), qint64(9999999999999), qint64(10000000000000), qint64(-1)})
        add("cents " + std::to_string(n), [&](V& v) { v.amountCents = n; });
    for (const QString& t : dcs) add("debit/credit " + t.toStdString(), [&](V& v) { v.debitCredit = t; });
    for (const QString& t : names) add("name " + t.toStdString(), [&](V& v) { v.accountName = t; });
    for (const QString& t : codes) {
        add("account code " + t.toStdString(), [&](V& v) { v.acctCode = t; });
        add("amount code " + t.toStdString(), [&](V& v) { v.amountCode = t; });
    }
    for (const QString& t : texts) {
        add("flag " + t.toStdString(), [&](V& v) { v.idCheckFlag = t; });
        add("remark " + t.toStdString(), [&](V& v) { v.remark = t; });
    }
    for (const auto& [what, v] : cases) {
        SCOPED_TRACE(what);
        QString badField;
        FixedWidth::Refusal textWhy;
        const QString text = OldObtdta::EntryLine(v, &badField, &textWhy);
        ExpectByteLineIsTextLine(text, textWhy, [&](FixedWidth::ByteLine& line, FixedWidth::Refusal* why) {
            return OldObtdta::AppendLine(line, v, why);
        });
    }
}

TEST_F(OldObtdtaFile, EmptyTableGivesAnEmptyFileAndMissingCodesAreComputed)
{
    const QString p = path("empty.txt");
    ASSERT_TRUE(save(p));
    EXPECT_EQ(readFileBytes(p), QByteArray());

    const QString a = ValidAccount(U("12345678901"));
    put({QString(), U("AB1"), U("1"), a, U("991231"), U("100"), U("D"), QString(), QString(),
         QString(), QString(), QString()});
    ASSERT_TRUE(save(p, U("07")));
    EXPECT_EQ(e.m_RecData.cell(1, AcctCheckCode), U("68"));
    EXPECT_EQ(e.m_RecData.cell(1, AmountCheckCode), U("9"));
    const QString line = Big5::decode(readFileBytes(p)).chopped(2);
    EXPECT_EQ(line.mid(47, 2), U("75"));   // (68 + 7) mod 100
}

// Nothing is asked and nothing written for a table that cannot make a file
// of whole 79-byte lines; an ROC date from year 100 on stops the save too.
TEST_F(OldObtdtaFile, SaveRefusesBeforeAskingAnything)
{
    const QString p = path("keep.txt");
    writeFileBytes(p, "old");
    const QString a = ValidAccount(U("12345678901"));
    const struct { int column; const char* value; const char* message; } cases[] = {
        {Date, "1000101", "您製做的檔案有民國百年問題，請用新版整批借貸媒體製作檔案！"},
        {Serial, "10000", "第1筆資料的序號「10000」不是四位以內的數字，檔案未儲存！"},
        {CustId, "", "第1筆資料的客戶代號「」不是三位英文字母或數字，檔案未儲存！"},
        {Amount, "12abc", "第1筆資料的金額「12abc」不是正確的金額(只能是數字，最多兩位小數)，檔案未儲存！"},
        {Account, "12345", "第1筆資料的帳號「12345」不是十二位數字，檔案未儲存！"},
        {DebitCredit, "X", "第1筆資料的借貸「X」不是 D 或 C，檔案未儲存！"},
        {Remark, "ABCDEFGHIJK", "第1筆資料的備註超過 10 Bytes，檔案未儲存！"},
    };
    for (const auto& c : cases) {
        e.m_NextSerial = 1;
        add(a, U("100"));
        e.m_RecData.setCell(1, c.column, U(c.value));
        dialogs.clearShown();
        EXPECT_FALSE(e.SaveMediaFile()) << c.value;
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        EXPECT_EQ(readFileBytes(p), QByteArray("old"));
    }
    // a weight of two characters that are not digits
    e.m_NextSerial = 1;
    add(a, U("100"));
    dialogs.clearShown();
    dialogs.answerInput(U("-1"));
    EXPECT_FALSE(e.SaveMediaFile());
    EXPECT_EQ(dialogs.messages(), QStringList{U("您沒有輸入兩位權數！")});
}

// What a record receives from each line form.
TEST(OldObtdtaRead, EachLineFormFillsItsRecord)
{
    OldObtdtaFileLayout layout;
    layout.todayRoc = [] { return U("1151217"); };
    layout.remarkBox = [] { return U("RM"); };
    const QString a = ValidAccount(U("00000000001"));   // begins with 0
    const QByteArray acc = a.toLatin1();
    const QByteArray l79 = line79(acc, "0000000150025");
    const QString name = U("王小明") + QString(5, FS);
    const QString codeA = U("99"), codeM = U("30");
    const QString none;
    const struct { QByteArray line; QStringList record; } cases[] = {
        {l79, {none, U("ab1"), U("4"), a, U("991231"), U("1500.25"), U("D"), name, codeA, codeM,
               QString(5, FS), U("AB12      ")}},
        // 78 bytes: eleven digits of account, "0" put in front
        {l79.left(7) + acc.mid(1) + l79.mid(19),
         {none, U("ab1"), U("4"), a, U("991231"), U("1500.25"), U("D"), name, codeA, codeM,
          QString(5, FS), U("AB12      ")}},
        // 79 bytes whose account is eleven digits and a blank
        {l79.left(7) + acc.mid(1) + " " + l79.mid(19),
         {none, U("ab1"), U("4"), a, U("991231"), U("1500.25"), U("D"), name, codeA, codeM,
          QString(5, FS), U("AB12      ")}},
        // 39 bytes: no name, no codes, no flag, no remark
        {l79.left(39), {none, U("ab1"), U("4"), a, U("991231"), U("1500.25"), U("D"), none, none, none,
                        none, none}},
        // 47 bytes: a 79-byte line cut short
        {l79.left(47), {none, U("ab1"), U("4"), a, U("991231"), U("1500.25"), U("D"), U("王小明　"),
                        codeA, codeM, none, none}},
        // 21 bytes: account and cents; today's date, C and the remark box
        {acc + "000012345", {none, none, U("4"), a, U("151217"), U("123.45"), U("C"), none, codeA,
                             U("47"), none, U("RM")}},
    };
    for (const auto& c : cases) {
        const MediaLineResult r = layout.readLine(Big5::decode(c.line), 9, 9, 4, {}, {});
        ASSERT_EQ(r.kind, MediaLineResult::Kind::Detail) << c.line.size();
        EXPECT_EQ(r.record, c.record) << c.line.size();
    }
    // Nine digits of cents or an account that are not digits: the error box.
    EXPECT_EQ(layout.readLine(U("12345678901x000012345"), 1, 1, 1, {}, {}).kind, MediaLineResult::Kind::Fail);
    EXPECT_EQ(layout.readLine(Big5::decode(acc + "0000 2345"), 1, 1, 1, {}, {}).kind, MediaLineResult::Kind::Fail);
}

// Lines of other lengths and bad accounts are skipped with one message each,
// naming the line; the next record takes the next row.
TEST_F(OldObtdtaFile, OpenSkipsBadLinesAndCopiesTheFileLevelBoxes)
{
    const QByteArray a = ValidAccount(U("12345678901")).toLatin1();
    writeLines("forms.txt", {line79(a, "0000000000100"), "", line79("123456789012", "0000000000100"),
                             line79(a, "0000000000100").left(46), line79(a, "0000000000200"),
                             a + "000012345"});
    ASSERT_TRUE(open(path("forms.txt")));
    EXPECT_EQ(dialogs.messages(), (QStringList{
        U("第 2 筆資料長度不符！\r\n此紀錄將被略過。"),
        U("第 3 筆  123456789012Korvane銀行帳號錯誤！！"),
        U("第 4 筆資料長度不符！\r\n此紀錄將被略過。")}));
    EXPECT_EQ(dialogs.shown[1].title, U("注意！"));   // after the open dialog
    ASSERT_EQ(e.m_NextSerial, 4);
    EXPECT_EQ(e.m_RecData.cell(2, Serial), U("2"));
    EXPECT_EQ(e.m_RecData.cell(2, Amount), U("2"));
    // The window shows record 1: its customer code and the seven-digit form
    // of its date go into every record; no message ends the open.
    EXPECT_EQ(e.fieldText(OldBatchDcEditor::txtDate), U("0991231"));
    EXPECT_EQ(e.m_RecData.cell(3, Date), U("0991231"));
    EXPECT_EQ(e.m_RecData.cell(3, CustId), U("ab1"));
    EXPECT_EQ(e.fieldIndex(OldBatchDcEditor::cboCD), 0);
    EXPECT_EQ(e.caption(), U("整批借貸媒體資料 - ") + path("forms.txt"));
}

TEST_F(OldObtdtaFile, AmountThatIsNoNumberStopsTheOpenWithTheErrorBox)
{
    const QString a = ValidAccount(U("12345678901"));
    writeLines("bad.txt", {line79(a.toLatin1(), "00000001x0000")});
    EXPECT_FALSE(open(path("bad.txt")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(U("Error # 13 was generated by ")));
    EXPECT_EQ(dialogs.shown[1].title, U("Error"));
}

TEST_F(OldObtdtaFile, OpenStopsWhenTheTableIsFull)
{
    e.setSettings(2, U("20261217"));
    e.FormOpen();
    const QByteArray a = ValidAccount(U("12345678901")).toLatin1();
    writeLines("three.txt", {line79(a, "0000000000100"), line79(a, "0000000000200"), "x",
                             line79(a, "0000000000300")});
    open(path("three.txt"));
    EXPECT_EQ(dialogs.messages(), QStringList{U("已超過筆數限制！")});
    EXPECT_EQ(e.m_NextSerial, 3);
}

// Written, read, written again: the same bytes.
TEST_F(OldObtdtaFile, RoundTrip)
{
    add(ValidAccount(U("12345678901")), U("1500"));
    add(ValidAccount(U("00000000001")), U("7"), U("C"));
    const QString p = path("a.txt");
    ASSERT_TRUE(save(p));
    const QByteArray first = readFileBytes(p);
    ASSERT_TRUE(open(p));
    const QString q = path("b.txt");
    ASSERT_TRUE(save(q));
    EXPECT_EQ(readFileBytes(q), first);
}
