#include "datastore/ui/frmDaxFeeSet.h"

#include "common/GlobalVar.h"
#include "datastore/StoreSave.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct FeeWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmDaxFeeSet> form;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"DataSet"_s));
        writeFee({});
        g_strFeeType = u"In"_s;
    }
    void TearDown() override { g_strFeeType.clear(); }
    QString feePath() const { return folder.file(u"DataSet/FeeAmt.dat"_s); }
    void writeFee(const QByteArray& bytes) const { writeFileBytes(feePath(), bytes); }
    QByteArray fee() const { return readFileBytes(feePath()); }
    void open(const QString& type)
    {
        g_strFeeType = type;
        form = std::make_unique<frmDaxFeeSet>();
        form->show();
    }
    QStringList boxes() const
    {
        return {form->txtAcross200Limit->text(), form->txtAcrossIncrease100->text(),
                form->txt200Limit->text(), form->txtIncrease100->text()};
    }
    // Types ASCII key by key; other text (which the test keyboard has no
    // keys for) goes in as the input method would put it.
    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
    }
    void save() { QTest::mouseClick(form->cmdSave, Qt::LeftButton); }
};

const QStringList Defaults = {u"30"_s, u"10"_s, u"20"_s, u"0"_s};

} // namespace

TEST_F(FeeWindow, AnEmptyFileGivesTheDefaultsAndEachTypeAddsItsRow)
{
    open(u"In"_s);
    EXPECT_EQ(boxes(), Defaults);
    EXPECT_TRUE(form->txtIncrease100->isHidden());
    EXPECT_FALSE(form->txtAcross200Limit->isHidden());
    EXPECT_FALSE(form->IsFeeChanged());
    save();
    EXPECT_EQ(dialogs.messages(), QStringList{u"手續費設定：成功"_s});
    EXPECT_EQ(fee(), QByteArray("In   00030000100002000000\r\n"));
    EXPECT_TRUE(form->close());

    dialogs.clearShown();
    open(u"Out"_s);
    EXPECT_EQ(boxes(), Defaults);
    type(form->txtAcross200Limit, u"35"_s);
    type(form->txt200Limit, u""_s);   // an emptied box is stored as zeros
    save();
    EXPECT_EQ(dialogs.messages(), QStringList{u"手續費設定：成功"_s});
    EXPECT_EQ(form->txt200Limit->text(), u"0"_s);
    EXPECT_EQ(fee(), QByteArray("In   00030000100002000000\r\nOut  00035000100000000000\r\n"));
}

TEST_F(FeeWindow, AFileChangedSinceTheLoadIsNotSavedOverAndTheBoxesKeepTheirText)
{
    writeFee("In   00030000100002000000\r\n");
    open(u"In"_s);
    type(form->txtAcross200Limit, u"45"_s);
    const QByteArray elsewhere("In   00030000100002000000\r\nOut  00031000110002100001\r\n");
    writeFee(elsewhere);
    save();
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s});
    EXPECT_EQ(fee(), elsewhere);
    EXPECT_EQ(form->txtAcross200Limit->text(), u"45"_s);
    EXPECT_TRUE(form->IsFeeChanged());
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());

    // Opened again it saves, and saves again.
    dialogs.clearShown();
    open(u"In"_s);
    type(form->txtAcross200Limit, u"45"_s);
    save();
    type(form->txtAcross200Limit, u"46"_s);
    save();
    EXPECT_EQ(dialogs.messages(), (QStringList{u"手續費設定：成功"_s, u"手續費設定：成功"_s}));
    EXPECT_EQ(fee(), QByteArray("In   00046000100002000000\r\nOut  00031000110002100001\r\n"));
}

TEST_F(FeeWindow, StoredRowsShowAsWholeNumbersFoundByTheTrimmedType)
{
    writeFee("Out  00031000110002100001\r\nIn   00050000150002500003\r\n");
    open(u"In"_s);
    EXPECT_EQ(boxes(), (QStringList{u"50"_s, u"15"_s, u"25"_s, u"3"_s}));
    open(u"Out"_s);
    EXPECT_EQ(boxes(), (QStringList{u"31"_s, u"11"_s, u"21"_s, u"1"_s}));
    type(form->txtAcrossIncrease100, u"12"_s);
    save();
    // The row is updated in its place; the other type's row stays as read.
    EXPECT_EQ(fee(), QByteArray("Out  00031000120002100001\r\nIn   00050000150002500003\r\n"));
}

TEST_F(FeeWindow, FeesTakeAsciiDigitsOnly)
{
    open(u"In"_s);
    const QByteArray before = fee();
    for (const QString& bad : {u"-5"_s, u"1.5"_s, u"１"_s, u"3a"_s}) {
        dialogs.clearShown();
        type(form->txtAcrossIncrease100, bad);
        save();
        EXPECT_EQ(dialogs.messages(), QStringList{u"金額輸入錯誤!!"_s}) << bad.toStdString();
        EXPECT_EQ(form->focusWidget(), form->txtAcrossIncrease100);
        EXPECT_EQ(fee(), before);
    }
    type(form->txtAcrossIncrease100, u"10"_s);
}

