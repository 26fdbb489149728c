// The smart remittance editor and its payment-detail window as a user drives
// them from the main window's menu.

#include "common/GlobalVar.h"
#include "datastore/modDataSetProc.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Big5Text.h"
#include "shell/ui/MDIForm1.h"
#include "smartremit/ui/frmDaxSRMDetail.h"
#include "smartremit/ui/frmDaxSRMEdit.h"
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

using namespace Qt::StringLiterals;

namespace {

// Drives the smart remittance editor and its payment-detail window through the real main window,
// against small bank, company and customer tables in a temporary program folder. The fixture
// stores the tables first and then builds the main window. The tests open the editor from the
// menu, fill boxes by name and read back boxes, grids and messages. Message and file boxes are met
// by answers queued beforehand, so an answer has to be queued before the click that raises its
// question. Details pass between the two windows through g_dicSRMDetail and come back to the
// editor as a count in its row.
void settle()
{
    // Handling one event can post another or ask for a window's deletion, so a single pass could
    // leave work behind.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests when no event loop is running,
        // as here. Without this line a closed window would still exist when a test looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The main window is dropped in TearDown, while the scripted dialogs, the globals and the folder
// it was working with are still alive.
struct SRMWindowsTest : testing::Test {
    TempProgramFolder folder;
    ScopedGlobals globals;
    ScriptedDialogs dialogs;
    std::unique_ptr<MDIForm1> main;
    QString payer = ValidAccount(u"99000000001"_s);
    QString bank = ValidBankCode(u"004001"_s);

    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"UpDownFile"_s);
        writeFileBytes(folder.file(u"BankCode.dat"_s),
                       Big5::encode(bank + u"臺灣銀行營業部\r\n0050018土地銀行營業部\r\n"_s));
        for (const char* f : {"Company.dat", "Customer.dat", "Employee.dat"})
            writeFileBytes(folder.file(u"DataSet/"_s + QString::fromLatin1(f)), {});
        // One company and one customer are enough: the company supplies the payer account, and
        // customer C001 supplies the payee. The customer's empty EMail and filled Fax let a test
        // see both states of those boxes.
        RecordCollection companies, customers;
        companies.add({{u"BusinessNo"_s, u"04595252"_s}, {u"CompanyName"_s, u"寶島商行"_s},
                       {u"BankNo"_s, u"9900011"_s}, {u"Account"_s, payer}});
        customers.add({{u"CustNo"_s, u"C001"_s}, {u"CustName"_s, u"王小明"_s},
                       {u"BusinessNo"_s, u"A123456789"_s}, {u"BankNo"_s, bank},
                       {u"Account"_s, u"12345"_s}, {u"FeeType"_s, u"外加"_s},
                       {u"EMail"_s, QString()}, {u"Fax"_s, u"0212345678"_s}});
        ASSERT_EQ(WriteCompanyData(companies), QString());
        ASSERT_EQ(WriteCustomerData(customers), QString());
        // Built after the tables are on disk, so that windows opened from it find the company and
        // the customer.
        main = std::make_unique<MDIForm1>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        // A window with unsaved rows asks whether to save as it closes. Clearing the flag lets the
        // main window go without a question for which the test has queued no answer.
        if (auto* e = editor()) e->editor().m_IsDirty = false;
        if (auto* d = detail()) d->editor().m_IsDirty = false;
        main.reset();
        settle();
    }

