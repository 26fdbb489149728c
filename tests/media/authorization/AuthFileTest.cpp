// The authorization file: its three line tables, the save of the editor's
// table (golden bytes, what the save writes back, what it refuses), the open
// with its stops and skips, and the round trip.

#include "media/authorization/AuthEditor.h"
#include "media/authorization/AuthMediaFile.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using E = AuthEditor;
using namespace Auth;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// The golden file shows the result: the eleven digits 12345678901 become the twelve-digit account
// 123456789018, the last digit being the check digit.
QString account(const char* eleven) { return ValidAccount(QString::fromLatin1(eleven)); }

// Expected bytes come from stored fixtures under auth/, not from the code being tested, so a
// change of layout shows up as a difference.
QByteArray golden(const char* name) { return readFileBytes(fixturePath(U("auth/") + U(name))); }

// The lines of the golden three-record file, without CR LF.
QByteArray headerBytes() { return golden("three-records.txt").mid(0, 120); }
// Each line is 120 bytes followed by CR LF, so lines start 122 bytes apart: 0, 122, 244 and 366. A
// change to the line length must change all four offsets.
QByteArray detail1Bytes() { return golden("three-records.txt").mid(122, 120); }
QByteArray detail3Bytes() { return golden("three-records.txt").mid(244, 120); }
QByteArray trailerBytes() { return golden("three-records.txt").mid(366, 120); }

// A line with bytes replaced at 1-based position `pos`.
QByteArray patch(QByteArray line, int pos, const QByteArray& bytes)
{
    // The line comes in by value, so the golden bytes stay intact. As many bytes are overwritten
    // as are put in, so the length stays 120: patch(line, 59, "Q") changes only the byte at index
    // 58.
    return line.replace(pos - 1, bytes.size(), bytes);
}
// The constructor loads the editor, so the program folder and the scripted dialogs must already
// exist. They are declared before ed for that reason, and are also destroyed after it.
struct AuthFileFixture : ::testing::Test {
    TempProgramFolder folder;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    E ed;

    AuthFileFixture() { load(ed); }

    // Puts an editor in a known state, and is also called for the extra editors some tests create.
    // The program's day, 20261218, differs from the 20261217 typed in the date box, so a test can
    // tell which of the two reached the file. The limit is the number of records the table may
    // hold.
    void load(E& e, int limit = 10000)
    {
        e.setSettings(limit, QStringLiteral("20261218"));
        // Code 102 stands in the list twice, at indexes 1 and 2, so that looking up an item by
        // code shows which of the two is taken. The file has to be there before FormOpen fills the
        // item box.
        writeFileBytes(folder.file(QStringLiteral("FIS4TxItem.txt")),
                       Big5::encode(U("101-代繳保險費;102-代繳學雜費;102-重複")));
        e.FormOpen();
        e.setFieldText(E::txtDate, QStringLiteral("20261217"));
        e.setFieldText(E::txtEntrustID, QStringLiteral("04595252"));
        e.setFieldText(E::txtBatchNo, QStringLiteral("7"));
    }
    QString path(const char* name) const { return QDir(dir.path()).filePath(U(name)); }

