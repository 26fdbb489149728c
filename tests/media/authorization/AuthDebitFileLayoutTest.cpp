// The 233-byte authorized-debit file: its lines against the golden files
// written from the layout table, the save's refusals, the open's stops and
// skips, and the round trip.

#include "media/authorization/AuthDebitFileLayout.h"

#include "common/CheckCodes.h"
#include "common/GlobalVar.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BatchDc;
using AuthDebit::UserCode;

namespace {
// Runs the save and open flows of the authorized-debit layout against an in-memory editor, with
// every dialog answered from a script, and compares the bytes written and the messages shown. A
// test fills an Editor through add, calls save or open on the fixture, then reads the file, the
// table or the recorded open result. Lines are 233 bytes plus CR and LF, so line n starts at n *
// 235, counted from 0 at the header. Answers have to be queued before a flow runs, in the order
// the flow asks for them. Bad input files are made by patching bytes of the golden file.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The editor as the save and open see it: a table and six controls.
class Editor : public MediaEditorLink {
public:
    // The table takes its size from g_intRecLimit at construction, so a test that wants another
    // limit has to set the global before it creates an Editor.
    Editor() : table(AuthDebit::ColumnCount, g_intRecLimit) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    int recordLimit() const override { return table.limit(); }
    bool isDirty() const override { return dirty; }
    // Hands over the text as the controls show it, such as "Y 檢核" or "101-代繳保險費"; cutting it down
    // to the code "Y" or "101" is left to the layout. A name that matches none of the six gives a
    // null QString.
    QString fileLevelValue(const QString& name) const override
    {
        if (name == ObtdtaNames::CustId) return custId;
        if (name == ObtdtaNames::Date) return date;
        if (name == ObtdtaNames::DataType) return U("201-整批借貸");
        if (name == AuthDebitNames::CheckFlag) return flag;
        if (name == AuthDebitNames::EntrustId) return entrust;
        if (name == AuthDebitNames::TxItem) return txItem;
        return QString();
    }
    QString dialogFileName() const override { return dialogName; }
    QString dialogFolder() const override { return {}; }
    // Refuses every time. The tests that open a file do so with dirty false, so none of them
    // depends on saving first.
    bool saveChanges() override { return false; }
    // Clearing dirty here lets a test tell a finished save from a refused one: after a refusal
    // dirty is still true.
    void fileSaved(const QString&) override { dirty = false; }
    // Keeps the whole result for the assertions. next changes here and in add, so an unchanged
    // next after an open shows that the editor was not told of a result.
    void fileOpened(const MediaOpenResult& r) override { next = r.nextSerial; opened = r; }

    // A record as 新增 stores it.
    void add(const QString& account, const QString& amount, const QString& dc,
             const QString& userCode, const QString& custText = QString(),
             const QString& idno = QString(), const QString& memo = QString())
    {
        const int r = next++;
        // The check codes are stored without a weight, since the weight is asked for at save time.
        // custId and date are copied into the row now; changing those members later alters the
        // file-level value but not the records already added.
        table.setRow(r, {QString(), custId, QString::number(r), account, date, amount, dc, custText,
                         AcctCheckCode12(account), AmountCheckCode13(amount), idno, memo, userCode});
    }

