#include "shell/ui/MDIForm1.h"

#include "media/debitcredit/ui/frmNewOBTDTA.h"

#include "ShellTestSupport.h"
#include "common/GlobalVar.h"
#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <gtest/gtest.h>
#include <map>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Lets deferred deletes and queued calls run, as the event loop would.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void resetGlobals()
{
    g_intRecLimit = 0;
    g_strToday.clear();
    g_strTodayRoc.clear();
    g_strDepositAcct.clear();
    g_strRemitBank.clear();
    g_strRemitter.clear();
    g_strTransferBank.clear();
    g_strFeeType.clear();
}

class ShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        Clock::setNow(QDateTime(QDate(2015, 2, 16), QTime(9, 30)));
    }
    void TearDown() override { Clock::setNow(QDateTime()); }

    bool visible(MDIForm1& w, const char* name)
    {
        QAction* a = w.menuItem(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a && a->isVisible();
    }
    void writeDefaultSet(const QString& text)
    {
        writeFileBytes(folder.file(QStringLiteral("DefaultSet.dat")), Big5::encode(text));
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    RecordingModalRunner modal;
};
} // namespace

TEST_F(ShellTest, StartUpWithoutSettingsFile)
{
    MDIForm1 w;
    w.MDIForm_Load();

    EXPECT_EQ(g_intRecLimit, 10000);
    EXPECT_EQ(g_strToday, QStringLiteral("20150216"));
    EXPECT_EQ(g_strTodayRoc, QStringLiteral("1040216"));
    EXPECT_TRUE(g_strDepositAcct.isEmpty());
    EXPECT_TRUE(g_strRemitBank.isEmpty());
    EXPECT_TRUE(g_strRemitter.isEmpty());
    EXPECT_TRUE(g_strTransferBank.isEmpty());

    EXPECT_TRUE(visible(w, "mnuTransFormat"));
    EXPECT_TRUE(visible(w, "mnuBCIDTA"));
    EXPECT_FALSE(visible(w, "mnuTransfer"));
    EXPECT_FALSE(visible(w, "mnuRMLDTA"));
    EXPECT_FALSE(visible(w, "mnuOBTDTA"));

    for (const char* f : {"DataSet", "XlsTxtInOut", "UpDownFile", "Sample"})
        EXPECT_TRUE(QFileInfo(folder.file(QLatin1String(f))).isDir()) << f;
    for (const char* f : {"Company.dat", "Employee.dat", "Customer.dat", "FeeAmt.dat", "FCust.dat"})
        EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("DataSet/") + QLatin1String(f))).size(), 0) << f;
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("DefaultSet.dat"))));

    // Start-up ends with the version window, modally, and shows no message.
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmVersion")});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ShellTest, StartUpOnOtherDaysGivesTheRocDate)
{
    struct Case { QDate day; const char* ad; const char* roc; };
    const Case cases[] = {
        {QDate(2010, 12, 31), "20101231", "0991231"},
        {QDate(2011, 1, 1), "20110101", "1000101"},
    };
    for (const Case& c : cases) {
        Clock::setNow(QDateTime(c.day, QTime(23, 59)));
        MDIForm1 w;
        w.MDIForm_Load();
        EXPECT_EQ(g_strToday, QLatin1String(c.ad));
        EXPECT_EQ(g_strTodayRoc, QLatin1String(c.roc));
    }
}

TEST_F(ShellTest, SettingsFileGivesTheDefaultsAndTheMenuFlags)
{
    writeDefaultSet(U("原存行帳號=990123456785\r\n匯款銀行=9900011\r\n匯款人=測試公司\r\n"
                      "轉出銀行=0040037\r\n國內匯款=Y\r\n整批借貸=Y\r\n銀行代碼=9900011 總行\r\n"));
    MDIForm1 w;
    w.MDIForm_Load();
    EXPECT_EQ(g_strDepositAcct, QStringLiteral("990123456785"));
    EXPECT_EQ(g_strRemitBank, QStringLiteral("9900011"));
    EXPECT_EQ(g_strRemitter, U("測試公司"));
    EXPECT_EQ(g_strTransferBank, QStringLiteral("0040037"));
    // 國內匯款 and 整批借貸 are read and change nothing.
    EXPECT_FALSE(visible(w, "mnuRMLDTA"));
    EXPECT_FALSE(visible(w, "mnuOBTDTA"));
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmVersion")});
}

