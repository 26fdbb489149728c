/*
 * Builds the authorization editor window on top of MediaEditorWindow. build() makes each input
 * control, ties it to an AuthEditor field number with bindField and places it in a grid, then
 * passes the grid and the result of windowLayout() to buildStandardWindow. From there the editor
 * object supplies the list and the count, and printing hands that same object to AuthPrint.
 */
#include "media/authorization/ui/frmFIS4.h"

#include "media/authorization/AuthEditorCommands.h"
#include "media/authorization/AuthMediaFile.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmFIS4::frmFIS4(std::shared_ptr<AuthEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmFIS4"), std::move(editor), parent)
{
    // The controls must exist and be bound before the editor is opened on them, so build() comes
    // first.
    build();
    openEditor();
}

void frmFIS4::build()
{
    using E = AuthEditor;
    // The typing limit is the field's width in the media file, so a change to AuthFile's widths
    // carries over to the boxes.
    auto lineEdit = [this](int field, int maxLength) {
        auto* box = new QLineEdit(this);
        KeyBehavior::setTypingLimit(box, maxLength);
        bindField(field, box);
        return box;
    };
    auto list = [this](int field) {
        auto* combo = new QComboBox(this);
        bindField(field, combo);
        return combo;
    };
    auto* txtDate = lineEdit(E::txtDate, AuthFile::Width(AuthFile::Date));
    auto* txtEntrustID = lineEdit(E::txtEntrustID, AuthFile::Width(AuthFile::EntrustId));
    auto* cboTxItem = list(E::cboTxItem);
    auto* txtBatchNo = lineEdit(E::txtBatchNo, AuthFile::Width(AuthFile::BatchNo));
    auto* txtAcno = lineEdit(E::txtAcno, AuthFile::Width(AuthFile::Account));
    auto* txtIdno = lineEdit(E::txtIdno, AuthFile::Width(AuthFile::PayerId));
    auto* txtUserNo = lineEdit(E::txtUserNo, AuthFile::Width(AuthFile::UserNo));
    auto* cboTxnType = list(E::cboTxnType);
    cboTxItem->setMinimumWidth(200);
    txtUserNo->setMinimumWidth(200);
    // txtIdno and txtUserNo are left out because they may hold letters: an identity number begins
    // with one.
    for (QLineEdit* digits : {txtDate, txtEntrustID, txtBatchNo, txtAcno})
        KeyBehavior::setDigitsOnly(digits);

    auto* edit = new QGridLayout;
    // A caption takes column col and its control col + 1, so pairs start at columns 0, 2 and 4.
    const auto put = [&](int row, int col, const char* caption, QWidget* w) {
        edit->addWidget(addLabel(QString(), QString::fromUtf8(caption)), row, col, Qt::AlignRight);
        edit->addWidget(w, row, col + 1);
    };
    put(0, 0, "交易日期：", txtDate);
    put(0, 2, "委託單位統編：", txtEntrustID);
    put(0, 4, "交易代號：", cboTxItem);
    put(1, 0, "檔案批號：", txtBatchNo);
    put(1, 2, "委繳戶帳號：", txtAcno);
    put(1, 4, "委繳戶統一編號：", txtIdno);
    put(2, 0, "用戶號碼：", txtUserNo);
    put(2, 2, "交易類型：", cboTxnType);

    buildStandardWindow(edit, windowLayout());
}

MediaEditorLayout frmFIS4::windowLayout() const
{
    using E = AuthEditor;
    MediaEditorLayout layout;
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 60},
        {E::ListAccount, QStringLiteral("委繳戶帳號"), centre, 140},
        {E::ListPayerId, QStringLiteral("委繳戶統一編號"), centre, 130},
        {E::ListUserNo, QStringLiteral("用戶號碼"), Qt::AlignLeft, 200},
        {E::ListTxnType, QStringLiteral("交易類型"), centre, 80},
    };
    using Total = MediaEditorLayout::Total;
    const QColor blue(0, 0, 255);
    // The count is passed as a function so that it can be read afresh whenever the totals are
    // shown. The pointer it captures owns nothing, so the layout must not be used after the editor
    // is gone.
    const AuthEditor* s = state_.get();
    layout.totals = {
        Total::caption(QStringLiteral("筆數："), blue),
        Total::count(QStringLiteral("lblCountD"), blue, [s] { return s->lblCountD(); }),
        Total::caption(QStringLiteral("筆"), blue),
    };
    return layout;
}

void frmFIS4::cmdPrint_Click()
{
    AuthPrint(*state_);
}
