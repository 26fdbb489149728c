// The authorized-debit window as a user drives it: from the menu, typing a
// record, saving, opening, closing.

#include "common/Amounts.h"
#include "common/GlobalVar.h"
#include "media/authorization/ui/frmFIS4OBTDTA.h"
#include "platform/Big5Text.h"
#include "platform/ui/KeyBehavior.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the authorized-debit window through real key presses and mouse clicks, with dialogs
// answered from a script. The fixture builds the window on an editor state it shares, so a test
// can act on the widgets and then look at the state behind them. Answers are queued before the
// click that raises the dialogs, in the order the dialogs come. The last tests reach the window
// from the main menu and check the width of a list column.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Members are destroyed in reverse order, so the window goes before the state, the globals, the
// scripted dialogs and the folder declared above it.
struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    std::shared_ptr<AuthDebitEditor> state = std::make_shared<AuthDebitEditor>();
    std::unique_ptr<frmFIS4OBTDTA> w;

    WindowFixture()
    {
        // Today's date and the item file are set before the window is built, because the opening
        // test expects both in its fields.
        g_strToday = U("20261217");
        writeFileBytes(folder.file(U("FIS4TxItem.txt")), Big5::encode(U("101-代繳保險費;102-代繳電費")));
        w = std::make_unique<frmFIS4OBTDTA>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Clearing the dirty flag first keeps close() from asking the save question, for which no
    // answer would be queued at this point.
    ~WindowFixture() override
    {
        if (w && w->isVisible()) {
            state->m_IsDirty = false;
            w->close();
        }
        w.reset();
    }

    template <class T = QWidget> T* child(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QLatin1String(name)); }
    QComboBox* list(const char* name) const { return child<QComboBox>(QLatin1String(name)); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Selecting the old text makes the first key replace it. An empty text sends no keys, so
    // Delete has to clear the box instead.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        if (text.isEmpty()) QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(QLatin1String(name));
        // ASSERT_TRUE leaves just this helper when the button is disabled: the failure is recorded
        // and the calling test carries on.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Fills the boxes for one record but does not add it. The lists keep their current choice, so
    // a test sets those itself before clicking cmdAdd.
    void typeRecord(const QString& eleven, const QString& amount, const QString& userNo)
    {
        type("txtCustID", U("AB123"));
        type("txtEntrustID", U("04595252"));
        type("txtAcno", ValidAccount(eleven));
        type("txtAmount", amount);
        type("txtUserNo", userNo);
    }
};

using frmFIS4OBTDTATest = WindowFixture;

TEST_F(frmFIS4OBTDTATest, OpensEmptyWithItsListsAndNineColumns)
{
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權扣款媒體資料"));
    EXPECT_EQ(box("txtDate")->text(), U("20261217"));
    EXPECT_EQ(list("cboDataType")->currentText(), U("201-整批借貸"));
    EXPECT_EQ(list("cboCHK")->currentText(), U("Y 檢核"));
    EXPECT_EQ(list("cboTxItem")->currentText(), U("101-代繳保險費"));
    const char* heads[] = {"*", "序號", "帳號", "客戶自訂(戶名)", "借貸", "金額", "轉帳帳號ID", "存摺備註", "用戶代號"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w->header(i)->text(), U(heads[i])) << i;
    EXPECT_EQ(KeyBehavior::typingLimit(box("txtUserNo")), 20);
    EXPECT_EQ(KeyBehavior::typingLimit(box("txtEntrustID")), 10);
}

// Thirteen presses of Enter lead from txtCustID to cmdAdd. The focused widget is looked up again
// for each press, and the loop ends as the button gains focus, before Enter could press it.
TEST_F(frmFIS4OBTDTATest, EnterMovesThroughTheFieldsInTheirOrder)
{
    box("txtCustID")->setFocus(Qt::TabFocusReason);
    QStringList path;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << focused();
    }
    EXPECT_EQ(path, QStringList({"txtDate", "cboDataType", "cboCHK", "txtEntrustID", "cboTxItem", "txtAcno",
                                 "txtIdno", "cboCD", "txtUserNo", "txtAmount", "txtRemark", "txtCustName",
                                 "cmdAdd"}));
}