TEST_F(ShellTest, MenuFlagsShowOnlyOnExactlyY)
{
    struct Case {
        const char* file;
        bool transFormat, bcidta, transfer;
    };
    const Case cases[] = {
        {"整批轉帳=Y\r\n", true, true, true},
        {"整批轉帳=y\r\n", true, true, false},
        {"支票託收=N\r\n", true, false, false},
        {"格式轉換=\r\n", true, true, false},
        {"格式轉換=YES\r\n支票託收=Y\r\n", false, true, false},
        {"格式轉換=Y\r\n格式轉換=N\r\n", false, true, false},  // the last line holds
        // A file the settings window saved: the four defaults only.
        {"原存行帳號=\r\n匯款銀行=\r\n匯款人=\r\n轉出銀行=\r\n", true, true, false},
    };
    for (const Case& c : cases) {
        writeDefaultSet(U(c.file));
        MDIForm1 w;
        w.MDIForm_Load();
        EXPECT_EQ(visible(w, "mnuTransFormat"), c.transFormat) << c.file;
        EXPECT_EQ(visible(w, "mnuBCIDTA"), c.bcidta) << c.file;
        EXPECT_EQ(visible(w, "mnuTransfer"), c.transfer) << c.file;
        EXPECT_FALSE(visible(w, "mnuRMLDTA"));
        EXPECT_FALSE(visible(w, "mnuOBTDTA"));
    }
}

TEST_F(ShellTest, StartUpRecreatesAMissingFeeFileAndKeepsTheOthers)
{
    {
        MDIForm1 w;
        w.MDIForm_Load();
    }
    writeFileBytes(folder.file(QStringLiteral("DataSet/Company.dat")), "company\r\n");
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("DataSet/FeeAmt.dat"))));
    MDIForm1 w;
    w.MDIForm_Load();
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("DataSet/FeeAmt.dat"))).isFile());
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("DataSet/FeeAmt.dat"))).size(), 0);
    EXPECT_EQ(readFileBytes(folder.file(QStringLiteral("DataSet/Company.dat"))), "company\r\n");
}

