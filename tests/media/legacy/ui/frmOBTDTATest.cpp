// 整批借貸媒體資料 as a user drives it, opened through its menu item's
// handler: typing, the buttons, the prompts, closing.

#include "common/GlobalVar.h"
#include "media/legacy/ui/frmOBTDTA.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The owned members are destroyed in reverse order of declaration, so the main window goes before
// the globals, the printer, the dialogs and the folder it may still use. A new member the window
// depends on must be declared above main. w is a plain pointer to a window this fixture does not
// own.
struct OldObtdtaWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    ScopedGlobals globals;
    std::unique_ptr<MDIForm1> main;
    frmOBTDTA* w = nullptr;

    OldObtdtaWindow()
    {
        // The day is set before the main window exists, because the form takes its first date from
        // it: 20261217 shows as 1151217, the year less 1911.
        g_strToday = U("20261217");
        main = std::make_unique<MDIForm1>();
        main->show();
        QAction* item = main->menuItem(U("mnuOBTDTA"));
        EXPECT_TRUE(item && item->isEnabled());
        item->trigger();
        w = qobject_cast<frmOBTDTA*>(main->windowSlot(U("frmOBTDTA"))->loaded());
        EXPECT_NE(w, nullptr);
    }
    ~OldObtdtaWindow() override
    {
        // The window is looked up again instead of going through w, since a test may have closed
        // it. Clearing the dirty flag keeps the close below from raising the save question, for
        // which no answer would be waiting.
        if (auto* win = qobject_cast<frmOBTDTA*>(main->windowSlot(U("frmOBTDTA"))->loaded()))
            win->state().m_IsDirty = false;
        main->close();
    }
    template <class T = QWidget> T* child(const char* name) const
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Replaces the text of a box by way of the keyboard: select all, Delete, then one key per
    // character. A single character outside ASCII sends the whole text through insert instead,
    // because keyClicks cannot type it.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = child<QLineEdit>(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        // Chinese comes in as an input method commits it: whole.
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(b, text);
        else
            b->insert(text);
    }
    // A failed ASSERT returns from this helper alone. The calling test carries on, so later
    // failures may only be consequences of the button being disabled.
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(name);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Leaves the date and the remark as they are, so a test sets those first. The customer code is
    // typed in lower case on purpose: the saved file begins with AB1.
    void addRecord(const QString& acno, const QString& amount)
    {
        type("txtCustID", U("ab1"));
        type("txtAcno", acno);
        type("txtAmount", amount);
        type("txtCustName", U("王小明"));
        click("cmdAdd");
    }
    QString path(const char* name) const { return folder.file(U(name)); }
};
} // namespace

TEST_F(OldObtdtaWindow, MakesSavesOpensAndPrintsAFile)
{
    EXPECT_EQ(w->windowTitle(), U("整批借貸媒體資料"));
    EXPECT_EQ(child<QLineEdit>("txtDate")->text(), U("1151217"));
    EXPECT_EQ(w->findChild<QPushButton*>(U("cmdInsert")), nullptr);
    EXPECT_EQ(child<QPushButton>("cmdNewFile")->text(), U("開新檔案"));
    // this year's seven-digit date cannot go into the old line: a date of 99
    type("txtDate", U("0991231"));
    addRecord(ValidAccount(U("12345678901")), U("1500"));
    addRecord(ValidAccount(U("00000000001")), U("250"));
    EXPECT_EQ(child<QLabel>("lblAmountSumD")->text(), U("1,750"));
    EXPECT_TRUE(w->windowTitle().endsWith(U(" *")));

    const QString p = path("obtdta.txt");
    dialogs.clearShown();
    // Answers are queued in the order the save asks for them: the two-digit weight, the file name,
    // then Yes to creating the file.
    dialogs.answerInput(U("10")).answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages(), QStringList{p + U("\r檔案不存在，是否要建立新檔案？")});
    const QByteArray bytes = readFileBytes(p);
    // Two records of 81 bytes each make 162, which leaves no room for a header or a trailer line.
    // The first record opens with the customer code AB1 and the four-digit serial 0001.
    EXPECT_EQ(bytes.size(), 2 * 81);
    EXPECT_TRUE(bytes.startsWith("AB10001"));
    EXPECT_EQ(w->windowTitle(), U("整批借貸媒體資料 - ") + p);

    click("cmdNewFile");   // saved: nothing to ask
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("0"));
    dialogs.clearShown();
    dialogs.answerOpen(p);
    click("cmdOpenFile");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("2"));
    // The open keeps the blanks of the file: three characters come back followed by five
    // full-width blanks, eight in all.
    EXPECT_EQ(child<QLineEdit>("txtCustName")->text(), U("王小明　　　　　"));
    EXPECT_EQ(w->windowTitle(), U("整批借貸媒體資料 - ") + p);

    dialogs.answerPrint();
    click("cmdPrint");
    EXPECT_EQ(dialogs.messages().last(), U("列印完畢！"));
    EXPECT_EQ(printer.texts().last(), U("借方 2 筆  合計：1,750 元   貸方 0 筆  合計：0 元"));
}

