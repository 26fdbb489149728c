// The foreign-currency smart remittance editor as a user drives it from the
// main window's menu: typing and choosing, looking a payee up, the country,
// class and identity lists, the bank layout, rows, open with a new date,
// save, print and leaving.

#include "common/GlobalVar.h"
#include "../FSRMSamples.h"
#include "common/ui/ModalDialog.h"
#include "common/ui/frmInputDate.h"
#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMMediaFile.h"
#include "fxremit/ui/frmDaxFSRMEdit.h"
#include "payees/ui/frmDaxFCustEdit.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "shell/ui/MDIForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each pass handles the posted events and then the deferred deletes, which processEvents leaves
// queued when it is called outside a running event loop. Three passes let an event posted by a
// handler, such as a focus change that closes a window, be worked off as well before a test looks
// at the result.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Members are destroyed in reverse order, so the window would go before the globals, printer,
// dialogs and folder it works with. w is a plain pointer to the form held by the main window's
// slot: once a test has closed that window it must not be used, and the slot has to be asked
// again.
struct FSRMWindowTest : testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedRecordingPrinter printer;
    ScopedGlobals globals;
    std::unique_ptr<MDIForm1> main;
    frmDaxFSRMEdit* w = nullptr;

    // The order matters: the lists and stores must be on disk and the date set before the menu
    // item opens the form, because the form fills its combo boxes from them as it loads. A store
    // written later is only seen after editor().Load().
    void SetUp() override
    {
        QDir(folder.path()).mkpath(u"DataSet"_s);
        QDir(folder.path()).mkpath(u"UpDownFile"_s);
        for (const char* f : {"RemitGroup.dat", "RemitSubGroup.dat", "Country.dat", "CurrencyCode.dat"})
            folder.copyShipped(QString::fromLatin1(f));
        writeFileBytes(folder.file(u"DataSet/Company.dat"_s), QByteArray());
        writeFileBytes(folder.file(u"DataSet/FCust.dat"_s), QByteArray());
        RecordCollection companies;
        // This single company gives the payer list its one line, which the opening test counts.
        companies.add({{u"BusinessNo"_s, u"04595252"_s}, {u"CompanyName"_s, u"甲公司"_s},
                       {u"Account"_s, FSRMSamples::Payer}});
        ASSERT_EQ(WriteCompanyData(companies), QString());
        RecordCollection payees;
        // The payee is chosen to exercise a lookup: a format-D bank name of two joined lines, a
        // bare country code, and kind 4, which is not allowed under class 190 and so brings up the
        // correction to 3.
        payees.add({{u"CustNo"_s, u"P01"_s}, {u"CustName"_s, u"JOHN SMITH"_s},
                    {u"Account"_s, u"12345"_s}, {u"BankType"_s, u"D"_s},
                    {u"BankName"_s, FSRMSamples::join35({u"//FW123"_s, u"FIRST BANK"_s})},
                    {u"IDType"_s, u"4"_s}, {u"CountryType"_s, u"US"_s}, {u"SendType"_s, u"1"_s},
                    {u"PostType"_s, u"內扣"_s}, {u"EMail"_s, u"j@x.com"_s}, {u"MidBank"_s, u"MID1"_s}});
        ASSERT_EQ(WriteFCustData(payees), QString());
        g_strToday = u"20261217"_s;
        main = std::make_unique<MDIForm1>();
        main->show();
        QApplication::setActiveWindow(main.get());
        // The form is opened through the menu, as a user would, and fetched from its slot only
        // after the events have run. If it is not there the fixture stops here, before a test body
        // can use w.
        main->menuItem(u"m2FSRMMake"_s)->trigger();
        settle();
        w = qobject_cast<frmDaxFSRMEdit*>(main->windowSlot(u"frmDaxFSRMEdit"_s)->loaded());
        ASSERT_NE(w, nullptr);
    }
    // The runner is cleared first, so that a lambda installed by one test does not answer the
    // prompts of the next. The form is looked up again instead of using w, since some tests have
    // closed it already. Clearing the dirty flag keeps the closing main window from asking whether
    // to save when no answer is queued.
    void TearDown() override
    {
        setModalRunner({});
        if (auto* e = qobject_cast<frmDaxFSRMEdit*>(main->windowSlot(u"frmDaxFSRMEdit"_s)->loaded()))
            e->editor().m_IsDirty = false;
        main.reset();
        settle();
    }

    // Settling after the click lets focus moves and closes that the button only queued take effect
    // before the caller checks anything. The assertion returns from this helper alone, so after a
    // missing button the calling test still runs on with the failure recorded.
    void click(const char* name)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
        settle();
    }
    // Enters a control, closes the list it drops, and goes to another.
    void leave(QWidget* from, QWidget* to)
    {
        // Both focus moves are needed, because the form does its lookups and refills on leaving a
        // control. A list that dropped on entry is an open popup and has to be hidden before the
        // focus goes on; settling in between lets a drop that was queued happen first, so that
        // there is something to hide.
        from->setFocus(Qt::OtherFocusReason);
        settle();
        if (auto* c = qobject_cast<QComboBox*>(from))
            c->hidePopup();
        settle();
        to->setFocus(Qt::OtherFocusReason);
        settle();
    }
    // Selects the first line that starts with the prefix, then emits activated by hand: Qt sends
    // that signal for a user's choice only, not for setCurrentIndex. Without it the form's
    // reaction to a chosen class would not run.
    static void choose(QComboBox* c, const QString& prefix)
    {
        const int i = c->findText(prefix, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << prefix.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Fills in a remittance that 新增 accepts as long as the currency and amount fit together. The
    // values are set directly, without entering or leaving the boxes, so no lookup or list refill
    // is set off on the way.
    void typeRemittance(const QString& currency, const QString& amount)
    {
        w->txtTxDate->setText(u"20261218"_s);
        w->cboTxType->setCurrentIndex(0);
        w->cboPayAccount->setEditText(FSRMSamples::Payer);
        w->txtCustName[0]->setText(u"JANE DOE"_s);
        w->cboRecAccount->setEditText(u"ACC1"_s);
        w->txtBankName[0]->setText(u"NWBKGB2L"_s);
        w->cboCurrency->setEditText(currency);
        w->txtTxAmt->setText(amount);
        w->cboCountryType->setEditText(u"GB"_s);
        w->cboRemitGroup->setEditText(u"190-進口貨款"_s);
        // The third kind is one that class 190 allows; the form limits classes other than 693 to
        // kinds 1, 2 and 3.
        w->cboIDType->setCurrentIndex(2);
    }
    // Clicks the middle of the row's second column. The event goes to the viewport because that
    // widget receives the mouse in an item view, and visualRect is given in its coordinates. Rows
    // count from 0, and the row must be scrolled into view for the click to reach it.
    void clickRow(int row)
    {
        const QRect r = grid()->visualRect(grid()->model()->index(row, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }
    RecordGridView* grid() const { return w->grdFSRMData; }
    // Reads the editor's own data, not the view. The tests rely on these columns: 0 the mark of
    // the selected row, 1 the serial, 2 the date, 3 the transaction kind and 9 the bank name with
    // its lines joined.
    QString cell(int r, int c) const { return w->editor().grid().cell(r, c); }
};

TEST_F(FSRMWindowTest, OpensWithItsListsAndAddsRowsWithTotals)
{
    EXPECT_EQ(w->windowTitle(), u"智慧型整批外匯匯款媒體格式編輯");
    // The list holds the company's account, but the box itself starts empty: the only choice is
    // not taken for the user.
    EXPECT_EQ(w->cboPayAccount->count(), 1);
    EXPECT_EQ(w->cboPayAccount->currentText(), QString());
    EXPECT_EQ(w->cboRecNo->itemText(0), u"P01");
    EXPECT_EQ(w->cboPostType->currentText(), u"1：外加");
    EXPECT_EQ(w->cboIDType->currentIndex(), -1);
    EXPECT_TRUE(w->txtBankName[1]->isHidden());
    EXPECT_EQ(w->labTotalCnt->text(), u"0");

    // Two currencies over three rows show that totals are kept per currency, in order of first
    // appearance: 100 + 20.5 gives USD 120.5 although the JPY row lies between them. The total
    // uses the bare code from "USD-美元", and each part ends with a blank, the last one too.
    typeRemittance(u"USD-美元"_s, u"100"_s);
    click("cmdAdd");
    typeRemittance(u"JPY-日圓"_s, u"5000"_s);
    click("cmdAdd");
    typeRemittance(u"USD-美元"_s, u"20.5"_s);
    click("cmdAdd");
    EXPECT_EQ(w->editor().grid().rows(), 3);
    EXPECT_EQ(w->labTotalCnt->text(), u"3");
    EXPECT_EQ(w->txtTotalAmt->text(), u"USD$120.5 JPY$5000 ");
    // The inputs of a remittance are emptied; date, kind and payer stay.
    EXPECT_EQ(w->txtTxAmt->text(), QString());
    EXPECT_EQ(w->cboCurrency->currentText(), QString());
    EXPECT_EQ(w->txtTxDate->text(), u"20261218");
    EXPECT_EQ(w->cboPayAccount->currentText(), FSRMSamples::Payer);

    // A failing check names its control and changes nothing.
    typeRemittance(u"JPY"_s, u"1.5"_s);
    click("cmdAdd");
    EXPECT_EQ(dialogs.messages().last(), u"日幣(JPY),交易金額不可輸入小數!!");
    EXPECT_EQ(QApplication::focusWidget(), w->txtTxAmt);
    EXPECT_EQ(w->editor().grid().rows(), 3);

    // 清空 empties the date as well, which 新增 had kept, and puts the count label at 0, yet the three
    // rows stay in the grid.
    click("cmdClear");
    EXPECT_EQ(w->labTotalCnt->text(), u"0");
    EXPECT_EQ(w->txtTxDate->text(), QString());
    EXPECT_EQ(w->editor().grid().rows(), 3);
}

TEST_F(FSRMWindowTest, ALookupFillsThePayeeAndTheIdentityFollowsTheClass)
{
    // The class must be in place before the lookup, since the payee's stored kind is checked
    // against it as it is filled in.
    w->cboRemitGroup->setEditText(u"190-進口貨款"_s);
    // The typed account has two leading zeros that the stored "12345" lacks, and the payee must be
    // found all the same.
    w->cboRecAccount->setEditText(u"0012345"_s);
    ASSERT_TRUE(w->GetRecData(w->cboRecAccount, u"Account"_s, QString()));
    EXPECT_EQ(w->cboRecNo->currentText(), u"P01");
    // Text that comes from a joined field is shown as a full line of 35, so the comparison goes
    // through line35 and not the bare name.
    EXPECT_EQ(w->txtCustName[0]->text(), FSRMSamples::line35(u"JOHN SMITH"_s));
    EXPECT_EQ(w->cboBankType->currentIndex(), 1);
    EXPECT_EQ(w->txtBankName[0]->text(), FSRMSamples::line35(u"//FW123"_s));
    EXPECT_EQ(w->txtBankName[1]->text(), FSRMSamples::line35(u"FIRST BANK"_s));
    EXPECT_FALSE(w->txtBankName[1]->isHidden());
    EXPECT_EQ(w->cboPostType->currentText(), u"0：內扣");
    EXPECT_EQ(w->cboSendType->currentIndex(), 1);
    EXPECT_EQ(w->txtMidBank->text(), u"MID1");
    // Stored kind 4 under a class that is not 693: corrected to 3.
    EXPECT_EQ(dialogs.messages().last(), u"匯款分類非693，收款人身份別限1、2或3。");
    EXPECT_EQ(w->cboIDType->currentText(), u"3：民間");
}

// A lookup and a row click show through the same code: the lookup shows
// only what a payee carries, as stored, and leaves the rest as typed.
TEST_F(FSRMWindowTest, ALookupLeavesTheRemittancesOwnFieldsAlone)
{
    // The whole remittance is filled in first so that a field overwritten by mistake would show.
    // Country GB must turn into the payee's US, while currency, amount, class, date and memo keep
    // what was typed.
    typeRemittance(u"USD-美元"_s, u"100"_s);
    w->txtMemo[1]->setText(u"INVOICE 7"_s);
    w->cboRecAccount->setEditText(u"12345"_s);
    ASSERT_TRUE(w->GetRecData(w->cboRecAccount, u"Account"_s, QString()));
    EXPECT_EQ(w->cboCountryType->currentText(), u"US");        // not widened to its list line
    EXPECT_EQ(w->txtEMail->text(), u"j@x.com");
    EXPECT_EQ(w->txtTxDate->text(), u"20261218");
    EXPECT_EQ(w->cboTxType->currentIndex(), 0);
    EXPECT_EQ(w->cboPayAccount->currentText(), FSRMSamples::Payer);
    EXPECT_EQ(w->cboCurrency->currentText(), u"USD-美元");
    EXPECT_EQ(w->txtTxAmt->text(), u"100");
    EXPECT_EQ(w->cboRemitGroup->currentText(), u"190-進口貨款");
    EXPECT_EQ(w->txtMemo[1]->text(), u"INVOICE 7");
}

TEST_F(FSRMWindowTest, TheNameBoxRefusesTypingAndLeavingACodeBoxLooksUp)
{
    w->cboRecName->setFocus(Qt::OtherFocusReason);
    settle();
    // A real key event is needed here: setEditText would put text in the box without passing
    // through the key handling that refuses it. The refusal shows a message, moves the focus to
    // the first name line and leaves the box empty.
    QTest::keyClick(w->cboRecName, Qt::Key_A);
    settle();
    EXPECT_EQ(dialogs.messages().last(), u"請移至下方欄位輸入資料!");
    EXPECT_EQ(QApplication::focusWidget(), w->txtCustName[0]);
    EXPECT_EQ(w->cboRecName->currentText(), QString());

    w->cboRecNo->setEditText(u"P01"_s);
    leave(w->cboRecNo, w->txtMidBank);
    EXPECT_EQ(w->cboRecAccount->currentText(), u"12345");
    EXPECT_EQ(w->txtMidBank->text(), u"MID1");

    // The fields still hold P01's data from the lookup before, so this also shows that a failed
    // lookup does not clear what an earlier one filled in.
    w->cboRecNo->setEditText(u"NONE"_s);
    leave(w->cboRecNo, w->txtMidBank);
    EXPECT_EQ(w->cboRecAccount->currentText(), u"12345");   // nothing found, nothing filled
}

TEST_F(FSRMWindowTest, CountryClassSubClassAndIdentity)
{
    // The country decides which classes are offered, and the list is refilled on leaving the box.
    // A whole list line such as "TW-台灣" works as well as the bare "XA" and "GB" used further down.
    w->cboCountryType->setEditText(u"TW-台灣"_s);
    leave(w->cboCountryType, w->txtEMail);
    // Without this check the loop below would pass on an empty list and prove nothing. For TW each
    // class offered must be a 693 one.
    ASSERT_GT(w->cboRemitGroup->count(), 0);
    for (int i = 0; i < w->cboRemitGroup->count(); ++i)
        EXPECT_TRUE(w->cboRemitGroup->itemText(i).startsWith(u"693"_s));
    choose(w->cboRemitGroup, u"693"_s);
    EXPECT_GT(w->cboRemitSubGroup->count(), 0);
    EXPECT_TRUE(w->cboRemitSubGroup->itemText(0).startsWith(u"01-"_s));
    // The first kind is not allowed under 693, so the form says so and moves the choice to 4, the
    // first of the two it allows.
    w->cboIDType->setCurrentIndex(0);
    EXPECT_EQ(dialogs.messages().last(), u"匯款分類為693，收款人身份別限4或5。");
    EXPECT_EQ(w->cboIDType->currentText(), u"4：他人帳戶");
    // Choosing the class that is already selected counts as a choice too: the index does not
    // change, but activated is sent, and that is enough to empty the kind.
    choose(w->cboRemitGroup, u"693"_s);
    EXPECT_EQ(w->cboIDType->currentIndex(), -1);       // a class chosen empties the kind

    w->cboCountryType->setEditText(u"XA"_s);
    leave(w->cboCountryType, w->txtEMail);
    // findText gives -1 when nothing matches, so GE 0 means offered and LT 0 means not offered.
    // 710F is there for XA and gone for GB, and GB does not get the 693 classes of TW either.
    EXPECT_GE(w->cboRemitGroup->findText(u"710F"_s, Qt::MatchStartsWith), 0);
    w->cboCountryType->setEditText(u"GB"_s);
    leave(w->cboCountryType, w->txtEMail);
    EXPECT_LT(w->cboRemitGroup->findText(u"710F"_s, Qt::MatchStartsWith), 0);
    EXPECT_LT(w->cboRemitGroup->findText(u"693"_s, Qt::MatchStartsWith), 0);
}

TEST_F(FSRMWindowTest, LeavingTheBankFormatLaysTheBoxesOutAgain)
{
    // Changing the index is only half of it: the boxes and labels are arranged when the focus
    // leaves the combo box.
    w->cboBankType->setCurrentIndex(1);
    leave(w->cboBankType, w->txtMidBank);
    EXPECT_FALSE(w->txtBankName[4]->isHidden());
    EXPECT_EQ(w->lbBankAddr->text(), u"代碼：");
    // Leaving the box again with the same format still clears the bank lines. Code that fills in a
    // bank name therefore has to set and leave the format first, as the test of typed lines does.
    w->txtBankName[2]->setText(u"LINE"_s);
    leave(w->cboBankType, w->txtMidBank);
    EXPECT_EQ(w->txtBankName[2]->text(), QString());
    w->cboBankType->setCurrentIndex(0);
    leave(w->cboBankType, w->txtMidBank);
    EXPECT_TRUE(w->txtBankName[4]->isHidden());
    EXPECT_EQ(w->labBankNameMemo->text(), u"請輸銀行SWIFT CODE");
}

TEST_F(FSRMWindowTest, OpenWithANewDateClickARowSaveAndPrint)
{
    const QString in = folder.file(u"UpDownFile/in.AP"_s);
    QFile::copy(fixturePath(u"fsrm/three-records.AP"_s), in);
    // Stands in for running the date prompt: it types the new date, presses OK and hands back the
    // dialog's result, so nothing waits for a user. The cast is unchecked, so this runner fits
    // only as long as frmInputDate is the one modal dialog shown through it.
    setModalRunner([](QDialog& d) {
        auto& prompt = static_cast<frmInputDate&>(d);
        EXPECT_EQ(prompt.m_Type, u"FSRM");
        prompt.txtTxDate->setText(u"20270105"_s);
        prompt.cmdOK->click();
        return d.result();
    });
    // The answers are queued before the click that uses them: first the file to open, then Yes to
    // the question that leads to the date prompt. With No, as in the tests below, the file keeps
    // its own dates.
    dialogs.answerOpen(in).answer(MsgResult::Yes);
    click("cmdOpenFile");
    ASSERT_EQ(w->editor().grid().rows(), 3);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(cell(2, 2), u"20270105");
    EXPECT_EQ(w->labTotalCnt->text(), u"3");

    // Bare codes come back as their whole list lines.
    const QRect r = grid()->visualRect(grid()->model()->index(1, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    settle();
    EXPECT_EQ(cell(1, 0), u"＊");
    // The opened file carries short codes only, so the form has to find the list line that starts
    // with each code. The class must be shown before the sub-class can be, as the sub-class list
    // depends on it.
    EXPECT_TRUE(w->cboCountryType->currentText().startsWith(u"US-"_s));
    EXPECT_TRUE(w->cboRemitGroup->currentText().startsWith(u"693-"_s));
    EXPECT_TRUE(w->cboRemitSubGroup->currentText().startsWith(u"01-"_s));
    EXPECT_EQ(w->cboIDType->currentText(), u"5：本人帳戶");
    EXPECT_EQ(w->txtTxAmt->text(), u"5000");
    EXPECT_EQ(w->txtBankName[0]->text(), FSRMSamples::line35(u"//FW123456789"_s));
    EXPECT_EQ(w->txtBankName[4]->text(), FSRMSamples::line35(u"UNITED STATES"_s));
    click("cmdUpdate");                                // saved again: the same codes
    EXPECT_EQ(cell(1, 1), u"00002");

    const QString out = folder.file(u"UpDownFile/out.AP"_s);
    dialogs.answerSave(out).answer(MsgResult::No);
    click("cmdSave");
    EXPECT_TRUE(w->editor().m_bSaveOk);
    // The expected file is the fixture with nothing but its dates changed. A record with its line
    // end takes 783 bytes and begins with the eight-digit date, so the replacements start at 0,
    // 783 and 1566. Old and new date have the same length, which keeps the later offsets right.
    QByteArray want = readFileBytes(fixturePath(u"fsrm/three-records.AP"_s));
    for (int line = 0; line < 3; ++line)
        want.replace(line * 783, 8, "20270105");
    EXPECT_EQ(readFileBytes(out), want);

    click("cmdPrint");
    EXPECT_EQ(printer.pageCount, 1);
    EXPECT_EQ(dialogs.messages().last(), u"列印完畢！");
}

// Values longer than their box's typing limit, from a file and from the
// payee store, are shown whole and saved as they were.
TEST_F(FSRMWindowTest, LoadedValuesLongerThanTheirBoxesAreKept)
{
    const std::pair<const char*, QString> cases[] = {
        {"Amount", u"999999999999998"_s},                                  // 9999999999999.98
        {"BankName", u"NATIONAL WESTMINSTER BANK PLC LONDON GB1"_s},      // type A, 40
        {"NotifyData", QString(38, u'a') + u"@example.com"_s},             // 50
    };
    RecordCollection records;
    // Each record is the first sample with a single field made too long, so every row tests one
    // box and the other fields stay ordinary.
    for (const auto& [key, value] : cases) {
        Record r = FSRMSamples::first();
        r.insert(QString::fromLatin1(key), value);
        records.add(r);
    }
    const QString in = folder.file(u"UpDownFile/long.AP"_s);
    ASSERT_EQ(WriteFSRMFile(records, in), QString());
    // No keeps the dates of the file, without which the byte comparison further down could not
    // hold.
    dialogs.answerOpen(in).answer(MsgResult::No);
    click("cmdOpenFile");
    ASSERT_EQ(w->editor().grid().rows(), 3);
    // Showing a row and pressing 修改 sends its values into the boxes and back into the grid. A box
    // that cut its text to the typing limit would shorten the stored value here, and the saved
    // file would no longer equal the opened one.
    for (int row = 0; row < 3; ++row) {
        clickRow(row);
        click("cmdUpdate");
    }
    // The last row clicked is the one with the long mail address, so its value is what the box
    // holds after the loop.
    EXPECT_EQ(w->txtEMail->text(), cases[2].second);
    const QString out = folder.file(u"UpDownFile/out.AP"_s);
    dialogs.answerSave(out).answer(MsgResult::No);
    click("cmdSave");
    ASSERT_TRUE(w->editor().m_bSaveOk) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(readFileBytes(out), readFileBytes(in));

    RecordCollection payees;
    payees.add({{u"CustNo"_s, u"P09"_s}, {u"CustName"_s, u"LONG MAIL"_s}, {u"Account"_s, u"777"_s},
                {u"BankType"_s, u"A"_s}, {u"BankName"_s, cases[1].second}, {u"EMail"_s, cases[2].second}});
    ASSERT_EQ(WriteFCustData(payees), QString());
    // The form read the payees when it opened, so the newly written store has to be loaded again
    // before the lookup can find account 777.
    w->editor().Load();
    w->cboRecAccount->setEditText(u"777"_s);
    ASSERT_TRUE(w->GetRecData(w->cboRecAccount, u"Account"_s, QString()));
    EXPECT_EQ(w->txtEMail->text(), cases[2].second);
    EXPECT_EQ(w->txtBankName[0]->text(), cases[1].second);
}

// A stored format-D name of five lines without its "//" code line: shown
// line for line with a word, kept as stored, refused by the save for the
// line the file has no room for.
TEST_F(FSRMWindowTest, AFiveLineBankNameWithoutItsCodeLineIsKeptAndNamed)
{
    const QString five = FSRMSamples::join35({u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s, u"L5"_s});
    RecordCollection payees;
    payees.add({{u"CustNo"_s, u"P05"_s}, {u"CustName"_s, u"FIVE"_s}, {u"Account"_s, u"555"_s},
                {u"BankType"_s, u"D"_s}, {u"BankName"_s, five}, {u"IDType"_s, u"3"_s},
                {u"CountryType"_s, u"GB"_s}});
    ASSERT_EQ(WriteFCustData(payees), QString());
    w->editor().Load();
    // The remittance is typed first and the payee looked up over it, so the payee's format D and
    // five lines replace the bank code typed here.
    typeRemittance(u"USD"_s, u"1"_s);
    w->cboRecAccount->setEditText(u"555"_s);
    const QString said = u"收款銀行名稱及地址共5行且無「//」代碼行，檔案只能存放4行，請修改!!"_s;
    ASSERT_TRUE(w->GetRecData(w->cboRecAccount, u"Account"_s, QString()));
    EXPECT_TRUE(dialogs.messages().contains(said));
    EXPECT_EQ(w->txtBankName[0]->text(), FSRMSamples::line35(u"L1"_s));
    EXPECT_EQ(w->txtBankName[4]->text(), FSRMSamples::line35(u"L5"_s));
    // Class and kind are set once more after the lookup so that 新增 gets a pair that goes together,
    // and the bank name is the one odd thing in the row.
    w->cboRemitGroup->setEditText(u"190-進口貨款"_s);
    w->cboIDType->setCurrentIndex(2);
    click("cmdAdd");
    ASSERT_EQ(w->editor().grid().rows(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(cell(0, 9), five);

    dialogs.clearShown();
    clickRow(0);
    // Compares the whole list, not just the last entry: showing the row gives this one message and
    // no other, which is why the list was cleared before the click.
    EXPECT_EQ(dialogs.messages(), QStringList{said});
    click("cmdUpdate");
    EXPECT_EQ(cell(0, 9), five);
    // Adding and updating accept the five lines and keep them unchanged; only the save refuses. In
    // format D the first place is for the "//" line, so without one just four lines fit and the
    // fifth is named, together with the number of its record.
    dialogs.clearShown();
    click("cmdSave");
    EXPECT_FALSE(w->editor().m_bSaveOk);
    EXPECT_EQ(dialogs.messages().last(),
              u"第 1 筆「收款銀行名稱/代碼」欄位第5行無處存放，不以「//」代碼行開頭時最多4行!!"_s);
}

// Name and bank lines typed with blanks before them come back line for
// line: in 外匯匯款客戶資料編輯 through the store, here through the .AP file.
// Each box's blanks go within its own line and a blank box drops out; a
// format-D bank name without its "//" line comes back one box lower, as
// stored ones always have.
TEST_F(FSRMWindowTest, TypedLinesComeBackInTheBoxesTheyWereTypedIn)
{
    const QString full = u"ACME INTERNATIONAL TRADING CO. LTD."_s;   // 35 characters
    // The third case depends on a line that fills its 35 places exactly, with no blank left
    // between it and the next line. A changed text of another length would quietly stop testing
    // that.
    ASSERT_EQ(full.size(), 35);
    struct Case {
        const char* what;
        QStringList name, nameBack;   // the four boxes typed; as they come back
        int format;                   // 0 A, 1 D
        QStringList bank, bankBack;   // the five boxes (format A: the first)
    };
    // In the second case the blank middle box drops out, so "NEW YORK NY", typed in box 3, comes
    // back in box 2, and "399 PARK AVE" moves from 4 to 3. In the third the bank name has no "//"
    // line, so box 1 comes back empty and the two lines stand in boxes 2 and 3.
    const Case cases[] = {
        {"leading blanks on lines 1 and 2, format A",
         {u"  ACME TRADING CO LTD"_s, u"5F NO 10 MAIN STREET"_s, u" TAIPEI"_s, u""_s},
         {u"ACME TRADING CO LTD"_s, u"5F NO 10 MAIN STREET"_s, u"TAIPEI"_s, u""_s},
         0, {u"  CITIUS33"_s}, {u"CITIUS33"_s}},
        {"a blank middle box, format D with its // line",
         {u"JOHN SMITH"_s, u"   "_s, u"  NEW YORK NY"_s, u""_s},
         {u"JOHN SMITH"_s, u"NEW YORK NY"_s, u""_s, u""_s},
         1, {u"  //CHIPS 0008"_s, u" CITIBANK NA"_s, u""_s, u"399 PARK AVE"_s, u""_s},
         {u"//CHIPS 0008"_s, u"CITIBANK NA"_s, u"399 PARK AVE"_s, u""_s, u""_s}},
        {"a full line, format D without a // line",
         {full, u"  SECOND LINE"_s, u""_s, u""_s}, {full, u"SECOND LINE"_s, u""_s, u""_s},
         1, {u"  BANK OF TAIWAN"_s, u" 120 CHUNGKING S RD"_s, u""_s, u""_s, u""_s},
         {u""_s, u"BANK OF TAIWAN"_s, u"120 CHUNGKING S RD"_s, u""_s, u""_s}},
    };
    // A box as it comes back: a joined line filled to 35, the SWIFT code as is.
    const auto shown = [](const QString& text, bool joined) {
        // An empty box is expected to be really empty and not 35 blanks, hence the extra test
        // before filling the line up.
        return joined && !text.isEmpty() ? FSRMSamples::line35(text) : text;
    };
    // Compares as many boxes as the case lists. For format A that is the first bank box alone,
    // since the other four are not in use.
    const auto expectBoxes = [&](const QList<QLineEdit*>& boxes, const QStringList& back, bool joined,
                                 const std::string& where) {
        for (int i = 0; i < back.size(); ++i)
            EXPECT_EQ(boxes[i]->text(), shown(back[i], joined)) << where << " box " << i;
    };

    // The payee editor's boxes, by name.
    const auto boxes = [](QWidget* window, const QString& array, int count) {
        QList<QLineEdit*> found;
        for (int i = 0; i < count; ++i)
            found.append(window->findChild<QLineEdit*>(array + u'_' + QString::number(i)));
        return found;
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 外匯匯款客戶資料編輯: 新增, 存檔, closed and opened again, the row clicked.
        main->menuItem(u"m3FCustEdit"_s)->trigger();
        settle();
        auto* e = qobject_cast<frmDaxFCustEdit*>(main->windowSlot(u"frmDaxFCustEdit"_s)->loaded());
        ASSERT_NE(e, nullptr);
        auto* bankType = e->findChild<QComboBox*>(u"cboBankType"_s);
        // The format is set, and its box entered and left, before the lines are typed, so that
        // laying out the bank boxes cannot wipe them.
        bankType->setFocus();
        bankType->setCurrentIndex(c.format);
        e->findChild<QLineEdit*>(u"txtMidBank"_s)->setFocus();
        settle();
        // c refers to the array element itself, so the pointer difference is the case's index.
        // Case 0 gets payee T0 and account 1000, case 1 T1 and 1001, which keeps the stored payees
        // and the files apart.
        const QString n = QString::number(&c - cases);
        e->findChild<QLineEdit*>(u"txtCustNo"_s)->setText(u"T"_s + n);
        e->findChild<QLineEdit*>(u"txtAccount"_s)->setText(u"100"_s + n);
        for (int i = 0; i < 4; ++i)
            boxes(e, u"txtCustName"_s, 4)[i]->setText(c.name[i]);
        for (int i = 0; i < c.bank.size(); ++i)
            boxes(e, u"txtBankName"_s, 5)[i]->setText(c.bank[i]);
        e->findChild<QComboBox*>(u"cboCountryType"_s)->setEditText(u"US"_s);
        e->findChild<QComboBox*>(u"cboIDType"_s)->setCurrentIndex(3);
        e->findChild<QComboBox*>(u"cboSendType"_s)->setCurrentIndex(0);
        e->findChild<QPushButton*>(u"cmdAdd"_s)->click();
        e->findChild<QPushButton*>(u"cmdSave"_s)->click();
        settle();
        ASSERT_EQ(dialogs.messages().last(), u"外匯客戶基本資料設定：成功")
            << dialogs.messages().join(u'|').toStdString();
        // Closing and opening the editor again makes it read the row back from the store. A click
        // in the still open window would only show what it had in memory.
        qobject_cast<QMdiSubWindow*>(e->parentWidget())->close();
        settle();
        main->menuItem(u"m3FCustEdit"_s)->trigger();
        settle();
        e = qobject_cast<frmDaxFCustEdit*>(main->windowSlot(u"frmDaxFCustEdit"_s)->loaded());
        ASSERT_NE(e, nullptr);
        // The new payee is the last row. It must be at least row 1, because P01 from the fixture
        // is in the store before it.
        const int last = e->editor().grid().rows() - 1;
        ASSERT_GE(last, 1) << dialogs.messages().join(u'|').toStdString();
        // A row outside the visible part would not get the click, so it is scrolled into view and
        // its place checked first.
        e->grid()->scrollTo(e->grid()->model()->index(last, 1));
        const QRect at = e->grid()->visualRect(e->grid()->model()->index(last, 1));
        ASSERT_TRUE(e->grid()->viewport()->rect().contains(at.center()));
        QTest::mouseClick(e->grid()->viewport(), Qt::LeftButton, {}, at.center());
        settle();
        expectBoxes(boxes(e, u"txtCustName"_s, 4), c.nameBack, true, "payee name");
        expectBoxes(boxes(e, u"txtBankName"_s, 5), c.bankBack, c.format == 1, "payee bank");
        qobject_cast<QMdiSubWindow*>(e->parentWidget())->close();
        settle();

        // 智慧型整批外匯匯款媒體格式編輯: 新增, 存檔 to an .AP, opened again.
        w->setFocus();
        typeRemittance(u"USD"_s, u"1"_s);
        // Leaving the format box clears the bank lines, so this comes before the case's own texts.
        // It also removes the code that typeRemittance put into the first box when the format is
        // D.
        w->cboBankType->setCurrentIndex(c.format);
        leave(w->cboBankType, w->txtMidBank);
        for (int i = 0; i < 4; ++i)
            w->txtCustName[i]->setText(c.name[i]);
        for (int i = 0; i < c.bank.size(); ++i)
            w->txtBankName[i]->setText(c.bank[i]);
        click("cmdAdd");
        const QString path = folder.file(u"UpDownFile/lines"_s + n + u".AP"_s);
        dialogs.answerSave(path).answer(MsgResult::No);   // no new payees stored
        click("cmdSave");
        ASSERT_TRUE(w->editor().m_bSaveOk) << dialogs.messages().join(u'|').toStdString();
        dialogs.answerOpen(path).answer(MsgResult::No);
        click("cmdOpenFile");
        const int rows = w->editor().grid().rows();
        // The save writes all rows and the open replaces the grid with them, so the count grows by
        // one per case: 1, 2, 3. Had the open added to the rows, the first case would already give
        // 2.
        ASSERT_EQ(rows, &c - cases + 1);   // the rows of the cases before stay
        clickRow(rows - 1);
        expectBoxes(w->txtCustName, c.nameBack, true, "remittance name");
        expectBoxes(w->txtBankName, c.bankBack, c.format == 1, "remittance bank");
    }
}

// Which lists drop down when they get the focus.
TEST_F(FSRMWindowTest, ListsThatDropDownOnEntry)
{
    const std::pair<QComboBox*, bool> lists[] = {
        {w->cboTxType, false},     {w->cboPayAccount, true},   {w->cboRecName, true},
        {w->cboRecAccount, true},  {w->cboRecNo, true},        {w->cboBankType, false},
        {w->cboCurrency, false},   {w->cboCountryType, true},  {w->cboIDType, false},
        {w->cboPostType, false},   {w->cboSendType, false},    {w->cboRemitGroup, true},
        {w->cboRemitSubGroup, false},
    };
    // An empty payer account brings up a message when it is left, and that would disturb the focus
    // moves of the loop.
    w->cboPayAccount->setEditText(FSRMSamples::Payer);
    for (const auto& [list, drops] : lists) {
        // Every list is entered from the same plain box, so that it really gains the focus, and
        // its popup is closed afterwards so that it does not get in the way of the next entry.
        w->txtMidBank->setFocus(Qt::OtherFocusReason);
        settle();
        list->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(list->view()->isVisible(), drops) << list->objectName().toStdString();
        list->hidePopup();
    }
    // Right after a look-up the look-up lists stay closed.
    w->txtMidBank->setFocus(Qt::OtherFocusReason);
    // The lookup fills the account, number and name together, so a list opening on the next entry
    // would only be in the way. The same account list did drop down in the loop above.
    w->cboRecNo->setEditText(u"P01"_s);
    ASSERT_TRUE(w->GetRecData(w->cboRecNo, u"CustNo"_s, QString()));
    w->cboRecAccount->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_FALSE(w->cboRecAccount->view()->isVisible());
}

// A window left open past midnight saves and prints under the new day.
TEST_F(FSRMWindowTest, TheCommandsShowTheirCaptionsAndTabInOrderAfterTheMemo)
{
    QStringList captions;
    QWidget* next = w->txtMemo.last()->nextInFocusChain();
    for (; next && next != w->cboRemitGroup; next = next->nextInFocusChain())
        if (auto* b = qobject_cast<QPushButton*>(next))
            captions << b->objectName() + u'=' + b->text();
    EXPECT_EQ(next, w->cboRemitGroup);
    EXPECT_EQ(captions, QStringList({u"cmdAdd=新增"_s, u"cmdUpdate=修改"_s, u"cmdDel=刪除"_s,
                                     u"cmdClear=清空"_s, u"cmdOpenFile=開啟舊檔"_s, u"cmdPrint=列印"_s,
                                     u"cmdSave=存檔"_s, u"cmdExit=離開"_s}));
}

TEST_F(FSRMWindowTest, SaveAndPrintTakeTodaysDate)
{
    typeRemittance(u"USD"_s, u"1"_s);
    click("cmdAdd");
    // Five minutes into the next day, while the form was opened under 20261217. Both the proposed
    // file name and the printed date must follow the clock and not the day of opening.
    Clock::setNow(QDateTime(QDate(2026, 12, 18), QTime(0, 5)));
    // No file is chosen, so nothing is written, but the name the dialog proposed is recorded and
    // can be checked.
    dialogs.answerSave(std::nullopt);
    click("cmdSave");
    EXPECT_EQ(dialogs.shown.first().file.fileName, u"20261218FSRM.AP");
    click("cmdPrint");
    EXPECT_TRUE(printer.texts().contains(u"列印日期：2026 年 12 月 18 日"_s));
    // The clock is shared by all tests in the program, so the set time must not be left behind.
    Clock::setNow(QDateTime());
}

TEST_F(FSRMWindowTest, LeavingAsksAndStaysWhenTheSaveDoesNotComplete)
{
    typeRemittance(u"USD"_s, u"1"_s);
    click("cmdAdd");
    // Emptied directly in the data, past the checks of 新增, to get a row the save refuses. Yes then
    // starts a save that cannot complete, and the window has to stay open with its rows.
    w->editor().grid().setCell(0, 3, QString());      // a row the save refuses
    dialogs.answer(MsgResult::Yes);
    click("cmdExit");
    EXPECT_NE(main->windowSlot(u"frmDaxFSRMEdit"_s)->loaded(), nullptr);
    EXPECT_EQ(dialogs.messages().last(), u"第 1 筆，交易類別輸入錯誤!!");

    // The close box asks too; No drops the rows.
    dialogs.answer(MsgResult::No);
    // From here on w points to a form that is gone, so the check asks the slot instead.
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    settle();
    EXPECT_EQ(main->windowSlot(u"frmDaxFSRMEdit"_s)->loaded(), nullptr);
}

// Leaving an empty payer account for 離開 with the mouse: the message box
// takes the click's release, and 離開 still closes the window after it,
// asking its own question first.
TEST_F(FSRMWindowTest, ExitClickedFromAnEmptyPayerAccountStillActsAfterTheMessage)
{
    typeRemittance(u"USD"_s, u"1"_s);
    click("cmdAdd");
    if (QWidget* list = QApplication::activePopupWidget())   // the add goes on to a list
        list->close();
    // The account is emptied while its box has the focus, so that the press on 離開 makes the focus
    // leave an empty box and so sets off the message.
    w->cboPayAccount->setFocus(Qt::TabFocusReason);
    settle();
    w->cboPayAccount->hidePopup();
    w->cboPayAccount->setEditText(QString());
    settle();
    dialogs.clearShown();
    dialogs.answer(MsgResult::No);   // 資料已異動: leave without saving
    // Only the press is sent, without a release, because in use the message box takes the release.
    // The two messages must come in this order: the one for the empty account, then the question
    // about the changed data.
    QTest::mousePress(w->findChild<QPushButton*>(u"cmdExit"_s), Qt::LeftButton);
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList({u"請輸入付款人帳號!!"_s, u"資料已異動，是否需要存檔!!"_s}));
    EXPECT_EQ(main->windowSlot(u"frmDaxFSRMEdit"_s)->loaded(), nullptr);
}

} // namespace
