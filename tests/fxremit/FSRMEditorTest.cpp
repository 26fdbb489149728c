/*
 * Drives the remittance editor through its public methods and checks the grid, the totals, the
 * flags and the messages that a scripted dialog object records. Typed inputs go through ApplyEdit
 * into grid cells, from the cells through cmdSave_Click into a file of fixed-width lines, and back
 * into cells through cmdOpenFile_Click. A save also needs a company record for the payer and
 * offers to put new payees into the payee store. Dialog answers have to be queued before the call
 * that asks for them. Both stores and the saved files live in a temporary program folder.
 */
#include "fxremit/FSRMEditor.h"

#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMMediaFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "FSRMSamples.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// GoogleTest builds a new fixture object for each test, so rows, queued answers and files do not
// carry over. Members are destroyed in reverse order, which keeps the folder and the dialogs alive
// for as long as the editor.
struct FSRMEditorTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FSRMEditor ed;

    // The order matters: the folders must exist before files are written into them, and the
    // company store is filled before Load. A test that stores payees afterwards calls Load again.
    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"UpDownFile"_s);
        folder.copyShipped(u"Country.dat"_s);
        // Both stores begin as files of zero bytes. The payee store stays empty unless a test
        // fills it, so the first save of a name meets a payee not yet stored.
        writeFileBytes(folder.file(u"DataSet/Company.dat"_s), QByteArray());
        writeFileBytes(folder.file(u"DataSet/FCust.dat"_s), QByteArray());
        // Payer belongs to business number 04595252, the number the golden lines carry. That is
        // what lets an opened golden file be saved again byte for byte.
        RecordCollection companies;
        companies.add({{u"BusinessNo"_s, u"04595252"_s}, {u"CompanyName"_s, u"甲公司"_s},
                       {u"Account"_s, FSRMSamples::Payer}});
        // Another company's record must never lend its number.
        companies.add({{u"BusinessNo"_s, u"10458570"_s}, {u"CompanyName"_s, u"乙公司"_s},
                       {u"Account"_s, ValidAccount(u"55507000001"_s)}});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the payer's company record.
        ASSERT_EQ(WriteCompanyData(companies), QString());
        // A fixed day makes the proposed file name predictable: 20261217 gives 20261217FSRM.AP.
        ed.setToday(u"20261217"_s);
        ed.Load();
    }

    QString upDown(const QString& name) const { return folder.file(u"UpDownFile/"_s + name); }
    QByteArray golden() const { return readFileBytes(fixturePath(u"fsrm/three-records.AP"_s)); }

    // A remittance typed into the inputs.
    void type(const QString& currency, const QString& amount, const QString& name = u"JOHN SMITH"_s)
    {
        // The whole map is replaced, so a test that wants one input different must change it after
        // this call. List inputs hold the full item text, such as "0：內扣", and the editor takes its
        // part from that.
        ed.in = {
            {u"txtTxDate"_s, u"20261218"_s}, {u"cboTxType"_s, u"SPU非約定戶"_s},
            {u"cboPayAccount"_s, FSRMSamples::Payer}, {u"cboRecNo"_s, u"C01"_s},
            {u"txtCustName_0"_s, name}, {u"txtCustName_1"_s, u"1 MAIN ST"_s},
            {u"cboRecAccount"_s, u"GB29NWBK60161331926819"_s},
            {u"cboBankType"_s, u"A：SWIFT CODE格式"_s}, {u"txtBankName_0"_s, u"NWBKGB2L"_s},
            {u"cboCurrency"_s, currency}, {u"txtTxAmt"_s, amount},
            {u"cboRemitGroup"_s, u"190-進口貨款"_s}, {u"cboRemitSubGroup"_s, QString()},
            {u"cboIDType"_s, u"3：民間"_s}, {u"cboCountryType"_s, u"GB-英國"_s},
            {u"cboSendType"_s, u"0：一般匯款"_s}, {u"cboPostType"_s, u"0：內扣"_s},
            {u"txtEMail"_s, QString()}, {u"txtMemo_0"_s, u"INVOICE 1"_s},
        };
    }
    int rows() const { return ed.grid().rows(); }
    QString cell(int r, int c) const { return ed.grid().cell(r, c); }
    // Rows count from zero here, while the messages to the user count from one.
    void mark(int row) { ed.SelectRow(row); }
    // Without a date the question about a new date is answered No and the file's own dates stay;
    // with one it is answered Yes and the rows take that date. The ASSERT below only leaves this
    // helper, so a failed open does not stop the calling test by itself.
    void openGolden(const QString& date = {})
    {
        // QFile::copy does not overwrite, so a second call in one test would open whatever in.AP
        // already holds.
        QFile::copy(fixturePath(u"fsrm/three-records.AP"_s), upDown(u"in.AP"_s));
        dialogs.answerOpen(upDown(u"in.AP"_s)).answer(date.isEmpty() ? MsgResult::No : MsgResult::Yes);
        // Captured by value because the editor still holds the function after this call has
        // returned.
        ed.askNewDate = [date] { return date; };
        ASSERT_TRUE(ed.cmdOpenFile_Click());
    }
};

