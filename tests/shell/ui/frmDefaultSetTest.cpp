/*
 * Tests the settings window against real files: four defaults kept in DefaultSet.dat and the bank
 * branch list in BankCode.dat, compared byte by byte after an action. The window reads the files
 * when it is constructed, so a test writes them first and then creates the window. Edits go
 * through the boxes and buttons, and a save checks the values before it writes. ScriptedDialogs
 * records the messages and hands out queued answers in order, so an answer must be queued before
 * the click or close that raises the question.
 */
#include "shell/ui/frmDefaultSet.h"
#include "platform/Big5Text.h"
#include "platform/ui/KeyBehavior.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList listItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A program folder with both files, and the window loaded from it.
struct SettingsFixture : ::testing::Test {
    // Declared before the form, so it outlives the form: members are destroyed in reverse order.
    TempProgramFolder folder;
    // Each line is a seven-digit code with the name directly after it; the space shown between
    // them in the window's list is not in the file.
    const QByteArray banks = big5Lines({U("0040037臺灣銀行營業部"), U("0040059臺灣銀行公庫部"),
                                        U("9900018Korvane總行營業部")});
    // The second line has spaces around its equals sign: loading accepts them and saving writes
    // the line without them. The last two lines have no box in this window, yet a save has to keep
    // them.
    const QByteArray settings = big5Lines({U("原存行帳號=123456789018"), U("匯款銀行 = 0040037"),
                                           U("匯款人=王小明"), U("轉出銀行=0040059"),
                                           U("格式轉換=Y"), U("整批轉帳=Y")});
    std::unique_ptr<frmDefaultSet> form;

    void SetUp() override
    {
        writeFileBytes(folder.file("BankCode.dat"), banks);
        writeFileBytes(folder.file("DefaultSet.dat"), settings);
        form = std::make_unique<frmDefaultSet>();
        form->show();
    }
    QByteArray defaultSet() const { return readFileBytes(folder.file("DefaultSet.dat")); }
    QByteArray bankCode() const { return readFileBytes(folder.file("BankCode.dat")); }
    // A click on a row of the list.
    void selectRow(int row)
    {
        QListWidget* list = form->List1;
        // visualItemRect() is relative to the visible part of the list, so the row is scrolled
        // into view before its centre is clicked.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }
};
} // namespace

TEST_F(SettingsFixture, LoadsBothFiles)
{
    EXPECT_EQ(form->windowTitle(), U("基本設定"));
    EXPECT_EQ(form->txtAcno->text(), U("123456789018"));
    EXPECT_EQ(form->txtRemitBank->text(), U("0040037"));
    EXPECT_EQ(form->txtCName->text(), U("王小明"));
    EXPECT_EQ(form->txtBank->text(), U("0040059"));
    EXPECT_EQ(listItems(form->List1), (QStringList{U("0040037 臺灣銀行營業部"), U("0040059 臺灣銀行公庫部"),
                                                   U("9900018 Korvane總行營業部")}));
    // The first entry is selected and fills the two boxes.
    EXPECT_EQ(form->List1->currentRow(), 0);
    EXPECT_EQ(form->txtBankCode->text(), U("0040037"));
    EXPECT_EQ(form->txtBankName->text(), U("臺灣銀行營業部"));
    EXPECT_TRUE(form->cmdUpdate->isEnabled());
    // Filling the boxes from a file or from a selected row is not an edit.
    EXPECT_FALSE(form->isDirty());

    selectRow(2);
    EXPECT_EQ(form->txtBankCode->text(), U("9900018"));
    EXPECT_EQ(form->txtBankName->text(), U("Korvane總行營業部"));
    EXPECT_FALSE(form->isDirty());
}

