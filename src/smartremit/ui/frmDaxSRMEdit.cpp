/*
 * Lays out the remittance entry form and passes its events to SRMEditor, which holds the rows, the
 * payer and payee lists and the totals. Most editor calls go through run, and the total labels are
 * refreshed afterwards where the rows may have changed. One event filter handles leaving the payer
 * and payee lists, reaching the amount box and clicking the manual label. Payment details are
 * edited in a separate window: this one stays disabled until that window closes and returns the
 * count through SetDetailCnt.
 */
#include "smartremit/ui/frmDaxSRMEdit.h"

#include "common/GlobalVar.h"
#include "common/TextProcs.h"
#include "common/ui/BankCombo.h"
#include "common/ui/ChildWindowSlot.h"
#include "common/ui/GridProcs.h"
#include "common/ui/LeavingCheck.h"
#include "common/ui/RefListCombo.h"
#include "common/ui/frmInputDate.h"
#include "payees/PayeeChecks.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"
#include "smartremit/SRMChecks.h"
#include "smartremit/SRMListing.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace SRMInput;

namespace {
// The error number the runtime gives a file it cannot find.
constexpr int FileNotFound = 53;

// White when the box takes input, silver when it is shut.
void setOpen(QLineEdit* box, bool open)
{
    // Sets the enabled state and the colour together, so a shut box can be told apart at sight.
    box->setEnabled(open);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, open ? QColor(255, 255, 255) : QColor(192, 192, 192));
    box->setPalette(p);
}

// True only when the focus really moves on. An opened drop-down list or a switch to another window
// takes the focus for a moment, and running the lookups then would act on a half-finished entry.
bool leftForGood(QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
} // namespace

