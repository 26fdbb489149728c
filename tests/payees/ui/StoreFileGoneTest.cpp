// Every window that holds a whole store file, when the file is deleted or
// emptied while the window holds a change: 存檔 asks before it writes the
// window's rows into a new file (No writes nothing), and Yes writes what a
// save over the intact file writes.

#include "datastore/StoreSave.h"
#include "datastore/modDataSetProc.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives the real main window with scripted dialogs and compares store files byte for byte after
// each press of cmdSave. A table pairs each menu item with the store it saves and a change that
// makes its rows differ from the file. The fixture writes fresh stores, opens the window and
// applies that change; the tests then delete, empty or refill the file before saving. The scripted
// dialogs are shared throughout, so their record is cleared before a step whose messages are
// compared, and the answer is set before the click that needs it.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Deferred deletions are sent explicitly because processEvents() alone may leave them pending
// outside a running event loop. Several rounds are made since handling one event can post another.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A failed ASSERT returns from this helper only; the calling test carries on with the failure
// recorded.
void click(QWidget* w, const char* button)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    settle();
}

void clickFirstRow(QWidget* w)
{
    QTableView* grid = w->findChild<RecordGridView*>();
    // A window without a RecordGridView is searched for a plain table by its object name.
    if (!grid)
        grid = w->findChild<QTableWidget*>(u"grdCompanyData"_s);
    ASSERT_NE(grid, nullptr);
    // visualRect() answers in viewport coordinates, so the click below goes to the viewport, not
    // to the grid. With no rows the index is invalid and so is the rectangle, which stops the
    // helper before it clicks.
    const QRect r = grid->visualRect(grid->model()->index(0, 1));
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    settle();
}

void setBox(QWidget* w, const char* name, const QString& text)
{
    auto* b = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->setText(text);
    settle();
}

// The change each window holds: the first row deleted, or a fee changed.
void deleteFirstRow(QWidget* w)
{
    clickFirstRow(w);
    click(w, "cmdDel");
}
std::function<void(QWidget*)> queryThenDelete(const char* box, const QString& criterion)
{
    // Captured by value because the function runs long after queryThenDelete() has returned. Only
    // the pointer in box is copied, so it must be a string literal or null; null queries without
    // filling in a criterion.
    return [=](QWidget* w) {
        if (box)
            setBox(w, box, criterion);
        click(w, "cmdQuery");
        deleteFirstRow(w);
    };
}
void changeFee(QWidget* w)
{
    // seed() stores 30 here, so 45 is a real change and the saved bytes differ from the seeded
    // ones.
    setBox(w, "txtAcross200Limit", u"45"_s);
}

struct Window {
    const char* menu;
    const char* name;
    StoreKind store;
    std::function<void(QWidget*)> change;
};

// The first entry must stay an Employee window: the second test opens Windows[0] and works on the
// Employee store. The two fee entries share one window name but are opened from different menu
// items.
const Window Windows[] = {
    {"m2EmpEdit", "frmDaxEmployee", StoreKind::Employee, deleteFirstRow},
    {"m2CustEdit", "frmDaxCustomer", StoreKind::Customer, deleteFirstRow},
    {"m3EmyQuery", "frmDaxEmployeeQry", StoreKind::Employee, queryThenDelete("txtEmpNo", u"P01"_s)},
    {"m3CustQuery", "frmDaxCustomerQry", StoreKind::Customer, queryThenDelete("txtCustNo", u"P01"_s)},
    {"m3FCustEdit", "frmDaxFCustEdit", StoreKind::FCust, deleteFirstRow},
    {"m3FCustQuery", "frmDaxFCustQry", StoreKind::FCust, queryThenDelete(nullptr, {})},
    {"mnuCompanySet", "frmDaxCompany", StoreKind::Company, deleteFirstRow},
    {"m3InCut", "frmDaxFeeSet", StoreKind::FeeAmt, changeFee},
    {"m3OutPay", "frmDaxFeeSet", StoreKind::FeeAmt, changeFee},
};

