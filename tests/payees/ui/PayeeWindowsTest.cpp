// The payee editors and query windows as a user drives them from the main
// window's menu: typing, clicking rows and buttons, closing, and the detail
// mode hand-over between a query window and its editor.

#include "datastore/StoreSave.h"
#include "datastore/modDataSetProc.h"
#include "payees/ui/RecordGridView.h"
#include "payees/ui/frmDaxCustomer.h"
#include "payees/ui/frmDaxCustomerQry.h"
#include "payees/ui/frmDaxEmployee.h"
#include "payees/ui/frmDaxEmployeeQry.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs three rounds because an event handled in one round may post more, such as a window closing
// and then asking to be deleted. The explicit DeferredDelete pass is needed because processEvents
// alone may leave deleteLater requests waiting, and tests here check that a closed window is
// really gone.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Only code, name and account vary. The shared group lets one group query find every record, and
// the shared bank code has to be one of those SetUp writes to BankCode.dat. The fee type starts as
// 外加, so a change to 內扣 is visible.
Record employee(const QString& no, const QString& name, const QString& account)
{
    return {{u"Group"_s, u"業務"_s},      {u"EmpNo"_s, no},          {u"EmpName"_s, name},
            {u"BusinessNo"_s, QString()}, {u"BankNo"_s, u"0040037"_s}, {u"Account"_s, account},
            {u"FeeType"_s, u"外加"_s},    {u"EMail"_s, QString()},   {u"Memo"_s, QString()}};
}

// The main window is declared last because members are destroyed in reverse order: it must go
// before the scripted dialogs it may call and the folder its windows read.
struct PayeeWindowsTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MDIForm1> main;

    void SetUp() override
    {
        // The folder has to exist before any store file is written into it.
        QDir(folder.path()).mkpath(u"DataSet"_s);
        // Each line is a seven-digit bank code followed directly by the bank name, stored in Big5.
        // The order matters, since tests pick entries of the bank list by index.
        writeFileBytes(folder.file(u"BankCode.dat"_s),
                       Big5::encode(u"0040037臺灣銀行營業部\r\n0040059臺灣銀行公庫部\r\n"
                                    u"0050018土地銀行營業部\r\n"_s));
        // Both stores are created empty first, because saving into a missing file fails instead of
        // making a new one.
        writeFileBytes(employeePath(), QByteArray());
        writeFileBytes(folder.file(u"DataSet/Customer.dat"_s), QByteArray());
        RecordCollection employees;
        employees.add(employee(u"E01"_s, u"王大明"_s, u"111"_s));
        employees.add(employee(u"E02"_s, u"李小華"_s, u"222"_s));
        // An empty string means success; anything else is the error text. E01 becomes record 0 and
        // E02 record 1, positions the tests rely on.
        ASSERT_EQ(WriteEmployeeData(employees), QString());
        main = std::make_unique<MDIForm1>();
        main->show();
        // Qt gives keyboard focus only to widgets in the active window, and several tests depend
        // on focus entering and leaving a box.
        QApplication::setActiveWindow(main.get());
    }
    // A test may end with unsaved edits, and closing would then ask questions for which no answer
    // is queued. Clearing the flags first avoids that. A window that is not loaded gives a null
    // cast and is skipped.
    void TearDown() override
    {
        // Leave without questions: nothing pending in any window.
        for (const char* name : {"frmDaxEmployee", "frmDaxCustomer"})
            if (auto* e = qobject_cast<GridRecordEditorWindow*>(main->windowSlot(QString::fromLatin1(name))->loaded()))
                e->editor().m_IsDirty = false;
        for (const char* name : {"frmDaxEmployeeQry", "frmDaxCustomerQry"})
            if (auto* q = qobject_cast<PayeeQueryWindow*>(main->windowSlot(QString::fromLatin1(name))->loaded()))
                q->query().m_IsDirty = false;
        main.reset();
        // Flushes pending deletions while the dialogs and the temporary folder still exist.
        settle();
    }

    QString employeePath() const { return folder.file(u"DataSet/Employee.dat"_s); }
    RecordCollection storedEmployees() const
    {
        RecordCollection r;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(ReadEmployeeData(r), QString());
        return r;
    }
    // Gives null when the slot holds no loaded window or one of another type, so comparing the
    // result with nullptr is how tests check that a window has closed.
    template <class T> T* window(const char* name) const
    {
        return qobject_cast<T*>(main->windowSlot(QString::fromLatin1(name))->loaded());
    }
    void menu(const char* item) { main->menuItem(QString::fromLatin1(item))->trigger(); settle(); }
    // Callers use the result at once, so the name must be that of an existing line edit; the
    // EXPECT puts the missing name into the output.
    static QLineEdit* box(QWidget* w, const char* name)
    {
        auto* b = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Calls the button's click() directly, which does nothing on a disabled button and needs no
    // mouse position. A failed ASSERT here leaves only this helper; the test goes on.
    static void click(QWidget* w, const char* button)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
        settle();
    }
    // Takes a zero-based row and clicks the middle of its cell in column 1. The click goes to the
    // viewport because visualRect is given in viewport coordinates. A row that does not exist has
    // an invalid rectangle, which is reported instead of clicking at a meaningless point.
    static void clickRow(RecordGridView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(r.isValid()) << "row " << row << " not shown";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    // The employee query window, opened from the menu, with E01 listed and
    // deleted (not saved).
    frmDaxEmployeeQry* queryDeletingE01()
    {
        menu("m3EmyQuery");
        auto* q = window<frmDaxEmployeeQry>("frmDaxEmployeeQry");
        box(q, "txtEmpNo")->setText(u"E01"_s);
        click(q, "cmdQuery");
        clickRow(q->grid(), 0);
        click(q, "cmdDel");
        return q;
    }
    // Closes the MDI frame around the window, as its close box would, and falls back to the window
    // itself when it has no frame. If the close goes through, w is deleted during settle(), so
    // callers must look the window up again before using it.
    static void closeFrame(QWidget* w)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        settle();
    }
};