TEST_F(FSRMEditorTest, AddUpdateDeleteNumberRowsAndKeepCurrencyTotals)
{
    // The lower-case code ends up as "USD-美元" in the cell, so this amount and the third one count
    // as one currency: 100 + 20.50 = 120.5.
    type(u"usd-美元"_s, u"100"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    type(u"JPY-日圓"_s, u"5000"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    type(u"USD-美元"_s, u"20.50"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(ed.labTotalCnt, u"3");
    // Currencies stand in the order they first appear, each amount followed by a blank, the last
    // one too.
    EXPECT_EQ(ed.txtTotalAmt, u"USD$120.5 JPY$5000 ");
    EXPECT_TRUE(ed.m_IsDirty);
    // The new row is the marked one; the cells as the inputs held them.
    EXPECT_EQ(cell(2, FSRMCol::Mark), u"＊");
    EXPECT_EQ(cell(0, FSRMCol::Mark), QString());
    EXPECT_EQ(cell(2, FSRMCol::Seq), u"00003");
    EXPECT_EQ(cell(0, FSRMCol::Currency), u"USD-美元");
    EXPECT_EQ(cell(2, FSRMCol::Amount), u"20.5");
    // Cells differ in what they keep of a list item: the transaction type keeps its leading
    // letters, the bank type the part before the colon, the post type the part after it, and the
    // ID type the whole item.
    EXPECT_EQ(cell(0, FSRMCol::TxType), u"SPU");
    EXPECT_EQ(cell(0, FSRMCol::RecName), FSRMSamples::join35({u"JOHN SMITH"_s, u"1 MAIN ST"_s}));
    EXPECT_EQ(cell(0, FSRMCol::BankType), u"A");
    EXPECT_EQ(cell(0, FSRMCol::PostType), u"內扣");
    EXPECT_EQ(cell(0, FSRMCol::IDType), u"3：民間");

    // An update keeps the row's number and replaces its amount in the total: JPY 5000 becomes
    // 7000, not 12000.
    mark(1);
    type(u"JPY-日圓"_s, u"7000"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Upd));
    EXPECT_EQ(cell(1, FSRMCol::Seq), u"00002");
    EXPECT_EQ(ed.txtTotalAmt, u"USD$120.5 JPY$7000 ");

    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Del));     // the marked row 00002
    EXPECT_FALSE(ed.ApplyEdit(GridEditMode::Upd));    // nothing marked now
    EXPECT_EQ(dialogs.shown.last().text, u"請選擇一筆資料");
    EXPECT_EQ(dialogs.shown.last().title, u"警告訊息");
    // With 00002 gone, row 1 is now the one numbered 00003, so this delete leaves 00001 alone in
    // the grid.
    mark(1);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Del));
    // Numbers of deleted rows are not handed out again: this becomes the second row of the grid
    // but gets 00004.
    type(u"USD"_s, u"1"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(cell(1, FSRMCol::Seq), u"00004");       // numbering goes on

    mark(0);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Del));
    mark(0);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Del));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(ed.labTotalCnt, u"0");
    // Deleting down to nothing shows "0" here, whereas opening an empty file leaves the amount
    // text empty.
    EXPECT_EQ(ed.txtTotalAmt, u"0");
}

