// The four payee workbook windows as a user drives them: exporting from the
// menu, choosing a workbook, listing it and importing it.

#include "common/Validation.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeWorkbook.h"
#include "payees/ui/frmDaxExport.h"
#include "payees/ui/GridRecordEditorWindow.h"
#include "payees/ui/frmDaxImport.h"
#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PayeeWorkbook;

namespace {

// Takes the full code from ValidBankCode instead of writing it out, so the test rows agree with
// the program's own rule for bank codes.
QString bankCode(const QString& six) { return ValidBankCode(six); }

// The values must stand in the order of the customer columns in the workbook: the code is at index
// 1 and the fax at index 8. Only the code varies, and the account 000123 has leading zeros that a
// numeric cell would lose.
QStringList customerRow(const QString& code)
{
    return {u"甲組"_s, code, u"王小明"_s, u"A123456789"_s, bankCode(u"990001"_s),
            u"000123"_s, u"外加"_s, QString(), u"02-1234"_s, u"備註"_s};
}

// Windows are built directly on an empty pair of stores, without a main window, unless a test
// makes its own.
struct WindowFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;

    WindowFixture()
    {
        // Both folders must exist first: the stores are written into one, and exports go to the
        // other, which the program does not create itself.
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"XlsTxtInOut"_s);
        writeFileBytes(folder.file(u"DataSet/Employee.dat"_s), {});
        writeFileBytes(folder.file(u"DataSet/Customer.dat"_s), {});
        // Export file names carry the time to the second, so a fixed clock makes them predictable.
        // The parts are padded to two digits: 14, 3 and 9 become 140309.
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 3, 9)));
    }
    // The clock is shared by the whole program, so the fixed time is replaced by a null one here
    // and does not reach later tests.
    ~WindowFixture() override { Clock::setNow(QDateTime()); }

    // Replaces the whole customer store with one record per code, in the order given. An ASSERT
    // that fails here ends the helper, not the test that called it.
    void storeCustomers(const QStringList& codes)
    {
        RecordCollection records;
        for (const QString& code : codes)
            records.add(RecordFromRow(Kind::Customer, customerRow(code)));
        ASSERT_EQ(WriteCustomerData(records), QString());
    }
    RecordCollection customers()
    {
        RecordCollection records;
        EXPECT_EQ(ReadCustomerData(records), QString());
        return records;
    }
    // Reports a missing child by name and still returns null, because ASSERT cannot be used in a
    // function that returns a value.
    template <class T> T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(QWidget* w, const char* name)
    {
        QPushButton* b = child<QPushButton>(w, name);
        // A mouse click on a disabled button is silently ignored, so this check makes the cause
        // plain at the click instead of in a later expectation. The window must be shown before it
        // is clicked.
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

using ExportWindow = WindowFixture;

TEST_F(ExportWindow, ExportsEveryCustomerAndSaysWhere)
{
    storeCustomers({u"0001"_s, u"0002"_s, u"0003"_s});
    frmDaxExportCustomer w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"客戶資料匯出至Excel"_s);
    QLabel* label = child<QLabel>(&w, "lbProgress");
    EXPECT_FALSE(label->isVisible());

    // Answers are queued before the click because the dialogs come up while the click is being
    // handled.
    dialogs.answer(MsgResult::Yes);
    click(&w, "cmdExpData");
    const QString path = folder.file(u"XlsTxtInOut/Customer_20261217140309.xls"_s);
    ASSERT_EQ(dialogs.messages(),
              (QStringList{u"有3筆客戶資料，是否要匯出"_s,
                           u"<<客戶基本資料匯出>>:3筆 !!\r\n請查看該檔:\r\n"_s
                               + QDir::toNativeSeparators(path)}));
    // Both the buttons and the default matter: pressing Enter at this question starts the export.
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown[0].defaultButton, MsgResult::Yes);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), u"匯出成功"_s);
    EXPECT_TRUE(child<QPushButton>(&w, "cmdExpData")->isEnabled());

    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, 10);
    ASSERT_TRUE(read.ok());
    // One heading row and three customers, so the last customer is in row 3.
    ASSERT_EQ(read.sheet.rowCount(), 4);
    EXPECT_EQ(read.sheet.cell(0, 1), u"客戶代碼(10)"_s);
    EXPECT_EQ(read.sheet.cell(3, 1), u"0003"_s);

    // A second export in the same second writes a file of its own.
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);
    click(&w, "cmdExpData");
    // value(1) gives an empty string when there is no second message, so the test fails here
    // instead of stopping on a bad index. The _2 suffix keeps the first file from being
    // overwritten.
    EXPECT_TRUE(dialogs.messages().value(1).endsWith(u"Customer_20261217140309_2.xls"_s));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ExportWindow, StopsBeforeWritingWhenThereIsNothingNoOrNoFolder)
{
    frmDaxExportEmployee w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"員工資料匯出至Excel"_s);
    QLabel* label = child<QLabel>(&w, "lbProgress");

    // An empty store: no question.
    click(&w, "cmdExpData");
    // The click above had no answer queued: an empty store gives a notice and must not lead to the
    // export question.
    EXPECT_EQ(dialogs.messages(), QStringList{u"無員工資料可提供匯出!!"_s});

    RecordCollection one;
    // Two fields are enough, since only the number of employees is looked at before the export
    // stops.
    one.add({{u"EmpNo"_s, u"E1"_s}, {u"EmpName"_s, u"李"_s}});
    ASSERT_EQ(WriteEmployeeData(one), QString());

    // No: silent, the label stays hidden.
    dialogs.clearShown();
    dialogs.answer(MsgResult::No);
    click(&w, "cmdExpData");
    EXPECT_EQ(dialogs.messages(), QStringList{u"有1筆員工資料，是否要匯出"_s});
    EXPECT_FALSE(label->isVisible());

    // Without the folder the question comes first, then the refusal.
    QDir(folder.file(u"XlsTxtInOut"_s)).removeRecursively();
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);
    click(&w, "cmdExpData");
    EXPECT_EQ(dialogs.messages(), (QStringList{u"有1筆員工資料，是否要匯出"_s, u"Excel路徑不存在!"_s}));
    // The refusal must not create the folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(folder.file(u"XlsTxtInOut"_s)));
    EXPECT_FALSE(label->isVisible());   // shown only once the folder is found

    // A store that cannot be read: its own message.
    QFile::remove(folder.file(u"DataSet/Employee.dat"_s));
    dialogs.clearShown();
    click(&w, "cmdExpData");
    // A missing store is told apart from an empty one, which gave a different message above.
    EXPECT_EQ(dialogs.messages(), QStringList{u"無員工資料檔!!"_s});
}