    // Adds through the entry fields and the button, so the editor's own checks apply. Type index 0
    // is saved as A and index 1 as C. A refused record is not reported here; it shows up later as
    // a wrong count or file.
    void add(const QString& acno, const QString& idno, const QString& userNo, int type)
    {
        ed.setFieldText(E::txtAcno, acno);
        ed.setFieldText(E::txtIdno, idno);
        ed.setFieldText(E::txtUserNo, userNo);
        ed.setFieldIndex(E::cboTxnType, type);
        ed.cmdAdd_Click();
    }
    // Saves to `p` answering Yes to the create/overwrite question; the
    // messages after that question.
    QStringList save(const QString& p, E& e)
    {
        // Messages from earlier steps must go first, because the result drops exactly one message,
        // the create/overwrite question.
        dialogs.clearShown();
        // Answers are queued before the call, in the order they are asked for: the file name, then
        // Yes.
        dialogs.answerSave(p).answer(MsgResult::Yes);
        e.SaveMediaFile();
        return dialogs.messages().mid(1);
    }
    QStringList save(const QString& p) { return save(p, ed); }
    // Returns every message of the open, since no question comes before them. Whether the open
    // succeeded is judged by these messages and by the editor's state.
    QStringList open(const QString& p, E& e)
    {
        dialogs.clearShown();
        dialogs.answerOpen(p);
        e.OpenMediaFile();
        return dialogs.messages();
    }
    QStringList open(const QString& p) { return open(p, ed); }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

using AuthFileTest = AuthFileFixture;

TEST(AuthFileLines, BuildTheGoldenLinesAndReadTheirFields)
{
    // The batch number is given as 7 and filled with leading zeros to ten digits, 0000000007, as
    // the field read back further down shows.
    const AuthFile::HeaderValues h{U("20261217"), U("04595252"), U("101"), U("7")};
    EXPECT_EQ(Big5::encode(AuthFile::HeaderLine(h)), headerBytes());
    // The count is 2 although the last serial in the golden file is 3: the marked record is not
    // counted.
    EXPECT_EQ(Big5::encode(AuthFile::TrailerLine(2)), trailerBytes());
    EXPECT_EQ(Big5::encode(AuthFile::TrailerLine(0)), golden("empty.txt").mid(122, 120));

    // The payer ID comes padded to its ten bytes, while U001 is left short, so the line builder
    // has to fill the 20-byte user number itself.
    AuthFile::DetailValues d{1, U("123456789018"), U("04595252  "), U("U001"), U("A"), U("20261218")};
    EXPECT_EQ(Big5::encode(AuthFile::DetailLine(d)), detail1Bytes());
    // the payer ID field upper-cases
    AuthFile::DetailValues d3{3, U("000000000019"), U("a123456789"),
                              U("王小明ａｂ") + QString(5, QChar(0x3000)), U("C"), U("20261218")};
    // The user number fills its field exactly: five full-width characters and five ideographic
    // spaces at 2 bytes each in Big5 make 20 bytes.
    const QString line3 = AuthFile::DetailLine(d3);
    EXPECT_EQ(Big5::encode(line3), detail3Bytes());
    EXPECT_EQ(AuthFile::FieldText(line3, AuthFile::PayerId), U("A123456789"));
    // The form is not among the detail values; the builder writes N itself. It also shows that
    // fields are found by byte: ten two-byte characters stand before it, so byte 59 of the line is
    // only character 49 of the text.
    EXPECT_EQ(AuthFile::FieldText(line3, AuthFile::TxnForm), U("N"));
    EXPECT_EQ(AuthFile::FieldText(Big5::decode(headerBytes()), AuthFile::BatchNo), U("0000000007"));

    struct Case { const char* field; std::function<QString(QString*)> build; };
    // Each case copies the valid values and spoils one of them, so only that field can be named.
    // Most are one digit or character too long, such as a serial of seven digits for six places;
    // the date is one digit short. The payer ID 統編 is only 4 bytes and would fit in ten, so it is
    // refused for not being half-width.
    const Case refused[] = {
        {"transaction date", [&](QString* bad) { auto x = h; x.date = U("2026121"); return AuthFile::HeaderLine(x, bad); }},
        {"entrust ID", [&](QString* bad) { auto x = h; x.entrustId = U("045952521"); return AuthFile::HeaderLine(x, bad); }},
        {"transaction item", [&](QString* bad) { auto x = h; x.txItem = U("1010"); return AuthFile::HeaderLine(x, bad); }},
        {"batch number", [&](QString* bad) { auto x = h; x.batchNo = U("12345678901"); return AuthFile::HeaderLine(x, bad); }},
        {"serial", [&](QString* bad) { auto x = d; x.serial = 1234567; return AuthFile::DetailLine(x, bad); }},
        {"payer ID", [&](QString* bad) { auto x = d; x.payerId = U("統編"); return AuthFile::DetailLine(x, bad); }},
        {"user number", [&](QString* bad) { auto x = d; x.userNo = QString(21, QChar(u'1')); return AuthFile::DetailLine(x, bad); }},
        {"detail count", [&](QString* bad) { return AuthFile::TrailerLine(123456789, bad); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.field);
        // Declared inside the loop so that a name left from the previous case cannot pass for this
        // one.
        QString bad;
        EXPECT_EQ(c.build(&bad), QString());
        EXPECT_EQ(bad, U(c.field));
    }
}

TEST_F(AuthFileTest, SaveWritesTheGoldenFileAndWritesBackTheFittedValues)
{
    // Three records with the second marked for deletion. The file must then hold serials 1 and 3
    // with a gap between them, which shows that saving does not renumber.
    add(account("12345678901"), U("04595252"), U("U001"), 0);
    add(account("12345678901"), U("04595252"), U("X"), 0);
    add(U("000000000019"), U("A123456789"), U("王小明ab"), 1);
    // Table rows are clicked by a 0-based index while records count from 1, so this selects record
    // 2 for the deletion below.
    ed.lblTable_Click(1);
    ed.cmdDelete_Click();
    // the header takes the box's date; every detail the day the program started
    ed.setFieldText(E::txtDate, QStringLiteral("20261217"));
    const QString p = path("auth.txt");
    // The marked record is announced first, then the number of records really written, 3 - 1 = 2.
    EXPECT_EQ(save(p), QStringList({U("第2筆資料已經被設定刪除！"), U("共2筆，檔案儲存成功!")}));
    EXPECT_EQ(readFileBytes(p), golden("three-records.txt"));
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), U("整批借貸授權媒體資料 - ") + p);
    // Saving changes the table too: the eight digits are now padded to the ten bytes of the field.
    EXPECT_EQ(ed.m_RecData.cell(1, PayerId), U("04595252  "));
    // The typed ab was widened because the text holds Chinese, but the ideographic spaces that
    // fill the field in the file are not written back.
    EXPECT_EQ(ed.m_RecData.cell(3, UserNo), U("王小明ａｂ"));
    EXPECT_EQ(ed.m_RecData.cell(2, PayerId), U("04595252"));   // marked: not written, untouched

