// The foreign-currency payee windows as a user drives them from the main
// window's menu: the editor and its bank lines, the query window's 維護
// hand-over and its close box, the Excel export and the import.

#include "datastore/modDataSetProc.h"
#include "payees/FCustWorkbook.h"
#include "payees/ui/RecordGridView.h"
#include "payees/ui/frmDaxFCustEdit.h"
#include "payees/ui/frmDaxFCustQry.h"
#include "payees/ui/frmDaxFExportCust.h"
#include "payees/ui/frmDaxFImportCust.h"
#include "platform/Clock.h"
#include "platform/ui/KeyBehavior.h"
#include "shell/ui/MDIForm1.h"
#include "support/DropsOnEntry.h"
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
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pads with spaces to the 35 characters of one stored line: "CITIBANK" gets 27 of them. Longer
// text comes back whole, not cut.
QString line(const QString& text) { return text.leftJustified(35, u' '); }

// Lets queued events run and then carries out pending deleteLater calls, which processEvents alone
// does not reliably do. It repeats because handling one event may post others. Without it a closed
// window could still be found by the next check.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stored payee with all fields but code, account, bank format and bank name fixed. The name
// fills two lines: "JOHN SMITH" is padded to 35 characters, so "NEW YORK" starts the second line.
Record payee(const QString& code, const QString& account, const QString& bankType,
             const QString& bankName)
{
    return {{u"CustNo"_s, code},         {u"CustName"_s, line(u"JOHN SMITH"_s) + u"NEW YORK"_s},
            {u"Account"_s, account},     {u"BankType"_s, bankType},
            {u"BankName"_s, bankName},   {u"IDType"_s, u"4"_s},
            {u"CountryType"_s, u"US"_s}, {u"SendType"_s, u"1"_s},
            {u"PostType"_s, u"內扣"_s},  {u"EMail"_s, u"j@x.com"_s},
            {u"Memo"_s, u"月結"_s},      {u"MidBank"_s, QString()}};
}

// Each test gets its own program folder, dialogs and main window. The main window is made last in
// SetUp, once the store and the clock are ready, and is taken down first.
struct FCustWindowsTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MDIForm1> main;

    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"XlsTxtInOut"_s);
        folder.copyShipped(u"Country.dat"_s);
        writeFileBytes(storePath(), QByteArray());
        RecordCollection payees;
        payees.add(payee(u"C01"_s, u"111"_s, u"A"_s, u"CITIUS33"_s));
        // "//CHIPS 0008" has 12 characters and is padded to 35, so "CITIBANK" begins the second
        // bank line. The two payees cover a one-line format (A) and the several-line format D.
        payees.add(payee(u"C02"_s, u"222"_s, u"D"_s, u"//CHIPS 0008"_s.leftJustified(35) + u"CITIBANK"_s));
        ASSERT_EQ(WriteFCustData(payees), QString());
        // A fixed time makes the export's file name predictable: 14:03:09 on 17 December 2026 ends
        // up as 20261217140309.
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 3, 9)));
        main = std::make_unique<MDIForm1>();
        main->resize(1200, 900);
        main->show();
        // Focus changes reach widgets only in an active window, and the editor test relies on
        // focus leaving a list.
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        // Unsaved edits that a test leaves behind would otherwise bring up the save question while
        // the windows close, with no answer waiting for it.
        if (auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit"))
            e->editor().m_IsDirty = false;
        if (auto* q = window<frmDaxFCustQry>("frmDaxFCustQry"))
            q->query().m_IsDirty = false;
        // Destroyed here rather than with the fixture's members, so that settle() can finish
        // deferred deletions while the folder and the scripted dialogs still exist.
        main.reset();
        settle();
        // Replaces the fixed time with a null one so that it does not carry over into later tests.
        Clock::setNow(QDateTime());
    }

    QString storePath() const { return folder.file(u"DataSet/FCust.dat"_s); }
    // Reads the file again rather than asking a window, so the checks see what was really saved. A
    // failed read is reported with EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    RecordCollection stored() const
    {
        RecordCollection r;
        EXPECT_EQ(ReadFCustData(r), QString());
        return r;
    }
    // Gives null when the window is not open or is of another type, which is how the tests check
    // that one has closed. The name itself must be one the main window has a slot for.
    template <class T> T* window(const char* name) const
    {
        return qobject_cast<T*>(main->windowSlot(QString::fromLatin1(name))->loaded());
    }
    void menu(const char* item) { main->menuItem(QString::fromLatin1(item))->trigger(); settle(); }
    // Finds a control at any depth below the window, a line edit unless another type is named. A
    // missing control is reported by name but null is still returned.
    template <class T = QLineEdit> static T* ctl(QWidget* w, const QString& name)
    {
        auto* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Presses the button as a program call, which does nothing on a disabled one. If the press
    // closes the window, it may be deleted before this returns, so fetch its pointer again with
    // window() afterwards.
    static void click(QWidget* w, const char* button)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
        settle();
    }
    // Sends a real mouse click to the middle of the row's cell in column 1, so selection goes
    // through the same path as a user's. The rectangle is in viewport coordinates, hence the
    // viewport as target, and it is invalid when the cell is not shown.
    static void clickRow(RecordGridView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(r.isValid()) << "row " << row << " not shown";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    // Inside the main window the close box belongs to the surrounding sub-window, so that is what
    // gets closed. A window without such a frame is closed directly.
    static void closeFrame(QWidget* w)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        settle();
    }
};

