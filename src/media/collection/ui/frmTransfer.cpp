/*
 * Builds the batch transfer window and connects it to its TransferEditor, which holds the data.
 * The constructor creates the controls, gives the editor the transfer bank and then opens it.
 * build() passes the input grid and windowLayout()'s columns, buttons and totals to the shared
 * window builder, then adds a hidden grid of per-type labels. showTotals() finds those labels by
 * object name and fills them from the editor.
 */
#include "media/collection/ui/frmTransfer.h"

#include "common/GlobalVar.h"
#include "media/collection/TransferListing.h"
#include "media/collection/TransferMediaFile.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Object names of the count and amount labels, one row for each TransferEditor::Type by its value.
// build() assigns them and showTotals() looks them up, so both must read this table.
const char* const TypeLabels[TransferEditor::TypeCount][2] = {
    {"lblTRNCount", "lblTRNAmount"}, {"lblSPUCount", "lblSPUAmount"}, {"lblWPYCount", "lblWPYAmount"}};
}

frmTransfer::frmTransfer(std::shared_ptr<TransferEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmTransfer"), std::move(editor), parent)
{
    build();
    // The global is read here once for each window, after the controls exist and before
    // openEditor() runs.
    state_->setTransferBank(g_strTransferBank);
    openEditor();
}

void frmTransfer::build()
{
    using E = TransferEditor;
    using namespace Transfer;

    // The dates are typed as ROC dates of up to seven digits.
    auto* txtUploadDate = lineEdit(E::txtUploadDate, 7, true);
    auto* txtDate = lineEdit(E::txtDate, 7, true);
    auto* txtBank = lineEdit(E::txtBank, Width(FFromBank), true);
    auto* cboBank = combo(E::cboBank);
    // A type and a currency are chosen in their lists: a typed code of
    // another length would shift the line.
    auto* txtType = lineEdit(E::txtType, Width(FType), false);
    // Read-only stops typing only; setText() still works, so code can fill in the code chosen in
    // the list.
    txtType->setReadOnly(true);
    auto* cboType = combo(E::cboType);
    // The limit is a literal, so unlike txtTransferAcNo it does not follow a change of the
    // layout's field widths.
    auto* txtAcno = lineEdit(E::txtAcno, 12, true);
    auto* txtCur = lineEdit(E::txtCur, Width(FCurrency), false);
    txtCur->setReadOnly(true);
    auto* cboCur = combo(E::cboCur);
    // whole dollars: the amount field less its two digits of cents
    auto* txtAmount = lineEdit(E::txtAmount, Width(FAmountCents) - 2, true);
    auto* txtTransferBank = lineEdit(E::txtTransferBank, Width(FToBank), true);
    auto* cboTransferBank = combo(E::cboTransferBank);
    auto* txtTransferAcNo = lineEdit(E::txtTransferAcNo, Width(FToAccount), true);
    auto* txtRemark = lineEdit(E::txtRemark, Width(FRemark), false);
    cboBank->setMinimumWidth(220);
    cboTransferBank->setMinimumWidth(220);
    KeyBehavior::setDropDownOnFocus(cboBank, true);
    KeyBehavior::setDropDownOnFocus(cboTransferBank, true);
    txtRemark->setMinimumWidth(300);

    auto* edit = new QGridLayout;
    edit->addWidget(label("檔案日期:"), 0, 0, Qt::AlignRight);
    edit->addWidget(txtUploadDate, 0, 1);
    edit->addWidget(label("交易日期:"), 0, 2, Qt::AlignRight);
    edit->addWidget(txtDate, 0, 3);
    edit->addWidget(label("轉出銀行:"), 1, 0, Qt::AlignRight);
    edit->addWidget(txtBank, 1, 1);
    // Spans columns 2 and 3, which share the combo's minimum width of 220.
    edit->addWidget(cboBank, 1, 2, 1, 2);
    edit->addWidget(label("類別:"), 2, 0, Qt::AlignRight);
    edit->addWidget(txtType, 2, 1);
    edit->addWidget(cboType, 2, 2);
    edit->addWidget(label("轉出帳號:"), 2, 3, Qt::AlignRight);
    edit->addWidget(txtAcno, 2, 4);
    edit->addWidget(label("幣別:"), 3, 0, Qt::AlignRight);
    edit->addWidget(txtCur, 3, 1);
    edit->addWidget(cboCur, 3, 2);
    edit->addWidget(label("轉出金額:"), 3, 3, Qt::AlignRight);
    edit->addWidget(txtAmount, 3, 4);
    edit->addWidget(label("轉入銀行:"), 4, 0, Qt::AlignRight);
    edit->addWidget(txtTransferBank, 4, 1);
    edit->addWidget(cboTransferBank, 4, 2, 1, 2);
    edit->addWidget(label("帳號:"), 5, 0, Qt::AlignRight);
    edit->addWidget(txtTransferAcNo, 5, 1);
    edit->addWidget(label("備註:"), 5, 2, Qt::AlignRight);
    edit->addWidget(txtRemark, 5, 3, 1, 2);

    buildStandardWindow(edit, windowLayout());

    // The figures of each type the listing prints, kept as labels of their
    // own out of sight below the list, as the window has always had them.
    auto* fraTypes = new QWidget(this);
    fraTypes->setObjectName(QStringLiteral("fraTypes"));
    // The grid installs itself on fraTypes, which joins no layout of the window and is deleted
    // with it as its child.
    auto* types = new QGridLayout(fraTypes);
    // Needs one caption for each type, in the row order of TypeLabels, since one index t reads
    // both.
    const char* rows[] = {"約定戶轉帳(TRN)", "非約定戶轉帳(SPU)", "代收款項(WPY)"};
    types->addWidget(new QLabel(QStringLiteral("筆數"), fraTypes), 0, 1);
    types->addWidget(new QLabel(QStringLiteral("金額合計"), fraTypes), 0, 2);
    for (int t = 0; t < E::TypeCount; ++t) {
        types->addWidget(new QLabel(QString::fromUtf8(rows[t]), fraTypes), t + 1, 0);
        for (int c = 0; c < 2; ++c) {
            auto* l = new QLabel(QStringLiteral("0"), fraTypes);
            l->setObjectName(QString::fromLatin1(TypeLabels[t][c]));
            l->setAlignment(Qt::AlignRight);
            // Row 0 and column 0 hold the captions: t = 1, c = 0 puts lblSPUCount at row 2, column
            // 1.
            types->addWidget(l, t + 1, c + 1);
        }
    }
    // Without an explicit hide, a child made before its window is shown would appear with it.
    // findChild() finds hidden labels too.
    fraTypes->hide();
    // Replaces the starting "0" texts at once, as an editor kept from an earlier window may
    // already hold figures.
    showTotals();
}

MediaEditorLayout frmTransfer::windowLayout() const
{
    using E = TransferEditor;
    MediaEditorLayout layout;
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListType, QStringLiteral("類別"), centre, 40},
        {E::ListFromAccount, QStringLiteral("轉 出 帳 號"), centre, 130},
        {E::ListCurrency, QStringLiteral("幣別"), centre, 40},
        {E::ListAmount, QStringLiteral("轉 帳 金 額"), Qt::AlignRight, 140},   // 13 digits and their commas
        {E::ListToBank, QStringLiteral("轉入銀行"), centre, 70},
        {E::ListToAccount, QStringLiteral("轉 入 帳 號"), centre, 140},
        {E::ListRemark, QStringLiteral("備註"), Qt::AlignLeft, 200},
    };
    layout.buttons = collectionButtons();
    // The lambdas read the editor afresh at each call but do not own it, so they may run only
    // while state_ keeps it alive.
    const TransferEditor* s = state_.get();
    layout.totals = countAndSum(QStringLiteral("總筆數："), [s] { return s->lblCount(); },
                                QStringLiteral("總金額："), [s] { return s->lblAmountSum(); });
    return layout;
}

void frmTransfer::showTotals()
{
    MediaEditorView::showTotals();
    for (int t = 0; t < TransferEditor::TypeCount; ++t) {
        const auto type = TransferEditor::Type(t);
        // A label not found is skipped, so a call made before build() has created them does no
        // harm.
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(TypeLabels[t][0]))) l->setText(state_->typeCount(type));
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(TypeLabels[t][1]))) l->setText(state_->typeAmount(type));
    }
}

void frmTransfer::cmdPrint_Click()
{
    PrintTransferListing(*state_);
}