struct StoreFileGoneTest : testing::Test {
    TempProgramFolder folder;
    ScopedGlobals globals;
    ScriptedDialogs dialogs;
    std::unique_ptr<MDIForm1> main;

    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        folder.copyShipped(u"Country.dat"_s);
        // Lists the two bank codes that seed() puts into BankNo.
        writeFileBytes(folder.file(u"BankCode.dat"_s),
                       big5Lines({u"0040037臺灣銀行營業部"_s, u"9900018Korvane總行營業部"_s}));
        main = std::make_unique<MDIForm1>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        // The window goes first, and settle() then runs its pending deletions while the dialogs
        // and the folder still exist.
        main.reset();
        settle();
    }

    // Two records in every store file.
    void seed()
    {
        // Earlier rounds leave a store saved, deleted or emptied; this brings each back to an
        // empty file before the records are written, so every round starts from the same bytes.
        for (const StoreKind kind : {StoreKind::Employee, StoreKind::Customer, StoreKind::FCust,
                                     StoreKind::Company, StoreKind::FeeAmt})
            writeFileBytes(StorePath(kind), {});
        RecordCollection payees, companies, fees;
        for (const QString& code : {u"P01"_s, u"P02"_s}) {
            // One record carries both EmpNo and CustNo, so the same collection serves three
            // stores. Account is the code without its first letter: P01 gives 01.
            payees.add({{u"Group"_s, u"業務"_s}, {u"EmpNo"_s, code}, {u"CustNo"_s, code},
                        {u"BankNo"_s, u"0040037"_s}, {u"Account"_s, code.mid(1)}});
        }
        companies.add({{u"BusinessNo"_s, u"04595252"_s}, {u"CompanyName"_s, u"乙公司"_s},
                       {u"BankNo"_s, u"9900018"_s}, {u"Account"_s, u"990001000021"_s}});
        companies.add({{u"BusinessNo"_s, u"10458570"_s}, {u"CompanyName"_s, u"甲公司"_s},
                       {u"BankNo"_s, u"9900018"_s}, {u"Account"_s, u"990001000012"_s}});
        for (const QString& type : {u"In"_s, u"Out"_s}) {
            fees.add({{u"Type"_s, type}, {u"Across200Limit"_s, u"30"_s}, {u"AcrossIncrease100"_s, u"10"_s},
                      {u"200Limit"_s, u"20"_s}, {u"Increase100"_s, u"0"_s}});
        }
        ASSERT_EQ(WriteEmployeeData(payees), QString());
        ASSERT_EQ(WriteCustomerData(payees), QString());
        ASSERT_EQ(WriteFCustData(payees), QString());
        ASSERT_EQ(WriteCompanyData(companies), QString());
        ASSERT_EQ(WriteFeeAmtData(fees), QString());
    }
    // The window, opened afresh from its menu item, holding its change.
    QWidget* openChanged(const Window& w)
    {
        // Must come before the menu item is triggered: seeding later would change the file under a
        // window already open.
        seed();
        main->menuItem(QString::fromLatin1(w.menu))->trigger();
        settle();
        QWidget* window = main->windowSlot(QString::fromLatin1(w.name))->loaded();
        // ASSERT cannot be used in a function that returns a value, so callers check the result
        // for null themselves.
        EXPECT_NE(window, nullptr);
        if (window)
            w.change(window);
        return window;
    }
    void close(QWidget* w)
    {
        // Cleared first, so that anything shown afterwards comes from the closing itself.
        dialogs.clearShown();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        settle();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << "the window was left with unsaved changes";
    }
    void expectAsked(const QString& question)
    {
        ASSERT_FALSE(dialogs.shown.isEmpty());
        // Only the last dialog is checked, since a deleted file brings a message before the
        // question.
        const ScriptedDialogs::Shown& asked = dialogs.shown.last();
        EXPECT_EQ(asked.text, question);
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, MsgResult::No);
    }
};

} // namespace

