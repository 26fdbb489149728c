/*
 * Builds the authorized-debit editor window. build() creates the controls, binds each to an
 * AuthDebitEditor field and lays them out, then takes the batch debit/credit window's layout, adds
 * a user code column and passes both to buildStandardWindow. Printing hands the editor's state to
 * AuthDebitPrint.
 */
#include "media/authorization/ui/frmFIS4OBTDTA.h"

#include "media/authorization/AuthDebitListing.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "media/debitcredit/ui/frmNewOBTDTA.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

frmFIS4OBTDTA::frmFIS4OBTDTA(std::shared_ptr<AuthDebitEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmFIS4OBTDTA"), std::move(editor), parent)
{
    // Opening comes after build(), because the editor needs its fields bound to controls by then.
    build();
    openEditor();
}

void frmFIS4OBTDTA::build()
{
    using E = AuthDebitEditor;

    // Limits come from two layouts: Obtdta for the fields shared with the batch debit/credit file,
    // and AuthDebitFile for the entrusting unit and the user code.
    auto lineEdit = [this](int field, int maxLength) {
        auto* box = new QLineEdit(this);
        KeyBehavior::setTypingLimit(box, maxLength);
        bindField(field, box);
        return box;
    };
    auto combo = [this](int field) {
        auto* list = new QComboBox(this);
        bindField(field, list);
        return list;
    };
    auto* txtCustID = lineEdit(E::txtCustID, Obtdta::Width(Obtdta::CustId));
    // Letters and digits pass, and so does an empty box, since the pattern ends in a star. The box
    // is the validator's parent and deletes it.
    txtCustID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtCustID));
    auto* txtDate = lineEdit(E::txtDate, Obtdta::Width(Obtdta::Date));
    auto* cboDataType = combo(E::cboDataType);
    auto* cboCHK = combo(E::cboCHK);
    auto* txtEntrustID = lineEdit(E::txtEntrustID, AuthDebitFile::Width(AuthDebitFile::EntrustId));
    auto* cboTxItem = combo(E::cboTxItem);
    auto* txtAcno = lineEdit(E::txtAcno, Obtdta::Width(Obtdta::Account));
    auto* txtIdno = lineEdit(E::txtIdno, Obtdta::Width(Obtdta::TransferAcctId));
    auto* cboCD = combo(E::cboCD);
    auto* txtUserNo = lineEdit(E::txtUserNo, AuthDebitFile::Width(AuthDebitFile::UserCode));
    // whole dollars: the amount field less its two digits of cents
    auto* txtAmount = lineEdit(E::txtAmount, Obtdta::Width(Obtdta::AmountCents) - 2);
    auto* txtRemark = lineEdit(E::txtRemark, Obtdta::Width(Obtdta::PassbookMemo));
    auto* txtCustName = lineEdit(E::txtCustName, Obtdta::Width(Obtdta::CustDefinedText));
    txtCustName->setMinimumWidth(420);
    cboTxItem->setMinimumWidth(200);

    auto* edit = new QGridLayout;
    // span counts the grid columns the control covers. The customer name uses 5, so it runs from
    // column 1 to column 5, under the three pairs of the rows above.
    auto place = [&](const QString& label, QWidget* field, int row, int col, int span = 1) {
        edit->addWidget(addLabel(QString(), label), row, col, Qt::AlignRight);
        edit->addWidget(field, row, col + 1, 1, span);
    };
    place(QStringLiteral("客戶代號："), txtCustID, 0, 0);
    place(QStringLiteral("處理日期："), txtDate, 0, 2);
    place(QStringLiteral("資料種類："), cboDataType, 0, 4);
    place(QStringLiteral("用戶代號檢核："), cboCHK, 1, 0);
    place(QStringLiteral("委託單位統編："), txtEntrustID, 1, 2);
    place(QStringLiteral("交易項目："), cboTxItem, 1, 4);
    place(QStringLiteral("帳號："), txtAcno, 2, 0);
    place(QStringLiteral("轉帳帳號ID："), txtIdno, 2, 2);
    place(QStringLiteral("借貸別："), cboCD, 2, 4);
    place(QStringLiteral("用戶代號："), txtUserNo, 3, 0);
    place(QStringLiteral("金額："), txtAmount, 3, 2);
    place(QStringLiteral("存摺備註："), txtRemark, 3, 4);
    place(QStringLiteral("客戶自訂     ：\n(戶名)"), txtCustName, 4, 0, 5);

    KeyBehavior::setDigitsOnly(txtDate);
    KeyBehavior::setDigitsOnly(txtAcno);
    // Digits alone rule out a sign or a decimal point, which fits an amount typed in whole
    // dollars.
    KeyBehavior::setDigitsOnly(txtAmount);
    // The passbook memo is the one box here with selection on entry turned off, so existing text
    // is not replaced by the first key typed.
    KeyBehavior::setSelectOnEntry(txtRemark, false);

    // The batch debit/credit window's list, note and totals, with the user
    // code as the rightmost list column.
    MediaEditorLayout layout = frmNewOBTDTA::batchDcLayout(state_.get());
    // Wide enough for a user code of 20 digits, and narrow enough that the
    // whole window fits across a 1024×768 main window.
    layout.list.append({E::ListUserCode, QStringLiteral("用戶代號"), Qt::AlignLeft, 160});
    // Tab order is taken from the editor, not from the order in which the controls were created.
    // It has to be set before buildStandardWindow receives the layout.
    layout.tabFields = E::tabOrder();
    buildStandardWindow(edit, layout);
}

void frmFIS4OBTDTA::cmdPrint_Click()
{
    AuthDebitPrint(*state_);
}
