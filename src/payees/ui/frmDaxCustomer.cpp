/*
 * Builds the input area for customer payees and passes the user's actions on to the
 * CustomerEditor. The constructor makes the boxes, lays them out and hooks up the events. Leaving
 * the code box and clicking a notification option both go through run to the editor, which holds
 * the input values. inputsShown reads the notification choice back from the editor and opens
 * either the e-mail box or the two fax boxes, so that both kinds cannot be typed at once.
 */
#include "payees/ui/frmDaxCustomer.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// White when the box takes input, silver when it is shut.
void setOpen(QLineEdit* box, bool open)
{
    // Colour and enabled state change together here. The colour is set for all palette groups, so
    // the silver also shows while the box is disabled.
    box->setEnabled(open);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, open ? QColor(255, 255, 255) : QColor(192, 192, 192));
    box->setPalette(p);
}
} // namespace

frmDaxCustomer::frmDaxCustomer(QWidget* parent)
    : GridRecordEditorWindow(std::make_unique<CustomerEditor>(), u"frmDaxCustomer"_s,
                             u"客戶基本資料編輯"_s, u"grdCustomer"_s, parent)
{
    QLineEdit* txtGroup = lineEdit(u"txtGroup"_s, 5);
    QLineEdit* txtCustNo = lineEdit(u"txtCustNo"_s, 10);
    QLineEdit* txtCustName = lineEdit(u"txtCustName"_s, 35);
    QLineEdit* txtBusinessNo = lineEdit(u"txtBusinessNo"_s, 10);
    // The position in this list is the option's value: 0 is e-mail, 1 is fax. inputsShown and
    // optNotifyType_Click rely on that order.
    const QList<QRadioButton*> notify = optionGroup(u"optNotifyType"_s, {u"EMAIL："_s, u"傳真機："_s});
    QLineEdit* txtEMail = lineEdit(u"txtEMail"_s, 40);
    QLineEdit* txtFaxZone = lineEdit(u"txtFaxZone"_s, 3);
    QLineEdit* txtFax = lineEdit(u"txtFax"_s, 8);
    QLineEdit* txtMemo = lineEdit(u"txtMemo"_s, 25);
    QLineEdit* txtPayBank = lineEdit(u"txtPayBank"_s, 7);
    auto* cboPayBank = new QComboBox(this);
    cboPayBank->setObjectName(u"cboPayBank"_s);
    cboPayBank->setMinimumWidth(260);
    QLineEdit* txtAccount = lineEdit(u"txtAccount"_s, 16);
    const QList<QRadioButton*> fee = optionGroup(u"optFeeType"_s, {u"外加(預設)"_s, u"內扣"_s});
    txtCustName->setMinimumWidth(360);
    txtEMail->setMinimumWidth(300);
    txtMemo->setMinimumWidth(300);
    txtFaxZone->setMaximumWidth(50);

    auto* g = new QGridLayout;
    g->addLayout(caption(u"類別："_s, false), 0, 0);
    g->addWidget(txtGroup, 0, 1);
    g->addWidget(label(u"(中文全形)"_s, true), 0, 2);
    g->addLayout(caption(u"客戶代碼："_s, true), 0, 3);
    g->addWidget(txtCustNo, 0, 4);
    g->addWidget(label(u"(限英文,數字,可與身份證號相同)"_s, true), 0, 5);
    g->addLayout(caption(u"客戶名稱："_s, true), 1, 0);
    g->addWidget(txtCustName, 1, 1, 1, 3);
    g->addLayout(caption(u"統一證號/身份證號："_s, false), 2, 0);
    g->addWidget(txtBusinessNo, 2, 1);
    g->addLayout(caption(u"通知方式："_s, false), 3, 0);
    auto* notifyRow = new QHBoxLayout;
    notifyRow->addWidget(notify[0]);
    notifyRow->addWidget(txtEMail);
    notifyRow->addSpacing(12);
    notifyRow->addWidget(notify[1]);
    notifyRow->addWidget(txtFaxZone);
    notifyRow->addWidget(txtFax);
    g->addLayout(notifyRow, 3, 1, 1, 4);
    g->addWidget(label(u"(Email和傳真，不可同時輸入)"_s, true), 4, 1, 1, 3);
    g->addLayout(caption(u"備註："_s, false), 5, 0);
    g->addWidget(txtMemo, 5, 1, 1, 3);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    // Spans the six columns the first row uses and parts the customer's details from the account
    // details below.
    g->addWidget(line, 6, 0, 1, 6);
    g->addLayout(caption(u"收款行代碼："_s, true), 7, 0);
    g->addWidget(txtPayBank, 7, 1);
    g->addWidget(cboPayBank, 7, 2, 1, 2);
    g->addLayout(caption(u"收款帳號："_s, true), 8, 0);
    g->addWidget(txtAccount, 8, 1);
    g->addLayout(caption(u"手續費："_s, true), 8, 2);
    g->addWidget(optionFrame(fee), 8, 3);

    bindBankPair(txtPayBank, cboPayBank);
    setInputArea(g);
    setTabOrder({txtGroup, txtCustNo, txtCustName, txtBusinessNo, notify[0], txtEMail, notify[1],
                 txtFaxZone, txtFax, txtMemo, txtPayBank, cboPayBank, txtAccount, fee[0], fee[1]});
    // Without the filter, eventFilter would not see the code box lose focus.
    txtCustNo->installEventFilter(this);
    // clicked answers the user and not setChecked, so filling the options from a record does not
    // come back as a choice. Each connection keeps its own copy of i.
    for (int i = 0; i < notify.size(); ++i)
        connect(notify[i], &QRadioButton::clicked, this, [this, i] { optNotifyType_Click(i); });
    // The base constructor cannot reach this class's override, so the first open and shut state is
    // set here, once the boxes exist.
    inputsShown();
}

void frmDaxCustomer::txtCustNo_LostFocus()
{
    run([this] {
        customers().txtCustNo_LostFocus();
        return true;
    });
}

void frmDaxCustomer::optNotifyType_Click(int index)
{
    run([this, index] {
        customers().optNotifyType_Click(index);
        return true;
    });
}

void frmDaxCustomer::inputsShown()
{
    // Any value but "1", an empty one included, counts as e-mail: txtEMail opens and both fax
    // boxes shut. The boxes are found by object name and used unchecked, so a renamed box must be
    // renamed here too.
    const bool byFax = editor().input(u"optNotifyType"_s) == u"1";
    setOpen(findChild<QLineEdit*>(u"txtEMail"_s), !byFax);
    setOpen(findChild<QLineEdit*>(u"txtFaxZone"_s), byFax);
    setOpen(findChild<QLineEdit*>(u"txtFax"_s), byFax);
}

bool frmDaxCustomer::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes first because the cast to QFocusEvent below holds for focus events
    // alone.
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"txtCustNo") {
        // A context menu over the box or a switch to another window also takes the focus, but the
        // user has not left the field then, so the code is not handled yet.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtCustNo_LostFocus();
    }
    // The event goes on to the base in every case, so the box still gets its own focus handling.
    return GridRecordEditorWindow::eventFilter(watched, event);
}