TEST_F(StoreFileGoneTest, EveryWindowAsksBeforeWritingItsRowsIntoAFileThatWasDeletedOrEmptied)
{
    for (const Window& w : Windows) {
        SCOPED_TRACE(w.menu);
        const QString path = StorePath(w.store);

        // What the window's save writes over the intact file.
        QWidget* window = openChanged(w);
        ASSERT_NE(window, nullptr);
        const QByteArray seeded = readFileBytes(path);
        click(window, "cmdSave");
        const QByteArray saved = readFileBytes(path);
        // If the change had not taken effect, the later comparisons with these bytes would prove
        // nothing about it.
        ASSERT_NE(saved, seeded);
        ASSERT_TRUE(dialogs.messages().last().endsWith(u"成功"_s)) << dialogs.messages().join(u'|').toStdString();
        close(window);

        // Deleted: the store's message, then the question.
        window = openChanged(w);
        QFile::remove(path);
        dialogs.clearShown();
        dialogs.answer(MsgResult::No);
        click(window, "cmdSave");
        EXPECT_EQ(dialogs.messages(), (QStringList{StoreAbsentText(w.store), StoreMissingQuestion()}));
        expectAsked(StoreMissingQuestion());
        EXPECT_FALSE(QFile::exists(path));
        // The same window saves again without being reopened, so No must have left its change in
        // place for Yes to write the same bytes.
        dialogs.answer(MsgResult::Yes);
        click(window, "cmdSave");
        EXPECT_EQ(readFileBytes(path), saved);
        close(window);

        // Emptied: the question in place of the stale refusal.
        window = openChanged(w);
        // The file still exists but holds no bytes, so the message about an absent store is not
        // expected here, only the question.
        writeFileBytes(path, {});
        dialogs.clearShown();
        dialogs.answer(MsgResult::No);
        click(window, "cmdSave");
        EXPECT_EQ(dialogs.messages(), QStringList{StoreEmptiedQuestion()});
        expectAsked(StoreEmptiedQuestion());
        EXPECT_EQ(readFileBytes(path), QByteArray());
        dialogs.answer(MsgResult::Yes);
        click(window, "cmdSave");
        EXPECT_EQ(readFileBytes(path), saved);
        close(window);
    }
}

TEST_F(StoreFileGoneTest, YesStillRefusesAFileAnotherSaveFilledMeanwhile)
{
    // The question waits on the user; another copy's save in that time is
    // not written over.
    QWidget* window = openChanged(Windows[0]);
    ASSERT_NE(window, nullptr);
    const QString path = StorePath(StoreKind::Employee);
    QFile::remove(path);
    dialogs.clearShown();
    struct OtherSaveOnAnswer : ScriptedDialogs {
        // A local class cannot use the local variables of the function around it, so the path is
        // handed over through this field.
        QString path;
        MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                             MsgResult defaultButton) override
        {
            // The file is filled before the answer is returned: it is absent when the question
            // appears and present when the save resumes after Yes. The save must then end with the
            // stale message and leave the other bytes alone.
            if (text == StoreMissingQuestion())
                writeFileBytes(path, "theirs\r\n");
            return ScriptedDialogs::messageBox(text, buttons, icon, title, defaultButton);
        }
    } answering;
    answering.path = path;
    answering.answer(MsgResult::Yes);
    click(window, "cmdSave");
    EXPECT_EQ(answering.messages(),
              (QStringList{StoreAbsentText(StoreKind::Employee), StoreMissingQuestion(), StaleStoreText()}));
    EXPECT_EQ(readFileBytes(path), "theirs\r\n");
    // Leave without the close question.
    answering.answer(MsgResult::No);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    // Lets the closing finish while answering is still in scope.
    settle();
}
