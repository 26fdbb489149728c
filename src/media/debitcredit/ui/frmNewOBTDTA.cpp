/*
 * Builds the batch debit/credit window over a BatchDcEditor: build() makes the boxes, each tied to
 * an editor field by its id, sets them in a grid and passes that with the list, note and totals to
 * buildStandardWindow. The window keeps no record data itself, and printing goes to ObtdtaPrint
 * with the editor.
 */
#include "media/debitcredit/ui/frmNewOBTDTA.h"

#include "media/debitcredit/ObtdtaEditorCommands.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "media/debitcredit/ui/DebitCreditTotals.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

frmNewOBTDTA::frmNewOBTDTA(std::shared_ptr<BatchDcEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmNewOBTDTA"), std::move(editor), parent)
{
    // The controls must exist before the editor is opened on them, so build() comes first.
    build();
    openEditor();
}

void frmNewOBTDTA::build()
{
    using E = BatchDcEditor;

    // Box widths come from the detail layout, not from numbers written here, so that a changed
    // field width in the file reaches the typing limits as well.
    auto* txtCustID = lineEdit(E::txtCustID, Obtdta::Width(Obtdta::CustId));
    // Letters of either case and digits are let through, and the star also admits an empty box.
    // The length is left to the box's own limit. The box is the validator's parent and deletes it.
    txtCustID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtCustID));
    auto* txtDate = lineEdit(E::txtDate, Obtdta::Width(Obtdta::Date));
    auto* cboDataType = combo(E::cboDataType);
    auto* txtAcno = lineEdit(E::txtAcno, Obtdta::Width(Obtdta::Account));
    auto* txtIdno = lineEdit(E::txtIdno, Obtdta::Width(Obtdta::TransferAcctId));
    auto* cboCD = combo(E::cboCD);
    // whole dollars: the amount field less its two digits of cents
    auto* txtAmount = lineEdit(E::txtAmount, Obtdta::Width(Obtdta::AmountCents) - 2);
    auto* txtRemark = lineEdit(E::txtRemark, Obtdta::Width(Obtdta::PassbookMemo));
    auto* txtCustName = lineEdit(E::txtCustName, Obtdta::Width(Obtdta::CustDefinedText));
    txtCustName->setMinimumWidth(420);
    cboDataType->setMinimumWidth(200);

    // Six columns in pairs, labels in 0, 2 and 4 and their boxes in 1, 3 and 5. The
    // customer-defined text, the longest field, takes a row of its own across columns 1 to 5.
    auto* edit = new QGridLayout;
    edit->addWidget(addLabel(QString(), QStringLiteral("客戶代號：")), 0, 0, Qt::AlignRight);
    edit->addWidget(txtCustID, 0, 1);
    edit->addWidget(addLabel(QString(), QStringLiteral("處理日期：")), 0, 2, Qt::AlignRight);
    edit->addWidget(txtDate, 0, 3);
    edit->addWidget(addLabel(QString(), QStringLiteral("資料種類：")), 0, 4, Qt::AlignRight);
    edit->addWidget(cboDataType, 0, 5);
    edit->addWidget(addLabel(QString(), QStringLiteral("帳號：")), 1, 0, Qt::AlignRight);
    edit->addWidget(txtAcno, 1, 1);
    edit->addWidget(addLabel(QString(), QStringLiteral("轉帳帳號ID：")), 1, 2, Qt::AlignRight);
    edit->addWidget(txtIdno, 1, 3);
    edit->addWidget(addLabel(QString(), QStringLiteral("借貸別：")), 1, 4, Qt::AlignRight);
    edit->addWidget(cboCD, 1, 5);
    edit->addWidget(addLabel(QString(), QStringLiteral("金額：")), 2, 0, Qt::AlignRight);
    edit->addWidget(txtAmount, 2, 1);
    edit->addWidget(addLabel(QString(), QStringLiteral("存摺備註：")), 2, 2, Qt::AlignRight);
    edit->addWidget(txtRemark, 2, 3);
    edit->addWidget(addLabel(QString(), QStringLiteral("客戶自訂     ：\n(戶名)")), 3, 0,
                    Qt::AlignRight);
    edit->addWidget(txtCustName, 3, 1, 1, 5);

    KeyBehavior::setDigitsOnly(txtDate);
    KeyBehavior::setDigitsOnly(txtAcno);
    // Digits only means neither sign nor decimal point: the amount is typed in whole dollars.
    KeyBehavior::setDigitsOnly(txtAmount);
    KeyBehavior::setSelectOnEntry(txtRemark, false);

    // Comes last because it takes the finished grid. The layout's totals hold the bare editor
    // pointer, which stays good while state_ owns the editor.
    buildStandardWindow(edit, batchDcLayout(state_.get()));
}

// Static, so that other windows can take this layout and change it. The editor is used just for
// the totals, which read it later, so it must live as long as they do.
MediaEditorLayout frmNewOBTDTA::batchDcLayout(const BatchDcEditor* s)
{
    using E = BatchDcEditor;
    MediaEditorLayout layout;
    layout.note = QStringLiteral("轉帳帳號ID欄位若輸入公司統編或身份證字號時，系統會檢核帳號與統編的一致性，"
                                 "檢核一致才會進行入扣帳；若不需檢核，請保留空白，不必輸入。");
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Each entry gives the editor's column id, the heading, the alignment and the width. The ids
    // tie a column to its content, so the order here is the order on screen.
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListAccount, QStringLiteral("帳號"), centre, 130},
        {E::ListDebitCredit, QStringLiteral("借貸"), centre, 40},
        {E::ListAmount, QStringLiteral("金額"), Qt::AlignRight, 110},
        {E::ListTransferId, QStringLiteral("轉帳帳號ID"), centre, 100},
        {E::ListMemo, QStringLiteral("存摺備註"), Qt::AlignLeft, 110},
        {E::ListCustText, QStringLiteral("客戶自訂(戶名)"), Qt::AlignLeft, 260},
    };
    layout.totals = DebitCreditTotals(s);
    return layout;
}

void frmNewOBTDTA::cmdPrint_Click()
{
    ObtdtaPrint(*state_);
}
