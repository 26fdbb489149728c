/*
 * Drives the company window with simulated clicks and keys over a temporary program folder, and
 * judges it by its grid and boxes, the dialogs it showed and the bytes of Company.dat. The fixture
 * writes the data files first and a test may alter them before open(), since that is when the
 * window loads them. Edits live in the grid, and the window is dirty, until a save writes them
 * out. Answers to questions are queued before the click or close that raises them, and the record
 * of shown dialogs is cleared between steps so that each check sees its own messages.
 */
#include "datastore/ui/frmDaxCompany.h"

#include "datastore/StoreSave.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

// Lets googletest print a QString as text when a check fails. It stands outside the unnamed
// namespace because googletest finds it by argument-dependent lookup, which searches QString's own
// namespace, the global one.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Twelve digits each, so companyLine() puts four spaces in front to fill the 16-wide account
// field.
const QString Acct1 = u"990001000012"_s;
const QString Acct2 = u"990001000021"_s;
const QString Acct4 = u"990081000042"_s;

// One Company.dat line, laid out by hand: number 10, name 35 full-width,
// branch 7, account 16, code 5, weight 2, code 5, weight 2, weight 2.
QString companyLine(const QString& no, const QString& name, const QString& bank,
                    const QString& account, const QString& codes)
{
    return no.leftJustified(10, u' ') + name.leftJustified(35, QChar(0x3000)) + bank
           + account.rightJustified(16, u' ') + codes;
}

// The codes split as 33333, 01, 22222, 34 and 56, the values the first test expects in columns 5
// to 9.
const QString Line1 = companyLine(u"04595252"_s, u"乙公司"_s, u"9900018"_s, Acct2, u"3333301222223456"_s);
// Here the codes are 11111 and 12, and the nine blanks leave the last three fields empty.
const QString Line2 = companyLine(u"10458570"_s, u"甲公司"_s, u"9900026"_s, Acct1, u"1111112"_s + QString(9, u' '));