// Missing files count as an empty start and not as an error: no message appears, and 修改 and 刪除 are
// disabled while the list has no entry to act on.
TEST(frmDefaultSetAlone, MissingFilesGiveEmptyBoxesAndList)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    frmDefaultSet form;
    EXPECT_EQ(form.txtAcno->text(), QString());
    EXPECT_EQ(form.txtBank->text(), QString());
    EXPECT_EQ(form.List1->count(), 0);
    EXPECT_FALSE(form.cmdUpdate->isEnabled());
    EXPECT_FALSE(form.cmdDelete->isEnabled());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsFixture, SaveWritesFourLinesAndTheListThenReadsThemBack)
{
    ScriptedDialogs dialogs;
    form->txtAcno->clear();              // an empty deposit account is accepted
    form->txtCName->setText(U(" 王大明 "));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    // Each of the four lines is rewritten where it stood; the menu flags stay.
    EXPECT_EQ(defaultSet(), big5Lines({U("原存行帳號="), U("匯款銀行=0040037"), U("匯款人= 王大明 "),
                                       U("轉出銀行=0040059"), U("格式轉換=Y"), U("整批轉帳=Y")}));
    EXPECT_EQ(bankCode(), banks);   // lines read are written back unchanged

    frmDefaultSet again;
    EXPECT_EQ(again.txtAcno->text(), QString());
    EXPECT_EQ(again.txtCName->text(), U("王大明"));   // reading trims the value
    EXPECT_EQ(listItems(again.List1), listItems(form->List1));
}

TEST_F(SettingsFixture, InvalidDefaultsAreRefusedAndNothingIsWritten)
{
    struct Case {
        // A pointer to member names the box, so each case can apply it to its own new window.
        QLineEdit* frmDefaultSet::*box;
        const char* text;
        const char* message;
    };
    // Apart from the empty codes, the wrong numbers are one digit away from accepted ones: 0040058
    // against 0040059, 004003 against 0040037, 123456789017 against 123456789018. The last case
    // holds a character that Big5 cannot store.
    const Case cases[] = {
        {&frmDefaultSet::txtBank, "", "轉出銀行代碼輸入錯誤！"},
        {&frmDefaultSet::txtBank, "0040058", "轉出銀行代碼輸入錯誤！"},
        {&frmDefaultSet::txtRemitBank, "", "匯款銀行代碼輸入錯誤！"},
        {&frmDefaultSet::txtRemitBank, "004003", "匯款銀行代碼輸入錯誤！"},
        {&frmDefaultSet::txtAcno, "123456789017", "原存行帳號輸入錯誤！！"},
        {&frmDefaultSet::txtCName, "Caf\u00e9", "匯款人含有無法以Big5儲存的字元「\u00e9」，請修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new window per case starts with the loaded, valid values, so the one wrong box decides
        // which message appears.
        frmDefaultSet window;
        window.show();
        QLineEdit* box = window.*(c.box);
        box->setText(U(c.text));
        ScriptedDialogs dialogs;
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), box);
        EXPECT_EQ(defaultSet(), settings);
        EXPECT_EQ(bankCode(), banks);
        window.txtBank->setText(U("0040059"));   // leave it valid: no question at close
        window.txtRemitBank->setText(U("0040037"));
        window.txtAcno->clear();
        window.txtCName->clear();
        // Should closing ask about unsaved changes, this No lets the window go without writing.
        // The close has to come while `dialogs` still exists to take the question.
        dialogs.answer(MsgResult::No);
        window.close();
    }
}

// Follows one list through all three buttons. Call the loaded entries A, B, C and the new one N:
// adding twice gives A B C N N, changing A moves it to the end as B C N N A, and deleting row 0
// leaves C N N A, the order expected in the file.
TEST_F(SettingsFixture, AddUpdateDeleteShapeTheSavedList)
{
    ScriptedDialogs dialogs;
    // 新增 twice with the same code: both stay.
    form->txtBankCode->setText(U("0050027"));
    form->txtBankName->setText(U("土地銀行"));
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(form->windowTitle(), U("基本設定"));   // only 修改 marks the caption
    EXPECT_EQ(form->List1->count(), 5);

    // 修改 of the first entry moves it to the end.
    selectRow(0);
    form->txtBankName->setText(U("營業部改名"));
    dialogs.answer(MsgResult::Yes);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), U("基本設定 *"));
    EXPECT_EQ(form->txtBankName->text(), U("營業部改名"));
    EXPECT_EQ(form->List1->item(4)->text(), U("0040037 營業部改名"));

    // Nothing selected now: 修改 and 刪除 ask for a selection.
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().mid(1), (QStringList{U("請選擇銀行代碼!"), U("請選擇銀行代碼!")}));

    // 刪除 answered No changes nothing; Yes removes.
    selectRow(0);
    // The answers are used in this order, one per click. After the No the row is still selected,
    // so the second click needs no new selection.
    dialogs.answer(MsgResult::No).answer(MsgResult::Yes);
    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(form->List1->count(), 5);
    QTest::mouseClick(form->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(form->List1->count(), 4);

    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(bankCode(), big5Lines({U("9900018Korvane總行營業部"), U("0050027土地銀行"),
                                     U("0050027土地銀行"), U("0040037營業部改名")}));
    // One question for the change and one for each of the two confirmed clicks on 刪除. No is the
    // default button each time, so pressing Enter without reading changes nothing.
    const QStringList asked{U("是否要修改？"), U("是否要刪除？"), U("是否要刪除？")};
    QStringList questions;
    for (const auto& s : dialogs.shown)
        if (s.buttons == MsgButtons::YesNo) {
            questions << s.text;
            EXPECT_EQ(s.defaultButton, MsgResult::No);
        }
    EXPECT_EQ(questions, asked);
}