TEST_F(PayeeWindowsTest, TheEmployeeEditorListsAddsChangesAndSaves)
{
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u"員工基本資料編輯");
    ASSERT_EQ(e->editor().grid().rows(), 2);
    // Column 10 carries the record's key, which the user is not meant to see.
    EXPECT_TRUE(e->grid()->isColumnHidden(10));

    clickRow(e->grid(), 1);
    EXPECT_EQ(box(e, "txtEmpNo")->text(), u"E02");
    EXPECT_EQ(box(e, "txtPayBank")->text(), u"0040037");
    EXPECT_TRUE(e->findChild<QComboBox*>(u"cboPayBank"_s)->currentText().endsWith(u"0040037"_s));
    EXPECT_EQ(e->grid()->cellBackground(1, 3), RecordGridView::selectedBackground());
    // Column 0 holds the mark of the clicked row; the update below writes the boxes back into that
    // row.
    EXPECT_EQ(e->editor().grid().cell(1, 0), u"＊");

    box(e, "txtEmpName")->setText(u"李大華"_s);
    // optFeeType_1 stands for 內扣 and optFeeType_0 for 外加, the type both stored employees start
    // with.
    e->findChild<QRadioButton*>(u"optFeeType_1"_s)->click();
    click(e, "cmdUpdate");
    EXPECT_EQ(e->editor().grid().cell(1, 3), u"李大華");
    EXPECT_EQ(e->editor().grid().cell(1, 7), u"內扣");

    // 新增 with a code that exists fails and focuses the code box.
    click(e, "cmdAdd");
    // The code box still holds E02 from the clicked row, so adding it would create a duplicate.
    EXPECT_EQ(dialogs.messages().last(), u"員工代碼已存在!!");
    box(e, "txtEmpNo")->setText(u"E03"_s);
    box(e, "txtEmpName")->setText(u"陳三"_s);
    box(e, "txtAccount")->setText(u"333"_s);
    click(e, "cmdAdd");
    ASSERT_EQ(e->editor().grid().rows(), 3);
    EXPECT_EQ(box(e, "txtEmpNo")->text(), QString());   // cleared for the next
    // A successful add also puts the fee type back to its first choice, although 內扣 was chosen
    // before.
    EXPECT_TRUE(e->findChild<QRadioButton*>(u"optFeeType_0"_s)->isChecked());

    click(e, "cmdSave");
    EXPECT_EQ(dialogs.messages().last(), u"員工基本資料設定：成功");
    // Reads the file again rather than the grid, to prove that both the changed row and the added
    // one were written, in grid order.
    const RecordCollection after = storedEmployees();
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(after[1].value(u"EmpName"_s), u"李大華");
    EXPECT_EQ(after[1].value(u"FeeType"_s), u"內扣");
    EXPECT_EQ(after[2].value(u"EmpNo"_s), u"E03");
    EXPECT_FALSE(e->editor().m_IsDirty);

    // Clean: closing asks nothing.
    dialogs.clearShown();
    closeFrame(e);
    EXPECT_EQ(window<frmDaxEmployee>("frmDaxEmployee"), nullptr);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The window may close only when the changes are saved or given up. A save that fails must leave