TEST_F(ExportWindow, AFailedSaveSaysSoAndTheWindowStaysUsable)
{
    storeCustomers({u"0001"_s});
    // The folder is there but takes no file (even for the superuser).
    QDir(folder.file(u"XlsTxtInOut"_s)).removeRecursively();
    // The link makes the export path an existing directory, so the folder check passes, but /proc
    // accepts no new files and the save itself fails. Removing write permission would not stop a
    // superuser.
    ASSERT_TRUE(QFile::link(u"/proc/self"_s, folder.file(u"XlsTxtInOut"_s)));

    frmDaxExportCustomer w;
    w.show();
    dialogs.answer(MsgResult::Yes);
    click(&w, "cmdExpData");
    // The export question comes first and the error second.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].title, u"錯誤訊息"_s);
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(u"錯誤訊息編號：75\r\n錯誤訊息內容："_s))
        << dialogs.shown[1].text.toStdString();
    EXPECT_EQ(child<QLabel>(&w, "lbProgress")->text(), u"匯出失敗"_s);
    // The buttons must be enabled again after a failure too, or the user could neither retry nor
    // leave.
    EXPECT_TRUE(child<QPushButton>(&w, "cmdExpData")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "cmdExit")->isEnabled());
}

using ImportWindow = WindowFixture;