TEST_F(ShellTest, StartUpGoesOnWhenTheFoldersCannotBeMade)
{
    writeFileBytes(folder.file(QStringLiteral("DataSet")), "not a folder");
    MDIForm1 w;
    w.MDIForm_Load();
    EXPECT_EQ(g_strToday, QStringLiteral("20150216"));
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmVersion")});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ShellTest, MenuTreeHasEveryItemInOrder)
{
    MDIForm1 w;
    // Walk the menu bar depth-first: "name caption" per item.
    QStringList tree;
    std::function<void(const QList<QAction*>&, int)> walk = [&](const QList<QAction*>& actions,
                                                                int depth) {
        for (QAction* a : actions) {
            tree << QString(depth * 2, QLatin1Char(' ')) + a->objectName() + QLatin1Char(' ')
                        + a->text();
            if (a->menu())
                walk(a->menu()->actions(), depth + 1);
        }
    };
    walk(w.menuBar()->actions(), 0);
    ASSERT_EQ(tree.size(), 51);
    EXPECT_EQ(tree.first(), U("mnuSetting 設定"));
    EXPECT_EQ(tree[1], U("  mnuDefaultSet 基本設定"));
    EXPECT_EQ(tree[13], U("mnuArrange 整理視窗"));
    EXPECT_EQ(tree[14], U("mnuEnd 結束"));
    EXPECT_EQ(tree[15], U("mnuVersion 版本"));
    EXPECT_EQ(tree[16], U("mnuZELTO ZELTO專區"));
    EXPECT_TRUE(tree.contains(U("        m3EmyQuery 員工資料查詢")));
    EXPECT_TRUE(tree.contains(U("        m3InCut 內扣")));
    EXPECT_TRUE(tree.contains(U("    m2FSRMMake 智慧型整批外匯匯款媒體格式編輯")));
    EXPECT_EQ(tree[49], U("  mnuNavigate ZELTO專區操作手冊"));
    EXPECT_EQ(tree.last(), U("  mnuOBTDTA_OLD 整批借貸媒體資料"));
    // No access keys, no shortcuts.
    for (QAction* a : w.findChildren<QAction*>()) {
        EXPECT_FALSE(a->text().contains(QLatin1Char('&'))) << a->objectName().toStdString();
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
}

TEST_F(ShellTest, ItemsOfWindowsNotYetInTheProgramAreGreyedOut)
{
    MDIForm1 w;
    EXPECT_FALSE(w.menuItem(QStringLiteral("m2ObtImport"))->isEnabled());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnuOBTDTA_OLD"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuVersion"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuNavigate"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuSetting"))->isEnabled());

    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuDefaultSet"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuNewOBTDTA"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnuNewRMLDTA"))->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("m2SRMToOthr"))->isEnabled());
    // A greyed-out item does nothing when triggered.
    w.menuItem(QStringLiteral("mnuOBTDTA_OLD"))->trigger();
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, OneInstancePerWindowReloadedAfterAClose)
{
    MDIForm1 w;
    w.show();
    auto& slot = w.registerWindow<ProbeWindow>(QStringLiteral("frmNewOBTDTA"));
    w.registerWindow<ProbeWindow>(QStringLiteral("frmFIS4"));
    QAction* item = w.menuItem(QStringLiteral("mnuNewOBTDTA"));

    item->trigger();
    ProbeWindow* first = slot.loaded();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(300, 200));  // the size the window gave itself
    first->txtProbe->setText(QStringLiteral("typed"));
    slot.state().kept = QStringLiteral("kept");

    w.menuItem(QStringLiteral("mnuFIS4"))->trigger();
    EXPECT_NE(w.mdiArea()->activeSubWindow()->widget(), first);

    // Chosen again: the same window comes to the front, unchanged.
    item->trigger();
    EXPECT_EQ(slot.loaded(), first);
    EXPECT_EQ(slot.state().loads, 1);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget(), first);
    EXPECT_EQ(first->txtProbe->text(), QStringLiteral("typed"));

    // Closed by the user: gone; the next choice loads it afresh, on fresh
    // controls, with its own variables as they were.
    QPointer<ProbeWindow> gone(first);
    first->close();
    settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
    item->trigger();
    ASSERT_NE(slot.loaded(), nullptr);
    EXPECT_EQ(slot.state().loads, 2);
    EXPECT_TRUE(slot.loaded()->txtProbe->text().isEmpty());
    EXPECT_EQ(slot.state().kept, QStringLiteral("kept"));
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 2);

    // Closing through the frame's close box goes the same way.
    w.mdiArea()->activeSubWindow()->close();
    settle();
    EXPECT_EQ(slot.loaded(), nullptr);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);

    // Closed and chosen again in one go, before the closed one is deleted:
    // a new window shows, and stays.
    item->trigger();
    ProbeWindow* closing = slot.loaded();
    closing->close();
    item->trigger();
    ASSERT_NE(slot.loaded(), nullptr);
    EXPECT_NE(slot.loaded(), closing);
    settle();
    ASSERT_NE(slot.loaded(), nullptr);
    EXPECT_TRUE(slot.loaded()->isVisible());
    EXPECT_EQ(slot.state().loads, 4);

    // A window that refuses to close stays the instance.
    slot.loaded()->refuseClose = true;
    ProbeWindow* stays = slot.loaded();
    EXPECT_FALSE(stays->close());
    settle();
    EXPECT_EQ(slot.loaded(), stays);
    stays->refuseClose = false;
}

TEST_F(ShellTest, PayeeEditorsOpenThroughFormShow)
{
    MDIForm1 w;
    auto& slot = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxEmployee"));
    w.menuItem(QStringLiteral("m2EmpEdit"))->trigger();
    ASSERT_NE(slot.loaded(), nullptr);
    EXPECT_EQ(slot.loaded()->formShows, 1);
    w.menuItem(QStringLiteral("m2EmpEdit"))->trigger();
    EXPECT_EQ(slot.loaded()->formShows, 2);
    EXPECT_EQ(slot.state().loads, 1);
}