// The steps build on each other: the row chosen first fills the boxes, and what is not retyped
// later goes into the added payee.
TEST_F(FCustWindowsTest, TheEditorListsLaysOutBankLinesAddsAndSaves)
{
    menu("m3FCustEdit");
    auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u"外匯匯款客戶資料編輯");
    ASSERT_EQ(e->editor().grid().rows(), 2);
    EXPECT_TRUE(e->grid()->isColumnHidden(13));
    auto* bankType = ctl<QComboBox>(e, u"cboBankType"_s);
    // Two rows are listed but none is chosen yet, so the format list is blank while the postage
    // list already shows its default.
    EXPECT_EQ(bankType->currentIndex(), -1);
    EXPECT_EQ(ctl<QComboBox>(e, u"cboPostType"_s)->currentText(), u"1：外加");
    // isHidden() tells whether the box itself was hidden, whatever the state of the windows around
    // it.
    EXPECT_TRUE(ctl(e, u"txtBankName_1"_s)->isHidden());
    EXPECT_EQ(KeyBehavior::typingLimit(ctl(e, u"txtMemo"_s)), 25);

    // A format D row: five bank lines, the "//" line where it was.
    clickRow(e->grid(), 1);
    EXPECT_EQ(bankType->currentText(), u"D：詳細之銀行名稱地址");
    EXPECT_FALSE(ctl(e, u"txtBankName_1"_s)->isHidden());
    EXPECT_FALSE(ctl<QLabel>(e, u"labBankNameMemo1"_s)->isHidden());
    EXPECT_EQ(ctl(e, u"txtBankName_0"_s)->text(), u"//CHIPS 0008"_s.leftJustified(35));
    // Stored as a bare "CITIBANK" at the end of the bank name, yet the box holds it padded to 35
    // characters, which is why the count label reads 35 and not 8.
    EXPECT_EQ(ctl(e, u"txtBankName_1"_s)->text(), line(u"CITIBANK"_s));
    EXPECT_EQ(ctl<QLabel>(e, u"labBankNameCnt_1"_s)->text(), u"35");
    // The store keeps only "US" and "內扣"; the lists show the matching entry with its name or
    // number.
    EXPECT_EQ(ctl<QComboBox>(e, u"cboCountryType"_s)->currentText(), u"US-美國");
    EXPECT_EQ(ctl<QComboBox>(e, u"cboPostType"_s)->currentText(), u"0：內扣");

    // Leaving the format list lays the lines out again and empties 1-4.
    bankType->setFocus();
    bankType->setCurrentIndex(0);
    // Changing the index alone raises no focus event. The list had to have the focus first, so
    // that moving it to another box counts as leaving.
    ctl(e, u"txtMidBank"_s)->setFocus();
    settle();
    EXPECT_TRUE(ctl(e, u"txtBankName_1"_s)->isHidden());
    EXPECT_EQ(ctl(e, u"txtBankName_1"_s)->text(), QString());
    EXPECT_EQ(ctl<QLabel>(e, u"labBankNameCnt_1"_s)->text(), u"0");

    // 新增 with the row's code is refused and focuses the code box.
    click(e, "cmdAdd");
    EXPECT_EQ(dialogs.messages().last(), u"客戶代碼已存在!!");
    // Only code, account, first bank line and country are changed. The remaining boxes still hold
    // the values of C02, which is where the saved IDType "4" checked below comes from.
    ctl(e, u"txtCustNo"_s)->setText(u"C03"_s);
    ctl(e, u"txtAccount"_s)->setText(u"333"_s);
    ctl(e, u"txtBankName_0"_s)->setText(u"BKTWTWTP"_s);
    // Typed in lower case and without the name, to show that the entry is matched to the list's
    // own "TW".
    ctl<QComboBox>(e, u"cboCountryType"_s)->setEditText(u"tw"_s);
    click(e, "cmdAdd");
    ASSERT_EQ(e->editor().grid().rows(), 3);
    EXPECT_EQ(e->editor().grid().cell(2, 4), u"BKTWTWTP");
    // Cleared for the next: first items chosen, 郵電費 外加.
    EXPECT_EQ(ctl(e, u"txtCustNo"_s)->text(), QString());
    EXPECT_EQ(bankType->currentText(), u"A：SWIFT CODE格式");
    EXPECT_EQ(ctl<QComboBox>(e, u"cboIDType"_s)->currentText(), u"1：政府");
    EXPECT_EQ(ctl<QComboBox>(e, u"cboCountryType"_s)->currentText(), u"AD-安道爾");
    EXPECT_EQ(ctl<QComboBox>(e, u"cboPostType"_s)->currentText(), u"1：外加");

    click(e, "cmdSave");
    EXPECT_EQ(dialogs.messages().last(), u"外匯客戶基本資料設定：成功");
    const RecordCollection after = stored();
    ASSERT_EQ(after.count(), 3);
    EXPECT_EQ(after[1].value(u"BankType"_s), u"D");   // a row changes only by 修改
    EXPECT_EQ(after[2].value(u"CountryType"_s), u"TW");   // the code as the list has it
    EXPECT_EQ(after[2].value(u"IDType"_s), u"4");
    dialogs.clearShown();
    // Nothing is unsaved after the successful save, so closing must not bring up a question.
    closeFrame(e);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Follows one row from the query window to the editor and back three ways: closed, refused and