TEST_F(FSRMEditorTest, AFailedCheckLeavesTheGridAndNamesTheControl)
{
    type(u"JPY"_s, u"100.5"_s);
    // Cleared by hand, so the check below shows that the refused add did not set it.
    ed.m_IsDirty = false;
    EXPECT_FALSE(ed.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(dialogs.messages().last(), u"日幣(JPY),交易金額不可輸入小數!!");
    EXPECT_EQ(ed.pendingFocus, u"txtTxAmt");
    EXPECT_EQ(rows(), 0);
    // A refused add uses up no number, so the next accepted row follows without a gap.
    EXPECT_EQ(ed.m_iSeq, 0);
    EXPECT_FALSE(ed.m_IsDirty);
    // A third decimal in a dollar amount is accepted but does not push the amount up: 2.125
    // becomes 2.12, not 2.13.
    type(u"USD"_s, u"2.125"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    EXPECT_EQ(cell(0, FSRMCol::Amount), u"2.12");
}

TEST_F(FSRMEditorTest, OpenThenSaveWritesTheSameBytesAndCapturesNewPayees)
{
    openGolden();
    ASSERT_EQ(rows(), 3);
    // Opening fills the grid only. The record list is filled by a save, as the count of three
    // further down shows.
    EXPECT_TRUE(ed.m_dicFileRecs.records().isEmpty());
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(ed.m_iSeq, 3);
    EXPECT_EQ(cell(2, FSRMCol::Seq), u"00003");
    // The file holds amounts in hundredths without a decimal point, for the yen as well: 525 reads
    // as 5.25 and 500000 as 5000.
    EXPECT_EQ(cell(0, FSRMCol::Amount), u"5.25");
    EXPECT_EQ(cell(1, FSRMCol::Amount), u"5000");
    // The file has only the code, and the cell shows its text: 0 is 內扣 and 1 is 外加.
    EXPECT_EQ(cell(1, FSRMCol::PostType), u"內扣");
    EXPECT_EQ(cell(0, FSRMCol::PostType), u"外加");
    EXPECT_EQ(ed.labTotalCnt, u"3");
    EXPECT_EQ(ed.txtTotalAmt, u"USD$5.25 JPY$5000 EUR$9999999999999.99 ");

    dialogs.clearShown();
    // The answers are the file name and Yes to storing the new payees. out.AP does not exist yet,
    // so there is no overwrite question.
    dialogs.answerSave(upDown(u"out.AP"_s)).answer(MsgResult::Yes);
    // Opening left this false; setting it lets the check below show that a finished save clears
    // it.
    ed.m_IsDirty = true;
    ed.cmdSave_Click();
    EXPECT_TRUE(ed.m_bSaveOk);
    EXPECT_FALSE(ed.m_IsDirty);
    EXPECT_EQ(readFileBytes(upDown(u"out.AP"_s)), golden());
    // The save's records are the rows written: they write the same file.
    ASSERT_EQ(ed.m_dicFileRecs.records().count(), 3);
    EXPECT_EQ(ed.m_dicFileRecs.records()[0].value(u"MasterSeq"_s), u"00001"_s);
    EXPECT_EQ(WriteFSRMFile(ed.m_dicFileRecs.records(), upDown(u"again.AP"_s)), QString());
    EXPECT_EQ(readFileBytes(upDown(u"again.AP"_s)), golden());
    // Counted from the end, because the save dialog comes first in the list and the payee question
    // follows the success message.
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 3].text, u"智慧型外匯格式:存檔成功");
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].text, u"有新增收款人資料，是否存入收款人資料區!!");
    EXPECT_EQ(dialogs.shown.last().text, u"客戶資料新增 3筆");
    EXPECT_EQ(dialogs.shown.first().file.fileName, u"20261217FSRM.AP");
    EXPECT_EQ(dialogs.shown.first().file.filter, u"*.AP|*.AP|所有檔案(*.*)|*.*");

    RecordCollection stored;
    ASSERT_EQ(ReadFCustData(stored), QString());
    ASSERT_EQ(stored.count(), 3);
    // The two name lines are stored as one text: "JOHN SMITH" is padded to 35 characters in front
    // of the address, and the blanks after the last line are gone.
    EXPECT_EQ(stored[0].value(u"CustName"_s), u"JOHN SMITH                         1 MAIN ST LONDON");
    EXPECT_EQ(stored[0].value(u"PostType"_s), u"外加");
    EXPECT_EQ(stored[1].value(u"PostType"_s), u"內扣");
    EXPECT_EQ(stored[1].value(u"MidBank"_s), u"CHASUS33");
    EXPECT_EQ(stored[2].value(u"EMail"_s), QString());

    // Saved again over the same file: asked first, and no new payee now.
    dialogs.clearShown();
    // This time Yes answers the overwrite question. All three names are in the store by now, so
    // nothing follows the success message.
    dialogs.answerSave(upDown(u"out.AP"_s)).answer(MsgResult::Yes);
    ed.cmdSave_Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{u"該檔案已存在,是否覆蓋其內容??"_s, u"智慧型外匯格式:存檔成功"_s}));
}