TEST_F(ShellTest, FeeItemsSetTheFeeTypeAndTheCaption)
{
    {
        // 內扣 then 外加: one window, its caption follows, the type ends "Out".
        MDIForm1 w;
        auto& slot = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxFeeSet"));
        w.menuItem(QStringLiteral("m3InCut"))->trigger();
        ASSERT_NE(slot.loaded(), nullptr);
        EXPECT_EQ(slot.loaded()->feeTypeAtLoad, QStringLiteral("In"));
        EXPECT_EQ(slot.loaded()->windowTitle(), U("手續費設定(內扣)"));
        ProbeWindow* fee = slot.loaded();
        w.menuItem(QStringLiteral("m3OutPay"))->trigger();
        EXPECT_EQ(slot.loaded(), fee);
        EXPECT_EQ(fee->windowTitle(), U("手續費設定(外加)"));
        EXPECT_EQ(g_strFeeType, QStringLiteral("Out"));
        EXPECT_EQ(slot.state().loads, 1);
        EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
    }
    {
        // 外加 first: it loads the window, with the type "Out".
        g_strFeeType.clear();
        MDIForm1 w;
        w.show();
        auto& slot = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxFeeSet"));
        w.menuItem(QStringLiteral("m3OutPay"))->trigger();
        ASSERT_NE(slot.loaded(), nullptr);
        EXPECT_TRUE(slot.loaded()->isVisible());
        EXPECT_EQ(slot.loaded()->feeTypeAtLoad, QStringLiteral("Out"));
        EXPECT_EQ(slot.loaded()->windowTitle(), U("手續費設定(外加)"));
    }
}

TEST_F(ShellTest, ArrangeCascadesTheChildWindows)
{
    MDIForm1 w;
    w.resize(1024, 768);
    w.show();
    w.registerWindow<ProbeWindow>(QStringLiteral("frmNewOBTDTA"));
    w.registerWindow<ProbeWindow>(QStringLiteral("frmFIS4"));
    w.registerWindow<ProbeWindow>(QStringLiteral("frmNewRMLDTA"));
    for (const char* item : {"mnuNewOBTDTA", "mnuFIS4", "mnuNewRMLDTA"}) {
        w.menuItem(QLatin1String(item))->trigger();
        w.mdiArea()->activeSubWindow()->move(0, 0);
    }
    w.menuItem(QStringLiteral("mnuArrange"))->trigger();
    QList<QPoint> corners;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList(QMdiArea::StackingOrder))
        corners << sub->pos();
    ASSERT_EQ(corners.size(), 3);
    EXPECT_EQ(corners[0], QPoint(0, 0));
    EXPECT_LT(corners[0].x(), corners[1].x());
    EXPECT_LT(corners[1].x(), corners[2].x());
    EXPECT_LT(corners[0].y(), corners[1].y());
    EXPECT_LT(corners[1].y(), corners[2].y());
    // Each keeps its size; the active window stays in front.
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        EXPECT_EQ(sub->widget()->size(), QSize(300, 200));
    EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), w.mdiArea()->activeSubWindow());
}

TEST_F(ShellTest, ClosingTheMainWindowClosesEveryChildUnlessOneRefuses)
{
    MDIForm1 w;
    w.show();
    auto& a = w.registerWindow<ProbeWindow>(QStringLiteral("frmNewOBTDTA"));
    auto& b = w.registerWindow<ProbeWindow>(QStringLiteral("frmFIS4"));
    auto& manual = w.registerWindow<ProbeWindow>(QStringLiteral("frmNavigate"), true);
    a.show();
    b.show();
    manual.show();

    // A child whose save did not complete refuses: the program stays.
    b.loaded()->refuseClose = true;
    w.menuItem(QStringLiteral("mnuEnd"))->trigger();
    settle();
    EXPECT_TRUE(w.isVisible());
    ASSERT_NE(b.loaded(), nullptr);
    EXPECT_TRUE(b.loaded()->isVisible());
    EXPECT_TRUE(manual.loaded()->isVisible());

    b.loaded()->refuseClose = false;
    EXPECT_TRUE(w.close());
    settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(a.loaded(), nullptr);
    EXPECT_EQ(b.loaded(), nullptr);
    EXPECT_EQ(manual.loaded(), nullptr);
}

// ---- the foreign-currency gate ----------------------------------------------

namespace {
// A 119-byte Company.dat line with the given account (right-justified in 16).
QString companyLine(const QString& account)
{
    return QStringLiteral("12345678  ") + QString(35, QChar(0x3000)) + QStringLiteral("9900011")
        + account.rightJustified(16, QLatin1Char(' ')) + QStringLiteral("12345") + QStringLiteral("01")
        + QStringLiteral("23456") + QStringLiteral("02") + QStringLiteral("03");
}
} // namespace

