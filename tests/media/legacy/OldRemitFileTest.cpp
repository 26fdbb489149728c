// The old domestic remittance file: the 355-byte line from the table, the
// 355- and 353-byte lines read, the save's refusals.

#include "media/legacy/OldRemitEditor.h"
#include "media/legacy/OldRemitFile.h"

#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace OldRemit;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QString Remit = U("9900011");     // an own-bank branch
const QString Receive = U("0040015");

struct OldRemitFileFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    OldRemitEditor e;
    OldRemitFileFixture()
    {
        writeFileBytes(folder.file(U("BankCode.dat")),
                       big5Lines({Remit + U("總行營業部"), Receive + U("台灣銀行"), Receive + U("台灣銀行二")}));
        e.setSettings(10000, U("20261217"));
        e.FormOpen();
    }
    void put(const QStringList& row) { e.m_RecData.setRow(e.m_NextSerial++, row); }
    QStringList golden1() const
    {
        return {QString(), Remit, U("12345678901"), U("1"), U("1000"), U("10"), U("0"), U("1010"), Receive,
                U("王小明"), QString(), U("0212345678"), U("大華公"), U("貨款"), U("1"),
                Receive + U("台灣銀行二")};
    }
    QStringList golden2() const
    {
        return {QString(), Remit, U("98765432"), U("1"), U("12.34"), U("0"), U("12.34"), U("0"), Receive,
                U("ａｂｃ"), U("台北市"), QString(), U("大華公"), QString(), U("2"),
                Receive + U("台灣銀行二")};
    }
    QString path(const char* name) const { return folder.file(U(name)); }
    bool save(const QString& p)
    {
        dialogs.answerSave(p).answer(MsgResult::Yes);
        return e.SaveMediaFile();
    }
    bool open(const QString& p)
    {
        dialogs.answerOpen(p);
        return e.OpenMediaFile();
    }
};
} // namespace

// A name read as single-byte text is widened, so the line keeps its 355
// bytes; a marked record is dropped by the refresh that runs first, without
// a message; the save ends with no message.
TEST_F(OldRemitFileFixture, SaveRefreshesThenWritesTheGoldenFile)
{
    put(golden1());
    QStringList marked = golden1();
    marked[DeleteMark] = U("*");
    put(marked);
    QStringList second = golden2();
    second[PayeeName] = U("abc");
    put(second);
    dialogs.answerSave(path("a.qnt")).answer(MsgResult::Yes);
    e.SaveFile();
    EXPECT_EQ(readFileBytes(path("a.qnt")), readFileBytes(fixturePath(U("oldremit/two-records.qnt"))));
    EXPECT_EQ(dialogs.messages(), QStringList{path("a.qnt") + U("\r檔案不存在，是否要建立新檔案？")});
    EXPECT_EQ(e.m_NextSerial, 3);
    EXPECT_FALSE(e.m_IsDirty);
    EXPECT_EQ(e.caption(), U("整批匯款 - ") + path("a.qnt"));
}