TEST_F(FeeWindow, ExitAndTheCloseBoxAskOnlyAfterAChange)
{
    open(u"In"_s);
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(form->isVisible());

    // Typed back to the same value: nothing changed.
    open(u"In"_s);
    type(form->txtAcross200Limit, u" 30"_s);
    EXPECT_FALSE(form->IsFeeChanged());

    // No: closes without writing.
    type(form->txtAcross200Limit, u"40"_s);
    dialogs.answer(MsgResult::No);
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"資料已異動，是否需要存檔!!"_s});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fee(), QByteArray());

    // Yes with an amount that is not a number: refused, the window stays.
    dialogs.clearShown();
    open(u"In"_s);
    type(form->txtAcross200Limit, u"1.5"_s);
    dialogs.answer(MsgResult::Yes);
    EXPECT_FALSE(form->close());   // the close box asks too
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"金額輸入錯誤!!"_s}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(fee(), QByteArray());

    // Yes with good amounts: saved, then closed.
    dialogs.clearShown();
    type(form->txtAcross200Limit, u"40"_s);
    dialogs.answer(MsgResult::Yes);
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"手續費設定：成功"_s}));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fee(), QByteArray("In   00040000100002000000\r\n"));
}

TEST_F(FeeWindow, AFileThatCannotBeReadIsReportedAndNeverWritten)
{
    // Missing: reported at load and at save; nothing is created unless the
    // user asks for it.
    QFile::remove(feePath());
    open(u"In"_s);
    EXPECT_EQ(dialogs.messages(), QStringList{u"無手續費設定檔!!"_s});
    EXPECT_EQ(boxes(), Defaults);
    EXPECT_TRUE(form->IsFeeChanged());   // no snapshot after a failed load
    dialogs.answer(MsgResult::No);
    save();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"無手續費設定檔!!"_s, u"無手續費設定檔!!"_s, StoreMissingQuestion()}));
    EXPECT_FALSE(QFileInfo::exists(feePath()));
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());

    // Not Big5: the other type's row must not be lost by a save.
    const QByteArray bad("In   00030000100002000000\r\nOut  \x81\x20" "000100002000000\r\n");
    writeFee(bad);
    dialogs.clearShown();
    open(u"In"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"檔案讀取錯誤(950-"_s));
    save();
    EXPECT_EQ(dialogs.messages().last(), u"FeeAmt.dat檔案讀取錯誤，未存檔!!"_s);
    EXPECT_EQ(fee(), bad);
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());

    // A stored amount that is not a number stops the load.
    writeFee("In   000a0000100002000000\r\n");
    dialogs.clearShown();
    open(u"In"_s);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"應用程式錯誤(13-第1筆手續費資料的金額「000a0」不是數字)"_s});
    EXPECT_TRUE(form->IsFeeChanged());
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());
}

TEST_F(FeeWindow, AWindowOpenedWithoutTheFileCanMakeItAndClose)
{
    QFile::remove(feePath());
    open(u"In"_s);
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes).answer(MsgResult::Yes);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"無手續費設定檔!!"_s,
                                               StoreMissingQuestion(), u"手續費設定：成功"_s}));
    EXPECT_EQ(fee(), QByteArray("In   00030000100002000000\r\n"));
}

// The menu items choose the type of the one fee window; switching an open
// window to the other type offers to save its changes and then shows the
// other type's fees, so one type's fees never go under the other.
TEST_F(FeeWindow, TheOtherTypesMenuItemReloadsTheOpenWindow)
{
    writeFee("In   00050000150002500003\r\nOut  00031000110002100001\r\n");
    MDIForm1 w;
    w.menuItem(u"m3InCut"_s)->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    auto* fee = qobject_cast<frmDaxFeeSet*>(w.mdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(fee, nullptr);
    EXPECT_EQ(fee->windowTitle(), u"手續費設定(內扣)"_s);
    EXPECT_EQ(fee->txtAcross200Limit->text(), u"50"_s);

    // Unchanged: switches at once.
    w.menuItem(u"m3OutPay"_s)->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(fee->txtAcross200Limit->text(), u"31"_s);
    EXPECT_EQ(fee->windowTitle(), u"手續費設定(外加)"_s);
    EXPECT_EQ(g_strFeeType, u"Out"_s);

    // Changed, Yes: the edits are saved under 外加, then 內扣 shows.
    fee->txtAcross200Limit->setText(u"99"_s);
    dialogs.answer(MsgResult::Yes);
    w.menuItem(u"m3InCut"_s)->trigger();
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"手續費設定：成功"_s}));
    EXPECT_EQ(readFileBytes(feePath()),
              QByteArray("In   00050000150002500003\r\nOut  00099000110002100001\r\n"));
    EXPECT_EQ(fee->txtAcross200Limit->text(), u"50"_s);
    EXPECT_EQ(fee->feeType(), u"In"_s);
    EXPECT_EQ(fee->windowTitle(), u"手續費設定(內扣)"_s);

    // Changed, No: the edits are dropped.
    dialogs.clearShown();
    fee->txtAcross200Limit->setText(u"77"_s);
    dialogs.answer(MsgResult::No);
    w.menuItem(u"m3OutPay"_s)->trigger();
    EXPECT_EQ(fee->txtAcross200Limit->text(), u"99"_s);
    EXPECT_EQ(readFileBytes(feePath()),
              QByteArray("In   00050000150002500003\r\nOut  00099000110002100001\r\n"));

    // Changed, Yes, and the save is refused: nothing switches.
    dialogs.clearShown();
    fee->txtAcross200Limit->setText(u"1.5"_s);
    dialogs.answer(MsgResult::Yes);
    w.menuItem(u"m3InCut"_s)->trigger();
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"金額輸入錯誤!!"_s}));
    EXPECT_EQ(fee->txtAcross200Limit->text(), u"1.5"_s);
    EXPECT_EQ(fee->feeType(), u"Out"_s);
    EXPECT_EQ(g_strFeeType, u"Out"_s);
    EXPECT_EQ(fee->windowTitle(), u"手續費設定(外加)"_s);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
    fee->txtAcross200Limit->setText(u"99"_s);
}