TEST_F(ImportWindow, ListsAWorkbookThenImportsItOnce)
{
    // The workbook a user edited: written by the export, plus one new row.
    storeCustomers({u"0001"_s, u"0002"_s});
    XlsSheetToWrite sheet = ExportSheet(Kind::Customer, customers());
    // The sheet now has two customers that are already stored and one new one, which gives the
    // counts of 2 and 1 in the import message.
    sheet.rows.append(customerRow(u"0003"_s));
    const QString path = folder.file(u"XlsTxtInOut/CustomerData.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());
    const QByteArray saved = readFileBytes(path);

    frmDaxImportCustomer w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"從Exce檔匯入客戶資料"_s);
    auto* grid = child<QTableWidget>(&w, "grdCustomer");
    // One column for the row number and ten for the customer fields, so each field sits one column
    // further right than in the workbook: the fax moves from index 8 to 9.
    EXPECT_EQ(grid->columnCount(), 11);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), u"客 戶 代 碼"_s);
    EXPECT_EQ(grid->horizontalHeaderItem(9)->text(), u"傳 真 機"_s);
    // There is nothing to import until a workbook has been listed.
    EXPECT_FALSE(child<QPushButton>(&w, "cmdInputData")->isEnabled());
    EXPECT_FALSE(child<QLabel>(&w, "lbProgress")->isVisible());

    // Cancelling the dialog does nothing.
    dialogs.answerOpen(std::nullopt);
    click(&w, "cmdSelectExcel");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The file dialog counts in shown but not in messages, which is why messages is empty while
    // shown has one entry.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].file.fileName, u"CustomerData.xls"_s);
    EXPECT_EQ(dialogs.shown[0].file.initialDir, folder.file(u"XlsTxtInOut"_s));
    EXPECT_TRUE(dialogs.shown[0].file.filter.endsWith(u"|*.xls"_s));
    EXPECT_EQ(grid->rowCount(), 0);

    dialogs.answerOpen(path);
    click(&w, "cmdSelectExcel");
    ASSERT_EQ(grid->rowCount(), 3);
    // Column 0 numbers the rows from 1, while the grid's own row index starts at 0.
    EXPECT_EQ(grid->item(0, 0)->text(), u"1"_s);
    EXPECT_EQ(grid->item(2, 0)->text(), u"3"_s);
    EXPECT_EQ(grid->item(0, 2)->text(), u"0001"_s);
    EXPECT_EQ(grid->item(2, 2)->text(), u"0003"_s);
    EXPECT_EQ(grid->item(2, 9)->text(), u"02-1234"_s);
    // The progress label ends on the number of the last row read, padded to four digits.
    EXPECT_EQ(child<QLabel>(&w, "lbProgress")->text(), u"第0003筆"_s);
    EXPECT_TRUE(child<QPushButton>(&w, "cmdInputData")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "cmdSelectExcel")->isEnabled());

    dialogs.clearShown();
    click(&w, "cmdInputData");
    EXPECT_EQ(dialogs.messages(), (QStringList{u"共2筆，客戶代號已存在，新增1筆資料!!"_s,
                                               u"客戶基本資料匯入：成功"_s}));
    EXPECT_EQ(customers().count(), 3);
    // The new customer is appended after the stored ones, at index 2, with the fields of its
    // workbook row.
    EXPECT_EQ(customers().field(2, u"Fax"_s), u"02-1234"_s);
    // A finished import shuts the button, so the same list cannot be imported twice.
    EXPECT_FALSE(child<QPushButton>(&w, "cmdInputData")->isEnabled());
    // The workbook is left as the user saved it.
    EXPECT_EQ(readFileBytes(path), saved);
}

TEST_F(ImportWindow, AWorkbookThatCannotBeReadChangesNothing)
{
    storeCustomers({u"0001"_s});
    // The workbook has the customer layout but is opened in the employee window below. That is
    // enough here, as the test only needs one listed row that the bad file might disturb.
    XlsSheetToWrite sheet = ExportSheet(Kind::Customer, customers());
    const QString good = folder.file(u"XlsTxtInOut/good.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(good, sheet), QString());
    const QString bad = folder.file(u"XlsTxtInOut/bad.xls"_s);
    // Plain text under an .xls name, so the failure comes from the content and not from the
    // extension.
    writeFileBytes(bad, "類別,客戶代碼\r\n");

    frmDaxImportEmployee w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"從Exce檔匯入員工資料"_s);
    auto* grid = child<QTableWidget>(&w, "grdEmployee");
    EXPECT_EQ(grid->columnCount(), 11);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), u"員 工 代 碼"_s);
    // An employee has nine fields, one fewer than a customer. With the row number that fills
    // columns 0 to 9, and the eleventh column keeps an empty heading.
    EXPECT_EQ(grid->horizontalHeaderItem(10)->text(), QString());

    dialogs.answerOpen(good);
    click(&w, "cmdSelectExcel");
    ASSERT_EQ(grid->rowCount(), 1);

    dialogs.answerOpen(bad);
    click(&w, "cmdSelectExcel");
    ASSERT_EQ(dialogs.messages(), QStringList{u"Excel檔案格式有誤"_s});
    EXPECT_EQ(dialogs.shown.last().title, u"錯誤訊息"_s);
    // The row from the good workbook stays listed, and it can still be imported.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_TRUE(child<QPushButton>(&w, "cmdInputData")->isEnabled());
    EXPECT_EQ(readFileBytes(bad), QByteArray("類別,客戶代碼\r\n"));
}