TEST_F(FSRMEditorTest, OpenWithANewDateAndOpenFailuresThatChangeNothing)
{
    // A stored payee's code is found by its account, leading zeros aside.
    RecordCollection payees;
    // The second golden line pays to 123456789. Compared as numbers the two accounts are equal, so
    // row 1 gets P02.
    payees.add({{u"CustNo"_s, u"P02"_s}, {u"CustName"_s, u"ACME"_s}, {u"Account"_s, u"000123456789"_s},
                {u"PostType"_s, u"外加"_s}});
    // The first payee of a number wins; an account that is not a number
    // finds no payee, even one stored with the same text.
    payees.add({{u"CustNo"_s, u"P03"_s}, {u"CustName"_s, u"ACME 2"_s}, {u"Account"_s, u"123456789"_s},
                {u"PostType"_s, u"外加"_s}});
    payees.add({{u"CustNo"_s, u"P04"_s}, {u"CustName"_s, u"SMITH"_s},
                {u"Account"_s, u"GB29NWBK60161331926819"_s}, {u"PostType"_s, u"外加"_s}});
    ASSERT_EQ(WriteFCustData(payees), QString());
    // The payee store was still empty when SetUp loaded, so the editor loads again to learn of
    // these three.
    ed.Load();
    openGolden(u"20270105"_s);
    EXPECT_EQ(cell(1, FSRMCol::RecNo), u"P02");
    EXPECT_EQ(cell(0, FSRMCol::RecNo), QString());
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cell(r, FSRMCol::TxDate), u"20270105");

    // A line whose amount is not digits: the grid stays as it was.
    QByteArray bytes = golden();
    // A line takes 783 bytes, 781 of data plus CR LF, and its amount fills positions 73 to 87.
    // Index 80 counts from zero and is position 81, so this spoils the ninth digit of the second
    // line's amount.
    bytes[783 + 80] = 'x';
    writeFileBytes(upDown(u"bad.AP"_s), bytes);
    dialogs.clearShown();
    dialogs.answerOpen(upDown(u"bad.AP"_s));
    EXPECT_FALSE(ed.cmdOpenFile_Click());
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"應用程式錯誤(13-第 2 筆金額"_s));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, FSRMCol::TxDate), u"20270105");

    // A later line that is not Big5 is told before an earlier bad amount.
    bytes[2 * 783 + 300] = char(0xFF);
    writeFileBytes(upDown(u"bad.AP"_s), bytes);
    dialogs.answerOpen(upDown(u"bad.AP"_s));
    EXPECT_FALSE(ed.cmdOpenFile_Click());
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案讀取錯誤(950-第3行"_s))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(rows(), 3);

    dialogs.answerOpen(upDown(u"none.AP"_s));
    EXPECT_FALSE(ed.cmdOpenFile_Click());
    EXPECT_EQ(dialogs.messages().last(), u"無檔案!!");
    EXPECT_EQ(ed.labTotalCnt, u"3");

    // Unsaved changes: Yes, then the save dialog cancelled, keeps all.
    ed.m_IsDirty = true;
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    // Saving was chosen but did not happen, so the open is given up instead of dropping the
    // unsaved rows.
    EXPECT_FALSE(ed.cmdOpenFile_Click());
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_EQ(rows(), 3);

    // An empty file empties the grid; No drops the changes.
    writeFileBytes(upDown(u"empty.AP"_s), QByteArray());
    dialogs.answer(MsgResult::No).answerOpen(upDown(u"empty.AP"_s)).answer(MsgResult::No);
    ASSERT_TRUE(ed.cmdOpenFile_Click());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(ed.labTotalCnt, u"0");
    EXPECT_EQ(ed.txtTotalAmt, QString());
    EXPECT_FALSE(ed.m_IsDirty);
}