// both the window and the pending deletion in place.
TEST_F(PayeeWindowsTest, ClosingWithChangesAsksAndAFailedSaveKeepsTheWindow)
{
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    clickRow(e->grid(), 0);
    click(e, "cmdDel");
    QFile::remove(employeePath());   // the save will fail: it is not made anew

    // Yes answers the save question and No answers the question about the missing file. The notice
    // between them is expected without a queued answer, which makes three messages for two
    // answers.
    dialogs.answer(MsgResult::Yes).answer(MsgResult::No);
    closeFrame(e);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"資料已異動，是否需要存檔!!"_s, u"無員工資料檔!!"_s, StoreMissingQuestion()}));
    // The same pointer must come back: the window was never closed and reopened.
    ASSERT_EQ(window<frmDaxEmployee>("frmDaxEmployee"), e);
    EXPECT_EQ(e->editor().grid().rows(), 1);
    EXPECT_TRUE(e->editor().m_IsDirty);

    // No gives up the deletion, so this time the window closes even though the file is still
    // missing.
    dialogs.answer(MsgResult::No);
    closeFrame(e);
    EXPECT_EQ(window<frmDaxEmployee>("frmDaxEmployee"), nullptr);
}

TEST_F(PayeeWindowsTest, TheMenuItemAsksBeforeReloadingUnsavedChanges)
{
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    clickRow(e->grid(), 0);
    click(e, "cmdDel");
    // Yes with a save that fails: nothing is reloaded.
    const QByteArray before = readFileBytes(employeePath());
    // Removing the file makes the save fail; its bytes were kept above so that the second half can
    // put it back.
    QFile::remove(employeePath());
    dialogs.answer(MsgResult::Yes).answer(MsgResult::No);
    menu("m2EmpEdit");
    EXPECT_EQ(e->editor().grid().rows(), 1);
    EXPECT_TRUE(e->editor().m_IsDirty);
    // No: the file is read again.
    writeFileBytes(employeePath(), before);
    dialogs.answer(MsgResult::No);
    menu("m2EmpEdit");
    // Two rows again means the deletion was dropped and the stored file reloaded.
    EXPECT_EQ(e->editor().grid().rows(), 2);
    EXPECT_FALSE(e->editor().m_IsDirty);
    // One question for each of the two menu calls made while changes were pending.
    EXPECT_EQ(dialogs.messages().count(u"資料已異動，是否需要存檔!!"_s), 2);
}

TEST_F(PayeeWindowsTest, AnUnreadableFileIsNeverSavedOver)
{
    QByteArray bytes = readFileBytes(employeePath());
    // 0x81 looks like a lead byte, but a space cannot be the second byte of a Big5 character, so
    // decoding fails after two good records.
    bytes.append("\x81\x20 not big5\r\n");
    writeFileBytes(employeePath(), bytes);
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"檔案讀取錯誤(950-"_s));
    // No rows are listed, not even the two readable ones. Saving this empty grid would wipe out
    // the employees, so the file must stay byte for byte the same.
    EXPECT_EQ(e->editor().grid().rows(), 0);
    click(e, "cmdSave");
    EXPECT_EQ(readFileBytes(employeePath()), bytes);
}

// The employee file itself is intact here. Only the bank list is missing, so the empty grid says
// nothing about what is stored.
TEST_F(PayeeWindowsTest, WithoutABankListTheEditorLoadsNothingAndSavesNothing)
{
    QFile::remove(folder.file(u"BankCode.dat"_s));
    const QByteArray before = readFileBytes(employeePath());
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    EXPECT_TRUE(dialogs.messages().last().startsWith(u"應用程式錯誤(53-"_s));
    EXPECT_EQ(e->editor().grid().rows(), 0);
    click(e, "cmdSave");
    EXPECT_EQ(readFileBytes(employeePath()), before);   // not replaced by an empty grid
}