// Texts go into the line as FitText fits them: trimmed, widened, cut to
// their field's characters (a blank at the cut kept) and filled; the
// account trimmed.
TEST_F(OldRemitFileFixture, SaveFitsTheTextsAsTheLineBuilderDoes)
{
    const QString long30 = U("一二三四五六七八九十") + U("一二三四五六七八九十") + U("一二三四五六七八九十");
    const struct { const char* name; QString text; } cases[] = {
        {"blank", QString()},
        {"blanks only", U(" 　 ")},
        {"double-byte as it stands", U("大華公司")},
        {"single-byte widened", U(" Mr. Lee \"A\" ")},
        {"thirty characters cut to twenty-nine", long30},
        {"cut just after an inner blank", QString(28, QChar(u'x')) + U(" yz")},
        {"single-byte past the field cut", QString(60, QChar(u'a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e.m_NextSerial = 1;
        QStringList row = golden1();
        for (int column : {PayeeName, PayeeAddress, RemitterName, Postscript}) row[column] = c.text;
        row[PayeeAccount] = U(" 12345678901 ");
        put(row);
        const QString file = path("fit.qnt");
        QFile::remove(file);
        dialogs.answerSave(file).answer(MsgResult::Yes);
        e.SaveFile();

        OldRemitFile::LineValues v;
        v.remitBank = Remit;
        v.payeeAccount = U("12345678901");
        v.accountFlag = U("1");
        v.amountCents = 100000;
        v.feeCents = 1000;
        v.transferCents = 101000;
        v.receiveBank = Receive;
        v.payeeName = OldRemitFile::FitText(c.text, OldRemitFile::PayeeName);
        v.payeeAddress = OldRemitFile::FitText(c.text, OldRemitFile::PayeeAddress);
        v.payeeTel = U("0212345678");
        v.remitterName = OldRemitFile::FitText(c.text, OldRemitFile::RemitterName);
        v.postscript = OldRemitFile::FitText(c.text, OldRemitFile::Postscript);
        v.serial = 1;
        const QString line = OldRemitFile::RemitLine(v);
        ASSERT_FALSE(line.isEmpty());
        EXPECT_EQ(readFileBytes(file), Big5::encode(line) + "\r\n");
    }
}

// Both line forms read to the same records: cents kept, texts trimmed of
// their fill, numbered by row, the bank line looked up (the last match).
TEST_F(OldRemitFileFixture, ReadsBothLineFormsAndWritesThemBackAs355)
{
    for (const char* name : {"oldremit/two-records.qnt", "oldremit/two-records-353.qnt"}) {
        dialogs.clearShown();
        ASSERT_TRUE(open(fixturePath(U(name)))) << name;
        EXPECT_TRUE(dialogs.messages().isEmpty());
        ASSERT_EQ(e.m_NextSerial, 3);
        EXPECT_EQ(e.m_RecData.row(1), golden1()) << name;
        EXPECT_EQ(e.m_RecData.row(2), golden2()) << name;
        EXPECT_EQ(e.fieldText(OldRemitEditor::cboRemitBank), Remit + U("總行營業部"));
        ASSERT_TRUE(save(path("back.qnt")));
        EXPECT_EQ(readFileBytes(path("back.qnt")), readFileBytes(fixturePath(U("oldremit/two-records.qnt"))));
    }
}

TEST_F(OldRemitFileFixture, LegacyLinesPutAZeroBeforeElevenDigitOwnBankAccounts)
{
    QByteArray line = readFileBytes(fixturePath(U("oldremit/two-records-353.qnt"))).left(353);
    line.replace(84, 7, Remit.toLatin1());   // the receiving bank, at 85-91
    writeFileBytes(path("own.qnt"), line + "\r\n" + QByteArray(12, ' ') + line.mid(10) + "\r\n");
    ASSERT_TRUE(open(path("own.qnt")));
    EXPECT_EQ(e.m_RecData.cell(1, PayeeAccount), U("012345678901"));
    // the 355-byte line keeps the account as read
    EXPECT_EQ(e.m_RecData.cell(2, PayeeAccount), U("12345678901"));
}

TEST_F(OldRemitFileFixture, LinesOfOtherLengthsAndAmountsThatAreNoNumberAreSkipped)
{
    const QByteArray good = readFileBytes(fixturePath(U("oldremit/two-records.qnt"))).left(355);
    QByteArray badAmount = good;
    badAmount[40] = 'x';
    writeFileBytes(path("bad.qnt"), good.left(354) + "\r\n" + good + " \r\n\r\n" + badAmount + "\r\n" + good + "\r\n");
    ASSERT_TRUE(open(path("bad.qnt")));
    EXPECT_EQ(dialogs.messages(), (QStringList{
        U("第 1 筆資料長度不符！\r\n此紀錄將被略過。"), U("第 2 筆資料長度不符！\r\n此紀錄將被略過。"),
        U("第 3 筆資料長度不符！\r\n此紀錄將被略過。"),
        U("第 4 筆匯款金額「000000x100000」不是數字！\r\n此紀錄將被略過。")}));
    EXPECT_EQ(dialogs.shown[1].title, U("注意！"));
    EXPECT_EQ(e.m_NextSerial, 2);
    EXPECT_EQ(e.m_RecData.cell(1, Serial), U("1"));
}

TEST_F(OldRemitFileFixture, SaveRefusesWhatWouldBreakALineBeforeAskingAnything)
{
    const struct { int column; const char* value; const char* message; } cases[] = {
        {RemitBank, "9900012", "第1筆資料的匯款銀行代號「9900012」不是正確的銀行代號，檔案未儲存！"},
        {RemitBank, "99", "第1筆資料的匯款銀行代號「99」不是正確的銀行代號，檔案未儲存！"},
        {PayeeAccount, "123456789012345", "第1筆資料的帳號「123456789012345」不是十四位以內的數字，檔案未儲存！"},
        {Fee, "1x", "第1筆資料的手續費「1x」不是正確的金額(只能是數字，最多兩位小數，十三位數以內)，檔案未儲存！"},
        {ReceiveBank, "004", "第1筆資料的收款銀行代號「004」不是七位數字，檔案未儲存！"},
        {PayeeTel, "電話", "第1筆資料的電話「電話」不是十位以內的半形字，檔案未儲存！"},
    };
    for (const auto& c : cases) {
        e.m_NextSerial = 1;
        QStringList row = golden1();
        row[c.column] = U(c.value);
        put(row);
        dialogs.clearShown();
        e.SaveFile();
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)}) << c.value;
    }
    // The serial of a 10,000th record has five digits.
    e.m_NextSerial = 1;
    for (int i = 0; i < 10000; ++i) put(golden1());
    dialogs.clearShown();
    e.SaveFile();
    EXPECT_EQ(dialogs.messages(), QStringList{U("第10000筆資料的序號「10000」不是四位以內的數字，檔案未儲存！")});
}

