#include "media/debitcredit/ObtdtaFileLayout.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"

#include "common/CheckCodes.h"
#include "common/GlobalVar.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BatchDc;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The editor as the save and open see it: a table and three controls.
class Editor : public MediaEditorLink {
public:
    // The record limit is read here, once, when the table is made. A test that wants another limit
    // must set g_intRecLimit before it creates the Editor.
    Editor() : table(ColumnCount, g_intRecLimit) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    int recordLimit() const override { return table.limit(); }
    bool isDirty() const override { return dirty; }
    // Only three values belong to the file as a whole. They come from the editor and not from a
    // record, and a name not known here gives an empty text.
    QString fileLevelValue(const QString& name) const override
    {
        if (name == ObtdtaNames::CustId) return custId;
        if (name == ObtdtaNames::Date) return date;
        if (name == ObtdtaNames::DataType) return dataType;
        return QString();
    }
    QString dialogFileName() const override { return dialogName; }
    QString dialogFolder() const override { return {}; }
    // Answers as an editor whose save did not complete. The tests that open a file keep the dirty
    // flag clear, so they don't depend on it.
    bool saveChanges() override { return false; }
    void fileSaved(const QString&) override { dirty = false; }
    // Keeps the whole result so a test can look at it. After an open that was stopped this is not
    // called, and next and opened stay as they were.
    void fileOpened(const MediaOpenResult& r) override { next = r.nextSerial; opened = r; }

    // A record as 新增 stores it.
    void add(const QString& account, const QString& amount, const QString& dc,
             const QString& custText = QString(), const QString& idno = QString(),
             const QString& memo = QString())
    {
        const int r = next++;
        // Fills the twelve columns in table order, with both check codes computed as they are for
        // a typed record. A test that needs a missing or different code overwrites the cell
        // afterwards.
        table.setRow(r, {QString(), custId, QString::number(r), account, date, amount, dc, custText,
                         AcctCheckCode12(account), AmountCheckCode13(amount), idno, memo});
    }

    MediaRecordTable table;
    int next = 1;
    bool dirty = false;
    // These three values match those in the stored files, so an editor left as it is can reproduce
    // them byte for byte.
    QString custId = U("AB123");
    QString date = U("20261217");
    QString dataType = U("201 薪資轉帳");
    QString dialogName;
    MediaOpenResult opened;
};

struct ObtdtaFile : ::testing::Test {
    QTemporaryDir dir;
    // One layout serves all saves and opens of a test, so anything it kept from an earlier run
    // would show up in a later one.
    ObtdtaFileLayout layout;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Saves with the weight; returns the messages shown.
    QStringList save(Editor& e, const QString& weight, const QString& p)
    {
        ScriptedDialogs d;
        // The answers follow the order of the save: weight, file name, then Yes to the question
        // about creating or overwriting the file.
        d.answerInput(weight).answerSave(p).answer(MsgResult::Yes);
        MediaSaveFlow(e, layout).run();
        return d.messages().mid(1);     // after the create/overwrite question
    }
    QStringList open(Editor& e, const QString& p)
    {
        ScriptedDialogs d;
        d.answerOpen(p);
        MediaOpenFlow(e, layout).run();
        return d.messages();
    }
};

// A 200-byte detail line with the given fields changed (positions 1-based).
QByteArray detailBytes(const QList<QPair<int, QByteArray>>& at)
{
    // Skips the header line, 200 bytes and its line break, and takes the first detail of the
    // stored file: account 123456789018 with a debit of 1500.
    QByteArray l = readFileBytes(fixturePath(U("obtdta/three-records-w95.txt"))).mid(202, 200);
    // Positions count from 1 and offsets from 0, so position 41 is byte 40. Each value replaces as
    // many bytes as it has, which keeps the line at 200 bytes as long as the value ends within it.
    for (const auto& [pos, bytes] : at) l.replace(pos - 1, bytes.size(), bytes);
    return l;
}
QByteArray headerBytes() { return readFileBytes(fixturePath(U("obtdta/empty.txt"))).left(200); }
// The stored empty file is a header and a trailer, so its second line, from byte 202, is the
// trailer.
QByteArray trailerBytes() { return readFileBytes(fixturePath(U("obtdta/empty.txt"))).mid(202, 200); }
} // namespace