TEST_F(frmFIS4OBTDTATest, AddSaveClearAndOpenAgain)
{
    typeRecord(U("99000012345"), U("1500"), U("U0001"));
    type("txtRemark", U("ABCD"));
    click("cmdAdd");
    // The second record is put on the other side of the debit/credit list, so that the totals
    // checked after reopening can tell the two apart.
    list("cboCD")->setCurrentIndex(1);
    typeRecord(U("99000012346"), U("20"), U("U0002"));
    click("cmdAdd");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(w->cell(8, 0)->text(), U("U0001"));
    EXPECT_EQ(w->cell(8, 1)->text(), U("U0002"));
    // The two blanks before the star surround an empty path: no file has been named yet.
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權扣款媒體資料 -  *"));

    const QString path = folder.file(U("obtdta.txt"));
    // The three answers are used up in this order: the two-digit weight, the path to save to, and
    // Yes to creating the file.
    dialogs.answerInput(U("95")).answerSave(path).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(dialogs.messages().last(), U("共2筆，檔案儲存成功!"));
    EXPECT_EQ(w->windowTitle(), U("整批借貸授權扣款媒體資料 - ") + path);
    const QByteArray bytes = readFileBytes(path);
    // Two records give four lines of 235 bytes, 940 in all; the first record starts at byte 235,
    // after the opening line.
    ASSERT_EQ(bytes.size(), 4 * 235);
    // 33 bytes from offset 200 of the first record: 3 for the item code, 20 for the user code
    // padded with blanks, and 10 for the entrusting ID, also padded.
    EXPECT_EQ(bytes.mid(235 + 200, 33), QByteArray("101U0001               04595252  "));
    EXPECT_EQ(bytes.mid(29, 1), "Y");

    dialogs.answer(MsgResult::Yes);
    click("cmdNewFile");
    // Moves the check choice away from Y, so that finding Y after the open proves it came from the
    // file.
    list("cboCHK")->setCurrentIndex(1);
    // The next serial is the record count plus one, so 1 means the table is empty.
    EXPECT_EQ(state->m_NextSerial, 1);

    dialogs.clearShown();
    dialogs.answerOpen(path);
    click("cmdOpenFile");
    EXPECT_EQ(dialogs.messages(), QStringList{U("共2筆，檔案開啟成功!")});
    EXPECT_EQ(list("cboCHK")->currentText(), U("Y 檢核"));
    EXPECT_EQ(box("txtEntrustID")->text(), U("04595252"));
    EXPECT_EQ(box("txtUserNo")->text(), U("U0001"));
    EXPECT_EQ(w->cell(8, 1)->text(), U("U0002"));
    // Only the second record's 20 is in this total; the first record's 1500 belongs to the other
    // side.
    EXPECT_EQ(child<QLabel>(U("lblAmountSumC"))->text(), U("20"));
}

// Answering Yes must not lose data when the save is then given up: the window stays visible and
// the state stays dirty, so a second close asks again.
TEST_F(frmFIS4OBTDTATest, CloseKeepsTheWindowWhenTheSaveDoesNotComplete)
{
    typeRecord(U("99000012345"), U("1500"), U("U0001"));
    click("cmdAdd");
    // Yes to the question, then no weight: nothing saved, the window stays
    dialogs.answer(MsgResult::Yes).answerInput(std::nullopt);
    click("cmdExit");
    EXPECT_EQ(dialogs.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"), U("您沒有輸入兩位權數！")}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(state->m_IsDirty);
    // No: the window closes with its changes dropped
    dialogs.clearShown();
    dialogs.answer(MsgResult::No);
    click("cmdExit");
    EXPECT_FALSE(w->isVisible());
}

// Runs without the fixture because the main window has to create the form itself. The item file is
// plain ASCII, which has the same bytes in Big5, so it is written without encoding.
TEST(frmFIS4OBTDTAMenu, TheMenuItemOpensTheWindow)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    writeFileBytes(folder.file(U("FIS4TxItem.txt")), QByteArray("101-X"));
    MDIForm1 main;
    main.show();
    QAction* item = main.menuItem(U("mnuFIS4OBTDTA"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // The MDI area wraps the form in a subwindow, so the form's own name and title are read from
    // sub->widget().
    EXPECT_EQ(sub->widget()->objectName(), U("frmFIS4OBTDTA"));
    EXPECT_EQ(sub->widget()->windowTitle(), U("整批借貸授權扣款媒體資料"));
}
} // namespace

// Twenty characters is the typing limit of the box. QLabel::text() returns the full string even
// when it is cut off on screen, so the drawn width is measured against the room inside the label.
TEST_F(frmFIS4OBTDTATest, ATwentyCharacterUserCodeFitsItsListColumn)
{
    typeRecord(U("99000012345"), U("1500"), U("ABCDEFGHIJKLMNOPQRST"));
    click("cmdAdd");
    QLabel* code = w->cell(8, 0);
    ASSERT_EQ(code->text(), U("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_GE(code->contentsRect().width(), code->fontMetrics().horizontalAdvance(code->text()));
}
