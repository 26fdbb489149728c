// 儲存檔案, 開啟舊檔 and 列印 on the batch debit/credit editor's logic, as the
// window's slots run them.

#include "media/debitcredit/ObtdtaEditorCommands.h"

#include "common/GlobalVar.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using E = BatchDcEditor;
using namespace BatchDc;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Has no dialogs of its own, unlike the fixture of the editor's tests. Each step makes a
// ScriptedDialogs in its own scope, so answers and messages of one step can't run into the next.
struct Commands : ::testing::Test {
    TempProgramFolder folder;
    ScopedRecordingPrinter printer;
    E ed;

    Commands()
    {
        // This date is one day later than the one put in the date box below. The print test relies
        // on the difference to tell the printing date from the processing date.
        ed.setSettings(10000, U("20261218"));
        // Code 201 stands twice in the list on purpose, at index 0 and 2, so that the opening test
        // can see which of the two is chosen.
        writeFileBytes(folder.file(U("DataType.txt")), Big5::encode(U("201 薪資轉帳;900 其他;201 重複")));
        ScriptedDialogs quiet;
        ed.FormOpen();
        ed.setFieldText(E::txtCustID, U("AB123"));
        ed.setFieldText(E::txtDate, U("20261217"));
    }

    // Leaves the customer code and the date as the constructor set them, so the records of a test
    // share both.
    void add(const QString& acno, const QString& amount, int cd = 0, const QString& idno = QString(),
             const QString& memo = QString(), const QString& name = QString())
    {
        ed.setFieldText(E::txtAcno, acno);
        ed.setFieldText(E::txtAmount, amount);
        ed.setFieldText(E::txtIdno, idno);
        ed.setFieldText(E::txtRemark, memo);
        ed.setFieldText(E::txtCustName, name);
        ed.setFieldIndex(E::cboCD, cd);
        ScriptedDialogs quiet;
        ed.cmdAdd_Click();
        // A message means the record was refused. ASSERT_TRUE leaves only this helper, so the test
        // itself runs on with a record missing, but it is already marked as failed.
        ASSERT_TRUE(quiet.messages().isEmpty()) << quiet.messages().join(U("|")).toStdString();
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};
} // namespace

TEST_F(Commands, TypedRecordsSaveToTheGoldenFileAndOpenAgain)
{
    ed.setFieldIndex(E::cboDataType, 0);
    add(U("123456789018"), U("1500"), 0, U("04595252"), U("ABCD"), U("王小明"));
    add(U("123456789018"), U("1"), 1);
    add(U("000000000019"), U("250"), 1, QString(), U("A1中"), U("abc中文"));
    ed.lblTable_Click(1);     // the second list row: record 2
    {
        ScriptedDialogs quiet;
        ed.cmdDelete_Click();
    }
    ASSERT_TRUE(ed.m_IsDirty);

    const QString p = path("obtdta.txt");
    {
        ScriptedDialogs d;
        // The save asks for the two-digit weight first, then for the file name, then whether to
        // create the file.
        d.answerInput(U("95")).answerSave(p).answer(MsgResult::Yes);
        EXPECT_TRUE(ed.SaveMediaFile());
        // The first message is the question about creating the file and is skipped. Three records
        // less the marked one make the two that are reported.
        EXPECT_EQ(d.messages().mid(1), (QStringList{U("第2筆資料已經被設定刪除！"), U("共2筆，檔案儲存成功!")}));
    }
    EXPECT_EQ(readFileBytes(p), readFileBytes(fixturePath(U("obtdta/three-records-w95.txt"))));
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.caption(), U("整批借貸媒體資料 - ") + p);

    // a fresh window opens it: records renumbered, the boxes from record 1
    ed.setFieldIndex(E::cboDataType, 1);
    {
        ScriptedDialogs d;
        d.answer(MsgResult::Yes);
        ed.cmdNewFile_Click();
    }
    {
        ScriptedDialogs d;
        d.answerOpen(p);
        EXPECT_TRUE(ed.OpenMediaFile());
        EXPECT_EQ(d.messages(), QStringList{U("共2筆，檔案開啟成功!")});
        EXPECT_EQ(d.shown[0].file.filter, U("整批借貸媒體檔(obtdta.txt)|obtdta.txt|(*.txt)|*.txt|所有檔案|*.*"));
        EXPECT_EQ(d.shown[0].file.fileName, QString());   // the cleared window has no file
    }
    // Two records came back, so the next serial is 3. The record of 250 was number 3 when saved
    // and is now number 2, because the marked one was never written.
    EXPECT_EQ(ed.m_NextSerial, 3);
    EXPECT_EQ(ed.m_RecData.cell(2, Serial), U("2"));
    EXPECT_EQ(ed.m_RecData.cell(2, Amount), U("250"));
    // The file holds just the code 201, not the item's name. Items 0 and 2 both start with it, and
    // the later one is selected.
    EXPECT_EQ(ed.fieldIndex(E::cboDataType), 2);        // the last item of code 201
    EXPECT_EQ(ed.fieldIndex(E::cboCD), 0);
    // The file pads the memo to twelve characters; the box shows it without the padding.
    EXPECT_EQ(ed.fieldText(E::txtRemark), U("ABCD"));
    EXPECT_EQ(ed.fieldText(E::txtAcno), U("123456789018"));
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261217"));
    EXPECT_EQ(ed.highlightRow(), 0);
    EXPECT_EQ(ed.caption(), U("整批借貸媒體資料 - ") + p);
    EXPECT_EQ(ed.lblAmountSumD(), U("1,500"));
    EXPECT_EQ(ed.lblAmountSumC(), U("250"));
}

