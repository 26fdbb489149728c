// The batch transfer window as a user drives it: reached from the menu, the
// defaults, choosing a type, adding, saving, closing, printing.

#include "common/GlobalVar.h"
#include "media/collection/ui/frmTransfer.h"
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

// Tests change the editor state through the same shared pointer that the window holds. Because
// state and w are declared last, they are destroyed before the folder, dialogs and globals they
// were set up with.
struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    std::shared_ptr<TransferEditor> state = std::make_shared<TransferEditor>();
    std::unique_ptr<frmTransfer> w;

    WindowFixture()
    {
        // Set before the window is made, which reads them for its defaults: 20261217 becomes
        // 1151217 in both date boxes, since 2026 less 1911 is 115, and the bank goes into txtBank.
        g_strToday = QStringLiteral("20261217");
        g_strTransferBank = QStringLiteral("9900011");
        writeFileBytes(folder.file(QStringLiteral("BankCode.dat")),
                       big5Lines({QStringLiteral("0040015臺灣銀行營業部"), QStringLiteral("9900011Korvane營業部")}));
        w = std::make_unique<frmTransfer>(state);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Later checks of the focused widget need the window to be active. A constructor cannot
        // use the ASSERT form, so a failure here is recorded and the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~WindowFixture() override
    {
        if (w && w->isVisible()) {
            // Prevents the save question when a test ends with unsaved records, as no answer is
            // queued for it then.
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
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    // Goes through real key events, so the box applies its own key rules to the Delete as well as
    // to the characters.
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
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Four fields are enough, because dates, type, currency and own bank already hold their
    // defaults.
    void typeRecord()
    {
        type("txtAcno", QStringLiteral("990000123455"));
        type("txtAmount", QStringLiteral("1500"));
        type("txtTransferBank", QStringLiteral("0040015"));
        type("txtTransferAcNo", QStringLiteral("12345"));
    }
};

using frmTransferTest = WindowFixture;

TEST_F(frmTransferTest, OpensWithTodayTheTypeTheCurrencyAndTheTransferBank)
{
    EXPECT_EQ(w->windowTitle(), "整批轉帳資料");
    EXPECT_EQ(box("txtUploadDate")->text(), "1151217");
    EXPECT_EQ(box("txtDate")->text(), "1151217");
    EXPECT_EQ(box("txtType")->text(), "TRN");
    EXPECT_EQ(box("txtCur")->text(), "NTD");
    EXPECT_EQ(box("txtBank")->text(), "9900011");
    // Both lists read the same two-line bank file, but the one for the own bank offers a single
    // entry, while the receiving bank can be either.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboBank"))->count(), 1);
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboTransferBank"))->count(), 2);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblWPYCount"))->text(), "0");
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdInsert")), nullptr);
}

TEST_F(frmTransferTest, TypeAndCurrencyComeFromTheirListsAndAddWorks)
{
    type("txtType", QStringLiteral("12345"));     // not typed: chosen
    EXPECT_EQ(box("txtType")->text(), "TRN");
    // The type is copied as soon as the selection changes. The bank lists copy their code when the
    // focus leaves them, so the end of this test moves the focus and this step does not.
    child<QComboBox>(QStringLiteral("cboType"))->setCurrentIndex(1);
    EXPECT_EQ(box("txtType")->text(), "SPU");
    type("txtAmount", QStringLiteral("1a2"));
    EXPECT_EQ(box("txtAmount")->text(), "12");

    typeRecord();
    click("cmdAdd");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    // The record takes the type chosen from the list, not the default, and is counted under that
    // type's own label.
    EXPECT_EQ(w->cell(2, 0)->text(), "SPU");
    EXPECT_EQ(w->cell(5, 0)->text(), "1,500");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblSPUCount"))->text(), "1");
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblAmountSum"))->text(), "1,500");
    EXPECT_EQ(focused(), "txtUploadDate");
    EXPECT_EQ(w->windowTitle(), "整批轉帳資料 -  *");

    // Leaving the to-bank list copies the chosen code into its box.
    child<QComboBox>(QStringLiteral("cboTransferBank"))->setFocus(Qt::TabFocusReason);
    // Entry 1 is the second line of the bank file, 9900011. The list must have the focus first, or
    // there would be no leaving it.
    child<QComboBox>(QStringLiteral("cboTransferBank"))->setCurrentIndex(1);
    box("txtTransferAcNo")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box("txtTransferBank")->text(), "9900011");
}

TEST_F(frmTransferTest, SaveCloseAndPrint)
{
    ScopedRecordingPrinter printer;
    typeRecord();
    click("cmdAdd");
    const QString p = QDir(folder.path()).filePath(QStringLiteral("a.TRS"));

    // Yes answers the close question and the empty path cancels the file dialog that follows.
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    EXPECT_FALSE(w->close());          // the save did not complete: still open

    dialogs.answerSave(p).answer(MsgResult::Yes);
    click("cmdSaveFile");
    EXPECT_EQ(readFileBytes(p).size(), 122);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("整批轉帳資料 - ") + p);

    dialogs.answerPrint();
    click("cmdPrint");
    // Messages from the earlier save are in the same log, so just the last one is compared.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("列印完畢！"));
    EXPECT_TRUE(printer.texts().value(1).startsWith(QStringLiteral("檔案上傳日期：115 年 12 月 17 日")));
    // No answer is queued here: the save cleared the changes and printing made no new ones, so
    // closing asks nothing.
    EXPECT_TRUE(w->close());
}

TEST(frmTransferMenu, TheMenuItemOpensTheWindowWhenTheSettingShowsIt)
{
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedGlobals globals;
    MDIForm1 main;
    main.show();
    QAction* item = main.menuItem(QStringLiteral("mnuTransfer"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // The window is expected as soon as trigger() returns, and the next line needs the list to
    // have an element.
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea()->subWindowList()[0]->widget()->objectName(), "frmTransfer");
}

} // namespace

TEST_F(frmTransferTest, OnlyTheBankListsDropDownOnEntry)
{
    for (const auto& [name, drops] : {std::pair{"cboBank", true}, std::pair{"cboTransferBank", true},
                                      std::pair{"cboType", false}, std::pair{"cboCur", false}})
        EXPECT_EQ(dropsOnEntry(child<QComboBox>(QLatin1String(name)), box("txtAcno")), drops) << name;
}

TEST_F(frmTransferTest, AThirteenDigitAmountFitsItsListColumn)
{
    typeRecord();
    // Typed after typeRecord so that it replaces the 1500 entered there.
    type("txtAmount", QStringLiteral("9999999999999"));
    click("cmdAdd");
    QLabel* amount = w->cell(TransferEditor::ListAmount, 0);
    ASSERT_EQ(amount->text(), "9,999,999,999,999");
    // A label returns its full text even when it is drawn cut off, so the pixel width is measured
    // too. The 13 digits and 4 commas must fit inside the frame.
    EXPECT_GE(amount->contentsRect().width(), amount->fontMetrics().horizontalAdvance(amount->text()));
}