TEST_F(SettingsFixture, BankEntriesAreChecked)
{
    ScriptedDialogs dialogs;
    // The name box still holds the first entry's name, so only the code can be at fault. 0040038
    // is refused although 0050027, just as absent from the list, passes below: the code itself is
    // judged, not its presence in the list.
    form->txtBankCode->setText(U("0040038"));
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    form->txtBankCode->setText(U("0050027"));
    form->txtBankName->setText(U("Caf\u00e9銀行"));
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    selectRow(1);
    // This character takes two UTF-16 units, and the message has to quote both to show it whole.
    // The refusal comes before the question 是否要修改？, as no question is among the recorded messages.
    form->txtBankName->setText(U("\U0001F600"));
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{U("銀行代碼輸入錯誤！"), U("名稱含有無法以Big5儲存的字元「\u00e9」，請修改！"),
                           U("名稱含有無法以Big5儲存的字元「\U0001F600」，請修改！")}));
    EXPECT_EQ(form->List1->count(), 3);
    // Refused entries, and text that only stands in the two entry boxes, do not count as unsaved
    // changes.
    EXPECT_FALSE(form->isDirty());
}

TEST_F(SettingsFixture, CodeBoxesTakeDigitsOnly)
{
    form->activateWindow();
    for (QLineEdit* box : {form->txtAcno, form->txtRemitBank, form->txtBank, form->txtBankCode}) {
        box->clear();
        box->setFocus();
        // Sent as key presses so that the box's typing rules apply: of 0a4B-0 3 the digits 0, 4, 0
        // and 3 remain.
        QTest::keyClicks(box, U("0a4B-0 3"));
        EXPECT_EQ(box->text(), U("0403")) << box->objectName().toStdString();
    }
    form->txtCName->clear();
    QTest::keyClicks(form->txtCName, U("ab 1"));
    EXPECT_EQ(form->txtCName->text(), U("ab 1"));
    EXPECT_EQ(KeyBehavior::typingLimit(form->txtBankName), 20);
    EXPECT_EQ(KeyBehavior::typingLimit(form->txtAcno), 12);
    EXPECT_EQ(KeyBehavior::typingLimit(form->txtBank), 7);
}