    MediaRecordTable table;
    int next = 1;
    bool dirty = false;
    QString custId = U("AB123");
    QString date = U("20261217");
    QString flag = U("Y 檢核");
    QString entrust = U("04595252");
    QString txItem = U("101-代繳保險費");
    QString dialogName;
    MediaOpenResult opened;
};

// The temporary folder belongs to the fixture object, and googletest builds a new one per test, so
// files written by one test do not reach another.
struct AuthDebitFile : ::testing::Test {
    QTemporaryDir dir;
    AuthDebitFileLayout layout;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Saves with the weight; returns the messages shown after the question.
    QStringList save(Editor& e, const QString& weight, const QString& p)
    {
        ScriptedDialogs d;
        // The weight is answered first, then the file name, then Yes to the question, which is
        // itself the first message logged.
        d.answerInput(weight).answerSave(p).answer(MsgResult::Yes);
        MediaSaveFlow(e, layout).run();
        // Drops that question. A refused save asks nothing, so its message would be the one
        // dropped here; the refusal tests therefore run MediaSaveFlow themselves.
        return d.messages().mid(1);
    }
    QStringList open(Editor& e, const QString& p)
    {
        ScriptedDialogs d;
        d.answerOpen(p);
        MediaOpenFlow(e, layout).run();
        return d.messages();
    }
};

QByteArray golden(const char* name) { return readFileBytes(fixturePath(U("authdebit/") + U(name))); }
QByteArray headerBytes() { return golden("three-records-w95.txt").left(233); }
// The golden file holds a header and two details before the trailer, although three records were
// entered: the marked one is not written. That puts the trailer at 3 * 235 = 705.
QByteArray trailerBytes() { return golden("three-records-w95.txt").mid(3 * 235, 233); }
// The first detail of the golden file with the given bytes changed (positions 1-based).
QByteArray detailBytes(const QList<QPair<int, QByteArray>>& at = {})
{
    QByteArray l = golden("three-records-w95.txt").mid(235, 233);
    // Overwrites as many bytes as it is given, so the line stays 233 bytes long and a test fails
    // for the patched value, not for the length. For example {41, "-000000000100"} fills bytes 41
    // to 53, the 13-byte amount.
    for (const auto& [pos, bytes] : at) l.replace(pos - 1, bytes.size(), bytes);
    return l;
}
} // namespace

TEST_F(AuthDebitFile, SaveWritesTheGoldenFileSkippingMarkedRecords)
{
    Editor e;
    e.add(U("123456789018"), U("1500"), U("D"), U(" U0001 "), U("王小明"), U("04595252"), U("ABCD"));
    e.add(U("123456789018"), U("1"), U("C"), U("X"));
    e.add(U("000000000019"), U("250"), U("C"), U("用戶a"), U("abc中文"), QString(), U(" A1中 "));
    // Marks the middle record, so that skipping it leaves a gap: two details are written and
    // counted, and the second still carries serial 3.
    e.table.setCell(2, DeleteMark, U("*"));
    e.dirty = true;
    const QString p = path(U("obtdta.txt"));
    EXPECT_EQ(save(e, U("95"), p), (QStringList{U("第2筆資料已經被設定刪除！"), U("共2筆，檔案儲存成功!")}));
    EXPECT_EQ(readFileBytes(p), golden("three-records-w95.txt"));
    EXPECT_FALSE(e.dirty);
    // the user code kept trimmed, widened where it holds Chinese
    EXPECT_EQ(e.table.cell(1, UserCode), U("U0001"));
    EXPECT_EQ(e.table.cell(3, UserCode), U("用戶ａ"));
    EXPECT_EQ(e.table.cell(3, PassbookMemo), U("Ａ１中"));
    // The marked record is passed over and its user code stays as entered.
    EXPECT_EQ(e.table.cell(2, UserCode), U("X"));

    // an empty table: header and trailer with the flag, count and total 0
    Editor empty;
    // A table without records is not refused; the save goes through with a count of 0.
    EXPECT_EQ(save(empty, U("00"), p), QStringList{U("共0筆，檔案儲存成功!")});
    EXPECT_EQ(readFileBytes(p), golden("empty.txt"));
}