frmDaxSRMEdit::frmDaxSRMEdit(QWidget* parent)
    : GridRecordEditorWindow(std::make_unique<SRMEditor>(), u"frmDaxSRMEdit"_s,
                             u"智慧型匯款媒體格式編輯"_s, u"grdSRMData"_s, parent)
{
    QLineEdit* txtTxDate = lineEdit(TxDate, 8);
    QComboBox* cboTxType = comboBox(TxType, {SRMTexts::Spu, SRMTexts::Trn}, false);
    QComboBox* cboPayAccount = comboBox(PayAccount, {}, true);
    // The blank first entry means no kind has been chosen yet; cboEorC_LostFocus leaves the payee
    // lists alone in that case.
    QComboBox* cboEorC = comboBox(EorC, {QString(), SRMTexts::Customer, SRMTexts::Employee}, false);
    QComboBox* cboBusinessNo = comboBox(BusinessNo, {}, true);
    QComboBox* cboRecName = comboBox(RecName, {}, true);
    QComboBox* cboRecNo = comboBox(RecNo, {}, true);
    QLineEdit* txtRecAccount = lineEdit(RecAccount, 16);
    QLineEdit* txtRecBank = lineEdit(RecBank, 7);
    // Made directly rather than through comboBox, so it is not set up as an input of its own;
    // bindBankPair below ties it to the bank code box.
    cboRecBank_ = new QComboBox(this);
    cboRecBank_->setObjectName(u"cboRecBank"_s);
    cboRecBank_->setMinimumWidth(260);
    QLineEdit* txtTxAmt = lineEdit(TxAmt, 12);
    QComboBox* cboFeeType = comboBox(FeeType, {SRMTexts::FeeOnTop, SRMTexts::FeeDeducted}, false);
    QLineEdit* txtMemo = lineEdit(Memo, 25);
    // The order matters: the button's position is the index given to optNotifyType_Click, and
    // inputsShown takes 1 as fax.
    const QList<QRadioButton*> notify = optionGroup(NotifyType, {u"EMAIL："_s, u"傳真機："_s});
    QLineEdit* txtEMail = lineEdit(EMail, 40);
    QLineEdit* txtFaxZone = lineEdit(FaxZone, 3);
    QLineEdit* txtFax = lineEdit(Fax, 8);
    cboRecName->setMinimumWidth(300);
    txtMemo->setMinimumWidth(300);
    txtEMail->setMinimumWidth(260);
    txtFaxZone->setMaximumWidth(50);

    auto* g = new QGridLayout;
    g->addLayout(caption(u"預定交易日期："_s, true), 0, 0);
    g->addWidget(txtTxDate, 0, 1);
    g->addWidget(label(u"(YYYYMMDD)"_s), 0, 2);
    g->addLayout(caption(u"交易類別："_s, true), 0, 3);
    g->addWidget(cboTxType, 0, 4);
    g->addLayout(caption(u"付款人帳號："_s, true), 1, 0);
    g->addWidget(cboPayAccount, 1, 1);
    g->addLayout(caption(u"員工 / 客戶："_s, true), 1, 3);
    g->addWidget(cboEorC, 1, 4);
    g->addLayout(caption(u"統一證號/身份證號："_s, false), 2, 0);
    g->addWidget(cboBusinessNo, 2, 1);
    g->addLayout(caption(u"收款人名稱："_s, true), 2, 3);
    g->addWidget(cboRecName, 2, 4);
    g->addLayout(caption(u"收款人代碼："_s, true), 3, 0);
    g->addWidget(cboRecNo, 3, 1);
    g->addWidget(label(u"(輸入統一證號/身份證號、收款人名稱、收款人代碼，三者任一欄位按下Enter，可自動帶出該筆在資料庫其它欄位資料。)"_s, true), 4, 0, 1, 5);
    g->addLayout(caption(u"收款人帳號："_s, true), 5, 0);
    g->addWidget(txtRecAccount, 5, 1);
    g->addLayout(caption(u"收款行代碼："_s, true), 5, 3);
    auto* bank = new QHBoxLayout;
    bank->addWidget(txtRecBank);
    bank->addWidget(cboRecBank_);
    g->addLayout(bank, 5, 4);
    g->addLayout(caption(u"交易金額："_s, true), 6, 0);
    g->addWidget(txtTxAmt, 6, 1);
    g->addLayout(caption(u"手續費："_s, true), 6, 3);
    g->addWidget(cboFeeType, 6, 4);
    g->addLayout(caption(u"備註："_s, false), 7, 0);
    g->addWidget(txtMemo, 7, 1, 1, 4);
    g->addLayout(caption(u"通知方式："_s, false), 8, 0);
    auto* notifyRow = new QHBoxLayout;
    notifyRow->addWidget(notify[0]);
    notifyRow->addWidget(txtEMail);
    notifyRow->addSpacing(12);
    notifyRow->addWidget(notify[1]);
    notifyRow->addWidget(txtFaxZone);
    notifyRow->addWidget(txtFax);
    notifyRow->addWidget(label(u"(Email和傳真，不可同時輸入)"_s, true));
    g->addLayout(notifyRow, 8, 1, 1, 4);
    auto* totals = new QHBoxLayout;
    labTotalCnt_ = label(u"0"_s);
    labTotalCnt_->setObjectName(u"labTotalCnt"_s);
    labTotalAmt_ = label(u"0"_s);
    labTotalAmt_->setObjectName(u"labTotalAmt"_s);
    QLabel* guide = label(u"操作手冊"_s);
    guide->setObjectName(u"labGuideLine"_s);
    guide->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the event filter turns a mouse release on it into the
    // click.
    guide->installEventFilter(this);
    totals->addWidget(label(u"總計筆數："_s));
    totals->addWidget(labTotalCnt_);
    totals->addWidget(label(u"筆"_s));
    totals->addSpacing(20);
    totals->addWidget(label(u"總金額："_s));
    totals->addWidget(labTotalAmt_);
    totals->addStretch();
    totals->addWidget(guide);
    g->addLayout(totals, 9, 0, 1, 5);

    QPushButton* addDetail = addButton(u"cmdAddDetail"_s, u"按Alt+a編輯付款明細"_s, false);
    QPushButton* clear = addButton(u"cmdClear"_s, u"清空"_s, false);
    QPushButton* open = addButton(u"cmdOpenFile"_s, u"開啟舊檔"_s, true);
    QPushButton* print = addButton(u"cmdPrint"_s, u"列印"_s, true);
    button(u"cmdExit"_s)->setText(u"離開"_s);
    bindBankPair(txtRecBank, cboRecBank_);
    setInputArea(g);
    setTabOrder({txtTxDate, cboTxType, cboPayAccount, cboEorC, cboBusinessNo, cboRecName,
                 cboRecNo, txtRecAccount, txtRecBank, cboRecBank_, txtTxAmt, cboFeeType, txtMemo,
                 notify[0], txtEMail, notify[1], txtFaxZone, txtFax, button(u"cmdAdd"_s),
                 addDetail, button(u"cmdUpdate"_s), button(u"cmdDel"_s), clear, open, print,
                 button(u"cmdSave"_s), button(u"cmdExit"_s)});
    setFocusAfterAdd(cboBusinessNo);

    for (QComboBox* list : {cboPayAccount, cboBusinessNo})
        KeyBehavior::setDropDownOnFocus(list, true);   // the bank list drops as its pair's
    // A lookup that has just filled the payee moves on to the amount without
    // opening the payee lists it passes.
    for (QComboBox* list : {cboRecName, cboRecNo})
        KeyBehavior::setDropDownOnFocus(list, [this] { return !remittances().m_bAutoFilled; });
    // An editable list hands its focus to its line edit, which sees the leaving.
    for (QComboBox* list : {cboPayAccount, cboEorC, cboBusinessNo, cboRecName, cboRecNo}) {
        list->installEventFilter(this);
        if (list->lineEdit())
            list->lineEdit()->installEventFilter(this);
    }
    // Watched for the focus arriving, not leaving: that is where an automatic payee fill ends.
    txtTxAmt->installEventFilter(this);
    for (int i = 0; i < notify.size(); ++i)
        connect(notify[i], &QRadioButton::clicked, this, [this, i] { optNotifyType_Click(i); });
    connect(addDetail, &QPushButton::clicked, this, &frmDaxSRMEdit::cmdAddDetail_Click);
    connect(clear, &QPushButton::clicked, this, &frmDaxSRMEdit::cmdClear_Click);
    connect(open, &QPushButton::clicked, this, &frmDaxSRMEdit::cmdOpenFile_Click);
    connect(print, &QPushButton::clicked, this, &frmDaxSRMEdit::cmdPrint_Click);
    // These buttons can change the count and the sum, so the labels are copied from the editor
    // again after each click.
    for (const char* name : {"cmdAdd", "cmdUpdate", "cmdDel"})
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this,
                &frmDaxSRMEdit::showTotals);
    // The shortcut works only while the focus is in this window or one of its children, so Alt+A
    // pressed in another window does not start the details here.
    auto* altA = new QAction(this);
    altA->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    altA->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(altA, &QAction::triggered, this, &frmDaxSRMEdit::cmdAddDetail_Click);
    addAction(altA);

    // The date prompt is handed over as a callback, which lets the editor ask for a date without
    // knowing the window that shows the question.
    remittances().askDate = [this] { return AskInputDate(u"SRM"_s, this, mainWindow()); };
    load();
}