TEST_F(SettingsFixture, CloseQuestion)
{
    // No: closes without writing.
    {
        ScriptedDialogs dialogs;
        form->txtCName->setText(U("改了"));
        dialogs.answer(MsgResult::No);
        QTest::mouseClick(form->cmdQuit, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList{U("尚未存檔，是否要儲存？")});
        EXPECT_EQ(dialogs.shown.front().defaultButton, MsgResult::No);
        EXPECT_EQ(defaultSet(), settings);
    }
    // Yes with a wrong 轉出銀行: the message, the window stays open, nothing written.
    {
        frmDefaultSet window;
        window.show();
        window.txtBank->setText(U("1234567"));
        ScriptedDialogs dialogs;
        dialogs.answer(MsgResult::Yes);
        // close() returns false when the window refuses: the Yes starts a save, the save stops at
        // the wrong code, and the window stays so that the edit is not lost.
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialogs.messages(), (QStringList{U("尚未存檔，是否要儲存？"), U("轉出銀行代碼輸入錯誤！")}));
        EXPECT_EQ(defaultSet(), settings);
        // Yes once the value is right: saved and closed.
        window.txtBank->setText(U("0040059"));
        dialogs.answer(MsgResult::Yes);
        EXPECT_TRUE(window.close());
        // Only the spaces around one equals sign differ from the loaded file, because the values
        // are back to what they were.
        EXPECT_EQ(defaultSet(), big5Lines({U("原存行帳號=123456789018"), U("匯款銀行=0040037"),
                                           U("匯款人=王小明"), U("轉出銀行=0040059"), U("格式轉換=Y"),
                                           U("整批轉帳=Y")}));
    }
    // Unchanged: no question.
    {
        frmDefaultSet window;
        window.show();
        ScriptedDialogs dialogs;
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST_F(SettingsFixture, FailedWriteIsReportedAndKeepsTheWindow)
{
    // The bank list cannot be written (a link into a folder that is gone
    // stands in its place): the settings file is not touched either.
    ASSERT_TRUE(QFile::remove(folder.file("BankCode.dat")));
    ASSERT_TRUE(QFile::link(folder.file("gone/BankCode.dat"), folder.file("BankCode.dat")));
    // Loads again with the link in place. Without this the window would still hold the state of
    // the removed file, and the save could end at the message about files changed since loading
    // instead of at the write error.
    form->Form_Load();
    ScriptedDialogs dialogs;
    form->txtCName->setText(U("新的匯款人"));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(U("BankCode.dat檔案寫入錯誤(")));
    EXPECT_TRUE(form->isVisible());
    // A failed save keeps the edit marked as unsaved, so a No is queued below for the question at
    // closing.
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(defaultSet(), settings);
    dialogs.answer(MsgResult::No);
    form->close();
}