TEST_F(PayeeWindowsTest, BankCodeBoxAndListFollowEachOther)
{
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    QLineEdit* code = box(e, "txtPayBank");
    auto* list = e->findChild<QComboBox*>(u"cboPayBank"_s);
    ASSERT_EQ(list->count(), 3);
    // The name is seven characters, 14 bytes in Big5, so four blanks fill it to 18 before the
    // code.
    EXPECT_EQ(list->itemText(2), u"土地銀行營業部    0050018");   // name to 18 bytes, code
    code->setFocus();
    QTest::keyClicks(code, u"0x05"_s);   // the letter does not get in
    EXPECT_EQ(code->text(), u"005");
    // The partial code 005 is enough: only 0050018 begins with it, as the other two entries begin
    // with 004.
    EXPECT_EQ(list->currentIndex(), 2);
    // The box now reads 0059, which no listed code begins with.
    QTest::keyClicks(code, u"9"_s);       // no match keeps the selection
    EXPECT_EQ(list->currentIndex(), 2);

    list->setFocus();
    list->setCurrentIndex(1);
    // The code is checked after focus has left the list, once 0040059, the code of entry 1, should
    // be in the box.
    box(e, "txtAccount")->setFocus();
    settle();
    EXPECT_EQ(code->text(), u"0040059");
}

TEST_F(PayeeWindowsTest, LeavingTheCodeBoxCopiesAValidIdIntoTheIdBox)
{
    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    QLineEdit* no = box(e, "txtEmpNo");
    no->setFocus();
    // A valid Taiwan identity number: A counts as 10 and gives 1 + 0 × 9 = 1, and the digits
    // weighted 8, 7, 6, 5, 4, 3, 2, 1, 1 give 129, together 130, a multiple of ten.
    no->setText(u"A123456789"_s);
    // Moving the focus away is what triggers the copy; setText alone does not stand for leaving
    // the box.
    box(e, "txtEmpName")->setFocus();
    settle();
    EXPECT_EQ(box(e, "txtBusinessNo")->text(), u"A123456789");
}

TEST_F(PayeeWindowsTest, EmployeeDetailModeHandsTheRowBackAndTheQuerySavesIt)
{
    menu("m3EmyQuery");
    auto* q = window<frmDaxEmployeeQry>("frmDaxEmployeeQry");
    ASSERT_NE(q, nullptr);
    // Nothing has been queried or marked yet, so there is no row to hand to the editor.
    click(q, "cmdUpdate");
    EXPECT_EQ(dialogs.messages().last(), u"欲異動明細，請先選擇一筆資料");
    box(q, "txtGroup")->setText(u"業務"_s);
    click(q, "cmdQuery");
    ASSERT_EQ(q->query().grid().rows(), 2);
    clickRow(q->grid(), 1);
    click(q, "cmdUpdate");

    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->inDetailMode());
    EXPECT_TRUE(q->m_IsEmpDeatilFormShow);
    // The query window is shut while the editor holds its row, so the row cannot change underneath
    // it.
    EXPECT_FALSE(q->isEnabled());
    EXPECT_EQ(e->button(u"cmdExit"_s)->text(), u"更新");
    EXPECT_TRUE(e->button(u"cmdAdd"_s)->isHidden());
    EXPECT_TRUE(e->grid()->isHidden());
    EXPECT_EQ(box(e, "txtEmpNo")->text(), u"E02");
    EXPECT_EQ(box(e, "txtPayBank")->text(), u"0040037");
    // The editor has the stored employees loaded behind its hidden grid, with E02 marked at row 1.
    // The mark tells the duplicate check which record is being edited.
    EXPECT_EQ(e->editor().grid().firstMarkedRow(), 1);   // the record being edited

    // 更新 checks as an update: another record's code is refused.
    box(e, "txtEmpNo")->setText(u"E01"_s);
    click(e, "cmdExit");
    EXPECT_EQ(dialogs.messages().last(), u"員工代碼已存在!!");
    ASSERT_EQ(window<frmDaxEmployee>("frmDaxEmployee"), e);

    // Going back to the record's own code is accepted, although E02 is also in the store.
    box(e, "txtEmpNo")->setText(u"E02"_s);
    box(e, "txtEmpName")->setText(u"李大華"_s);
    click(e, "cmdExit");
    EXPECT_EQ(window<frmDaxEmployee>("frmDaxEmployee"), nullptr);
    EXPECT_FALSE(q->m_IsEmpDeatilFormShow);
    EXPECT_TRUE(q->isEnabled());
    // The edited row comes back into the query grid only. The file changes later, when the query
    // window saves.
    EXPECT_EQ(q->query().grid().cell(1, 3), u"李大華");
    EXPECT_EQ(q->query().grid().cell(1, 0), u"＊");   // still marked, Key kept
    EXPECT_EQ(q->query().grid().cell(1, 10), u"1");
    EXPECT_TRUE(q->query().m_IsDirty);
    EXPECT_EQ(storedEmployees()[1].value(u"EmpName"_s), u"李小華");   // not yet saved

    click(q, "cmdSave");
    EXPECT_EQ(dialogs.messages().last(), u"員工基本資料設定：成功");
    EXPECT_EQ(storedEmployees()[1].value(u"EmpName"_s), u"李大華");

    // The editor opened from the menu afterwards is in normal mode.
    menu("m2EmpEdit");
    e = window<frmDaxEmployee>("frmDaxEmployee");
    EXPECT_FALSE(e->inDetailMode());
    // -1 means no row is marked: nothing of the earlier detail session carries over.
    EXPECT_EQ(e->editor().grid().firstMarkedRow(), -1);
    EXPECT_FALSE(e->button(u"cmdAdd"_s)->isHidden());
}