// accepted. The editor is a new object each time it opens, so its pointer is fetched again.
TEST_F(FCustWindowsTest, DetailModeHandsBackOnlyWhatItsUpdateButtonValidated)
{
    menu("m3FCustQuery");
    auto* q = window<frmDaxFCustQry>("frmDaxFCustQry");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->windowTitle(), u"外匯匯款客戶資料查詢");
    click(q, "cmdQuery");   // both blank: every payee
    ASSERT_EQ(q->query().grid().rows(), 2);
    clickRow(q->grid(), 0);
    click(q, "cmdUpdate");

    auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ASSERT_NE(e, nullptr);
    // While the editor works on the row, the query window is disabled and its flag is set; both
    // are undone however the editor closes.
    EXPECT_TRUE(e->inDetailMode());
    EXPECT_TRUE(q->m_IsCustDeatilFormShow);
    EXPECT_FALSE(q->isEnabled());
    EXPECT_EQ(e->button(u"cmdExit"_s)->text(), u"更新");
    EXPECT_TRUE(e->button(u"cmdAdd"_s)->isHidden());
    EXPECT_EQ(ctl(e, u"txtBankName_0"_s)->text(), u"CITIUS33");
    // The editor marks the row it was opened for, here the first.
    EXPECT_EQ(e->editor().grid().firstMarkedRow(), 0);

    // The close box over an invalid edit: nothing reaches the row.
    ctl(e, u"txtCustNo"_s)->setText(u"C02"_s);
    ctl(e, u"txtCustName_0"_s)->setText(u"王小明"_s);
    closeFrame(e);
    EXPECT_EQ(window<frmDaxFCustEdit>("frmDaxFCustEdit"), nullptr);
    EXPECT_FALSE(q->m_IsCustDeatilFormShow);
    EXPECT_TRUE(q->isEnabled());
    // The typed C02 is dropped: the row still has C01 and the query window is not dirty, so there
    // is nothing to save.
    EXPECT_EQ(q->query().grid().cell(0, 1), u"C01");
    EXPECT_FALSE(q->query().m_IsDirty);

    // 更新 refuses another payee's code, then hands the valid edit back.
    click(q, "cmdUpdate");
    e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ctl(e, u"txtCustNo"_s)->setText(u"C02"_s);
    click(e, "cmdExit");
    EXPECT_EQ(dialogs.messages().last(), u"客戶代碼已存在!!");
    // The same pointer shows that a refused update leaves the editor open, with the user's input
    // still to be corrected.
    ASSERT_EQ(window<frmDaxFCustEdit>("frmDaxFCustEdit"), e);
    ctl(e, u"txtCustNo"_s)->setText(u"C09"_s);
    // The first entry is "1：政府", so the type goes from 4 to 1. The grid takes the entry's full
    // text while the saved record holds just "1".
    ctl<QComboBox>(e, u"cboIDType"_s)->setCurrentIndex(0);
    click(e, "cmdExit");
    EXPECT_EQ(window<frmDaxFCustEdit>("frmDaxFCustEdit"), nullptr);
    EXPECT_TRUE(q->isEnabled());
    EXPECT_EQ(q->query().grid().cell(0, 1), u"C09");
    EXPECT_EQ(q->query().grid().cell(0, 6), u"1：政府");
    EXPECT_EQ(q->query().grid().cell(0, 7), u"US");   // the country's code only
    // This column still reads 0 although the payee's code went from C01 to C09.
    EXPECT_EQ(q->query().grid().cell(0, 13), u"0");
    EXPECT_TRUE(q->query().m_IsDirty);
    // The hand-over changes only the query window's data; the file keeps C01 until that window
    // saves.
    EXPECT_EQ(stored()[0].value(u"CustNo"_s), u"C01");

    // 查詢 keeps the edit (no question) and the window stays dirty.
    dialogs.clearShown();
    // The file still has C01, so finding C09 shows that the query searches the window's edited
    // records. C02 does not match, which leaves one row.
    ctl(q, u"txtCustNo"_s)->setText(u"C09"_s);
    click(q, "cmdQuery");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    ASSERT_EQ(q->query().grid().rows(), 1);
    EXPECT_TRUE(q->query().m_IsDirty);

    // Answers are queued ahead, because the question comes up and is answered within the click
    // that follows.
    dialogs.answer(MsgResult::Yes);
    click(q, "cmdExit");
    // The order matters: first the question whether to save, then the report of success, and only
    // then is the window gone.
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"外匯客戶基本資料設定：成功"_s}));
    EXPECT_EQ(window<frmDaxFCustQry>("frmDaxFCustQry"), nullptr);
    const RecordCollection after = stored();
    EXPECT_EQ(after[0].value(u"CustNo"_s), u"C09");
    EXPECT_EQ(after[0].value(u"IDType"_s), u"1");
}