TEST_F(ShellTest, ForeignCurrencyGate)
{
    const QString none = U("無付款人外幣資料，請先至公司基本資料設定建檔!!");
    struct Case {
        const char* what;
        QStringList accounts;  // empty list with missing=true: no file
        bool missing;
        bool opens;
    };
    const Case cases[] = {
        {"no Company.dat", {}, true, false},
        {"empty Company.dat", {}, false, false},
        {"no 07/08 account", {QStringLiteral("990011234567"), QStringLiteral("9900112345678901")}, false, false},
        {"07 in 11 characters", {QStringLiteral("99007123456")}, false, false},
        {"07 in 13 characters", {QStringLiteral("9900712345678")}, false, false},
        {"08 in 12 characters", {QStringLiteral("990011234567"), QStringLiteral("990081234567")}, false, true},
        {"07 in 12 characters", {QStringLiteral("990071234567")}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MDIForm1 w;
        auto& editor = w.registerWindow<ProbeWindow>(QStringLiteral("frmDaxFSRMEdit"));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("DataSet")));
        const QString path = folder.file(QStringLiteral("DataSet/Company.dat"));
        QFile::remove(path);
        if (!c.missing) {
            QStringList lines;
            for (const QString& acct : c.accounts)
                lines << companyLine(acct);
            ASSERT_EQ(Big5::writeLines(path, lines), QString());
        }
        dialogs.clearShown();
        w.menuItem(QStringLiteral("m2FSRMMake"))->trigger();
        QStringList expected;
        if (c.missing)
            expected << U("無公司資料檔!!");
        if (!c.opens)
            expected << none;
        EXPECT_EQ(dialogs.messages(), expected);
        EXPECT_EQ(editor.loaded() != nullptr, c.opens);
    }
}