TEST_F(OldRemitFileFixture, OpenOfAMissingFileLeavesTheTable)
{
    put(golden1());
    e.m_IsDirty = false;
    dialogs.answerOpen(path("none.qnt"));
    EXPECT_FALSE(e.OpenMediaFile());
    EXPECT_EQ(dialogs.shown[1].title, U("File not found"));
    EXPECT_EQ(e.m_NextSerial, 2);
    EXPECT_EQ(e.m_RecData.row(1), golden1());
}

// Each line keeps its own remitting bank through an open and a save: the
// open only moves the remitting-bank list to record 1's bank; the box, whose
// every change writes into all records, is left as it was.
TEST_F(OldRemitFileFixture, OpenAndSaveKeepEachLinesRemittingBank)
{
    const QByteArray good = readFileBytes(fixturePath(U("oldremit/two-records.qnt"))).left(355);
    const QByteArray banks[] = {"9900011", "9900022", "0040037"};
    QByteArray file;
    for (const QByteArray& bank : banks) {
        QByteArray line = good;
        line.replace(12, 7, bank);          // the remitting bank, at 13-19
        line.replace(86, 7, "0050016");     // a receiving bank the refresh does not move
        file += line + "\r\n";
    }
    writeFileBytes(path("banks.qnt"), file);
    e.setFieldText(OldRemitEditor::txtRemitBank, U("9900029"));
    ASSERT_TRUE(open(path("banks.qnt")));
    EXPECT_EQ(e.fieldText(OldRemitEditor::cboRemitBank), Remit + U("總行營業部"));
    EXPECT_EQ(e.fieldText(OldRemitEditor::txtRemitBank), U("9900029"));
    ASSERT_TRUE(save(path("back.qnt")));
    const QList<QByteArray> lines = readFileBytes(path("back.qnt")).split('\n');
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].mid(12, 7), banks[i]) << i;
}