TEST_F(ObtdtaFile, SaveWritesTheGoldenFileSkippingMarkedRecords)
{
    Editor e;
    e.add(U("123456789018"), U("1500"), U("D"), U("王小明"), U("04595252"), U("ABCD"));
    e.add(U("123456789018"), U("1"), U("C"));
    e.add(U("000000000019"), U("250"), U("C"), U("abc中文"), QString(), U(" A1中 "));
    e.table.setCell(2, DeleteMark, U("*"));
    e.dirty = true;
    const QString p = path(U("obtdta.txt"));
    EXPECT_EQ(save(e, U("95"), p),
              (QStringList{U("第2筆資料已經被設定刪除！"), U("共2筆，檔案儲存成功!")}));
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("obtdta/three-records-w95.txt"))));
    EXPECT_FALSE(e.dirty);
    // what the save keeps in the records
    EXPECT_EQ(e.table.cell(1, TransferAcctId), U("04595252  "));
    // The memo is not padded in the record, while the ID above it is, to ten characters. A
    // half-width memo stays half-width; the third record's memo holds a Chinese character and is
    // trimmed and widened.
    EXPECT_EQ(e.table.cell(1, PassbookMemo), U("ABCD"));
    EXPECT_EQ(e.table.cell(3, PassbookMemo), U("Ａ１中"));
    EXPECT_EQ(e.table.cell(3, CustDefinedText), U("ａｂｃ中文"));
    EXPECT_EQ(e.table.cell(3, TransferAcctId), U("          "));
    // The marked record is passed over completely: its empty ID is not padded to ten blanks as
    // that of record 3 is.
    EXPECT_EQ(e.table.row(2), (QStringList{U("*"), U("AB123"), U("2"), U("123456789018"), U("20261217"),
                                           U("1"), U("C"), QString(), U("68"),
                                           U("1"), QString(), QString()}));
}

// The save keeps its widened memos and names in the records: saved again,
// they make the same file.
TEST_F(ObtdtaFile, SavedRecordsSaveToTheSameFile)
{
    Editor e;
    e.add(U("123456789018"), U("1500"), U("D"), U("王小明"), U("04595252"), U("ABCD"));
    e.add(U("123456789018"), U("1"), U("C"));
    e.add(U("000000000019"), U("250"), U("C"), U("abc中文"), QString(), U(" A1中 "));
    e.table.setCell(2, DeleteMark, U("*"));
    const QString p = path(U("obtdta.txt"));
    const QByteArray golden = readFileBytes(fixturePath(U("obtdta/three-records-w95.txt")));
    // The second pass starts from what the first one left, such as the ID with two blanks added
    // and the widened customer text. Padding or widening must not be applied again on top of that.
    for (int pass = 1; pass <= 2; ++pass) {
        e.dirty = true;
        save(e, U("95"), p);
        EXPECT_EQ(readFileBytes(p), golden) << pass;
    }
}

TEST_F(ObtdtaFile, SaveOfAnEmptyTableWritesHeaderAndTrailer)
{
    Editor e;
    const QString p = path(U("empty.txt"));
    // No records is a valid file and not an error, and the data type is still needed for it.
    EXPECT_EQ(save(e, U("00"), p), QStringList{U("共0筆，檔案儲存成功!")});
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("obtdta/empty.txt"))));

    // all records marked: one message each, header and trailer only
    Editor m;
    m.add(U("123456789018"), U("5"), U("D"));
    m.add(U("123456789018"), U("6"), U("D"));
    m.table.setCell(1, DeleteMark, U("*"));
    m.table.setCell(2, DeleteMark, U("*"));
    EXPECT_EQ(save(m, U("00"), p), (QStringList{U("第1筆資料已經被設定刪除！"), U("第2筆資料已經被設定刪除！"),
                                               U("共0筆，檔案儲存成功!")}));
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("obtdta/empty.txt"))));
}

TEST_F(ObtdtaFile, CheckCodesAreCombinedWithTheWeightAndMissingOnesComputed)
{
    Editor e;
    e.add(U("123456789018"), U("1500"), U("D"));
    e.table.setCell(1, AcctCheckCode, U("5"));
    // An empty code is computed during the save and stored in the record. 1500 gives 95, the same
    // code the editor stores when the record is added.
    e.table.setCell(1, AmountCheckCode, QString());
    const QString p = path(U("w.txt"));
    save(e, U("99"), p);
    const QString line = Big5::decode(readFileBytes(p).mid(202, 200));
    EXPECT_EQ(Obtdta::FieldText(line, Obtdta::AcctCode), U("04"));            // (5 + 99) mod 100
    // The record keeps the code without the weight; only the file gets the combined 94. If 94 were
    // stored, the next save would add its weight to a code that already had one.
    EXPECT_EQ(e.table.cell(1, AmountCheckCode), U("95"));
    EXPECT_EQ(Obtdta::FieldText(line, Obtdta::AmountCode), U("94"));          // (95 + 99) mod 100
    save(e, U("00"), p);
    // Saved again with weight 00, the stored 5 comes out as 05. It is filled to two digits, and
    // nothing of the earlier weight 99 is left in it.
    EXPECT_EQ(Obtdta::FieldText(Big5::decode(readFileBytes(p).mid(202, 200)), Obtdta::AcctCode), U("05"));
}