frmDaxSRMEdit::~frmDaxSRMEdit() = default;

void frmDaxSRMEdit::load()
{
    // The editor has to load first, because the combo boxes below are filled from its
    // dictionaries.
    run([this] {
        remittances().Load();
        return true;
    });
    // A bank list that cannot be read is reported, but loading goes on and the other lists are
    // still filled.
    const QString error = LoadBankNameCombo(cboRecBank_);
    if (!error.isEmpty())
        MsgBox(ApplicationErrorText(FileNotFound, error));
    SRMEditor& e = remittances();
    FillNtdAcctCombo(e.m_dicCompany, u"Account"_s, findChild<QComboBox*>(PayAccount));
    // The payee lists start with the customers although no kind is chosen yet; cboEorC_LostFocus
    // changes them to the employees when that kind is picked.
    FillComboFromDict(e.m_dicCustomer, u"CustNo"_s, findChild<QComboBox*>(RecNo));
    FillComboFromDict(e.m_dicCustomer, u"BusinessNo"_s, findChild<QComboBox*>(BusinessNo));
    FillComboFromDict(e.m_dicCustomer, u"CustName"_s, findChild<QComboBox*>(RecName));
    showTotals();
}

void frmDaxSRMEdit::showTotals()
{
    labTotalCnt_->setText(QString::number(remittances().totalCount));
    labTotalAmt_->setText(QString::number(remittances().totalAmount));
}