// The close question's Yes keeps the window open while the save does not
// complete; 開新檔案 and 開啟舊檔 offer the save before dropping changes; an
// open of a missing file leaves the table.
TEST_F(OldObtdtaWindow, UnsavedChangesAreNeverDroppedUnasked)
{
    type("txtDate", U("0991231"));
    addRecord(ValidAccount(U("12345678901")), U("1500"));
    dialogs.clearShown();
    // Yes followed by a cancelled weight prompt is a save that does not complete, so the close
    // must be given up as well.
    dialogs.answer(MsgResult::Yes).answerInput(std::nullopt);
    w->closeWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"), U("您沒有輸入兩位權數！")}));

    dialogs.answer(MsgResult::Yes).answerInput(std::nullopt);
    click("cmdNewFile");
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("1"));

    dialogs.clearShown();
    dialogs.answer(MsgResult::No).answerOpen(path("missing.txt"));
    click("cmdOpenFile");
    // Message 0 is the save question, answered No; the question about the missing file comes
    // second. The count checked next shows that answering No has not yet emptied the table.
    EXPECT_EQ(dialogs.messages().at(1), path("missing.txt") + U("\r檔案不存在，是否要建立新檔案？"));
    EXPECT_EQ(child<QLabel>("lblCountD")->text(), U("1"));
}

TEST_F(OldObtdtaWindow, TheUniformityBoxFlagsAnIdNumberRemark)
{
    type("txtDate", U("0991231"));
    // The click goes near the left edge, where the box itself is drawn. The default is the centre
    // of the widget, which may lie outside the part of a check box that reacts.
    QTest::mouseClick(child<QCheckBox>("chkUniformity"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(child<QLineEdit>("txtIdNoCheck")->text(), U("檢查"));
    type("txtRemark", U("04595252"));
    addRecord(ValidAccount(U("12345678901")), U("1500"));
    // Cells are addressed by column, then row. The check text is filled to five characters with
    // full-width blanks, while the remark in the next column is filled to ten with half-width
    // ones.
    EXPECT_EQ(w->cell(6, 0)->text(), U("檢查　　　"));
    EXPECT_EQ(w->cell(7, 0)->text(), U("04595252  "));
}

TEST_F(OldObtdtaWindow, NameAndRemarkBoxesLimitBig5Bytes)
{
    // Chinese characters count two bytes and ASCII one, against a limit of 8 for the name and 10
    // for the remark. 王ABCDEFG would be 2 + 7 = 9 bytes, so its G is refused.
    struct Case { const char* box; const char* typed; const char* kept; };
    const Case cases[] = {
        {"txtCustName", "王小明陳大", "王小明陳"},
        {"txtCustName", "ABCDEFGHIJ", "ABCDEFGH"},
        {"txtCustName", "王ABCDEFG", "王ABCDEF"},
        {"txtRemark", "一二三四五六", "一二三四五"},
        {"txtRemark", "ABCDEFGHIJKL", "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* b = child<QLineEdit>(c.box);
        b->clear();
        b->setFocus(Qt::MouseFocusReason);
        for (QChar ch : U(c.typed)) b->insert(QString(ch));   // one keystroke at a time
        EXPECT_EQ(b->text(), U(c.kept));
    }
    // Text the program puts in is not cut, and can be shortened.
    QLineEdit* name = child<QLineEdit>("txtCustName");
    // Six characters are 12 bytes, already over the limit of 8. A further character is refused,
    // yet Backspace must work although the 10 bytes it leaves are still too many; otherwise such a
    // text could never be shortened.
    name->setText(U("一二三四五六"));
    name->setFocus(Qt::MouseFocusReason);
    name->end(false);
    name->insert(U("七"));
    EXPECT_EQ(name->text(), U("一二三四五六"));
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), U("一二三四五"));
}