TEST_F(PayeeWindowsTest, CustomerDetailModeSplitsTheFaxAndTheCloseBoxHandsBackUnchecked)
{
    RecordCollection customers;
    // The record has a fax and no e-mail address, which makes the editor open with the fax choice
    // selected and the e-mail box shut.
    customers.add({{u"Group"_s, u"廠商"_s}, {u"CustNo"_s, u"C01"_s}, {u"CustName"_s, u"大同"_s},
                   {u"BankNo"_s, u"0050018"_s}, {u"Account"_s, u"9"_s}, {u"FeeType"_s, u"內扣"_s},
                   {u"Fax"_s, u"02 2345678"_s}});
    ASSERT_EQ(WriteCustomerData(customers), QString());
    menu("m3CustQuery");
    auto* q = window<frmDaxCustomerQry>("frmDaxCustomerQry");
    box(q, "txtCustNo")->setText(u"C01"_s);
    click(q, "cmdQuery");
    ASSERT_EQ(q->query().grid().rows(), 1);
    clickRow(q->grid(), 0);
    click(q, "cmdUpdate");

    auto* e = window<frmDaxCustomer>("frmDaxCustomer");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(q->m_IsCustDeatilFormShow);
    // The first three characters of the stored fax go to the zone box, blank included, and the
    // rest to the number box: "02 2345678" becomes "02 " and "2345678".
    EXPECT_EQ(box(e, "txtFaxZone")->text(), u"02 ");
    EXPECT_EQ(box(e, "txtFax")->text(), u"2345678");
    EXPECT_TRUE(e->findChild<QRadioButton*>(u"optNotifyType_1"_s)->isChecked());
    EXPECT_FALSE(box(e, "txtEMail")->isEnabled());
    EXPECT_TRUE(e->findChild<QRadioButton*>(u"optFeeType_1"_s)->isChecked());

    // Switching to e-mail empties and shuts the fax boxes.
    e->findChild<QRadioButton*>(u"optNotifyType_0"_s)->click();
    settle();
    EXPECT_EQ(box(e, "txtFax")->text(), QString());
    EXPECT_FALSE(box(e, "txtFax")->isEnabled());
    EXPECT_TRUE(box(e, "txtEMail")->isEnabled());
    box(e, "txtEMail")->setText(u"no-at-sign"_s);   // the close box does not check
    closeFrame(e);
    EXPECT_EQ(window<frmDaxCustomer>("frmDaxCustomer"), nullptr);
    EXPECT_FALSE(q->m_IsCustDeatilFormShow);
    EXPECT_EQ(q->query().grid().cell(0, 8), u"no-at-sign");
    // With both fax boxes empty the zone part still takes its three characters, so the cell holds
    // three blanks instead of an empty string.
    EXPECT_EQ(q->query().grid().cell(0, 9), u"   ");   // fax of blanks only
}