// An e-mail as long as the store keeps (50) is longer than the box's typing
// limit (40): a row click + 修改, and the query window's 維護/更新, keep it.
TEST_F(FCustWindowsTest, AStoredEMailLongerThanItsBoxIsKept)
{
    // 38 letters and the 12 characters of "@example.com" make exactly 50.
    const QString mail = QString(38, u'm') + u"@example.com"_s;
    RecordCollection payees = stored();
    payees[0].insert(u"EMail"_s, mail);
    ASSERT_EQ(WriteFCustData(payees), QString());

    menu("m3FCustEdit");
    auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ASSERT_NE(e, nullptr);
    clickRow(e->grid(), 0);
    EXPECT_EQ(ctl(e, u"txtEMail"_s)->text(), mail);
    // Nothing was edited, but the update writes the boxes back into the row, so a text cut to the
    // box's limit would be saved by the next click.
    click(e, "cmdUpdate");
    click(e, "cmdSave");
    EXPECT_EQ(stored()[0].value(u"EMail"_s), mail);
    // Closed so that the second half opens the editor afresh from the query window, a different
    // way of filling the same box.
    closeFrame(e);

    menu("m3FCustQuery");
    auto* q = window<frmDaxFCustQry>("frmDaxFCustQry");
    click(q, "cmdQuery");
    clickRow(q->grid(), 0);
    click(q, "cmdUpdate");
    e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ctl(e, u"txtEMail"_s)->text(), mail);
    click(e, "cmdExit");
    dialogs.answer(MsgResult::Yes);
    click(q, "cmdExit");
    EXPECT_EQ(stored()[0].value(u"EMail"_s), mail);
}