// A program folder with the bank list, Company.dat and a window loaded
// from them.
struct CompanyWindow : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmDaxCompany> form;

    // Writes the files but opens no window, so a test can remove or spoil a file first. One bank
    // line begins with 004 and three with 990, which is how the tests see that the branch list
    // leaves other banks out.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(u"DataSet"_s));
        writeFileBytes(folder.file(u"BankCode.dat"_s),
                       big5Lines({u"0040037臺灣銀行營業部"_s, u"9900018Korvane總行營業部"_s,
                                  u"9900026Korvane城中分行"_s, u"9900034Korvane信義分行"_s}));
        writeCompany(big5Lines({Line1, Line2}));
    }
    QString companyPath() const { return folder.file(u"DataSet/Company.dat"_s); }
    void writeCompany(const QByteArray& bytes) const { writeFileBytes(companyPath(), bytes); }
    QByteArray company() const { return readFileBytes(companyPath()); }
    // A second call replaces the window with one freshly loaded from disk, and the old one is
    // destroyed once the new one has been built.
    void open()
    {
        form = std::make_unique<frmDaxCompany>();
        form->show();
    }
    // A missing cell and a blank one both read as an empty string. background() makes no such
    // allowance and needs the item to exist.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = form->grdCompanyData->item(row, column);
        return item ? item->text() : QString();
    }
    QColor background(int row, int column) const
    {
        return form->grdCompanyData->item(row, column)->background().color();
    }
    // Sends a real click to the viewport, where a table receives its mouse events, at the middle
    // of column 1. The row must exist.
    void clickRow(int row)
    {
        QTableWidget* grid = form->grdCompanyData;
        const QRect rect = grid->visualItemRect(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types ASCII key by key; other text (which the test keyboard has no
    // keys for) goes in as the input method would put it.
    void type(QLineEdit* box, const QString& text)
    {
        // Clearing first makes the text replace what the box held instead of being added to it.
        box->clear();
        bool ascii = true;
        // One character outside ASCII sends the whole text through insert(). An empty text counts
        // as ASCII and leaves the box cleared.
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(box, text);
        else
            box->insert(text);
    }
    // The boxes of a third account under 04595252.
    void typeNewAccount()
    {
        type(form->txtBusinessNo, u"04595252"_s);
        type(form->txtCompanyName, u"乙公司新名"_s);
        type(form->txtBankNo, u"9900034"_s);
        type(form->txtAccount, Acct4);
        type(form->txtBranch, u"44444"_s);
        type(form->txtWeight, u"02"_s);
        type(form->txtCompanyCode, u"55555"_s);
        type(form->txtWeight2, u"03"_s);
        type(form->txtWeight3, u"04"_s);
    }
};

} // namespace

// Files and window are untouched here, so this fixes the starting state that the other tests build
// on: two rows in file order, the first shown in the boxes but not marked as chosen.
TEST_F(CompanyWindow, LoadsTheGridAndShowsTheFirstRowInTheBoxes)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"公司基本資料設定"_s);
    QTableWidget* grid = form->grdCompanyData;
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 10);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), u"統 一 編 號"_s);
    EXPECT_EQ(grid->horizontalHeaderItem(9)->text(), u"整批匯款權數"_s);
    const QStringList row0 = {QString(), u"04595252"_s, u"乙公司"_s, u"9900018"_s, Acct2,
                              u"33333"_s, u"01"_s, u"22222"_s, u"34"_s, u"56"_s};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cell(0, c), row0[c]) << c;
    EXPECT_EQ(cell(1, 7), QString());   // blank codes read blank
    // The alignment is a set of flags that may also hold a vertical part, so the wanted bit is
    // tested rather than the whole value compared.
    EXPECT_TRUE(grid->item(0, 2)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(grid->item(0, 4)->textAlignment() & Qt::AlignRight);

    // The first row fills the boxes, unmarked; its branch is chosen in the list.
    EXPECT_EQ(form->txtBusinessNo->text(), u"04595252"_s);
    EXPECT_EQ(form->txtCompanyName->text(), u"乙公司"_s);
    EXPECT_EQ(form->txtAccount->text(), Acct2);
    EXPECT_EQ(form->txtWeight3->text(), u"56"_s);
    EXPECT_EQ(form->cboBankNo->count(), 3);   // the own bank's branches only
    EXPECT_EQ(form->cboBankNo->currentText(), u"9900018Korvane總行營業部"_s);
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_FALSE(form->isDirty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The branch list and the company data load independently. Losing the first costs one message and
// an empty list, and a save must still give back the same bytes.
TEST_F(CompanyWindow, AMissingBankListLeavesTheCompaniesLoadedAndSavable)
{
    QFile::remove(folder.file(u"BankCode.dat"_s));
    const QByteArray before = company();
    open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"應用程式錯誤(75-BankCode.dat"_s))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(form->cboBankNo->count(), 0);
    EXPECT_EQ(form->grdCompanyData->rowCount(), 2);

    dialogs.clearShown();
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"公司基本資料設定：成功"_s});
    EXPECT_EQ(company(), before);   // every payer company written back unchanged
}

TEST_F(CompanyWindow, AFileThatFailedToReadIsNeverSavedOver)
{
    // A line with bytes that are not Big5 between two good ones.
    const QByteArray bad = big5Lines({Line1}) + QByteArray("\x81\x20\xff", 3)
                           + QByteArray(116, ' ') + "\r\n" + big5Lines({Line2});
    writeCompany(bad);
    open();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"檔案讀取錯誤(950-"_s));
    // One unreadable line empties the whole grid, good lines included. Saving that grid would lose
    // them, which is why the save is refused.
    EXPECT_EQ(form->grdCompanyData->rowCount(), 0);

    typeNewAccount();
    // Adding still works after a failed read, so the grid is no longer empty when the save is
    // tried and the refusal must rest on the failed load.
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    ASSERT_EQ(form->grdCompanyData->rowCount(), 1);
    dialogs.clearShown();
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"Company.dat檔案讀取錯誤，未存檔!!"_s});
    EXPECT_EQ(company(), bad);

    // The close question's Yes cannot save: the window stays open with its row.
    dialogs.clearShown();
    dialogs.answer(MsgResult::Yes);
    // close() returns false when the window declines to close, as it does here because the save
    // behind Yes was refused.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isDirty());
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(company(), bad);
}