TEST_F(AuthDebitFile, LinesCarryTheFlagTheTailAndTheWeightedCodes)
{
    Editor e;
    e.flag = U("A 不檢核");
    e.entrust = U("A123456789");
    e.add(U("123456789018"), U("1500"), U("D"), QString());
    // Replaces the computed code with 5 so that the sum can be followed by hand. With weight 99 it
    // is 104, of which the last two digits, 04, go into bytes 127 and 128. It also shows that the
    // save starts from the table cell and does not work the code out again from the account.
    e.table.setCell(1, AcctCheckCode, U("5"));
    const QString p = path(U("w.txt"));
    save(e, U("99"), p);
    const QList<QByteArray> lines = readFileBytes(p).split('\n');
    ASSERT_EQ(lines.size(), 4);   // three lines and the empty rest after the last LF
    EXPECT_EQ(lines[0].mid(29, 1), "A");
    EXPECT_EQ(lines[2].mid(29, 1), "A");
    const QByteArray d = lines[1];
    // Splitting at LF leaves the CR on the line: 233 + 1 = 234.
    EXPECT_EQ(d.size(), 234);
    EXPECT_EQ(d.mid(126, 2), "04");                                         // (5 + 99) mod 100
    EXPECT_EQ(d.mid(200, 3), "101");
    EXPECT_EQ(d.mid(203, 20), QByteArray(20, ' '));                         // no user code
    EXPECT_EQ(d.mid(223, 10), "A123456789");
    // an empty entrust ID gives ten blanks
    e.entrust = QString();
    save(e, U("00"), p);
    // The second save replaces the file at the same path. The detail starts at 235 and its entrust
    // ID at offset 223, directly behind the 20 bytes of the user code.
    EXPECT_EQ(readFileBytes(p).mid(235 + 223, 10), QByteArray(10, ' '));
}