// Two windows (of two copies of the program) loaded from the same files: the
// first save goes through; the second finds the files changed since it
// loaded them, writes nothing, and keeps its window and its edits.
TEST_F(SettingsFixture, ASaveOverFilesSavedSinceTheyWereLoadedIsRefused)
{
    // Both windows start from the same file content: `form` was loaded in SetUp, and this one
    // before anything is saved.
    frmDefaultSet other;
    other.show();
    ScriptedDialogs dialogs;
    other.txtCName->setText(U("其他視窗"));
    QTest::mouseClick(other.cmdSave, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QByteArray saved = defaultSet();

    form->txtCName->setText(U("本視窗"));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{U("資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(form->txtCName->text(), U("本視窗"));
    EXPECT_EQ(defaultSet(), saved);
    EXPECT_EQ(bankCode(), banks);
    dialogs.answer(MsgResult::No);
    form->close();
}

TEST(frmDefaultSetAlone, AnUnreadableBankListIsNotSavedOver)
{
    TempProgramFolder folder;
    // A folder under the file's name exists but cannot be read as a file, unlike a file that is
    // simply missing. The empty list shown after such a failed read must not be taken for the real
    // content.
    ASSERT_TRUE(QDir(folder.path()).mkdir("BankCode.dat"));
    ScriptedDialogs dialogs;
    frmDefaultSet form;
    form.show();
    EXPECT_EQ(form.List1->count(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Valid codes are entered so that a wrong default cannot be what stops the save.
    form.txtBank->setText(U("0040059"));
    form.txtRemitBank->setText(U("0040037"));
    QTest::mouseClick(form.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{U("BankCode.dat檔案讀取錯誤，未存檔！")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder.file("DefaultSet.dat")));
    dialogs.answer(MsgResult::No);
    form.close();
}

TEST_F(SettingsFixture, HostedInTheMdiArea)
{
    form.reset();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* window = new frmDefaultSet;
    // addSubWindow() wraps the window in a frame owned by the area, so nothing here deletes it.
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->show();
    window->Form_Load();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    window->txtBank->clear();
    ScriptedDialogs dialogs;
    dialogs.answer(MsgResult::Yes);
    EXPECT_FALSE(frame->close());   // the window refuses: its value is wrong
    EXPECT_TRUE(frame->isVisible());
    window->txtBank->setText(U("0040059"));
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    // A successful save has to close the frame as well, or an empty frame would be left in the
    // area.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(dialogs.messages(), (QStringList{U("尚未存檔，是否要儲存？"), U("轉出銀行代碼輸入錯誤！")}));
}

// Entries of BankCode.dat with bytes that are not Big5: the window names
// them, and saving the four defaults writes each entry back as its own bytes
// (entries that decode alike and entries shorter than a code included), or
// refuses when the bytes hold a control character, as for a typed entry.
TEST(frmDefaultSetBadBytes, KeepsEachBadEntrysOwnBytesOrRefusesAControlByte)
{
    struct Case {
        const char* name;
        QList<QByteArray> entries;   // after the first, clean one
        QString refusal;             // empty: saved, files as expected
    };
    const QByteArray clean = Big5::encode(U("0040037臺灣銀行營業部"));
    // The byte 0x81 starts a two-byte character that the blank cannot finish. The pair ending in
    // 0xff and 0xfe differs only in a byte that cannot be decoded, so writing back decoded text
    // would make both alike. The explicit length matters in the NUL row: without the 10, the entry
    // would end at the NUL.
    const Case cases[] = {
        {"a cut character", {Big5::encode(U("0040059臺灣")) + QByteArray("\x81\x20", 2)}, {}},
        {"two entries that decode alike", {"9900012A\xff", "9900012A\xfe"}, {}},
        {"shorter than a code", {"12\xff", "9900018A"}, {}},
        {"a tab beside the bad byte", {"9900012A\t\xff"}, U("BankCode.dat第2行含有定位字元，未存檔！")},
        {"a NUL beside the bad byte", {QByteArray("9900012A\0\xff", 10)},
         U("BankCode.dat第2行含有控制字元(代碼0)，未存檔！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        QByteArray banks = clean + "\r\n";
        for (const QByteArray& e : c.entries) banks += e + "\r\n";
        // A line with neither an equals sign nor a line end: the save keeps it as the first line
        // and adds the four defaults after it.
        const QByteArray settings = "old";
        writeFileBytes(folder.file("BankCode.dat"), banks);
        writeFileBytes(folder.file("DefaultSet.dat"), settings);
        ScriptedDialogs dialogs;
        frmDefaultSet form;
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].startsWith(U("BankCode.dat第2行「")))
            << dialogs.messages()[0].toStdString();
        form.txtRemitBank->setText(U("0040037"));
        form.txtBank->setText(U("0040037"));
        form.txtCName->setText(U("王小明"));
        QTest::mouseClick(form.cmdSave, Qt::LeftButton);
        // Holds for both outcomes: a save writes the very same bytes back, and a refusal writes
        // nothing.
        EXPECT_EQ(readFileBytes(folder.file("BankCode.dat")), banks);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")),
                      big5Lines({U("old"), U("原存行帳號="), U("匯款銀行=0040037"), U("匯款人=王小明"),
                                 U("轉出銀行=0040037")}));
        } else {
            // Entry 0 is the message from loading, so the refusal is at 1; value() gives an empty
            // text if it is absent.
            EXPECT_EQ(dialogs.messages().value(1), c.refusal);
            EXPECT_EQ(readFileBytes(folder.file("DefaultSet.dat")), settings);
        }
    }
}

// A line break in 名稱 or 匯款人 would add a bogus branch line to BankCode.dat
// or a fifth line to DefaultSet.dat: the boxes never hold one.
TEST_F(SettingsFixture, ALineBreakNeverReachesANameOrTheRemitter)
{
    ScriptedDialogs dialogs;
    form->txtCName->setText(U("王\r\n小明"));
    EXPECT_EQ(form->txtCName->text(), U("王小明"));
    // The code is already in the list, which 新增 allows. The new entry lands at the end, where
    // endsWith() finds it below.
    form->txtBankCode->setText(U("0040037"));
    form->txtBankName->setText(U("總行\n營業部"));
    EXPECT_EQ(form->txtBankName->text(), U("總行營業部"));
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The line end is part of the search, so nothing may stand between the name and the end of its
    // line.
    EXPECT_TRUE(defaultSet().contains(Big5::encode(U("匯款人=王小明\r\n"))));
    EXPECT_TRUE(bankCode().endsWith(Big5::encode(U("0040037總行營業部\r\n"))));
}