// The first half changes the file behind an open window and expects the save to be refused with
// the edit kept. The second half saves twice from one window and expects both to go through.
TEST_F(CompanyWindow, AFileChangedSinceTheLoadIsNotSavedOverAndTheEditStays)
{
    open();
    typeNewAccount();
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    ASSERT_EQ(form->grdCompanyData->rowCount(), 3);

    const QByteArray elsewhere = big5Lines({Line2});   // another copy of the program saved
    // Written after the window has loaded, so the file no longer matches what the window read.
    writeCompany(elsewhere);
    dialogs.clearShown();
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s});
    EXPECT_EQ(company(), elsewhere);
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(form->grdCompanyData->rowCount(), 3);
    EXPECT_EQ(form->txtAccount->text(), Acct4);

    // A window that saved keeps saving: its stamp follows its own write.
    writeCompany(big5Lines({Line1, Line2}));
    // The window still holds the unsaved row, so closing asks. No discards it, and open() then
    // reads the two restored lines.
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());
    open();
    clickRow(0);
    QTest::mouseClick(form->cmdDel, Qt::LeftButton);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    // The first save left the one remaining line in the file. If the window still compared against
    // its original load, this second save would be taken for someone else's change and refused.
    clickRow(0);
    QTest::mouseClick(form->cmdDel, Qt::LeftButton);
    dialogs.clearShown();
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"公司基本資料設定：成功"_s});
    // Deleting the last company leaves an empty file, not a missing one.
    EXPECT_EQ(company(), QByteArray());
}

// With no file the save asks whether to create one. After No the file must still be absent and the
// added row must still count as unsaved.
TEST_F(CompanyWindow, AMissingCompanyFileIsReportedAtLoadAndAtSaveAndNotCreated)
{
    QFile::remove(companyPath());
    open();
    EXPECT_EQ(dialogs.messages(), QStringList{u"無公司資料檔!!"_s});
    EXPECT_EQ(form->grdCompanyData->rowCount(), 0);
    EXPECT_EQ(form->txtBusinessNo->text(), QString());
    typeNewAccount();
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    dialogs.clearShown();
    dialogs.answer(MsgResult::No);   // not made from the window's rows
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    // Two dialogs in a row: first the notice that the file is missing, then the question that the
    // queued No answers.
    EXPECT_EQ(dialogs.messages(), (QStringList{u"無公司資料檔!!"_s, StoreMissingQuestion()}));
    EXPECT_FALSE(QFileInfo::exists(companyPath()));
    EXPECT_TRUE(form->isDirty());
    dialogs.answer(MsgResult::No);
    EXPECT_TRUE(form->close());
}

// The mark is a sign in column 0 plus a background colour on columns 1 to 9. Choosing another row
// must take both away from the old one, and choosing alone must not make the window dirty.
TEST_F(CompanyWindow, AClickMarksTheRowAndFillsTheBoxes)
{
    open();
    clickRow(1);
    EXPECT_EQ(cell(1, 0), u"＊"_s);
    for (int c = 1; c < 10; ++c) EXPECT_EQ(background(1, c), frmDaxCompany::selectedRowColour()) << c;
    EXPECT_EQ(form->txtBusinessNo->text(), u"10458570"_s);
    EXPECT_EQ(form->txtBankNo->text(), u"9900026"_s);
    EXPECT_EQ(form->cboBankNo->currentText(), u"9900026Korvane城中分行"_s);
    // This company's code field is blank in the file, so the box must be emptied and not keep the
    // first row's 22222.
    EXPECT_EQ(form->txtCompanyCode->text(), QString());

    clickRow(0);
    EXPECT_EQ(cell(1, 0), QString());
    EXPECT_EQ(background(1, 3), QColor(Qt::white));
    EXPECT_EQ(cell(0, 0), u"＊"_s);
    EXPECT_EQ(form->txtBusinessNo->text(), u"04595252"_s);
    EXPECT_FALSE(form->isDirty());
}

