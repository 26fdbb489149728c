// The check-collection window as a user drives it: reached from the menu,
// typing, adding, the paired lists, saving, closing, printing.

#include "common/GlobalVar.h"
#include "media/collection/ui/frmBCIDTA.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/DropsOnEntry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString A1 = QStringLiteral("990000123455");

// The fixture shares the editor state with the window, which lets a test or the destructor reach
// m_IsDirty directly. The unnamed namespace keeps this type apart from the WindowFixture in
// frmTransferTest.cpp.
struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    std::shared_ptr<BcidtaEditor> state = std::make_shared<BcidtaEditor>();
    std::unique_ptr<frmBCIDTA> w;

    WindowFixture()
    {
        // The globals and the bank file must be in place before the window is made: the account
        // box opens with A1, and the bank list is filled with the two banks written here.
        g_strDepositAcct = A1;
        g_strTodayRoc = QStringLiteral("1151217");
        writeFileBytes(folder.file(QStringLiteral("BankCode.dat")),
                       big5Lines({QStringLiteral("0040015臺灣銀行營業部"), QStringLiteral("0120016台北富邦銀行")}));
        w = std::make_unique<frmBCIDTA>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Focus checks and key events depend on an active window; without the wait focusWidget()
        // could still be null when a test begins.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~WindowFixture() override
    {
        if (w && w->isVisible()) {
            // With the dirty flag cleared, close() has no reason to ask about saving, a question
            // for which no answer would be queued at teardown.
            state->m_IsDirty = false;
            w->close();
        }
        w.reset();
    }

    // An unknown name is recorded as a failure and null is returned. Tests that expect a control
    // to be absent call findChild themselves.
    template <class T = QWidget> T* child(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QLatin1String(name)); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Empties the box by a key press before typing, so a refused character cannot leave the old
    // text behind. A department of 1 followed by a refused 5 ends as an empty box, not as 1.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
    }
    void click(const char* name)
    {
        QPushButton* b = child<QPushButton>(QLatin1String(name));
        // A click on a disabled button would do nothing without notice. The assertion leaves just
        // this helper, and the test itself runs on.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Leaves out the account and the department, which the window fills in when it opens.
    void typeRecord()
    {
        type("txtDate", QStringLiteral("1151231"));
        type("txtPayBank", QStringLiteral("0040015"));
        type("txtChkNo", QStringLiteral("1234567"));
        type("txtAmount", QStringLiteral("1500"));
        type("txtDrawAcno", QStringLiteral("123"));
    }
};

using frmBCIDTATest = WindowFixture;

TEST_F(frmBCIDTATest, OpensEmptyWithItsOwnButtons)
{
    EXPECT_EQ(w->windowTitle(), "支票託收入庫媒體資料");
    EXPECT_EQ(box("txtAcno")->text(), A1);
    EXPECT_EQ(box("txtDept")->text(), "1");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboDept"))->currentText(), "1 - 存款");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboPayBank"))->count(), 2);
    EXPECT_EQ(child<QPushButton>(QStringLiteral("cmdSaveFile"))->text(), "存檔");
    EXPECT_EQ(child<QPushButton>(QStringLiteral("cmdNewFile"))->text(), "開新檔案");
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdInsert")), nullptr);
    EXPECT_EQ(w->header(8)->text(), "部門別");
    for (const char* name : {"lblCount", "lblAmountSum"})
        EXPECT_EQ(child<QLabel>(QLatin1String(name))->text(), "0") << name;
}