void frmDaxSRMEdit::inputsShown()
{
    // Only "1" opens the fax boxes. Any other value, an empty one included, opens the e-mail box,
    // so the two ways of notifying are never open together.
    const bool byFax = editor().input(NotifyType) == u"1";
    setOpen(findChild<QLineEdit*>(EMail), !byFax);
    setOpen(findChild<QLineEdit*>(FaxZone), byFax);
    setOpen(findChild<QLineEdit*>(Fax), byFax);
}

void frmDaxSRMEdit::optNotifyType_Click(int index)
{
    run([this, index] {
        remittances().optNotifyType_Click(index);
        return true;
    });
}

void frmDaxSRMEdit::cboEorC_LostFocus()
{
    auto* no = findChild<QComboBox*>(RecNo);
    auto* id = findChild<QComboBox*>(BusinessNo);
    auto* name = findChild<QComboBox*>(RecName);
    // Refilling the lists can disturb what was typed, so the ID and the name are kept here and put
    // back at the end. The payee code is not kept, since its numbers belong to the list being
    // replaced.
    const QString keptId = id->currentText();
    const QString keptName = name->currentText();
    const QString kind = findChild<QComboBox*>(EorC)->currentText();
    const SRMEditor& e = remittances();
    if (kind == SRMTexts::Customer) {
        FillComboFromDict(e.m_dicCustomer, u"CustNo"_s, no);
        FillComboFromDict(e.m_dicCustomer, u"BusinessNo"_s, id);
        FillComboFromDict(e.m_dicCustomer, u"CustName"_s, name);
    } else if (kind == SRMTexts::Employee) {
        FillComboFromDict(e.m_dicEmployee, u"EmpNo"_s, no);
        FillComboFromDict(e.m_dicEmployee, u"BusinessNo"_s, id);
        FillComboFromDict(e.m_dicEmployee, u"EmpName"_s, name);
    } else {
        // Without a known kind there is no list to switch to, so the lists and their texts stay as
        // they are.
        return;
    }
    id->setEditText(keptId);
    name->setEditText(keptName);
}

void frmDaxSRMEdit::payeeLostFocus(const QString& box, const QString& custField,
                                   const QString& empField)
{
    // The lookup is given the box that was left and the field to match in each list: for the name
    // box, CustName among customers or EmpName among employees. When it reports success the focus
    // jumps to the amount. While m_bAutoFilled is set, the name and code lists do not drop open as
    // the focus passes them; it is cleared only after the jump. Otherwise the focus simply goes
    // where the user sent it.
    if (run([&] { return remittances().GetRecData(box, custField, empField); })) {
        findChild<QLineEdit*>(TxAmt)->setFocus(Qt::OtherFocusReason);
        remittances().m_bAutoFilled = false;   // the amount box has the focus now
    }
}