TEST_F(AuthDebitFile, SaveRefusesWhatItsOwnOpenWouldRefuseBeforeAskingAnything)
{
    struct Case { const char* message; std::function<void(Editor&)> spoil; };
    // The user code limit is tested on the trimmed text, after widening where it holds Chinese.
    // "123456789012345678中" is 18 + 2 = 20 bytes as typed, but widening makes 19 characters of 2
    // bytes, 38 in all. "中ABCDEFGHIJ" is 12 bytes typed and 11 * 2 = 22 widened. The last long
    // code loses its trailing blank and is still 21 bytes. A user code of one full-width and one
    // ordinary space counts as empty, and an item code behind a line break is not accepted.
    const Case cases[] = {
        {"用戶代號檢核設為Y，第2筆資料的用戶代號需輸入，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, UserCode, U("　 ")); }},
        {"客戶代號必須是五位英文字母或數字，檔案未儲存！", [](Editor& e) { e.custId = U("AB12"); }},
        {"處理日期必須是八位數字的日期(西元年月日)，檔案未儲存！", [](Editor& e) { e.date = U("2026121"); }},
        {"請選擇交易項目(三位代號)，檔案未儲存！", [](Editor& e) { e.txItem = QString(); }},
        {"請選擇交易項目(三位代號)，檔案未儲存！", [](Editor& e) { e.txItem = U("\r\n102"); }},
        {"委託單位統編只能是十位以內的半形英文字母或數字，檔案未儲存！", [](Editor& e) { e.entrust = U("統一編號"); }},
        {"第1筆資料的用戶代號「用戶代號用戶代號用戶代號」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, UserCode, U("用戶代號用戶代號用戶代號")); }},
        {"第1筆資料的用戶代號「123456789012345678中」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, UserCode, U("123456789012345678中")); }},
        {"第1筆資料的用戶代號「中ABCDEFGHIJ」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, UserCode, U("中ABCDEFGHIJ")); }},
        {"第1筆資料的用戶代號「123456789012345678901」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, UserCode, U("123456789012345678901 ")); }},
        {"第1筆資料的「用戶代號」含有換行字元，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, UserCode, U("U\n1")); }},
    };
    // Two good records are built afresh for each case and one thing is spoiled, so the single
    // expected message can have no other cause. Nothing is queued for the dialogs because the
    // refusal has to come before the weight is asked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Editor e;
        e.add(U("123456789018"), U("1500"), U("D"), U("U1"));
        e.add(U("000000000019"), U("20"), U("C"), U("U2"));
        c.spoil(e);
        e.dirty = true;
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(e, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U(c.message)});
        EXPECT_EQ(d.shown.size(), 1);       // no weight, no dialog
        EXPECT_TRUE(e.dirty);
    }
    {   // the entrust ID is refused even when no detail would carry it
        Editor none;
        none.entrust = U("統一編號");
        none.dirty = true;
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(none, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U("委託單位統編只能是十位以內的半形英文字母或數字，檔案未儲存！")});
    }
    // with the flag A an empty user code is written as blanks
    Editor a;
    a.flag = U("A 不檢核");
    a.add(U("123456789018"), U("1500"), U("D"), U("  "));
    // The same blank code is refused under Y; the flag alone decides whether it may be empty.
    EXPECT_EQ(save(a, U("00"), path(U("a.txt"))).last(), U("共1筆，檔案儲存成功!"));
}

TEST_F(AuthDebitFile, AUserCodeWithoutABig5FormStopsTheSaveWithItsCharacter)
{
    // Widened to ten characters, whether or not each has a Big5 form: the
    // save names the first that has none, a surrogate pair whole.
    const std::pair<const char*, const char*> cases[] = {
        {"用戶한", "한"},
        {"한", "한"},
        {"用戶😀", "😀"},
        {"用戶代號用戶代號😀", "😀"},
    };
    // The longest case is eight characters plus a surrogate pair, which is ten QChars, so it
    // passes the ten-character limit and reaches the Big5 check. Expecting the complete pair in
    // the message guards against a report that names half of it.
    for (const auto& [code, bad] : cases) {
        SCOPED_TRACE(code);
        Editor e;
        e.add(U("123456789018"), U("1500"), U("D"), U(code));
        e.dirty = true;
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(e, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U("第1筆資料含有無法以Big5儲存的字元「") + U(bad) + U("」，檔案未儲存！")});
        EXPECT_TRUE(e.dirty);
    }
}

TEST_F(AuthDebitFile, OpenFillsRecordsAndTheFileValues)
{
    Editor e;
    EXPECT_EQ(open(e, fixturePath(U("authdebit/three-records-w95.txt"))), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_TRUE(e.opened.complete);
    // Two details were read, so the next free serial is 3. The open numbers records by their place
    // in the file; the second detail carries serial 3 there but becomes record 2.
    EXPECT_EQ(e.opened.nextSerial, 3);
    EXPECT_EQ(e.opened.fileValues.value(AuthDebitNames::CheckFlag), U("Y"));
    EXPECT_EQ(e.opened.fileValues.value(AuthDebitNames::EntrustId), U("04595252"));
    EXPECT_EQ(e.opened.fileValues.value(AuthDebitNames::TxItem), U("101"));
    // The payer ID and the memo keep the fill of their fields, 10 and 12 bytes wide, while the
    // user code is trimmed. A test that compares a reopened record with a typed one has to allow
    // for this.
    EXPECT_EQ(e.table.row(1), (QStringList{QString(), U("AB123"), U("1"), U("123456789018"), U("20261217"),
                                           U("1500"), U("D"), U("王小明"), U("68"),
                                           U("95"), U("04595252  "), U("ABCD        "),
                                           U("U0001")}));
    EXPECT_EQ(e.table.cell(2, Serial), U("2"));
    EXPECT_EQ(e.table.cell(2, UserCode), U("用戶ａ"));
    EXPECT_EQ(e.table.cell(2, PassbookMemo), U("Ａ１中　　　"));
}

// The user code takes the field FitField makes of it, however the line
// comes to write it: double-byte text filled with "　" (trimmed first, or
// filling the field exactly), mixed text widened, single-byte text as it is.
TEST_F(AuthDebitFile, AUserCodeIsWrittenAsFitFieldFillsIt)
{
    struct Case { const char* cell; const char* field; const char* kept; };
    // Every field has to come to 20 bytes in Big5. "用戶ａ" takes 6, so seven full-width spaces add
    // 14; ten Chinese characters fill the field with no room left; "U01" gets 17 ordinary blanks.
    // The kept column is what the save leaves in the table: trimmed and widened, without the fill.
    const Case cases[] = {
        {"用戶ａ", "用戶ａ\u3000\u3000\u3000\u3000\u3000\u3000\u3000", "用戶ａ"},
        {"\u3000用戶ａ ", "用戶ａ\u3000\u3000\u3000\u3000\u3000\u3000\u3000", "用戶ａ"},
        {"一二三四五六七八九十", "一二三四五六七八九十", "一二三四五六七八九十"},
        {"用戶a", "用戶ａ\u3000\u3000\u3000\u3000\u3000\u3000\u3000", "用戶ａ"},
        {"U01", "U01                 ", "U01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Editor e;
        e.add(U("123456789018"), U("1500"), U("D"), U(c.cell));
        // A second record with the same code makes sure that the fill is right on later lines too,
        // not just on the first.
        e.add(U("123456789018"), U("7"), U("C"), U(c.cell));
        const QString p = path(U("codes.txt"));
        save(e, U("00"), p);
        const QByteArray bytes = readFileBytes(p);
        for (int line = 1; line <= 2; ++line) {
            EXPECT_EQ(bytes.mid(line * 235 + 203, 20), Big5::encode(U(c.field)));
            // The entrust ID follows the user code directly, so a field that came out too long or
            // too short would shift it and fail here.
            EXPECT_EQ(bytes.mid(line * 235 + 223, 10), QByteArray("04595252  "));
            EXPECT_EQ(e.table.cell(line, UserCode), U(c.kept));
        }
    }
}

TEST_F(AuthDebitFile, OpenThenSaveGivesTheSameBytes)
{
    Editor e;
    open(e, fixturePath(U("authdebit/three-records-w95.txt")));
    const QString p = path(U("again.txt"));
    // The same weight as the golden file. The save adds the weight to the code in the table, so if
    // the open had kept the weighted codes as they stand, 95 would be added twice and the bytes
    // would differ.
    save(e, U("95"), p);
    // the deleted record's serial 3 becomes 2: the open numbers 1, 2, ...
    QByteArray expected = golden("three-records-w95.txt");
    expected.replace(2 * 235 + 33, 7, "0000002");
    EXPECT_EQ(readFileBytes(p), expected);
    // and again: the same bytes once more
    Editor again;
    open(again, p);
    EXPECT_EQ(again.table.cell(2, UserCode), U("用戶ａ"));
    const QString p2 = path(U("third.txt"));
    save(again, U("95"), p2);
    // Once the serials run without a gap, another open and save changes nothing.
    EXPECT_EQ(readFileBytes(p2), expected);
}

TEST_F(AuthDebitFile, OpenGivesThePartsMessageForEachBadFile)
{
    const QByteArray d = detailBytes();
    const QByteArray h = headerBytes(), t = trailerBytes();
    const QByteArray headerA = QByteArray(h).replace(29, 1, "A");
    const QByteArray trailerA = QByteArray(t).replace(29, 1, "A");
    // Blanks out bytes 204 to 223, the whole user code. Whether this is an error depends on the
    // flag read before the detail.
    const QByteArray noUser = detailBytes({{204, QByteArray(20, ' ')}});
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList messages;
        int records;   // taken by an open read to the end; Stopped: none, the table as it was
    };
    // Marks the cases in which the open gives up, as distinct from a count of records.
    constexpr int Stopped = -1;
    // The number in a message is that of the next detail, not of the line in the file: the header
    // is not counted, so the blank third line is reported as 2. A detail with a bad account is
    // reported and left out without using up its number, which is why the detail after it is also
    // number 2. The flag in force comes from the lines read so far: no header means no user code
    // is needed, and a trailer with A comes too late for details read under Y. Entrust ID and item
    // are compared among the details.
    const Case cases[] = {
        {"200-byte line", crlfLines({h.left(200), d}),
         {U("來源檔案，第1筆檔案長度不符合整批借貸授權扣款媒體資料格式，請檢查!")}, Stopped},
        {"blank line", crlfLines({h, d, QByteArray(), d}),
         {U("來源檔案，第2筆檔案長度不符合整批借貸授權扣款媒體資料格式，請檢查!")}, Stopped},
        {"data type", crlfLines({QByteArray(h).replace(25, 3, "202"), d}),
         {U("來源檔案的轉帳類型不為201-整批借貸，請檢查!")}, Stopped},
        {"check flag", crlfLines({h, d, QByteArray(t).replace(29, 1, "N")}),
         {U("來源檔案的用戶代號檢核有誤!用戶代號檢核不為Y、A!")}, Stopped},
        {"bad account skipped, number kept",
         crlfLines({h, d, detailBytes({{73, "123456789017"}}), detailBytes({{29, "3"}})}),
         {U("第 2 筆  123456789017Korvane銀行帳號錯誤！！"), U("第 2 筆  借貸別有誤!，借貸別不為1、2 ")}, Stopped},
        {"minus", crlfLines({h, d, detailBytes({{41, "-000000000100"}})}),
         {U("第 2 筆  金額不得有負號! ")}, Stopped},
        {"no user code under Y", crlfLines({h, d, noUser}),
         {U("第 2 筆  用戶代號檢核設為Y，用戶代號需輸入! ")}, Stopped},
        {"no user code under A", crlfLines({headerA, noUser, trailerA}), {U("共1筆，檔案開啟成功!")}, 1},
        {"no header: no flag, no user code needed", crlfLines({noUser, d}), {U("共2筆，檔案開啟成功!")}, 2},
        {"header Y, trailer A: details read under Y", crlfLines({h, noUser, trailerA}),
         {U("第 1 筆  用戶代號檢核設為Y，用戶代號需輸入! ")}, Stopped},
        {"another entrust ID", crlfLines({h, d, detailBytes({{224, "A123456789"}})}),
         {U("第 2 筆  檔案中委託單位統編需相同! ")}, Stopped},
        {"another transaction item", crlfLines({h, d, d, detailBytes({{201, "102"}})}),
         {U("第 3 筆  檔案中交易項目需相同! ")}, Stopped},
        {"user code checked before entrust ID", crlfLines({h, d, detailBytes({{204, QByteArray(20, ' ')}, {224, "X"}})}),
         {U("第 2 筆  用戶代號檢核設為Y，用戶代號需輸入! ")}, Stopped},
        {"amount not a number", crlfLines({h, d, detailBytes({{41, "00000000001x0"}})}),
         {U("Error # 13 was generated by MediaTool\rType mismatch (第 2 筆  金額「00000000001x0」)")}, Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString p = path(U("bad.txt"));
        writeFileBytes(p, c.bytes);
        Editor e;
        e.add(U("123456789018"), U("1"), U("D"), U("U1"));    // replaced by a file read to its end, kept by a stop
        EXPECT_EQ(open(e, p), c.messages);
        if (c.records == Stopped) {   // the editor is not told; its record stays
            // The record added above moved next to 2. fileOpened would have overwritten it, so 2
            // shows that the stop came before the editor was informed.
            EXPECT_EQ(e.next, 2);
            continue;
        }
        EXPECT_EQ(e.opened.nextSerial, c.records + 1);
        for (int r = 1; r <= c.records; ++r) EXPECT_EQ(e.table.cell(r, Serial), QString::number(r));
    }
}

TEST_F(AuthDebitFile, OpenStopsAtTheRecordLimitNotCountingSkippedDetails)
{
    ScopedGlobals globals;
    g_intRecLimit = 3;
    const QByteArray d = detailBytes(), bad = detailBytes({{73, "123456789017"}});
    const QString p = path(U("many.txt"));
    // Four good details and one bad one against a limit of 3. The bad one takes no place, so the
    // third good detail still fits and the fourth sets off the limit message. The records taken up
    // to then are kept and the open ends as a success, unlike the stops in the test above.
    writeFileBytes(p, crlfLines({headerBytes(), d, bad, d, d, d, trailerBytes()}));
    Editor e;
    EXPECT_EQ(open(e, p), (QStringList{U("第 2 筆  123456789017Korvane銀行帳號錯誤！！"), U("已超過筆數限制！"),
                                       U("共3筆，檔案開啟成功!")}));
    EXPECT_EQ(e.opened.nextSerial, 4);
}