TEST_F(frmBCIDTATest, TypingAddingAndTheKeyRules)
{
    for (const char* name : {"txtDate", "txtAcno", "txtPayBank", "txtChkNo", "txtAmount", "txtDrawAcno"}) {
        // The letter and the hyphen are dropped one key at a time while the digits pass, so 1a2-3
        // becomes 123. This also overwrites the account, which is why A1 is typed again before the
        // record is added.
        type(name, QStringLiteral("1a2-3"));
        EXPECT_EQ(box(name)->text(), "123") << name;
    }
    type("txtDept", QStringLiteral("5"));
    EXPECT_EQ(box("txtDept")->text(), "");
    // A refused department leaves the paired list with no selection instead of on its previous
    // entry.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboDept"))->currentIndex(), -1);
    type("txtDept", QStringLiteral("2"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboDept"))->currentText(), "2 - 放款");

    type("txtAcno", A1);
    typeRecord();
    type("txtRemark", QStringLiteral("remark"));
    click("cmdAdd");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    // The first index of cell() is the column and the second the row on screen, from 0. The list
    // shows formatted values: 1151231 appears as 115/12/31, and department 2 by its name.
    EXPECT_EQ(w->cell(1, 0)->text(), "1");
    EXPECT_EQ(w->cell(2, 0)->text(), "115/12/31");
    EXPECT_EQ(w->cell(8, 0)->text(), "放款");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblAmountSum"))->text(), "1,500");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblSerial"))->text(), "2");
    EXPECT_EQ(focused(), "txtDate");
    // The fields keep their values after Add, ready for a similar record, while the serial label
    // moves on to 2.
    EXPECT_EQ(box("txtAmount")->text(), "1500");
    // The star marks unsaved changes. The two blanks before it surround a file name that is still
    // empty.
    EXPECT_EQ(w->windowTitle(), "支票託收入庫媒體資料 -  *");

    // Enter moves on in tab order.
    box("txtDate")->setFocus(Qt::TabFocusReason);
    QStringList path;
    for (int i = 0; i < 3; ++i) {
        // Each Enter goes to whichever widget has the focus by then, so the loop follows the chain
        // from txtDate. It ends on cboPayBank, and the focus change further down is what leaves
        // that list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << focused();
    }
    EXPECT_EQ(path, QStringList({"txtAcno", "txtPayBank", "cboPayBank"}));
    // Leaving the bank list copies the chosen code into its box.
    child<QComboBox>(QStringLiteral("cboPayBank"))->setCurrentIndex(1);
    box("txtChkNo")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box("txtPayBank")->text(), "0120016");
}

TEST_F(frmBCIDTATest, SaveFromTheButtonAndTheCloseQuestion)
{
    typeRecord();
    click("cmdAdd");
    const QString p = QDir(folder.path()).filePath(QStringLiteral("bcidta.txt"));

    // Yes to the close question, then the dialog cancelled: the window stays.
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());

    // The path is for the file dialog, and the Yes is for the question about the file that follows
    // it.
    dialogs.answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(readFileBytes(p).size(), 83);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("支票託收入庫媒體資料 - ") + p);

    click("cmdDelete");   // after the save's refresh record 1 is selected
    // With No the deletion is not saved: the window closes and the file keeps its 83 bytes. The
    // window is then hidden, so the destructor does not close it again.
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(readFileBytes(p).size(), 83);
}

TEST_F(frmBCIDTATest, PrintRefreshesAndPrints)
{
    ScopedRecordingPrinter printer;
    typeRecord();
    click("cmdAdd");
    dialogs.answerPrint();
    click("cmdPrint");
    // Comparing the whole list also shows that printing unsaved changes raises no other box.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("列印完畢！")});
    // value() gives an empty string when too little was printed, so the check fails without
    // reading out of range. The date comes from g_strTodayRoc: 1151217 is split into 115, 12 and
    // 17.
    EXPECT_EQ(printer.texts().value(1), QStringLiteral("列印日期：115 年 12 月 17 日"));
}

TEST(frmBCIDTAMenu, TheMenuItemOpensTheWindow)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    MDIForm1 main;
    main.show();
    QAction* item = main.menuItem(QStringLiteral("mnuBCIDTA"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // Must stop the test on failure, since the next line takes element 0 of the list.
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea()->subWindowList()[0]->widget()->objectName(), "frmBCIDTA");
}

} // namespace

TEST_F(frmBCIDTATest, OnlyThePayingBankListDropsDownOnEntry)
{
    for (const auto& [name, drops] : {std::pair{"cboPayBank", true}, std::pair{"cboDept", false}})
        EXPECT_EQ(dropsOnEntry(child<QComboBox>(QLatin1String(name)), box("txtAcno")), drops) << name;
}

TEST_F(frmBCIDTATest, TheDepartmentColumnKeepsItsColoursAndTakesNoClick)
{
    typeRecord();
    click("cmdAdd");
    const QColor face = w->cell(8, 0)->palette().color(QPalette::Window);
    // The department cell is clicked first, while no record is selected. After the click on column
    // 1 the update button is enabled, and a click without effect could no longer be told apart.
    QTest::mouseClick(w->cell(8, 0), Qt::LeftButton);
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdUpdate"))->isEnabled());
    QTest::mouseClick(w->cell(1, 0), Qt::LeftButton);
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("cmdUpdate"))->isEnabled());
    EXPECT_EQ(w->cell(1, 0)->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(w->cell(8, 0)->palette().color(QPalette::Window), face);
}