TEST_F(ShellTest, BasicSettingsOpensFromItsMenuOnce)
{
    folder.copyShipped(QStringLiteral("BankCode.dat"));
    folder.copyShipped(QStringLiteral("DefaultSet.dat"));
    MDIForm1 w;
    w.show();
    QAction* item = w.menuItem(QStringLiteral("mnuDefaultSet"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    QWidget* window = w.mdiArea()->subWindowList().first()->widget();
    EXPECT_EQ(window->objectName(), QStringLiteral("frmDefaultSet"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ShellTest, BasicSettingsLoadsInTheTopLeftCorner)
{
    MDIForm1 w;
    w.show();
    // Another window already stands in the corner: left to the area, the
    // settings window would go beside it.
    w.registerWindow<ProbeWindow>(QStringLiteral("frmFIS4")).show()->parentWidget()->move(0, 0);
    w.menuItem(QStringLiteral("mnuDefaultSet"))->trigger();
    QWidget* settings = w.windowSlot(QStringLiteral("frmDefaultSet"))->loaded();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(windowFrameOf(settings)->pos(), QPoint(0, 0));
}

namespace {
// A window that asks, while it loads, to stand in the top left corner.
class CornerWindow : public QWidget {
public:
    CornerWindow()
    {
        resize(200, 100);
        MoveToTopLeft(this);
    }
};
} // namespace

TEST_F(ShellTest, WindowPlacedTopLeftWhileLoading)
{
    MDIForm1 w;
    w.show();
    w.registerWindow<ProbeWindow>(QStringLiteral("frmNewOBTDTA")).show()->parentWidget()->move(0, 0);
    // Left to the area, a new window would stand beside the first.
    auto& other = w.registerWindow<ProbeWindow>(QStringLiteral("frmNewRMLDTA"));
    other.show();
    EXPECT_NE(windowFrameOf(other.loaded())->pos(), QPoint(0, 0));
    auto& slot = w.registerWindow<CornerWindow>(QStringLiteral("frmFIS4"));
    slot.show();
    EXPECT_EQ(windowFrameOf(slot.loaded())->pos(), QPoint(0, 0));
    windowFrameOf(slot.loaded())->move(80, 80);
    MoveToTopLeft(slot.loaded());
    EXPECT_EQ(windowFrameOf(slot.loaded())->pos(), QPoint(0, 0));
}

TEST_F(ShellTest, ClosingAsksTheBatchEditorsSaveQuestionAndStaysWhenTheSaveFails)
{
    folder.copyShipped(QStringLiteral("DataType.txt"));
    MDIForm1 w;
    w.show();
    QAction* item = w.menuItem(QStringLiteral("mnuNewOBTDTA"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    auto* editor = qobject_cast<frmNewOBTDTA*>(w.mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(editor, nullptr);
    editor->state().m_IsDirty = true;
    dialogs.clearShown();

    // Yes, but the save does not complete (no customer code to write): the
    // editor and the program stay.
    dialogs.answer(MsgResult::Yes);
    w.menuItem(QStringLiteral("mnuEnd"))->trigger();
    settle();
    EXPECT_EQ(dialogs.messages(), (QStringList{U("您的資料已經變更，是否要存檔？"),
                                              U("客戶代號必須是五位英文字母或數字，檔案未儲存！")}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);

    // No: the editor closes, then the main window.
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(w.close());
    settle();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
}

// When a window closes, the window that opened it becomes the active one
// again, however long ago it opened it; a window opened from the menu leaves
// the choice to the area's activation history.
TEST_F(ShellTest, ClosingAWindowActivatesTheWindowThatOpenedIt)
{
    enum class Opener { Window, Menu, WindowThatClosesFirst };
    struct Case {
        const char* name;
        bool topLevel;         // the window opened is a top-level one, as the manual is
        Opener opener;
        bool byFrame;          // closed through its frame's close box
        bool inactiveAtClose;  // another window is active when it closes
        char expected;         // the window active afterwards
    };
    const Case cases[] = {
        {"opened by A, closes itself", false, Opener::Window, false, false, 'A'},
        {"opened by A, close box", false, Opener::Window, true, false, 'A'},
        {"opened from the menu", false, Opener::Menu, false, false, 'D'},
        {"its opener closed first", false, Opener::WindowThatClosesFirst, false, false, 'D'},
        {"closed while C is active", false, Opener::Window, false, true, 'C'},
        {"top-level, opened by A", true, Opener::Window, false, false, 'A'},
        {"top-level, opened from the menu", true, Opener::Menu, false, false, 'D'},
    };
    for (const Case& c : cases) {
        MDIForm1 w;
        w.show();
        QApplication::setActiveWindow(&w);
        QMdiArea* area = w.mdiArea();
        auto& slotC = w.registerWindow<ProbeWindow>(QStringLiteral("frmBCIDTA"));
        auto& slotD = w.registerWindow<ProbeWindow>(QStringLiteral("frmTransfer"));
        auto& slotA = w.registerWindow<ProbeWindow>(QStringLiteral("frmTransFormat"));
        const QString bName = c.topLevel ? QStringLiteral("frmNavigate") : QStringLiteral("frmTransFormatSetting");
        auto& slotB = w.registerWindow<ProbeWindow>(bName, c.topLevel);
        for (const char* item : {"mnuBCIDTA", "mnuTransfer", "mnuTransFormat"})
            w.menuItem(QLatin1String(item))->trigger();
        settle();
        auto frame = [](QWidget* x) { return qobject_cast<QMdiSubWindow*>(x->parentWidget()); };
        ASSERT_EQ(area->activeSubWindow(), frame(slotA.loaded())) << c.name;

        if (c.opener == Opener::Menu)
            w.menuItem(c.topLevel ? QStringLiteral("mnuNavigate") : QStringLiteral("mnuTransFormatSetting"))->trigger();
        else
            slotB.show();   // as A's own button does
        settle();
        ProbeWindow* b = slotB.loaded();
        ASSERT_NE(b, nullptr) << c.name;
        if (c.opener == Opener::WindowThatClosesFirst) {
            slotA.loaded()->close();
            settle();
        }
        // The user works in D a while, then comes back to the window opened.
        area->setActiveSubWindow(frame(slotD.loaded()));
        if (c.topLevel) {
            QApplication::setActiveWindow(b);
        } else {
            area->setActiveSubWindow(frame(b));
            if (c.inactiveAtClose)
                area->setActiveSubWindow(frame(slotC.loaded()));
        }
        if (c.byFrame)
            frame(b)->close();
        else
            b->close();
        settle();

        QMdiSubWindow* active = area->activeSubWindow();
        const std::map<char, QWidget*> windows = {
            {'A', slotA.loaded()}, {'C', slotC.loaded()}, {'D', slotD.loaded()}};
        ASSERT_NE(windows.at(c.expected), nullptr) << c.name;
        EXPECT_EQ(active, frame(windows.at(c.expected))) << c.name;
        EXPECT_EQ(slotB.loaded(), nullptr) << c.name;
    }
}