    // Gives null once the editor has been closed, since the cast passes a null through; tests use
    // that to tell whether it is still open.
    frmDaxSRMEdit* editor() const
    {
        return qobject_cast<frmDaxSRMEdit*>(main->windowSlot(u"frmDaxSRMEdit"_s)->loaded());
    }
    frmDaxSRMDetail* detail() const
    {
        return qobject_cast<frmDaxSRMDetail*>(main->windowSlot(u"frmDaxSRMDetail"_s)->loaded());
    }
    frmDaxSRMEdit* open()
    {
        main->menuItem(u"mnuSRMMake"_s)->trigger();
        settle();
        return editor();
    }
    // The name is the widget's object name. ASSERT cannot be used in a function that returns a
    // value, so a missing widget is reported by name and null is handed back.
    template <class W> static W* child(QWidget* w, const char* name)
    {
        auto* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Uses the button's own click(), which does nothing on a disabled button and does not move the
    // keyboard focus. A test about focus leaving a box has to send a mouse event instead.
    static void click(QWidget* w, const char* button)
    {
        child<QPushButton>(w, button)->click();
        settle();
    }
    // Types into a box and leaves it for the next one, as the user would.
    static void typeAndLeave(QWidget* box, const QString& text, QWidget* next)
    {
        box->setFocus(Qt::TabFocusReason);
        // Text goes into an editable list or a line edit. A list that cannot be edited keeps its
        // present choice, so the caller selects the item beforehand.
        if (auto* list = qobject_cast<QComboBox*>(box); list && list->isEditable())
            list->setEditText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(text);
        // Moving the focus away is what sets off the box's leave handling, such as the payee
        // look-up; setting the text alone would not.
        next->setFocus(Qt::TabFocusReason);
        settle();
    }
    // Adds a remittance to a stored customer. The kind is set before the payee code, and the code
    // box is really left so that the look-up fills in name and bank. The amount follows, and then
    // the row is added.
    void addRow(frmDaxSRMEdit* e, const char* code, const char* amount)
    {
        child<QLineEdit>(e, "txtTxDate")->setText(u"20261220"_s);
        child<QComboBox>(e, "cboPayAccount")->setEditText(payer);
        child<QComboBox>(e, "cboEorC")->setCurrentText(u"客戶"_s);
        typeAndLeave(child<QComboBox>(e, "cboRecNo"), QString::fromLatin1(code),
                     child<QLineEdit>(e, "txtRecAccount"));
        child<QLineEdit>(e, "txtTxAmt")->setText(QString::fromLatin1(amount));
        click(e, "cmdAdd");
    }
};

} // namespace

TEST_F(SRMWindowsTest, ThePayeeIsFilledInFromTheChosenList)
{
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u"智慧型匯款媒體格式編輯");
    EXPECT_EQ(child<QComboBox>(e, "cboPayAccount")->count(), 1);
    EXPECT_EQ(child<QPushButton>(e, "cmdExit")->text(), u"離開");

    auto* kind = child<QComboBox>(e, "cboEorC");
    kind->setCurrentText(u"客戶"_s);
    // The kind was selected on the line above; this call is here for the leaving, and passes the
    // same text back.
    typeAndLeave(kind, kind->currentText(), child<QComboBox>(e, "cboBusinessNo"));
    typeAndLeave(child<QComboBox>(e, "cboRecName"), u"王小明"_s, child<QComboBox>(e, "cboRecNo"));
    EXPECT_EQ(child<QComboBox>(e, "cboRecNo")->currentText(), u"C001");
    EXPECT_EQ(child<QComboBox>(e, "cboBusinessNo")->currentText(), u"A123456789");
    EXPECT_EQ(child<QLineEdit>(e, "txtRecBank")->text(), bank);
    EXPECT_TRUE(child<QComboBox>(e, "cboRecBank")->currentText().endsWith(bank));
    // The stored fax 0212345678 is cut after three digits: 021 goes to the zone box and 2345678 to
    // the number box.
    EXPECT_EQ(child<QLineEdit>(e, "txtFaxZone")->text(), u"021");
    EXPECT_EQ(child<QLineEdit>(e, "txtFax")->text(), u"2345678");
    EXPECT_TRUE(child<QLineEdit>(e, "txtFax")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(e, "txtEMail")->isEnabled());
    // The helper put the focus on cboRecNo, but the look-up had filled the payee boxes, so the
    // focus went on to the amount.
    EXPECT_TRUE(child<QLineEdit>(e, "txtTxAmt")->hasFocus());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Leaving an unknown payer account says so, and the focus still moves on.
    typeAndLeave(child<QComboBox>(e, "cboPayAccount"), ValidAccount(u"99000000009"_s),
                 kind);
    EXPECT_EQ(dialogs.messages(), QStringList{u"無付款人資料，請先至公司基本資料設定建檔!!"_s});
}

