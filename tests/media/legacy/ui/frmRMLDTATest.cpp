// 整批匯款 as a user drives it, opened through its menu item's handler.

#include "common/GlobalVar.h"
#include "media/legacy/ui/frmRMLDTA.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// main is declared after the folder, the dialogs, the printer and the globals, so it is destroyed
// before them. The destructor looks the form up again because a test may have closed it, and
// clears its dirty flag so that closing asks nothing.
struct OldRemitWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    ScopedGlobals globals;
    std::unique_ptr<MDIForm1> main;
    frmRMLDTA* w = nullptr;

    OldRemitWindow()
    {
        // The bank file and the globals have to be in place before the menu item opens the form:
        // its bank lists, remitting bank and remitter name are filled from them, as the first
        // checks of the save test show.
        writeFileBytes(folder.file(U("BankCode.dat")),
                       big5Lines({U("9900011總行營業部"), U("0040015台灣銀行")}));
        g_strToday = U("20261217");
        g_strRemitBank = U("9900011");
        g_strRemitter = U("大華公司");
        main = std::make_unique<MDIForm1>();
        main->show();
        QAction* item = main->menuItem(U("mnuRMLDTA"));
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        w = qobject_cast<frmRMLDTA*>(main->windowSlot(U("frmRMLDTA"))->loaded());
        EXPECT_NE(w, nullptr);
    }
    ~OldRemitWindow() override
    {
        if (auto* win = qobject_cast<frmRMLDTA*>(main->windowSlot(U("frmRMLDTA"))->loaded()))
            win->state().m_IsDirty = false;
        main->close();
    }
    template <class T = QWidget> T* child(const char* name) const
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Non-ASCII text is inserted whole because keyClicks cannot type it. ASCII text goes key by
    // key, so whatever the form does on each key press runs as it would for a user.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = child<QLineEdit>(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(b, text);
        else
            b->insert(text);   // as an input method commits it
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(name);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Fills a record whose sums agree: cash plus transfer equals amount plus fee. With the fee 10
    // and no cash, an amount of 1000 needs a transfer of 1010. The amount must be plain digits, as
    // toInt gives 0 for anything else.
    void addRecord(const char* amount)
    {
        type("txtReceiveBank", U("0040015"));
        type("txtAcno", U("12345678"));
        type("txtAmount", U(amount));
        type("txtFee", U("10"));
        type("txtCash", U("0"));
        type("txtTransfer", QString::number(QString::fromLatin1(amount).toInt() + 10));
        type("txtRCName", U("王小明"));
        click("cmdAdd");
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};
} // namespace

TEST_F(OldRemitWindow, MakesSavesOpensAndPrintsAFile)
{
    EXPECT_EQ(w->windowTitle(), U("整批匯款"));
    EXPECT_EQ(child<QLineEdit>("txtRemitBank")->text(), U("9900011"));
    EXPECT_EQ(child<QComboBox>("cboRemitBank")->currentText(), U("9900011總行營業部"));
    EXPECT_EQ(child<QLineEdit>("txtCName")->text(), U("大華公司"));
    EXPECT_EQ(child<QComboBox>("cboReceiveBank")->currentText(), QString());
    EXPECT_EQ(w->findChild<QPushButton*>(U("cmdInsert")), nullptr);
    // Three digits are enough for the list to select the bank whose code begins with them, here
    // the second line of the bank file. The box was empty before, so the selection comes from the
    // typing.
    type("txtReceiveBank", U("004"));
    EXPECT_EQ(child<QComboBox>("cboReceiveBank")->currentText(), U("0040015台灣銀行"));

    addRecord("1000");
    addRecord("250");
    EXPECT_EQ(child<QLabel>("lblCount")->text(), U("2"));
    EXPECT_EQ(child<QLabel>("lblAmountSum")->text(), U("1,250"));
    EXPECT_EQ(w->cell(2, 0)->text(), U("0040015"));

    const QString p = path("a.qnt");
    dialogs.clearShown();
    // This format asks for no weight: the file name and the Yes to creating the file are all the
    // save needs.
    dialogs.answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages(), QStringList{p + U("\r檔案不存在，是否要建立新檔案？")});
    // Each of the two records takes 357 bytes, 714 in all, with nothing left for a header or a
    // trailer line.
    EXPECT_EQ(readFileBytes(p).size(), 2 * 357);
    EXPECT_EQ(w->windowTitle(), U("整批匯款 - ") + p);

    click("cmdNewFile");
    EXPECT_EQ(child<QLabel>("lblCount")->text(), U("0"));
    dialogs.clearShown();
    dialogs.answerOpen(p);
    click("cmdOpenFile");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(child<QLabel>("lblCount")->text(), U("2"));
    // The name comes back without filling blanks, so the open trims what the fixed-width line
    // holds.
    EXPECT_EQ(child<QLineEdit>("txtRCName")->text(), U("王小明"));

    dialogs.answerPrint();
    click("cmdPrint");
    EXPECT_EQ(dialogs.messages().last(), U("列印完畢！"));
    EXPECT_EQ(printer.texts().last(), U("筆數：2 筆"));
}

// The close question's Yes keeps the window open while the save does not
// complete; 開新檔案 offers the save before it empties the table.
TEST_F(OldRemitWindow, UnsavedChangesAreNeverDroppedUnasked)
{
    addRecord("1000");
    dialogs.clearShown();
    // Yes and then a cancelled file dialog: the save has not completed, so the window stays. The
    // cancel adds no message of its own, which is why the save question is the only one expected.
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    w->closeWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList{U("您的資料已經變更，是否要存檔？")});

    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    click("cmdNewFile");
    // The record is still there, so the table is emptied only once the offered save has completed
    // or been declined.
    EXPECT_EQ(child<QLabel>("lblCount")->text(), U("1"));
}