bool frmDaxSRMEdit::eventFilter(QObject* watched, QEvent* event)
{
    // An editable list is watched together with its line edit. An event from the line edit is
    // given the name of the list that owns it, so the tests below work for both.
    QString name = watched->objectName();
    if (auto* list = qobject_cast<QComboBox*>(watched->parent()); list && list->lineEdit() == watched)
        name = list->objectName();
    if (leftForGood(event)) {
        if (name == PayAccount) {
            RunLeavingCheck(event, [this] {
                run([this] {
                    remittances().cboPayAccount_LostFocus();
                    return true;
                });
            });
        } else if (name == EorC) {
            cboEorC_LostFocus();
        } else if (name == BusinessNo) {
            // The ID field has the same name in both payee lists; the name and code fields below
            // differ.
            payeeLostFocus(BusinessNo, u"BusinessNo"_s, u"BusinessNo"_s);
        } else if (name == RecName) {
            payeeLostFocus(RecName, u"CustName"_s, u"EmpName"_s);
        } else if (name == RecNo) {
            payeeLostFocus(RecNo, u"CustNo"_s, u"EmpNo"_s);
        }
    } else if (event->type() == QEvent::FocusIn && name == TxAmt) {
        // Once the amount box is reached the fill is over, so a later visit to the name or code
        // list drops it open again.
        remittances().m_bAutoFilled = false;
    } else if (event->type() == QEvent::MouseButtonRelease && name == u"labGuideLine") {
        labGuideLine_Click();
    }
    // Nothing is swallowed here: the base class sees every event, including those acted on above.
    return GridRecordEditorWindow::eventFilter(watched, event);
}

void frmDaxSRMEdit::cmdClear_Click()
{
    run([this] {
        remittances().cmdClear_Click();
        return true;
    });
    // The bank list's text is blanked by hand, because the list was not made as one of the named
    // inputs.
    cboRecBank_->setEditText(QString());
    showTotals();
}

void frmDaxSRMEdit::cmdAddDetail_Click()
{
    // While a details window is open this window is disabled, so a repeated call stops before
    // BeginDetails runs. BeginDetails supplies the row's sequence and the payee's number, and the
    // details open only if it succeeds.
    QString seq, businessNo;
    if (!isEnabled() || !run([&] { return remittances().BeginDetails(seq, businessNo); }))
        return;
    frmDaxSRMDetail* detail = detail_;
    if (!detail) {
        // An open details window is used again first, then one held by the registered slot. The
        // cast gives null if the slot has no window or one of another type, and then a new one is
        // made.
        if (WindowSlot* slot = registeredSlot(u"frmDaxSRMDetail"_s))
            detail = qobject_cast<frmDaxSRMDetail*>(slot->instance());
        if (!detail) {
            // Made without a parent, because Qt disables children along with their parent and this
            // window is disabled below. It deletes itself on closing, which resets the QPointer
            // detail_ to null.
            detail = new frmDaxSRMDetail;
            detail->setAttribute(Qt::WA_DeleteOnClose);
        }
        detail_ = detail;
    }
    // The sequence has to be in place before FormShow, which copies it to the details editor and
    // loads by it.
    detail->m_MasterSeq = seq;
    detail->txtBusinessNo->setText(businessNo);
    detail->FormShow(this);
    // The focus goes over before this window is disabled, since Qt would otherwise take it from
    // the disabled box and look for another place. The details window's closeEvent enables this
    // one again.
    detail->setFocus(Qt::OtherFocusReason);
    setEnabled(false);
}

void frmDaxSRMEdit::SetDetailCnt(int cnt)
{
    remittances().SetDetailCnt(cnt);
}

QString frmDaxSRMEdit::payeeKind() const
{
    // Read by the details window when it opens; any text other than the customer entry, blank
    // included, counts there as not a customer.
    return findChild<QComboBox*>(EorC)->currentText();
}

void frmDaxSRMEdit::cmdOpenFile_Click()
{
    // The totals are refreshed whether or not a file was opened, so the labels follow the editor
    // in either case.
    run([this] { return remittances().OpenFile(); });
    showTotals();
}

void frmDaxSRMEdit::cmdPrint_Click()
{
    SRMListing(remittances().grid());
}

void frmDaxSRMEdit::labGuideLine_Click()
{
    // Without a registered slot for the manual window the click does nothing.
    if (WindowSlot* slot = registeredSlot(u"frmNavigate"_s))
        slot->show();
}

void frmDaxSRMEdit::closeEvent(QCloseEvent* event)
{
    // The details are dropped only after the base class accepts the close. A refused close keeps
    // the window and its remittances, which still need them.
    GridRecordEditorWindow::closeEvent(event);
    if (event->isAccepted())
        g_dicSRMDetail.clear();   // the details went with the window
}