// Name and codes belong to the company, so adding an account also rewrites them on the existing
// row with the same number. Bank branch and account belong to the row: the old one keeps 9900018
// and its own account.
TEST_F(CompanyWindow, AnAddedAccountTakesTheCompanyFieldsAndIsSaved)
{
    open();
    // Marks a row beforehand, so the checks below can show that adding removes the mark.
    clickRow(1);
    typeNewAccount();
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(form->grdCompanyData->rowCount(), 3);
    // Sorted on the number, no row marked, both 04595252 rows renamed.
    EXPECT_EQ(cell(0, 1), u"04595252"_s);
    // The new row lands after the older row of the same number and before 10458570.
    EXPECT_EQ(cell(1, 4), Acct4);
    EXPECT_EQ(cell(0, 2), u"乙公司新名"_s);
    // This was 33333 before the add, so the new branch code has reached the older row.
    EXPECT_EQ(cell(0, 5), u"44444"_s);
    EXPECT_EQ(cell(2, 1), u"10458570"_s);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cell(r, 0), QString());
        EXPECT_EQ(background(r, 1), QColor(Qt::white));
    }
    EXPECT_TRUE(form->isDirty());

    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"公司基本資料設定：成功"_s});
    EXPECT_FALSE(form->isDirty());
    EXPECT_EQ(company(),
              big5Lines({companyLine(u"04595252"_s, u"乙公司新名"_s, u"9900018"_s, Acct2,
                                     u"4444402555550304"_s),
                         companyLine(u"04595252"_s, u"乙公司新名"_s, u"9900034"_s, Acct4,
                                     u"4444402555550304"_s),
                         Line2}));
    // What the smart remittance side reads back.
    RecordCollection back;
    ASSERT_EQ(ReadCompanyData(back), QString());
    EXPECT_EQ(back.field(1, u"Account"_s), Acct4);
    EXPECT_EQ(back.field(1, u"Weight2"_s), u"03"_s);

    // Saved: 結束 asks nothing.
    dialogs.clearShown();
    QTest::mouseClick(form->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Both buttons need a marked row. The first row shown in the boxes after loading does not count as
// one.
TEST_F(CompanyWindow, RefusalsShowTheirMessageAndLeaveTheGridAlone)
{
    open();
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    QTest::mouseClick(form->cmdDel, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 2);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.text, u"請選擇一筆資料"_s);
        EXPECT_EQ(shown.title, u"警告訊息"_s);
    }
    dialogs.clearShown();
    typeNewAccount();
    // Every box is valid after typeNewAccount(), as the add test shows, so this one-digit weight
    // is the single cause of the refusal, and the focus must go to that box.
    type(form->txtWeight, u"5"_s);
    QTest::mouseClick(form->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{u"分行薪轉權數輸入錯誤!!"_s});
    EXPECT_EQ(form->focusWidget(), form->txtWeight);
    EXPECT_EQ(form->grdCompanyData->rowCount(), 2);
    EXPECT_FALSE(form->isDirty());
    // The boxes keep what was typed.
    EXPECT_EQ(form->txtWeight->text(), u"5"_s);
}

// Update and delete both act on the marked row, and updating clears the mark, so a row is clicked
// again before each deletion.
TEST_F(CompanyWindow, DeleteAndUpdateWorkOnTheMarkedRow)
{
    open();
    clickRow(0);
    type(form->txtAccount, Acct4);
    QTest::mouseClick(form->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(cell(0, 4), Acct4);
    EXPECT_EQ(cell(0, 0), QString());
    clickRow(1);
    QTest::mouseClick(form->cmdDel, Qt::LeftButton);
    ASSERT_EQ(form->grdCompanyData->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), u"04595252"_s);
    clickRow(0);
    QTest::mouseClick(form->cmdDel, Qt::LeftButton);
    EXPECT_EQ(form->grdCompanyData->rowCount(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(company(), QByteArray());
}

// The three blocks share one file and run in order. The first leaves it alone, the second cuts it
// to the second company, and the third therefore starts with a single row.
TEST_F(CompanyWindow, ExitAndTheCloseBoxBothAskAboutUnsavedChanges)
{
    const QByteArray before = company();
    {
        // 結束, No: closes without writing.
        open();
        clickRow(0);
        QTest::mouseClick(form->cmdDel, Qt::LeftButton);
        dialogs.answer(MsgResult::No);
        QTest::mouseClick(form->cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{u"資料已異動，是否需要存檔!!"_s});
        EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(company(), before);
    }
    {
        // The close box, Yes: saves, then closes.
        dialogs.clearShown();
        open();
        clickRow(0);
        QTest::mouseClick(form->cmdDel, Qt::LeftButton);
        dialogs.answer(MsgResult::Yes);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{u"資料已異動，是否需要存檔!!"_s, u"公司基本資料設定：成功"_s}));
        EXPECT_EQ(company(), big5Lines({Line2}));
    }
    {
        // 結束, Yes, and the save fails: the window stays open with its edits.
        dialogs.clearShown();
        open();
        clickRow(0);
        QTest::mouseClick(form->cmdDel, Qt::LeftButton);
        // Removed after the load, so the save fails although the window opened normally.
        QFile::remove(companyPath());
        // Answers are used in the order queued: Yes to saving the changes, then No to creating the
        // missing file.
        dialogs.answer(MsgResult::Yes).answer(MsgResult::No);
        QTest::mouseClick(form->cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), (QStringList{u"資料已異動，是否需要存檔!!"_s, u"無公司資料檔!!"_s,
                                                   StoreMissingQuestion()}));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isDirty());
        // The one row was deleted before the failed save. The count of 0 shows that the edit is
        // kept and the file was not loaded again.
        EXPECT_EQ(form->grdCompanyData->rowCount(), 0);
        dialogs.answer(MsgResult::No);
        EXPECT_TRUE(form->close());
    }
}