TEST_F(Commands, OpenOverChangesAsksTheWindowsSaveQuestion)
{
    const QString p = path("in.txt");
    QFile::copy(fixturePath(U("obtdta/three-records-w95.txt")), p);
    add(U("123456789018"), U("7"));
    ASSERT_TRUE(ed.m_IsDirty);
    {   // Yes, and the weight is refused: the save does not complete, nothing opens
        ScriptedDialogs d;
        // Yes leads into the full save, which stops at a weight that is not two digits. An
        // unfinished save must stop the opening too, or the record of 7 would be lost.
        d.answer(MsgResult::Yes).answerInput(U("x"));
        EXPECT_FALSE(ed.OpenMediaFile());
        EXPECT_EQ(d.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"), U("您沒有輸入兩位權數！")}));
        EXPECT_EQ(ed.m_NextSerial, 2);
        EXPECT_EQ(ed.m_RecData.cell(1, Amount), U("7"));
    }
    {   // No: the file replaces the table; the flag stays set
        ScriptedDialogs d;
        d.answer(MsgResult::No).answerOpen(p);
        EXPECT_TRUE(ed.OpenMediaFile());
        EXPECT_EQ(ed.m_NextSerial, 3);
        // Opening does not touch the changed flag. It was set by the add before the No, so it
        // stays set although the table now holds what the file holds.
        EXPECT_TRUE(ed.m_IsDirty);
    }
}

TEST_F(Commands, AStoppedOpenKeepsTheTableAndTheBoxes)
{
    add(U("123456789018"), U("1500"));
    QByteArray bytes = readFileBytes(fixturePath(U("obtdta/three-records-w95.txt")));
    // A line is 200 bytes and a line break of two, so 404 is the start of the third line, after
    // the header and the first detail. The message calls the short line number 2 because the
    // header is not counted.
    bytes.insert(404, QByteArray(199, '2') + "\r\n");     // a short third line
    const QString p = path("short.txt");
    writeFileBytes(p, bytes);
    ed.setFieldText(E::txtRemark, U("keep"));
    const QString caption = ed.caption();
    ScriptedDialogs d;
    d.answer(MsgResult::No).answerOpen(p);
    EXPECT_FALSE(ed.OpenMediaFile());
    EXPECT_EQ(d.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"),
                                         U("來源檔案，第2筆檔案長度不符合整批借貸媒體資料格式，請檢查!")}));
    EXPECT_EQ(ed.m_NextSerial, 2);
    // The first detail of the file was good, yet nothing of it may reach the table. The read has
    // to come to the end of the file before the editor's records are replaced.
    EXPECT_EQ(ed.m_RecData.cell(1, Account), U("123456789018"));
    EXPECT_EQ(ed.fieldText(E::txtRemark), U("keep"));
    EXPECT_EQ(ed.caption(), caption);
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(ed.lblCountD(), U("1"));
}

TEST_F(Commands, PrintListsTheTableWithTheWindowsTotals)
{
    {
        ScriptedDialogs d;
        EXPECT_FALSE(ObtdtaPrint(ed));
        EXPECT_EQ(d.messages(), QStringList{U("沒有資料可列印！")});
    }
    add(U("123456789018"), U("1500"));
    // The zero amount is what brings up the question before printing. Answered with Yes, the
    // record is printed and counted: one credit with a total of 0.
    add(U("000000000019"), U("0"), 1);
    ScriptedDialogs d;
    d.answer(MsgResult::Yes).answerPrint();
    EXPECT_TRUE(ObtdtaPrint(ed));
    EXPECT_EQ(d.messages(), (QStringList{U("是否列印轉帳金額為零的交易？"), U("列印完畢！")}));
    const QStringList texts = printer.texts();
    EXPECT_TRUE(texts.contains(U("列印日期：2026 年 12 月 18 日")));
    EXPECT_TRUE(texts.contains(U("客戶代號：AB123   處理日期：2026 年 12 月 17 日")));
    EXPECT_TRUE(texts.contains(U("借方 1 筆  合計：1,500 元   貸方 1 筆  合計：0 元")));
    EXPECT_TRUE(texts.contains(U("(第 1 頁 共 1頁)")));
}

TEST_F(Commands, OpenGivesEveryRecordTheCodeAndDateOfRecordOneAlsoWhenTheBoxesShowThemAlready)
{
    // The boxes already hold record 1's code and date; detail 2 carries others.
    QByteArray bytes = readFileBytes(fixturePath(U("obtdta/three-records-w95.txt")));
    // 404 is where detail 2 starts. The customer code lies 4 bytes into the line and the date 17
    // bytes, both overwritten at equal length so the line stays 200 bytes.
    bytes.replace(404 + 4, 5, "ZZ999");
    bytes.replace(404 + 17, 8, "20250101");
    const QString p = path("mixed.txt");
    writeFileBytes(p, bytes);
    // This must hold before the file is opened. Opening then sets the boxes to the values they
    // already show, and a rewrite that ran only when a box changes would leave ZZ999 in record 2.
    ASSERT_EQ(ed.fieldText(E::txtCustID), U("AB123"));
    ASSERT_EQ(ed.fieldText(E::txtDate), U("20261217"));
    ScriptedDialogs d;
    d.answerOpen(p);
    ASSERT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(ed.m_RecData.cell(2, CustId), U("AB123"));
    EXPECT_EQ(ed.m_RecData.cell(2, Date), U("20261217"));

    // showing record 2 therefore leaves the file's date and code as they are
    ed.lblTable_Click(1);
    // Showing a record loads its code and date into the boxes, which pass them on to every record.
    // Had record 2 kept its own values, one click would have changed the whole file.
    EXPECT_EQ(ed.fieldText(E::txtDate), U("20261217"));
    EXPECT_EQ(ed.fieldText(E::txtCustID), U("AB123"));
}