// Each list is entered from another box. The postage list is the one expected to stay closed, and
// the name in the message tells which of the five failed.
TEST_F(FCustWindowsTest, TheEditorsListsThatDropDownOnEntry)
{
    menu("m3FCustEdit");
    auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    ASSERT_NE(e, nullptr);
    for (const auto& [name, drops] :
         {std::pair{"cboBankType", true}, std::pair{"cboCountryType", true}, std::pair{"cboIDType", true},
          std::pair{"cboSendType", true}, std::pair{"cboPostType", false}})
        EXPECT_EQ(dropsOnEntry(ctl<QComboBox>(e, QString::fromLatin1(name)), ctl(e, u"txtMidBank"_s)), drops)
            << name;
}

// The editor is already open with a deletion when the query window wants it for a row. Its own
// changes have to be settled before it can switch to that row.
TEST_F(FCustWindowsTest, OpeningTheEditorForARowAsksAboutItsUnsavedChanges)
{
    menu("m3FCustEdit");
    auto* e = window<frmDaxFCustEdit>("frmDaxFCustEdit");
    clickRow(e->grid(), 1);
    click(e, "cmdDel");
    ASSERT_TRUE(e->editor().m_IsDirty);

    menu("m3FCustQuery");
    auto* q = window<frmDaxFCustQry>("frmDaxFCustQry");
    click(q, "cmdQuery");
    // The deletion is not in the file yet, so the query still lists both payees. Row 0 is C01, not
    // the deleted C02.
    clickRow(q->grid(), 0);
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);
    click(q, "cmdUpdate");
    EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"外匯客戶基本資料設定：成功"_s}));
    // Two payees less the deleted one: the Yes saved the editor's change before it went over to
    // detail mode.
    EXPECT_EQ(stored().count(), 1);
    // The same editor object is reused, not a second one opened.
    EXPECT_TRUE(e->inDetailMode());
    closeFrame(e);
    EXPECT_TRUE(q->isEnabled());
}