TEST_F(ObtdtaFile, EachSaveTakesTheFileLevelValuesAsTheyAreThen)
{
    // The layout keeps the file-level values of a save for its lines: the
    // next save, of this editor or another, must not write the old ones.
    Editor e;
    e.add(U("123456789018"), U("1500"), U("D"));
    const QString p = path(U("again.txt"));
    save(e, U("00"), p);
    // Only the editor's values change here; the record's own columns still hold AB123 and
    // 20261217. The detail line must show the new ones, so the save takes code and date from the
    // editor and not from the record.
    e.custId = U("ZZ999");
    e.date = U("20270102");
    save(e, U("00"), p);
    const QString detail = Big5::decode(readFileBytes(p).mid(202, 200));
    EXPECT_EQ(Obtdta::FieldText(detail, Obtdta::CustId), U("ZZ999"));
    EXPECT_EQ(Obtdta::FieldText(detail, Obtdta::Date), U("20270102"));

    Editor other;
    other.custId = U("QQ111");
    other.add(U("123456789018"), U("7"), U("C"));
    save(other, U("00"), p);
    EXPECT_EQ(Obtdta::FieldText(Big5::decode(readFileBytes(p).mid(202, 200)), Obtdta::CustId), U("QQ111"));
}

TEST_F(ObtdtaFile, SaveRefusesValuesThatWouldMakeABadFileBeforeAskingAnything)
{
    // Each case starts from two good records and spoils one thing, so the message can come from
    // that one alone.
    struct Case { const char* message; std::function<void(Editor&)> spoil; };
    // Some values have the right length and still fail: AB 12 holds a blank and 20260230 is no
    // real day. An amount of 100000000000 is 10000000000000 in cents, fourteen digits where
    // thirteen fit. A line break or tab before the data type counts as part of the code and is not
    // skipped.
    const Case cases[] = {
        {"客戶代號必須是五位英文字母或數字，檔案未儲存！", [](Editor& e) { e.custId = U("AB12"); }},
        {"客戶代號必須是五位英文字母或數字，檔案未儲存！", [](Editor& e) { e.custId = U("AB 12"); }},
        {"處理日期必須是八位數字的日期(西元年月日)，檔案未儲存！", [](Editor& e) { e.date = U("2026121"); }},
        {"處理日期必須是八位數字的日期(西元年月日)，檔案未儲存！", [](Editor& e) { e.date = U("20260230"); }},
        {"請選擇資料種類(三位代號)，檔案未儲存！", [](Editor& e) { e.dataType = QString(); }},
        // an item list written one item a line: the line break starts the item
        {"請選擇資料種類(三位代號)，檔案未儲存！", [](Editor& e) { e.dataType = U("\r\n900 其他"); }},
        {"請選擇資料種類(三位代號)，檔案未儲存！", [](Editor& e) { e.dataType = U("\t90 其他"); }},
        {"第2筆資料的金額「1,000」不是正確的金額(只能是數字，最多兩位小數)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, Amount, U("1,000")); }},
        {"第2筆資料的金額「-5」不是正確的金額(只能是數字，最多兩位小數)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, Amount, U("-5")); }},
        {"第1筆資料的金額「」不是正確的金額(只能是數字，最多兩位小數)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, Amount, QString()); }},
        {"第2筆資料的金額「100000000000」超過十三位數(以分計)，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, Amount, U("100000000000")); }},
        {"第2筆資料的序號「00000001」不是七位以內的數字，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, Serial, U("00000001")); }},
        {"第2筆資料的帳號「12345」不是十二位數字，檔案未儲存！",
         [](Editor& e) { e.table.setCell(2, Account, U("12345")); }},
        {"第1筆資料的轉帳帳號ID只能是半形字元，檔案未儲存！",
         [](Editor& e) { e.table.setCell(1, TransferAcctId, U("統編")); }},
        {"總金額超過表尾的十五位數(以分計)，檔案未儲存！", [](Editor& e) {
             // Each amount is 9999999999900 in cents and fits its own thirteen digits. Two hundred
             // of them make 1999999999980000, sixteen digits, one more than the trailer has for
             // the total.
             for (int i = 0; i < 200; ++i) e.add(U("123456789018"), U("99999999999"), U("D"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Editor e;
        e.add(U("123456789018"), U("1500"), U("D"));
        e.add(U("000000000019"), U("20"), U("C"));
        c.spoil(e);
        e.dirty = true;
        // Taken before the save, because a completed save would pad the ID in this row. A refused
        // one must leave the record exactly as it was, so the checks have to come before any
        // rewriting.
        const QStringList before = e.table.row(1);
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(e, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U(c.message)});
        EXPECT_EQ(d.shown.size(), 1);       // no weight, no dialog
        EXPECT_EQ(e.table.row(1), before);
        EXPECT_TRUE(e.dirty);
    }
    // a marked record is not written, so it is not checked either
    Editor e;
    e.add(U("123456789018"), U("oops"), U("D"));
    e.table.setCell(1, DeleteMark, U("*"));
    EXPECT_EQ(save(e, U("00"), path(U("m.txt"))).last(), U("共0筆，檔案儲存成功!"));
}

TEST_F(ObtdtaFile, OpenFillsRecordsAsTheLayoutSays)
{
    Editor e;
    const QStringList msgs = open(e, fixturePath(U("obtdta/three-records-w95.txt")));
    EXPECT_EQ(msgs, QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_TRUE(e.opened.complete);
    EXPECT_EQ(e.opened.nextSerial, 3);
    EXPECT_EQ(e.opened.fileValues.value(ObtdtaNames::DataType), U("201"));
    // The texts with padding are the ID, filled to ten characters, and the memo, filled to twelve.
    // The codes 68 and 95 are those without the weight, although the file was saved with weight
    // 95.
    EXPECT_EQ(e.table.row(1), (QStringList{QString(), U("AB123"), U("1"), U("123456789018"), U("20261217"),
                                           U("1500"), U("D"), U("王小明"), U("68"),
                                           U("95"), U("04595252  "), U("ABCD        ")}));
    // serials renumbered; texts trimmed except ID and memo
    EXPECT_EQ(e.table.row(2), (QStringList{QString(), U("AB123"), U("2"), U("000000000019"), U("20261217"),
                                           U("250"), U("C"), U("ａｂｃ中文"), U("99"),
                                           U("58"), U("          "),
                                           U("Ａ１中　　　")}));
    EXPECT_FALSE(e.dirty);    // an open leaves the dirty flag as it was
}

TEST_F(ObtdtaFile, OpenThenSaveReproducesTheFileButForTheStatedDifferences)
{
    // serial 7 in the file, an amount of 1,234 cents, a customer text with
    // leading blanks, a second memo that differs from the first
    const QByteArray d = detailBytes({{34, "0000007"}, {41, "0000000001234"},
                                      {115, "XXXXXXXXXXXX"}, {145, "  " + QByteArray(54, 'z')}});
    const QString p = path(U("obtdta.txt"));
    writeFileBytes(p, crlfLines({headerBytes(), d, trailerBytes()}));
    Editor e;
    // The item's name is not needed for saving; the three-digit code alone is enough.
    e.dataType = U("201");
    open(e, p);
    // The file holds cents without a decimal point: 0000000001234 is read as 12.34. Whole dollars
    // get no decimals, which is why 150000 cents became 1500 in the test above.
    EXPECT_EQ(e.table.cell(1, Amount), U("12.34"));
    save(e, U("95"), p);
    // The amount was changed in the line but its check code was not: the file still held 90, from
    // 95 plus 95 mod 100. Getting 35 shows that the code is computed from the amount read and not
    // carried over. The second memo is written from the first, and the customer text loses its
    // leading blanks and is filled up at the end.
    const QByteArray expected = detailBytes({{34, "0000001"}, {41, "0000000001234"},
                                             {115, "ABCD        "}, {145, QByteArray(54, 'z') + "  "},
                                             {129, "35"}});   // code 40 of 12.34, plus 95, mod 100
    // Starts from the trailer of the empty file and fills in the debits alone: the total in cents
    // in fifteen digits from byte 31, then the count in ten digits from byte 46.
    const QByteArray trailer = [] {
        QByteArray t = trailerBytes();
        t.replace(31, 15, "000000000001234");
        t.replace(46, 10, "0000000001");
        return t;
    }();
    EXPECT_EQ(readFileBytes(p), crlfLines({headerBytes(), expected, trailer}));
}

TEST_F(ObtdtaFile, OpenGivesThePartsMessageForEachBadLine)
{
    const QByteArray d = detailBytes({});
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList messages;
        int records;   // taken by an open read to the end; Stopped: none, the table as it was
    };
    // Must not be 0, because a file without records is read to its end and also gives 0.
    constexpr int Stopped = -1;
    // Only a wrong account is skipped with the reading going on; the other faults stop the open,
    // even when good lines came before. The number in a message counts detail lines, so a file
    // without a header gives the same number 2 as one with it.
    const Case cases[] = {
        {"199 bytes", crlfLines({headerBytes(), d, d.left(199)}),
         {U("來源檔案，第2筆檔案長度不符合整批借貸媒體資料格式，請檢查!")}, Stopped},
        {"201 bytes", crlfLines({headerBytes(), d + " "}),
         {U("來源檔案，第1筆檔案長度不符合整批借貸媒體資料格式，請檢查!")}, Stopped},
        {"bad account skipped", crlfLines({d, detailBytes({{73, "123456789017"}}), detailBytes({{34, "0000009"}})}),
         {U("第 2 筆  123456789017Korvane銀行帳號錯誤！！"), U("共2筆，檔案開啟成功!")}, 2},
        {"bad D/C", crlfLines({d, detailBytes({{29, "3"}}), d}),
         {U("第 2 筆  借貸別有誤!，借貸別不為1、2 ")}, Stopped},
        {"minus", crlfLines({d, detailBytes({{41, "-000000000100"}})}),
         {U("第 2 筆  金額不得有負號! ")}, Stopped},
        {"amount not a number", crlfLines({d, detailBytes({{41, "00000000001x0"}})}),
         {U("Error # 13 was generated by MediaTool\rType mismatch (第 2 筆  金額「00000000001x0」)")}, Stopped},
        {"invalid Big5", crlfLines({d, detailBytes({{150, "\xff\xff"}})}),
         {U("Error # 321 was generated by MediaTool\r來源檔案，第2筆含有不是Big5文字的位元組")}, Stopped},
        {"empty file", QByteArray(), {U("共0筆，檔案開啟成功!")}, 0},
        {"binary", QByteArray("\x7f" "ELF\x02\x01\x01\x00\r\n\x00\x00", 12),
         {U("來源檔案，第1筆檔案長度不符合整批借貸媒體資料格式，請檢查!")}, Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString p = path(U("bad.txt"));
        writeFileBytes(p, c.bytes);
        Editor e;
        e.add(U("123456789018"), U("1"), U("D"));    // replaced by a file read to its end, kept by a stop
        EXPECT_EQ(open(e, p), c.messages);
        if (c.records == Stopped) {   // the editor is not told; its record stays
            EXPECT_EQ(e.next, 2);
            continue;
        }
        EXPECT_EQ(e.opened.nextSerial, c.records + 1);
        // Serials run on without a gap after a skipped line. The third line carries serial 9 in
        // the file and becomes record 2.
        for (int r = 1; r <= c.records; ++r) EXPECT_EQ(e.table.cell(r, Serial), QString::number(r));
        // The row after the last record must be empty. For the empty file this is row 1, where the
        // record added above stood, so the old table has really been replaced.
        EXPECT_EQ(e.table.cell(c.records + 1, Account), QString());
    }
}

TEST_F(ObtdtaFile, OpenTakesTheLastDataTypeOfHeaderAndTrailer)
{
    QByteArray t = trailerBytes();
    // Byte 25 of the trailer is where its data type code starts. The header still says 201, so the
    // value that comes out tells which of the two was taken.
    t.replace(25, 3, "900");
    const QString p = path(U("t.txt"));
    writeFileBytes(p, crlfLines({headerBytes(), t}));
    Editor e;
    EXPECT_EQ(open(e, p), QStringList{U("共0筆，檔案開啟成功!")});
    EXPECT_EQ(e.opened.fileValues.value(ObtdtaNames::DataType), U("900"));
    EXPECT_EQ(e.opened.nextSerial, 1);
}

TEST_F(ObtdtaFile, OpenStopsAtTheRecordLimit)
{
    ScopedGlobals globals;
    // Set before the Editor is made, because its table takes the limit in the constructor.
    g_intRecLimit = 3;
    const QByteArray d = detailBytes({});
    const QString p = path(U("many.txt"));
    writeFileBytes(p, crlfLines({headerBytes(), d, d, d, trailerBytes()}));
    Editor e;
    // Three records for a limit of three already bring the notice. The records read up to then are
    // kept and the open still counts as done, unlike one stopped by a bad line.
    EXPECT_EQ(open(e, p), (QStringList{U("已超過筆數限制！"), U("共3筆，檔案開啟成功!")}));
    EXPECT_EQ(e.opened.nextSerial, 4);
}