TEST_F(PayeeWindowsTest, TheQueryWindowDoesNotSaveOverAPayeeTheEditorAddedMeanwhile)
{
    frmDaxEmployeeQry* q = queryDeletingE01();

    menu("m2EmpEdit");
    auto* e = window<frmDaxEmployee>("frmDaxEmployee");
    // Clicking E02 fills all the boxes, so the new employee takes over its bank and fee type and
    // only three boxes need typing.
    clickRow(e->grid(), 1);
    box(e, "txtEmpNo")->setText(u"E03"_s);
    box(e, "txtEmpName")->setText(u"陳三"_s);
    box(e, "txtAccount")->setText(u"333"_s);
    click(e, "cmdAdd");
    click(e, "cmdSave");
    ASSERT_EQ(dialogs.messages().last(), u"員工基本資料設定：成功");
    const QByteArray added = readFileBytes(employeePath());

    dialogs.clearShown();
    // The query window read the file before E03 was added. Writing its own list now would lose
    // that employee, so the save has to be refused.
    click(q, "cmdSave");
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s});
    EXPECT_EQ(readFileBytes(employeePath()), added);
    EXPECT_EQ(storedEmployees().count(), 3);
    EXPECT_TRUE(q->query().m_IsDirty);   // the deletion is still pending
    EXPECT_EQ(q->query().grid().rows(), 0);
}

TEST_F(PayeeWindowsTest, TheQueryCloseBoxAsksAndAFailedSaveKeepsItOpen)
{
    frmDaxEmployeeQry* q = queryDeletingE01();
    QFile::remove(employeePath());

    // Yes to saving, then No at the question about the missing file.
    dialogs.answer(MsgResult::Yes).answer(MsgResult::No);
    closeFrame(q);
    EXPECT_EQ(dialogs.messages().last(), StoreMissingQuestion());
    ASSERT_EQ(window<frmDaxEmployeeQry>("frmDaxEmployeeQry"), q);

    dialogs.answer(MsgResult::No);
    // The exit button asks the same question as the close box; No drops the deletion and lets the
    // window go.
    click(q, "cmdExit");
    EXPECT_EQ(window<frmDaxEmployeeQry>("frmDaxEmployeeQry"), nullptr);
}

} // namespace

// The code box's note stands on the code box's row, and the ID column of each
// payee grid shows a whole identity number.
TEST_F(PayeeWindowsTest, TheCodeNoteSitsBesideItsBoxAndIdColumnsFitAnIdentityNumber)
{
    // A null codeBox marks a query window, which skips the note check and is tested for its column
    // width only.
    struct Case { const char* item; const char* window; const char* codeBox; };
    const Case cases[] = {
        {"m2EmpEdit", "frmDaxEmployee", "txtEmpNo"},
        {"m2CustEdit", "frmDaxCustomer", "txtCustNo"},
        {"m3EmyQuery", "frmDaxEmployeeQry", nullptr},
        {"m3CustQuery", "frmDaxCustomerQry", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        menu(c.item);
        QWidget* w = main->windowSlot(QString::fromLatin1(c.window))->loaded();
        ASSERT_NE(w, nullptr);
        if (c.codeBox) {
            QLineEdit* code = box(w, c.codeBox);
            QLabel* note = nullptr;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == u"(限英文,數字,可與身份證號相同)"_s) note = l;
            ASSERT_NE(note, nullptr);
            // Both positions are mapped to the window, since the box and the note may have
            // different parents and their own coordinates could not be compared. The middle of the
            // note must then lie between the box's top and bottom edges.
            const QRect box = QRect(code->mapTo(w, QPoint(0, 0)), code->size());
            const int y = note->mapTo(w, note->rect().center()).y();
            EXPECT_TRUE(y >= box.top() && y <= box.bottom()) << y << " not in " << box.top() << "-" << box.bottom();
        }
        auto* grid = w->findChild<RecordGridView*>();
        ASSERT_NE(grid, nullptr);
        // Column 4 holds the identity number. It must fit ten characters in the grid's own font
        // plus six pixels, so the limit follows whatever font is in use.
        EXPECT_GE(grid->columnWidth(4), grid->fontMetrics().horizontalAdvance(u"A123456789"_s) + 6);
    }
}