TEST_F(SRMWindowsTest, ListsThatDropDownOnEntry)
{
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    // Leaving an empty payer account raises a message, and this test expects none at its end.
    child<QComboBox>(e, "cboPayAccount")->setEditText(payer);
    child<QComboBox>(e, "cboEorC")->setCurrentText(u"客戶"_s);
    auto* from = child<QLineEdit>(e, "txtMemo");
    for (const auto& [name, drops] :
         {std::pair{"cboPayAccount", true}, std::pair{"cboBusinessNo", true}, std::pair{"cboRecBank", true},
          std::pair{"cboRecName", true}, std::pair{"cboRecNo", true}, std::pair{"cboTxType", false},
          std::pair{"cboEorC", false}, std::pair{"cboFeeType", false}})
        EXPECT_EQ(dropsOnEntry(child<QComboBox>(e, name), from), drops) << name;

    // A look-up that has just filled the payee passes its lists closed.
    typeAndLeave(child<QComboBox>(e, "cboRecName"), u"王小明"_s, child<QComboBox>(e, "cboRecNo"));
    EXPECT_FALSE(child<QComboBox>(e, "cboRecNo")->view()->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SRMWindowsTest, PaymentDetailsAreHandedOverAndCounted)
{
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    // With no row in the grid there is nothing to attach details to, so a message appears and no
    // window opens.
    click(e, "cmdAddDetail");
    EXPECT_EQ(dialogs.messages(), QStringList{u"欲異動明細，請先選擇一筆資料"_s});
    addRow(e, "C001", "1500");
    ASSERT_EQ(e->editor().grid().rows(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(child<QLabel>(e, "labTotalAmt")->text(), u"1500");

    click(e, "cmdAddDetail");
    frmDaxSRMDetail* d = detail();
    ASSERT_NE(d, nullptr);
    // The editor stays disabled while its details are open, so the row they belong to cannot be
    // changed underneath them.
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(d->windowTitle(), u"智慧型匯款媒體格式編輯-付款明細");
    EXPECT_EQ(d->txtBusinessNo->text(), u"A123456789");
    child<QLineEdit>(d, "txtTxSeq")->setText(u"ab12345678"_s);
    child<QLineEdit>(d, "txtTxAmt")->setText(u"700"_s);
    // The due date is not typed: leaving the bill date copies 20261201 into it.
    typeAndLeave(child<QLineEdit>(d, "txtBillDate"), u"20261201"_s, child<QLineEdit>(d, "txtMemo"));
    EXPECT_EQ(child<QLineEdit>(d, "txtDueDate")->text(), u"20261201");
    click(d, "cmdAdd");
    ASSERT_EQ(d->editor().grid().rows(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(child<QLabel>(d, "labTotalAmt")->text(), u"700");
    click(d, "cmdSave");
    EXPECT_EQ(dialogs.messages().last(), u"智慧型匯款明細:存檔成功");
    click(d, "cmdExit");
    EXPECT_EQ(detail(), nullptr);
    EXPECT_TRUE(e->isEnabled());
    // Column 16 of the remittance row shows how many details it has, here the one just saved.
    EXPECT_EQ(e->editor().grid().cell(0, 16), u"1");
    ASSERT_EQ(g_dicSRMDetail.count(), 1);
    // MasterSeq ties a detail to its remittance, 00001 being the first row.
    EXPECT_EQ(g_dicSRMDetail[0].value(u"MasterSeq"_s), u"00001");

    // The close box asks about unsaved details, as 結束 does; No drops them.
    click(e, "cmdAddDetail");
    d = detail();
    ASSERT_NE(d, nullptr);
    // The saved detail is loaded again on reopening, so the row added next is a second one that
    // exists in this window alone.
    EXPECT_EQ(d->editor().grid().rows(), 1);
    child<QLineEdit>(d, "txtTxSeq")->setText(u"X2"_s);
    child<QLineEdit>(d, "txtTxAmt")->setText(u"1"_s);
    child<QLineEdit>(d, "txtBillDate")->setText(u"20261202"_s);
    click(d, "cmdAdd");
    dialogs.answer(MsgResult::No);
    // The window sits in an MDI frame, and closing that frame is what the close box does.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(d->parentWidget())) sub->close();
    settle();
    EXPECT_EQ(dialogs.messages().last(), u"資料已異動，是否需要存檔!!");
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->editor().grid().cell(0, 16), u"1");
    EXPECT_EQ(g_dicSRMDetail.count(), 1);
}

TEST_F(SRMWindowsTest, LeavingWithUnsavedRowsAsksAndStaysWhenTheSaveDoesNotComplete)
{
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    addRow(e, "C001", "1500");
    ASSERT_TRUE(e->editor().m_IsDirty);

    // Two answers for one click: Yes to saving, then a cancelled file box. The cancelled save must
    // also cancel the leaving.
    dialogs.answer(MsgResult::Yes).answerSave(std::nullopt);
    click(e, "cmdExit");
    EXPECT_EQ(dialogs.messages().last(), u"資料已異動，是否需要存檔!!");
    ASSERT_EQ(editor(), e);   // still open, rows unsaved

    const QString path = folder.file(u"UpDownFile/out.AP"_s);
    dialogs.answer(MsgResult::Yes).answerSave(path);   // the payee is stored: no question
    click(e, "cmdExit");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(dialogs.messages().contains(u"智慧型匯款格式:存檔成功"_s));
    EXPECT_EQ(readFileBytes(path).size(), 363);
}

// Leaving an empty payer account for 離開 with the mouse: the message box
// takes the click's release, and 離開 still closes the window after it,
// asking its own question first.
TEST_F(SRMWindowsTest, ExitClickedFromAnEmptyPayerAccountStillActsAfterTheMessage)
{
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    addRow(e, "C001", "1500");
    // An open list would take the mouse press meant for the button.
    if (QWidget* list = QApplication::activePopupWidget())   // the add goes on to a list
        list->close();
    auto* payAccount = child<QComboBox>(e, "cboPayAccount");
    payAccount->setFocus(Qt::TabFocusReason);
    settle();
    // Entering the payer box drops its list. The list is closed and the text emptied after entry,
    // so the box is empty at the moment it is left.
    payAccount->hidePopup();
    payAccount->setEditText(QString());
    settle();
    dialogs.clearShown();
    dialogs.answer(MsgResult::No);   // 資料已異動: leave without saving
    // A press without a release, since the message box takes the release. The press moves the
    // focus to the button and so makes the payer box report that it is empty.
    QTest::mousePress(child<QPushButton>(e, "cmdExit"), Qt::LeftButton);
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList({u"請輸入付款人帳號!!"_s, u"資料已異動，是否需要存檔!!"_s}));
    EXPECT_EQ(editor(), nullptr);
}

// Closing 付款明細 makes the editor that opened it active again, not the
// window the user looked at in between nor the one opened after it.
TEST_F(SRMWindowsTest, ClosingTheDetailsMakesTheEditorActiveAgain)
{
    QMdiArea* area = main->mdiArea();
    main->menuItem(u"mnuBCIDTA"_s)->trigger();
    settle();
    // The window opened before the editor, later used as the one looked at in between.
    QMdiSubWindow* other = area->activeSubWindow();
    frmDaxSRMEdit* e = open();
    ASSERT_NE(e, nullptr);
    addRow(e, "C001", "1500");
    if (QWidget* list = QApplication::activePopupWidget())
        list->close();
    QMdiSubWindow* editorFrame = qobject_cast<QMdiSubWindow*>(e->parentWidget());
    ASSERT_NE(other, editorFrame);

    click(e, "cmdAddDetail");
    frmDaxSRMDetail* d = detail();
    ASSERT_NE(d, nullptr);
    auto* detailFrame = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    // Makes the other window the last one active before the details, so going back to the most
    // recently used window would pick the wrong one.
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(detailFrame);
    click(d, "cmdExit");
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(area->activeSubWindow(), editorFrame);
}