// The export supplies the workbook that the import then reads, so the rows it finds are the very
// ones in the store. That is why none of them may be added.
TEST_F(FCustWindowsTest, TheExportWritesTheWorkbookAndTheImportFindsEveryPayeeStored)
{
    menu("m3FExcelExport");
    auto* x = window<frmDaxFExportCust>("frmDaxFExportCust");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->windowTitle(), u"外匯匯款客戶資料匯出至Excel");
    dialogs.answer(MsgResult::Yes);
    click(x, "cmdExpData");
    // The digits are the clock's fixed date and time from SetUp.
    const QString path = folder.file(u"XlsTxtInOut/FCustomer_20261217140309.xls"_s);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"有2筆客戶資料，是否要匯出"_s,
                           u"<<外匯客戶資料匯出>>:2筆 !!\r\n請查看該檔:\r\n"_s + QDir::toNativeSeparators(path)}));
    EXPECT_EQ(x->lbProgress->text(), u"匯出成功");
    // Kept for two uses: to put the file back after its folder is removed, and to check at the end
    // that the import left it unchanged.
    const QByteArray workbook = readFileBytes(path);

    // Without the folder the progress text is already up, and stays.
    QDir(folder.file(u"XlsTxtInOut"_s)).removeRecursively();
    dialogs.clearShown();
    // The export asks its question before it finds the folder missing, so an answer is needed here
    // as well.
    dialogs.answer(MsgResult::Yes);
    click(x, "cmdExpData");
    EXPECT_EQ(dialogs.messages().last(), u"Excel路徑不存在!");
    EXPECT_TRUE(x->lbProgress->isVisible());
    EXPECT_EQ(x->lbProgress->text(), u"匯出中，請稍後");
    QDir(folder.path()).mkpath(u"XlsTxtInOut"_s);
    // Removing the folder took the workbook with it, and the failed export made no new one.
    writeFileBytes(path, workbook);

    menu("m3FExcelImport");
    auto* m = window<frmDaxFImportCust>("frmDaxFImportCust");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), u"從Exce檔匯入外匯匯款客戶資料");
    QTableWidget* grid = m->m_Grid;
    EXPECT_EQ(grid->columnCount(), 21);
    EXPECT_EQ(grid->horizontalHeaderItem(8)->text(), u"收款銀行Swift Code");
    EXPECT_FALSE(m->cmdInputData->isEnabled());

    dialogs.clearShown();
    dialogs.answerOpen(path);
    click(m, "cmdSelectExcel");
    // The name the open dialog suggests. It is the first dialog in the list only because the list
    // was cleared just before.
    EXPECT_EQ(dialogs.shown[0].file.fileName, u"CustomerData.xls");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 1)->text(), u"C02");
    // The bank line of a format D payee is in the column after the Swift code's, without the
    // spaces that pad it to 35 characters in the store.
    EXPECT_EQ(grid->item(1, 9)->text(), u"//CHIPS 0008");
    // The alignment value also holds the vertical part, so the mask is needed to compare the
    // horizontal one alone.
    EXPECT_EQ(grid->item(1, 6)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid->item(1, 8)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Disabled when the window opened; reading a workbook is what enables it.
    ASSERT_TRUE(m->cmdInputData->isEnabled());

    const QByteArray store = readFileBytes(storePath());
    click(m, "cmdInputData");
    // Both rows match a stored code and account, so 2 are counted as present and 0 as new.
    EXPECT_EQ(dialogs.messages().last(), u"共2筆客戶代號/收款帳號已存在，新增0筆資料!!");
    // With nothing to add, the store must be the same byte for byte, not merely hold equal payees.
    EXPECT_EQ(readFileBytes(storePath()), store);
    EXPECT_EQ(readFileBytes(path), workbook);   // the user's workbook is never written

    // A read that fails leaves nothing listed and nothing to import.
    const QString bad = folder.file(u"XlsTxtInOut/bad.xls"_s);
    writeFileBytes(bad, "not a workbook");
    dialogs.clearShown();
    dialogs.answerOpen(bad);
    click(m, "cmdSelectExcel");
    EXPECT_EQ(dialogs.messages(), QStringList{u"Excel檔案格式有誤"_s});
    // The two rows from the earlier good read are gone as well, and the button is disabled again,
    // so old rows cannot be imported under the failed file's name.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(m->cmdInputData->isEnabled());
}

} // namespace
