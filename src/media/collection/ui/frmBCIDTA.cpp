/*
 * Builds the entry window for BCIDTA records on top of the standard media editor window. The
 * constructor creates the input boxes and their grid, hands them over together with the layout of
 * list, buttons and totals, and then opens the editor. The boxes are tied to the editor by its
 * field ids, and the editor held in state_ also feeds the totals and the printed listing.
 */
#include "media/collection/ui/frmBCIDTA.h"

#include "common/GlobalVar.h"
#include "media/collection/BcidtaListing.h"
#include "media/collection/BcidtaMediaFile.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// The parameter is moved into the base, so the body must reach the editor through state_. The base
// is constructed first, which build needs because windowLayout reads state_.
frmBCIDTA::frmBCIDTA(std::shared_ptr<BcidtaEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmBCIDTA"), std::move(editor), parent)
{
    build();
    // Set before openEditor, so that the editor already has the deposit account when it opens.
    state_->setDepositAccount(g_strDepositAcct);
    openEditor();
}

void frmBCIDTA::build()
{
    using E = BcidtaEditor;
    using namespace Bcidta;

    // Box widths are taken from the field widths of the file layout, so a width changed there
    // reaches the window without an edit here.
    auto* txtDate = lineEdit(E::txtDate, Width(FDueDate), true);
    auto* txtAcno = lineEdit(E::txtAcno, Width(FAccount), true);
    auto* txtPayBank = lineEdit(E::txtPayBank, Width(FPayBank), true);
    auto* cboPayBank = combo(E::cboPayBank);
    cboPayBank->setMinimumWidth(220);
    KeyBehavior::setDropDownOnFocus(cboPayBank, true);
    auto* txtChkNo = lineEdit(E::txtChkNo, Width(FCheckNo), true);
    auto* txtAmount = lineEdit(E::txtAmount, Width(FAmount), true);
    auto* txtDrawAcno = lineEdit(E::txtDrawAcno, Width(FDrawerAccount), true);
    auto* txtDept = lineEdit(E::txtDept, Width(FDept), false);
    // Typing is limited to nothing or a single 1, 2 or 3; 4 and 12 are not accepted. Text set by
    // code does not pass through the validator. The box is the validator's parent and deletes it.
    txtDept->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-3]?")), txtDept));
    auto* cboDept = combo(E::cboDept);
    auto* txtRemark = lineEdit(E::txtRemark, Width(FRemark), false);
    txtRemark->setMinimumWidth(240);

    auto* edit = new QGridLayout;
    edit->addWidget(label("到期日："), 0, 0, Qt::AlignRight);
    edit->addWidget(txtDate, 0, 1);
    edit->addWidget(label("(請輸入7碼日期)\n(YYYMMDD)"), 0, 2);
    edit->addWidget(label("帳號："), 0, 3, Qt::AlignRight);
    edit->addWidget(txtAcno, 0, 4);
    edit->addWidget(label("(請輸入12碼帳號)"), 0, 5);
    edit->addWidget(label("付款行："), 1, 0, Qt::AlignRight);
    edit->addWidget(txtPayBank, 1, 1);
    // Spans columns 2 and 3, so this row has no room for a caption in column 3 as the rows around
    // it have.
    edit->addWidget(cboPayBank, 1, 2, 1, 2);
    edit->addWidget(label("支票號碼："), 2, 0, Qt::AlignRight);
    edit->addWidget(txtChkNo, 2, 1);
    edit->addWidget(label("支票金額："), 2, 3, Qt::AlignRight);
    edit->addWidget(txtAmount, 2, 4);
    edit->addWidget(label("發票人帳號："), 3, 0, Qt::AlignRight);
    edit->addWidget(txtDrawAcno, 3, 1);
    edit->addWidget(label("部門別："), 3, 3, Qt::AlignRight);
    edit->addWidget(txtDept, 3, 4);
    edit->addWidget(cboDept, 3, 5);
    edit->addWidget(label("其他："), 4, 0, Qt::AlignRight);
    edit->addWidget(txtRemark, 4, 1, 1, 3);

    buildStandardWindow(edit, windowLayout());
}

MediaEditorLayout frmBCIDTA::windowLayout() const
{
    using E = BcidtaEditor;
    MediaEditorLayout layout;
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListDueDate, QStringLiteral("到期日"), centre, 80},
        {E::ListAccount, QStringLiteral("帳     號"), centre, 130},
        {E::ListPayBank, QStringLiteral("付款行代號"), centre, 80},
        {E::ListDrawerAccount, QStringLiteral("發票人帳號"), centre, 80},
        {E::ListCheckNo, QStringLiteral("支票號碼"), centre, 80},
        {E::ListAmount, QStringLiteral("支票金額"), Qt::AlignRight, 110},
        {E::ListDept, QStringLiteral("部門別"), centre, 60, true},
    };
    layout.buttons = collectionButtons();
    // A plain pointer, which does not keep the editor alive: the totals functions may be called
    // only while state_ still holds this editor.
    const BcidtaEditor* s = state_.get();
    layout.totals = countAndSum(QStringLiteral("筆數："), [s] { return s->lblCount(); },
                                QStringLiteral("金額合計："), [s] { return s->lblAmountSum(); });
    return layout;
}

void frmBCIDTA::cmdPrint_Click()
{
    // The date is read at the click, not when the window is built.
    PrintBcidtaListing(*state_, g_strTodayRoc);
}