TEST_F(FSRMEditorTest, EveryBadRowIsNamedAndNothingIsWritten)
{
    for (const QString& amount : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) {
        type(u"USD"_s, amount);
        ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    }
    // The cells are set directly, past the checks in ApplyEdit, because the save has to check the
    // grid on its own.
    ed.grid().setCell(1, FSRMCol::TxType, QString());
    // Many number parsers take 1e3 as 1000; as an amount it is refused.
    ed.grid().setCell(4, FSRMCol::Amount, u"1e3"_s);
    dialogs.clearShown();
    ed.cmdSave_Click();
    // Indexes 1 and 4 are rows 2 and 5 to the user. Checking goes on after the first bad row, so
    // one save names both.
    EXPECT_EQ(dialogs.messages(), (QStringList{u"第 2 筆，交易類別輸入錯誤!!"_s, u"第 5 筆，交易金額輸入錯誤!!"_s}));
    EXPECT_FALSE(ed.m_bSaveOk);
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_TRUE(QDir(folder.file(u"UpDownFile"_s)).isEmpty());
}

TEST_F(FSRMEditorTest, APayerWithoutACompanyRecordIsRefused)
{
    type(u"USD"_s, u"1"_s);
    // The add accepts this account. That it has no company record is told only by the save.
    ed.in.insert(u"cboPayAccount"_s, ValidAccount(u"77707000001"_s));
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    dialogs.clearShown();
    ed.cmdSave_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{u"第 1 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s});
    EXPECT_FALSE(ed.m_bSaveOk);
}

TEST_F(FSRMEditorTest, ARowTheFileCannotHoldIsNamedBeforeTheDialog)
{
    type(u"USD"_s, u"1"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    ed.grid().setCell(0, FSRMCol::RecAccount, QString(36, u'9'));
    dialogs.clearShown();
    ed.cmdSave_Click();
    // The list holds file dialogs as well as messages, so a size of one means the save dialog was
    // not shown.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, u"第 1 筆「收款人帳號」欄位超過35個字元!!");
    EXPECT_FALSE(ed.m_bSaveOk);
}

// Every row is checked before a line the file cannot hold is named: a check
// that fails on a later row is all the save says.
TEST_F(FSRMEditorTest, EveryRowIsCheckedBeforeALineIsRefused)
{
    for (int i = 0; i < 3; ++i) {
        type(u"USD"_s, u"1"_s);
        ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    }
    // Row 1 gets a value too long for the file and row 2 a payer without a company record, which
    // are found at different stages of the save.
    ed.grid().setCell(0, FSRMCol::RecAccount, QString(36, u'9'));
    ed.grid().setCell(1, FSRMCol::PayAccount, ValidAccount(u"77707000001"_s));
    dialogs.clearShown();
    ed.cmdSave_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{u"第 2 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s});

    // With row 2 put right, the unchanged fault in row 1 is what stops the save.
    ed.grid().setCell(1, FSRMCol::PayAccount, FSRMSamples::Payer);
    dialogs.clearShown();
    ed.cmdSave_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{u"第 1 筆「收款人帳號」欄位超過35個字元!!"_s});
    EXPECT_FALSE(ed.m_bSaveOk);
    EXPECT_TRUE(QDir(folder.file(u"UpDownFile"_s)).isEmpty());
}

TEST_F(FSRMEditorTest, AYenAmountOfNothingIsAddedAndSaved)
{
    // Zero passes the checks of both the add and the save. The No queued below declines to store
    // the payee.
    type(u"JPY"_s, u"0"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    dialogs.clearShown();
    dialogs.answerSave(upDown(u"zero.AP"_s)).answer(MsgResult::No);
    ed.cmdSave_Click();
    EXPECT_TRUE(ed.m_bSaveOk) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().first(), u"智慧型外匯格式:存檔成功");
}

TEST_F(FSRMEditorTest, DecliningOrFailingTheWriteLeavesTheSaveNotDone)
{
    type(u"USD"_s, u"1"_s);
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    writeFileBytes(upDown(u"old.AP"_s), "old");
    dialogs.answerSave(upDown(u"old.AP"_s)).answer(MsgResult::No);
    ed.cmdSave_Click();
    EXPECT_FALSE(ed.m_bSaveOk);
    EXPECT_EQ(readFileBytes(upDown(u"old.AP"_s)), "old");

    // Yes gets past the overwrite question, since the path exists, and the write itself then fails
    // with error 75. The changes still count as unsaved.
    dialogs.answerSave(folder.file(u"UpDownFile"_s)).answer(MsgResult::Yes);   // a folder
    ed.cmdSave_Click();
    EXPECT_FALSE(ed.m_bSaveOk);
    EXPECT_TRUE(ed.m_IsDirty);
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案寫入錯誤(75-"_s));

    // 離開: No closes; Yes closes only once the save is done.
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    EXPECT_FALSE(ed.ConfirmExit());
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(ed.ConfirmExit());
}

TEST_F(FSRMEditorTest, AnEmptyGridSavesAnEmptyFile)
{
    // No rows means no payees to offer, so the file name is the only answer needed.
    dialogs.answerSave(upDown(u"empty.AP"_s));
    ed.cmdSave_Click();
    EXPECT_TRUE(ed.m_bSaveOk);
    EXPECT_EQ(readFileBytes(upDown(u"empty.AP"_s)), QByteArray());
    EXPECT_EQ(dialogs.messages(), QStringList{u"智慧型外匯格式:存檔成功"_s});
}

TEST_F(FSRMEditorTest, OneNewPayeePerNameAndStoreReadAfresh)
{
    type(u"USD"_s, u"1"_s, u"NEW PAYEE"_s);
    // The same name goes in twice, and the save must make one payee of it.
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    ASSERT_TRUE(ed.ApplyEdit(GridEditMode::Add));
    // Another window stored a payee since this one loaded.
    RecordCollection other;
    other.add({{u"CustNo"_s, u"X9"_s}, {u"CustName"_s, u"OTHER"_s}, {u"BankType"_s, u"A"_s},
               {u"PostType"_s, u"外加"_s}});
    // Written past the editor, whose list was loaded while the store was empty. Adding to that old
    // list and writing it back would lose X9; the count of two below shows that this does not
    // happen.
    ASSERT_EQ(WriteFCustData(other), QString());

    dialogs.answerSave(upDown(u"a.AP"_s)).answer(MsgResult::No);
    ed.cmdSave_Click();                          // No: nothing added
    // The first save stored nobody, so the payee is still new and the question comes back.
    dialogs.answerSave(upDown(u"b.AP"_s)).answer(MsgResult::Yes);
    ed.cmdSave_Click();                          // asked again, Yes
    RecordCollection stored;
    ASSERT_EQ(ReadFCustData(stored), QString());
    ASSERT_EQ(stored.count(), 2);
    EXPECT_EQ(stored[0].value(u"CustNo"_s), u"X9");
    EXPECT_EQ(stored[1].value(u"CustNo"_s), u"C01");
    EXPECT_EQ(stored[1].value(u"PostType"_s), u"內扣");
    // The editor finds the new payee without another Load, so a save must refresh its list as well
    // as the store.
    EXPECT_TRUE(ed.FindPayee(u"CustName"_s, stored[1].value(u"CustName"_s)));
}

} // namespace

// A country is its code as the list has it, whatever the box held: in the
// file and in the payees the save stores. A code the list lacks, or one of
// three letters, is refused where it is typed and where a save meets it.
TEST_F(FSRMEditorTest, ACountryIsItsListedCodeInUpperCase)
{
    struct Case {
        QString typed;
        QString code;      // in the file; empty: refused with `message`
        QString message;
    };
    const QString wrong = u"收款國家別輸入錯誤!!"_s;
    // Codes of three letters are refused rather than cut: CHN cut to two letters would be CH,
    // Switzerland, and AUT would be AU, Australia.
    const Case cases[] = {
        {u"US-美國"_s, u"US"_s, {}}, {u"us"_s, u"US"_s, {}}, {u"XK"_s, u"XK"_s, {}},
        {u"CHN"_s, {}, wrong},       {u"AUT"_s, {}, wrong},  {u"TWN"_s, {}, wrong},
        {u"U1"_s, {}, wrong},        {u"ZZ"_s, {}, wrong},   {u""_s, {}, u"請輸入收款國家別!!"_s},
    };
    QStringList written;
    for (const Case& c : cases) {
        // The count of accepted cases goes into the name, so the three accepted rows are three
        // different payees. Under one shared name the save would store just one.
        type(u"USD"_s, u"1"_s, u"PAYEE "_s + QString::number(written.size()));
        ed.in[u"cboCountryType"_s] = c.typed;
        dialogs.clearShown();
        EXPECT_EQ(ed.ApplyEdit(GridEditMode::Add), c.message.isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.typed.toStdString();
        if (c.message.isEmpty())
            written.append(c.code);
    }
    ASSERT_EQ(rows(), 3);

    dialogs.answerSave(upDown(u"c.AP"_s)).answer(MsgResult::Yes);
    ed.cmdSave_Click();
    ASSERT_TRUE(ed.m_bSaveOk) << dialogs.messages().join(u'|').toStdString();
    RecordCollection payees;
    ASSERT_EQ(ReadFCustData(payees), QString());
    ASSERT_EQ(payees.count(), 3);
    // The file is opened again so that the cells show what was written, not what was typed.
    dialogs.answerOpen(upDown(u"c.AP"_s)).answer(MsgResult::No);
    ASSERT_TRUE(ed.cmdOpenFile_Click());
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cell(r, FSRMCol::CountryType), written[r]) << r;
        EXPECT_EQ(payees[r].value(u"CountryType"_s), written[r]) << r;
    }

    // A row whose cell holds a code of three letters is named by the save.
    ed.grid().setCell(1, FSRMCol::CountryType, u"CHN"_s);
    dialogs.clearShown();
    ed.cmdSave_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{u"第 2 筆，收款國家別輸入錯誤!!"_s});
    EXPECT_FALSE(ed.m_bSaveOk);
}