// The list holds 9900018, 9900026 and 9900034 at positions 0 to 2. Typing a code moves the list at
// once, while the way back runs when the list loses the focus.
TEST_F(CompanyWindow, TheBranchCodeAndItsListFollowEachOther)
{
    open();
    QComboBox* list = form->cboBankNo;
    // All three entries begin with 99000, so this partial code stands at the first of them.
    type(form->txtBankNo, u"99000"_s);
    EXPECT_EQ(list->currentIndex(), 0);
    type(form->txtBankNo, u"9900034"_s);
    EXPECT_EQ(list->currentText(), u"9900034Korvane信義分行"_s);
    // No match, or a blank box, leaves the choice alone.
    type(form->txtBankNo, u"0040037"_s);
    EXPECT_EQ(list->currentIndex(), 2);
    form->txtBankNo->clear();
    EXPECT_EQ(list->currentIndex(), 2);
    // The code box takes digits only.
    QTest::keyClicks(form->txtBankNo, u"99a0"_s);
    EXPECT_EQ(form->txtBankNo->text(), u"990"_s);

    // Leaving the list copies the chosen branch's code into the box; its own
    // drop-down taking the focus does not.
    list->setCurrentIndex(1);
    // The focus events are sent by hand, which lets the test choose the reason and spares it from
    // needing an active window.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(list, &popup);
    EXPECT_EQ(form->txtBankNo->text(), u"990"_s);
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &away);
    EXPECT_EQ(form->txtBankNo->text(), u"9900026"_s);
}

// Enter is pressed on whatever widget has the focus at that moment, so each step depends on the
// one before and a wrong turn shows up in the list of names.
TEST_F(CompanyWindow, EnterMovesThroughTheFieldsInTheirOrder)
{
    open();
    // QApplication::focusWidget() is null unless a window of the application is active, and the
    // walk below uses its result directly.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto walk = [this](QWidget* from, int steps) {
        from->setFocus();
        // The starting widget is recorded too, so 7 steps give 8 names.
        QStringList names{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    EXPECT_EQ(walk(form->txtBusinessNo, 7),
              (QStringList{u"txtBusinessNo"_s, u"txtCompanyName"_s, u"txtBranch"_s, u"txtWeight"_s,
                           u"txtBankNo"_s, u"cboBankNo"_s, u"txtAccount"_s, u"cmdAdd"_s}));
    EXPECT_EQ(walk(form->grdCompanyData, 3),
              (QStringList{u"grdCompanyData"_s, u"txtCompanyCode"_s, u"txtWeight2"_s,
                           u"txtWeight3"_s}));
    // Leaving the list for the account copied the chosen branch's code.
    EXPECT_EQ(form->txtBankNo->text(), u"9900018"_s);
}

// Opens the window through the main form's menu instead of the fixture, so it sets up its own
// folder. Triggering twice must leave one subwindow.
TEST(CompanyWindowMenu, TheMenuItemOpensOneWindow)
{
    // Folder and dialogs are declared before the main form so that they outlive it and the window
    // inside it.
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"DataSet"_s));
    writeFileBytes(folder.file(u"BankCode.dat"_s), big5Lines({u"9900018Korvane總行營業部"_s}));
    writeFileBytes(folder.file(u"DataSet/Company.dat"_s), big5Lines({Line1}));
    ScriptedDialogs dialogs;
    MDIForm1 w;
    QAction* item = w.menuItem(u"mnuCompanySet"_s);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    // The cast gives null if the subwindow holds some other widget, which the next check catches
    // before the pointer is used.
    auto* form = qobject_cast<frmDaxCompany*>(w.mdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->grdCompanyData->rowCount(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
