/*
 * Builds the input area for employee payees and ties it to the EmployeeEditor. The constructor
 * makes the boxes, lays them out, pairs the bank code box with the bank list and sets the tab
 * order. After that the one event handled here is leaving the code box: eventFilter notices it,
 * and txtEmpNo_LostFocus passes it through run to the editor. All else is left to the base window.
 */
#include "payees/ui/frmDaxEmployee.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

frmDaxEmployee::frmDaxEmployee(QWidget* parent)
    : GridRecordEditorWindow(std::make_unique<EmployeeEditor>(), u"frmDaxEmployee"_s,
                             u"員工基本資料編輯"_s, u"grdEmployee"_s, parent)
{
    // The number is the most characters the box takes. The object name is what eventFilter
    // compares for the code box, so the two must stay alike.
    QLineEdit* txtGroup = lineEdit(u"txtGroup"_s, 5);
    QLineEdit* txtEmpNo = lineEdit(u"txtEmpNo"_s, 10);
    QLineEdit* txtEmpName = lineEdit(u"txtEmpName"_s, 35);
    QLineEdit* txtBusinessNo = lineEdit(u"txtBusinessNo"_s, 10);
    QLineEdit* txtEMail = lineEdit(u"txtEMail"_s, 40);
    QLineEdit* txtMemo = lineEdit(u"txtMemo"_s, 25);
    QLineEdit* txtPayBank = lineEdit(u"txtPayBank"_s, 7);
    auto* cboPayBank = new QComboBox(this);
    cboPayBank->setObjectName(u"cboPayBank"_s);
    cboPayBank->setMinimumWidth(260);
    QLineEdit* txtAccount = lineEdit(u"txtAccount"_s, 16);
    const QList<QRadioButton*> fee = optionGroup(u"optFeeType"_s, {u"外加(預設)"_s, u"內扣"_s});
    txtEmpName->setMinimumWidth(360);
    txtEMail->setMinimumWidth(300);
    txtMemo->setMinimumWidth(300);

    auto* g = new QGridLayout;
    g->addLayout(caption(u"類別："_s, false), 0, 0);
    g->addWidget(txtGroup, 0, 1);
    g->addWidget(label(u"(中文全形)"_s, true), 0, 2);
    g->addLayout(caption(u"員工代碼："_s, true), 0, 3);
    g->addWidget(txtEmpNo, 0, 4);
    g->addWidget(label(u"(限英文,數字,可與身份證號相同)"_s, true), 0, 5);
    g->addLayout(caption(u"戶名："_s, true), 1, 0);
    g->addWidget(txtEmpName, 1, 1, 1, 3);
    g->addLayout(caption(u"身份證號："_s, false), 2, 0);
    g->addWidget(txtBusinessNo, 2, 1);
    g->addLayout(caption(u"EMAIL："_s, false), 2, 2);
    g->addWidget(txtEMail, 2, 3, 1, 2);
    g->addLayout(caption(u"備註："_s, false), 3, 0);
    g->addWidget(txtMemo, 3, 1, 1, 3);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    // Parts the employee's details from the account details, across the six columns of the first
    // row.
    g->addWidget(line, 4, 0, 1, 6);
    g->addLayout(caption(u"收款行代碼："_s, true), 5, 0);
    g->addWidget(txtPayBank, 5, 1);
    g->addWidget(cboPayBank, 5, 2, 1, 2);
    g->addLayout(caption(u"收款帳號："_s, true), 6, 0);
    g->addWidget(txtAccount, 6, 1);
    g->addLayout(caption(u"手續費："_s, true), 6, 2);
    g->addWidget(optionFrame(fee), 6, 3);

    bindBankPair(txtPayBank, cboPayBank);
    setInputArea(g);
    // Follows the rows as they read on screen, left to right; a box added to the layout needs its
    // place here as well.
    setTabOrder({txtGroup, txtEmpNo, txtEmpName, txtBusinessNo, txtEMail, txtMemo, txtPayBank,
                 cboPayBank, txtAccount, fee[0], fee[1]});
    // Routes the code box's events through eventFilter, which picks out the loss of focus.
    txtEmpNo->installEventFilter(this);
}

void frmDaxEmployee::txtEmpNo_LostFocus()
{
    run([this] {
        employees().txtEmpNo_LostFocus();
        return true;
    });
}

bool frmDaxEmployee::eventFilter(QObject* watched, QEvent* event)
{
    // The object name tells the code box from other watched objects, and the event type makes the
    // cast below valid.
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"txtEmpNo") {
        // Opening a popup or switching windows takes the focus for a while without the user moving
        // on, so neither counts as leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtEmpNo_LostFocus();
    }
    // Passed on even after the code was handled, so that the base filter decides whether the event
    // stops here.
    return GridRecordEditorWindow::eventFilter(watched, event);
}