    // the record shows the eight digits again, and 修改 passes the check
    ed.lblTable_Click(0);
    // The two padding spaces are dropped on the way to the box. Updating then stores the bare
    // eight digits, so the cell loses the padding the save gave it.
    EXPECT_EQ(ed.fieldText(E::txtIdno), U("04595252"));
    dialogs.clearShown();
    ed.cmdUpdate_Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(ed.m_RecData.cell(1, PayerId), U("04595252"));
}

TEST_F(AuthFileTest, AnEmptyOrAllMarkedTableSavesHeaderAndTrailer)
{
    const QString p = path("empty.txt");
    // Without records there is no per-record message, only the count of 0.
    EXPECT_EQ(save(p), QStringList{U("共0筆，檔案儲存成功!")});
    EXPECT_EQ(readFileBytes(p), golden("empty.txt"));

    add(account("12345678901"), U("04595252"), U("U001"), 0);
    ed.lblTable_Click(0);
    ed.cmdDelete_Click();
    // This save goes over the file written above. The marked record is announced but leaves no
    // trace, so the bytes are the same as for an empty table.
    EXPECT_EQ(save(p), QStringList({U("第1筆資料已經被設定刪除！"), U("共0筆，檔案儲存成功!")}));
    EXPECT_EQ(readFileBytes(p), golden("empty.txt"));
}