TEST_F(ImportWindow, InvalidRowsEachSayWhyAndTheButtonStaysForAnotherTry)
{
    // An empty collection gives a sheet with headings only, to which the test adds its own rows.
    XlsSheetToWrite sheet = ExportSheet(Kind::Customer, RecordCollection());
    QStringList twice = customerRow(u"C1"_s);
    sheet.rows.append(twice);
    sheet.rows.append(twice);
    const QString path = folder.file(u"XlsTxtInOut/CustomerData.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());

    frmDaxImportCustomer w;
    w.show();
    dialogs.answerOpen(path);
    click(&w, "cmdSelectExcel");
    click(&w, "cmdInputData");
    // Both rows are named, the first as well as its repeat. There is no success message, and
    // neither row is stored, not even once.
    EXPECT_EQ(dialogs.messages(), (QStringList{u"第 1 筆，匯入客戶代碼重覆!!"_s,
                                               u"第 2 筆，匯入客戶代碼重覆!!"_s}));
    EXPECT_EQ(customers().count(), 0);
    EXPECT_TRUE(child<QPushButton>(&w, "cmdInputData")->isEnabled());
}

TEST_F(ImportWindow, AnEditorLeftOpenDuringAnImportDoesNotSaveOverTheImportedPayees)
{
    const QString bank = bankCode(u"990001"_s);
    // The editor lists no employees without a bank list, and the code in the rows must be one of
    // its entries.
    writeFileBytes(folder.file(u"BankCode.dat"_s), Big5::encode(bank + u"總行營業部\r\n"_s));
    // The nine employee columns in workbook order. The code doubles as the account number, so no
    // two rows share an account.
    const auto employeeRow = [&](const QString& code) {
        return QStringList{u"甲組"_s, code, u"王小明"_s, u"A123456789"_s, bank, code, u"外加"_s, {}, {}};
    };
    RecordCollection one;
    one.add(RecordFromRow(Kind::Employee, employeeRow(u"1001"_s)));
    ASSERT_EQ(WriteEmployeeData(one), QString());
    XlsSheetToWrite sheet = ExportSheet(Kind::Employee, RecordCollection());
    sheet.rows.append(employeeRow(u"1002"_s));
    sheet.rows.append(employeeRow(u"1003"_s));
    const QString path = folder.file(u"XlsTxtInOut/EmployeeData.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());

    MDIForm1 main;
    main.show();
    main.menuItem(u"m2EmpEdit"_s)->trigger();
    // The window just opened is the active one. It has to be open before the import, so that what
    // it holds is older than the file.
    auto* editor = qobject_cast<GridRecordEditorWindow*>(main.mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->editor().grid().rows(), 1);

    main.menuItem(u"m3EmpImport"_s)->trigger();
    QWidget* import = main.mdiArea()->activeSubWindow()->widget();
    dialogs.answerOpen(path);
    click(import, "cmdSelectExcel");
    click(import, "cmdInputData");
    ASSERT_EQ(dialogs.messages().last(), u"員工基本資料匯入：成功"_s);
    // Taken after the import, to show that the editor's save leaves these bytes alone.
    const QByteArray imported = readFileBytes(folder.file(u"DataSet/Employee.dat"_s));

    dialogs.clearShown();
    click(editor, "cmdSave");
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s});
    EXPECT_EQ(readFileBytes(folder.file(u"DataSet/Employee.dat"_s)), imported);
    // The refused save does not reload the editor either; it keeps the single row it had read.
    EXPECT_EQ(editor->editor().grid().rows(), 1);
}

TEST_F(WindowFixture, MenuItemsOpenTheFourWindows)
{
    MDIForm1 main;
    // A main window of known size leaves the centred windows room to sit away from the corner,
    // which the position check below needs.
    main.resize(1000, 700);
    main.show();
    struct Case { const char* item; const char* window; };
    const Case cases[] = {
        {"m3EmpExport", "frmDaxExportEmployee"}, {"m3CustExport", "frmDaxExportCustomer"},
        {"m3EmpImport", "frmDaxImportEmployee"}, {"m3CustImport", "frmDaxImportCustomer"},
    };
    for (const Case& c : cases) {
        QAction* item = main.menuItem(QLatin1String(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_TRUE(item->isEnabled()) << c.item;
        item->trigger();
        // A newly opened window becomes the active one, so its object name shows whether the menu
        // item opened the right window.
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.item;
        EXPECT_EQ(sub->widget()->objectName(), QLatin1String(c.window));
    }
    // Imports sit in the top left corner; exports in the middle.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
        // Positions are checked once all four windows are open, so a later window that moved an
        // earlier one would be noticed.
        const QString name = sub->widget()->objectName();
        if (name.contains(u"Import"_s))
            EXPECT_EQ(sub->pos(), QPoint(0, 0)) << name.toStdString();
        else
            EXPECT_NE(sub->pos(), QPoint(0, 0)) << name.toStdString();
    }
}

} // namespace
