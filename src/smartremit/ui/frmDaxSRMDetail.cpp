/*
 * Builds the entry form for one remittance's payment details and ties it to the window that opened
 * it. The base class supplies the grid and the record buttons, while SRMDetailEditor holds the
 * records and the totals shown under the boxes. The opener sets m_MasterSeq first and then calls
 * FormShow, which passes that number and the payee kind to the editor before anything is loaded.
 * An accepted close hands the number of details back to the opener and enables its window again.
 */
#include "smartremit/ui/frmDaxSRMDetail.h"

#include "smartremit/SRMEditor.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmDaxSRMDetail::frmDaxSRMDetail(QWidget* parent)
    : GridRecordEditorWindow(std::make_unique<SRMDetailEditor>(), u"frmDaxSRMDetail"_s,
                             u"智慧型匯款媒體格式編輯-付款明細"_s, u"grdSRMDetail"_s, parent)
{
    // Kept as a member because the opening window writes the payee's number into it; the filter
    // below finds the due date box again by its object name.
    txtBusinessNo = lineEdit(u"txtBusinessNo"_s, 10);
    QLineEdit* txtTxSeq = lineEdit(u"txtTxSeq"_s, 20);
    QLineEdit* txtTxAmt = lineEdit(u"txtTxAmt"_s, 12);
    QLineEdit* txtBillDate = lineEdit(u"txtBillDate"_s, 8);
    QLineEdit* txtDueDate = lineEdit(u"txtDueDate"_s, 8);
    QLineEdit* txtMemo = lineEdit(u"txtMemo"_s, 20);
    txtMemo->setMinimumWidth(260);

    auto* g = new QGridLayout;
    g->addLayout(caption(u"銷售商統編："_s, false), 0, 0);
    g->addWidget(txtBusinessNo, 0, 1);
    g->addWidget(label(u"(預設收款人統編)"_s, true), 0, 2);
    g->addLayout(caption(u"發票號碼："_s, true), 1, 0);
    g->addWidget(txtTxSeq, 1, 1);
    g->addLayout(caption(u"交易金額："_s, true), 2, 0);
    g->addWidget(txtTxAmt, 2, 1);
    g->addLayout(caption(u"單據日期："_s, true), 3, 0);
    g->addWidget(txtBillDate, 3, 1);
    g->addWidget(label(u"(YYYYMMDD)"_s), 3, 2);
    g->addLayout(caption(u"單據到期日："_s, false), 4, 0);
    g->addWidget(txtDueDate, 4, 1);
    g->addWidget(label(u"(預設同單據日期)"_s), 4, 2);
    g->addLayout(caption(u"備    註："_s, false), 5, 0);
    g->addWidget(txtMemo, 5, 1, 1, 2);
    auto* totals = new QHBoxLayout;
    labTotalCnt_ = label(u"0"_s);
    labTotalCnt_->setObjectName(u"labTotalCnt"_s);
    labTotalAmt_ = label(u"0"_s);
    labTotalAmt_->setObjectName(u"labTotalAmt"_s);
    totals->addWidget(label(u"總計筆數："_s));
    totals->addWidget(labTotalCnt_);
    totals->addWidget(label(u"筆"_s));
    totals->addSpacing(20);
    totals->addWidget(label(u"總金額："_s));
    totals->addWidget(labTotalAmt_);
    totals->addStretch();
    g->addLayout(totals, 6, 0, 1, 3);

    QPushButton* clear = addButton(u"cmdClear"_s, u"清空"_s, false);
    setInputArea(g);
    setTabOrder({txtBusinessNo, txtTxSeq, txtTxAmt, txtBillDate, txtDueDate, txtMemo,
                 button(u"cmdAdd"_s), button(u"cmdUpdate"_s), button(u"cmdDel"_s), clear,
                 button(u"cmdSave"_s), button(u"cmdExit"_s)});
    setFocusAfterAdd(txtTxSeq);
    txtBillDate->installEventFilter(this);
    connect(clear, &QPushButton::clicked, this, &frmDaxSRMDetail::cmdClear_Click);
    // The labels copy the editor's totals as they stand when showTotals runs, so it has to run
    // after the button's own handler has changed the records; Qt calls slots in the order they
    // were connected.
    for (const char* name : {"cmdAdd", "cmdUpdate", "cmdDel"})
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this,
                &frmDaxSRMDetail::showTotals);
}

void frmDaxSRMDetail::FormShow(SRMDetailHost* host)
{
    // The window is held through a QPointer beside the plain host pointer, so closeEvent can tell
    // whether the host window still exists before calling the host.
    host_ = host;
    hostWindow_ = host ? host->detailHostWindow() : nullptr;
    details().m_MasterSeq = m_MasterSeq;
    details().payeeIsCustomer = host && host->payeeKind() == SRMTexts::Customer;
    details().m_SelRow = -1;
    GridRecordEditorWindow::FormShow();
    details().Loaded();
    showTotals();
}

void frmDaxSRMDetail::showTotals()
{
    labTotalCnt_->setText(QString::number(details().totalCount));
    labTotalAmt_->setText(QString::number(details().totalAmount));
}

void frmDaxSRMDetail::cmdClear_Click()
{
    run([this] {
        details().cmdClear_Click();
        return true;
    });
    showTotals();
}

bool frmDaxSRMDetail::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the bill date copies it into the due date, replacing what stood there: 20240131
    // gives a due date of 20240131, and a different one is typed afterwards. Opening a popup or
    // switching to another window also takes the focus away, but does not count as leaving.
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"txtBillDate") {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            findChild<QLineEdit*>(u"txtDueDate"_s)->setText(static_cast<QLineEdit*>(watched)->text());
    }
    return GridRecordEditorWindow::eventFilter(watched, event);
}

void frmDaxSRMDetail::closeEvent(QCloseEvent* event)
{
    // The base class decides first; if it refuses the close, the host stays disabled and this
    // window stays linked to it.
    GridRecordEditorWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Cleared before the host is called, so a further close event reports nothing until FormShow
    // sets a host again.
    SRMDetailHost* host = host_;
    host_ = nullptr;
    if (host && hostWindow_) {
        host->SetDetailCnt(details().m_iDetailCnt);
        hostWindow_->setEnabled(true);
    }
}