TEST_F(AuthFileTest, SaveRefusesWhatWouldMakeABadFileBeforeAskingAnything)
{
    // A spoiler runs after a valid record has been added, so exactly one thing is wrong. Table
    // cells are set directly, which goes around the checks made when a record is typed in.
    struct Case { const char* message; std::function<void(E&)> spoil; };
    // Several values fit by length and fail for another reason: 20261301 has eight digits but
    // month 13, 00000000ab is ten characters but not all digits, and 統一編號 is 8 bytes but not
    // half-width. AB and nine Chinese characters take 2 + 18 = 20 bytes as typed, yet widened they
    // are 11 × 2 = 22. The 21-digit user number is quoted without its outer spaces, so it is
    // trimmed before it is measured.
    const Case cases[] = {
        {"交易日期必須是八位數字的日期(西元年月日)，檔案未儲存！", [](E& e) { e.setFieldText(E::txtDate, U("2026121")); }},
        {"交易日期必須是八位數字的日期(西元年月日)，檔案未儲存！", [](E& e) { e.setFieldText(E::txtDate, U("20261301")); }},
        {"請選擇交易代號(三位代號)，檔案未儲存！", [](E& e) { e.setFieldItems(E::cboTxItem, {}); }},
        {"檔案批號必須是十位以內的數字，檔案未儲存！", [](E& e) { e.setFieldText(E::txtBatchNo, U("  ")); }},
        {"檔案批號必須是十位以內的數字，檔案未儲存！", [](E& e) { e.setFieldText(E::txtBatchNo, U("00000000ab")); }},
        {"委託單位統編必須是八位以內的半形字元，檔案未儲存！", [](E& e) { e.setFieldText(E::txtEntrustID, U("統一編號")); }},
        {"第1筆資料的委繳戶統一編號只能是十位以內的半形字元，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, PayerId, U("12345678中")); }},
        {"第1筆資料的用戶號碼「AB中中中中中中中中中」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, UserNo, U("AB") + QString(9, QChar(u'中'))); }},
        {"第1筆資料的用戶號碼「123456789012345678901」超過 20 Bytes(含中文時最多10個字)，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, UserNo, U(" 123456789012345678901 ")); }},
        {"第1筆資料的序號「12a」不是六位以內的數字，檔案未儲存！", [](E& e) { e.m_RecData.setCell(1, Serial, U("12a")); }},
        {"第1筆資料的序號「1234567」不是六位以內的數字，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, Serial, U("1234567")); }},
        {"第1筆資料的序號「」不是六位以內的數字，檔案未儲存！", [](E& e) { e.m_RecData.setCell(1, Serial, QString()); }},
        {"第1筆資料的委繳戶帳號「12345」不是十二位數字，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, Account, U("12345")); }},
        {"第1筆資料的「用戶號碼」含有定位字元，檔案未儲存！",
         [](E& e) { e.m_RecData.setCell(1, UserNo, U("A\tB")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh editor for each case, so that one spoiled value cannot cause the refusal of the
        // next.
        E e;
        load(e);
        e.setFieldText(E::txtAcno, account("12345678901"));
        e.setFieldText(E::txtIdno, U("04595252"));
        e.cmdAdd_Click();
        c.spoil(e);
        dialogs.clearShown();
        // No answer is queued in this test. The refusal has to come before the file dialog and
        // before the create question, and it must be the only message.
        EXPECT_FALSE(e.SaveMediaFile());
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        // A refused save leaves the changes marked as unsaved.
        EXPECT_TRUE(e.m_IsDirty);
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(AuthFileTest, OpenTakesTheHeaderIntoTheBoxesAndTheRecordsIntoTheTable)
{
    // Emptied so that the number checked below can only have come from the file's header.
    ed.setFieldText(E::txtBatchNo, QString());
    const QString p = path("in.txt");
    // The transaction item starts at byte 23 of the header. With 102 there, the item box has to
    // move away from its first entry.
    writeFileBytes(p, crlfLines({patch(headerBytes(), 23, "102"), detail1Bytes(), detail3Bytes(), trailerBytes()}));
    EXPECT_EQ(open(p), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_EQ(ed.m_NextSerial, 3);
    // The date is the header's 20261217, not the 20261218 that the detail line itself carries.
    // Values keep the padding of their fields, and the mark column is empty.
    EXPECT_EQ(ed.m_RecData.row(1), QStringList({QString(), U("1"), U("123456789018"), U("20261217"),
                                               U("04595252  "), U("U001") + QString(16, QChar(u' ')), U("A")}));
    // The second detail has serial 000003 in the file; records are numbered afresh in the order
    // they are read.
    EXPECT_EQ(ed.m_RecData.cell(2, Serial), U("2"));
    // Ideographic padding is kept as well, so the cell holds all 20 bytes of the field.
    EXPECT_EQ(ed.m_RecData.cell(2, UserNo), U("王小明ａｂ") + QString(5, QChar(0x3000)));
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261217"));
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldIndex(E::cboTxItem), 2);                 // the last item of code 102
    EXPECT_EQ(ed.fieldText(E::txtBatchNo), U("0000000007"));
    EXPECT_EQ(ed.caption(), U("整批借貸授權媒體資料 - ") + p);
    EXPECT_FALSE(ed.m_IsDirty);
    // The first record is selected after an open.
    EXPECT_EQ(ed.m_SelRow, 1);

    // a header and no details: the date box from the empty first row
    writeFileBytes(p, crlfLines({headerBytes(), trailerBytes()}));
    EXPECT_EQ(open(p), QStringList{U("共0筆，檔案開啟成功!")});
    EXPECT_EQ(ed.m_NextSerial, 1);
    EXPECT_EQ(ed.fieldText(E::txtDate), QString());
    // The entrust ID comes from the header itself, so it is filled even without a record, unlike
    // the date.
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldIndex(E::cboTxItem), 0);
}

TEST_F(AuthFileTest, ReaderStopsAndSkips)
{
    // Only the check digit is wrong: 123456789018 becomes 123456789010.
    const QByteArray badAccount = patch(detail1Bytes(), 8, "123456789010");
    // The lines of one file, the messages they must cause in order, the number of records in the
    // table afterwards, and the date of the first one, empty if there is none.
    struct Case {
        const char* name;
        QList<QByteArray> lines;
        QStringList messages;
        int records;
        QString dateOfRecord1;
    };
    const QString opened2 = U("共2筆，檔案開啟成功!");
    // Two kinds of fault are told apart. A wrong length, data code, type or form stops the open,
    // with no success message and no records. A wrong account only drops its own line: after two
    // good records it is reported as number 3, and the next good detail then becomes record 3.
    // Lines must be exactly 120 bytes, so both 200 and 119 are refused.
    const Case cases[] = {
        {"a 200-byte line", {QByteArray(200, '1')},
         {U("來源檔案，第1筆檔案長度不符合整批借貸授權媒體資料格式，請檢查!")}, 0, QString()},
        // a stop takes nothing, not even the records before it
        {"wrong data code after a record", {headerBytes(), detail1Bytes(), patch(headerBytes(), 2, "08601")},
         {U("來源檔案的資料代號不為08600，請檢查!")}, 0, QString()},
        {"bad account after two records", {headerBytes(), detail1Bytes(), detail3Bytes(), badAccount, detail1Bytes()},
         {U("第 3 筆  123456789010Korvane銀行帳號錯誤！！"), U("共3筆，檔案開啟成功!")}, 3, U("20261217")},
        // a passed-over line takes no number: the length message names row 1
        {"short line after a skipped one", {headerBytes(), badAccount, detail1Bytes().left(119)},
         {U("第 1 筆  123456789010Korvane銀行帳號錯誤！！"),
          U("來源檔案，第1筆檔案長度不符合整批借貸授權媒體資料格式，請檢查!")}, 0, QString()},
        {"type neither A nor C", {headerBytes(), detail1Bytes(), patch(detail1Bytes(), 50, "X")},
         {U("第 2 筆  交易類型有誤!不為A或C! ")}, 0, QString()},
        {"form neither N nor R", {headerBytes(), patch(detail1Bytes(), 59, "Q")},
         {U("第 1 筆  交易型態有誤!不為N或R! ")}, 0, QString()},
        {"trailer and other lines passed over",
         {headerBytes(), detail1Bytes(), patch(trailerBytes(), 1, "9"), detail3Bytes(), trailerBytes()},
         {opened2}, 2, U("20261217")},
        // each detail takes the date of the header before it
        {"detail before any header", {detail1Bytes(), headerBytes(), detail3Bytes()}, {opened2}, 2, QString()},
        {"a later header replaces the date",
         {headerBytes(), patch(headerBytes(), 7, "20270101"), detail1Bytes()}, {U("共1筆，檔案開啟成功!")}, 1,
         U("20270101")},
    };
    const QString p = path("in.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(p, crlfLines(c.lines));
        E e;
        load(e);
        EXPECT_EQ(open(p, e), c.messages);
        EXPECT_EQ(e.m_NextSerial - 1, c.records);
        // With no records this reads the still empty first row. Qt compares a null and an empty
        // string as equal, so either satisfies the check.
        EXPECT_EQ(e.m_RecData.cell(1, Date), c.dateOfRecord1);
        // The last record's serial equals the count, so skipped lines leave no gap in the
        // numbering. Without records there is no such row to look at.
        if (c.records > 0) {
            EXPECT_EQ(e.m_RecData.cell(c.records, Serial), QString::number(c.records));
        }
    }
}

TEST_F(AuthFileTest, AStoppedOpenKeepsTheTableTheBoxesAndTheCaption)
{
    const QString p = path("in.txt");
    // The header carries another entrust ID and the ten-digit batch number, and a good detail
    // follows it. The stop comes only at the third line, so anything taken over too early would
    // show in the boxes or the table.
    writeFileBytes(p, crlfLines({patch(headerBytes(), 15, "10458570"), detail1Bytes(), patch(detail1Bytes(), 59, "Q")}));
    const int next = ed.m_NextSerial;
    const QString caption = ed.caption();
    open(p);
    EXPECT_EQ(ed.m_NextSerial, next);
    EXPECT_EQ(ed.fieldText(E::txtEntrustID), U("04595252"));
    EXPECT_EQ(ed.fieldText(E::txtBatchNo), U("7"));
    EXPECT_EQ(ed.caption(), caption);
}

TEST_F(AuthFileTest, TheRecordLimitEndsTheReadingAfterTheLastRecord)
{
    const QByteArray badAccount = patch(detail1Bytes(), 8, "123456789010");
    const QString p = path("in.txt");
    // a passed-over detail takes no row, so it does not count toward the limit
    writeFileBytes(p, crlfLines({headerBytes(), detail1Bytes(), badAccount, detail1Bytes(), detail3Bytes(),
                            trailerBytes()}));
    E e;
    load(e, 3);
    // The skipped line is reported as number 2 and the next good detail takes that number. The
    // limit message comes as soon as the third record fills the table, although no fourth detail
    // follows, and the records read so far are kept as a successful open.
    EXPECT_EQ(open(p, e), QStringList({U("第 2 筆  123456789010Korvane銀行帳號錯誤！！"), U("已超過筆數限制！"),
                                       U("共3筆，檔案開啟成功!")}));
    EXPECT_EQ(e.m_NextSerial, 4);
    EXPECT_TRUE(e.isFull());
}

TEST_F(AuthFileTest, RoundTripWritesNAndUpperCase)
{
    const QString in = path("in.txt");
    // Two values that a save does not keep: a lower-case payer ID and the form R.
    const QByteArray lower = patch(patch(detail3Bytes(), 20, "a123456789"), 59, "R");
    writeFileBytes(in, crlfLines({headerBytes(), detail1Bytes(), lower, trailerBytes()}));
    open(in);
    // Opening takes the payer ID as it stands in the file; the upper-casing happens on saving.
    EXPECT_EQ(ed.m_RecData.cell(2, PayerId), U("a123456789"));
    const QString out = path("out.txt");
    save(out);
    // serials renumbered by the open: the second record is now 000002
    const QByteArray expected = crlfLines({headerBytes(), detail1Bytes(), patch(detail3Bytes(), 2, "000002"), trailerBytes()});
    // The details match the golden ones because their date is the program's day again, not the
    // header date that the open put into the table.
    EXPECT_EQ(readFileBytes(out), expected);

    // A second editor, so that only the file carries anything over. From the first save on,
    // opening and saving must give back the same bytes.
    E again;
    load(again);
    open(out, again);
    save(out, again);
    EXPECT_EQ(readFileBytes(out), expected);
}

} // namespace
