/*
 * Builds the remittance editor's window and ties its controls to the RemitEditor behind it. The
 * constructor creates the controls, gives the editor its default remitter and then opens it; build
 * binds each input to a field number of the editor, and windowLayout describes the buttons, list
 * columns and totals to the base window. The record data stays in the editor, reached through
 * state_, and printing passes that same data to the listing.
 */
#include "media/remittance/ui/frmNewRMLDTA.h"

#include "common/GlobalVar.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitListing.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
} // namespace

// The editor pointer is moved into the base class, so the body has to use state_ and not the
// parameter. The order of the calls matters: the controls are bound before openEditor runs, and
// the default remitter is already set by then.
frmNewRMLDTA::frmNewRMLDTA(std::shared_ptr<RemitEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmNewRMLDTA"), std::move(editor), parent)
{
    build();
    state_->setDefaultRemitter(g_strRemitter);
    openEditor();
}

void frmNewRMLDTA::build()
{
    using E = RemitEditor;

    // Creates a text box, limits what can be typed and binds it to its RemitEditor field in one
    // step, so no box made here is left unbound. The window is the parent and deletes the box.
    auto lineEdit = [this](int field, int maxLength) {
        auto* box = new QLineEdit(this);
        KeyBehavior::setTypingLimit(box, maxLength);
        bindField(field, box);
        return box;
    };
    auto* txtCustID = lineEdit(E::txtCustID, 5);
    auto* txtCName = lineEdit(E::txtCName, 35);
    auto* txtAmount = lineEdit(E::txtAmount, 13);
    // The limit comes from the file's own field width, as it does for the bank code and the
    // customs number, so a change to the file format reaches these boxes without an edit here.
    auto* txtFee = lineEdit(E::txtFee, NewRemit::Width(NewRemit::Fee));
    auto* cboRemitType = new QComboBox(this);
    bindField(E::cboRemitType, cboRemitType);
    // With NoInsert, text typed into the box is not added to its list when Enter is pressed.
    cboRemitType->setInsertPolicy(QComboBox::NoInsert);
    auto* txtReceiveBank = lineEdit(E::txtReceiveBank, NewRemit::Width(NewRemit::ReceivingBank));
    auto* cboReceiveBank = new QComboBox(this);
    bindField(E::cboReceiveBank, cboReceiveBank);
    cboReceiveBank->setInsertPolicy(QComboBox::NoInsert);
    cboReceiveBank->setMinimumWidth(260);
    KeyBehavior::setDropDownOnFocus(cboReceiveBank, true);
    auto* txtCID = lineEdit(E::txtCID, 10);
    auto* txtRCName = lineEdit(E::txtRCName, 35);
    auto* txtAcno = lineEdit(E::txtAcno, 14);
    auto* txtTaxID = lineEdit(E::txtTaxID, NewRemit::Width(NewRemit::CustomsNo));
    auto* txtRemark = lineEdit(E::txtRemark, 35);
    for (QLineEdit* wide : {txtCName, txtRCName, txtRemark}) wide->setMinimumWidth(360);

    // Labels stand in columns 0 and 2, inputs in 1 and 3. Column 4 holds the bank list, and the
    // two name boxes span 3 and 4 to line up with its right edge. The layout has no parent until
    // buildStandardWindow receives it.
    auto* edit = new QGridLayout;
    auto label = [this](const char* text) { return addLabel(QString(), QString::fromUtf8(text)); };
    edit->addWidget(label("客戶代號："), 0, 0, Qt::AlignRight);
    edit->addWidget(txtCustID, 0, 1);
    edit->addWidget(label("匯款人姓名："), 0, 2, Qt::AlignRight);
    edit->addWidget(txtCName, 0, 3, 1, 2);
    edit->addWidget(label("匯款金額："), 1, 0, Qt::AlignRight);
    edit->addWidget(txtAmount, 1, 1);
    edit->addWidget(label("手續費："), 1, 2, Qt::AlignRight);
    edit->addWidget(txtFee, 1, 3);
    edit->addWidget(label("匯款總類："), 2, 0, Qt::AlignRight);
    edit->addWidget(cboRemitType, 2, 1);
    edit->addWidget(label("收信銀行代號："), 2, 2, Qt::AlignRight);
    edit->addWidget(txtReceiveBank, 2, 3);
    edit->addWidget(cboReceiveBank, 2, 4);
    edit->addWidget(label("匯款人統一編號："), 3, 0, Qt::AlignRight);
    edit->addWidget(txtCID, 3, 1);
    edit->addWidget(label("收款人姓名："), 3, 2, Qt::AlignRight);
    edit->addWidget(txtRCName, 3, 3, 1, 2);
    edit->addWidget(label("收款人帳號："), 4, 0, Qt::AlignRight);
    edit->addWidget(txtAcno, 4, 1);
    edit->addWidget(label("關稅編號："), 4, 2, Qt::AlignRight);
    edit->addWidget(txtTaxID, 4, 3);
    edit->addWidget(label("匯款附言："), 5, 0, Qt::AlignRight);
    edit->addWidget(txtRemark, 5, 1, 1, 4);

    for (QLineEdit* digits : {txtAmount, txtFee, txtReceiveBank, txtAcno})
        KeyBehavior::setDigitsOnly(digits);
    // These boxes do not select their content on entry, so typing there does not replace the whole
    // text at once.
    for (QLineEdit* keepCaret : {txtCustID, txtCID, txtAcno, txtTaxID})
        KeyBehavior::setSelectOnEntry(keepCaret, false);

    // Comes last because the window is put together around the finished grid.
    buildStandardWindow(edit, windowLayout());
}

MediaEditorLayout frmNewRMLDTA::windowLayout() const
{
    using E = RemitEditor;
    MediaEditorLayout layout;
    layout.removeButton(QStringLiteral("cmdInsert"));
    layout.setCaption(QStringLiteral("cmdNewFile"), QStringLiteral("開新檔案"));
    layout.setCaption(QStringLiteral("cmdSaveFile"), QStringLiteral("存檔"));
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListBank, QStringLiteral("收款行"), centre, 70},
        {E::ListAccount, QStringLiteral("收款人帳號"), Qt::AlignLeft, 130},
        {E::ListAmount, QStringLiteral("金額"), Qt::AlignRight, 110},
        {E::ListFee, QStringLiteral("手續費"), Qt::AlignRight, 60},
        {E::ListPayeeName, QStringLiteral("收款人姓名"), Qt::AlignLeft, 200},
        {E::ListPostscript, QStringLiteral("附言"), Qt::AlignLeft, 200},
    };
    using Total = MediaEditorLayout::Total;
    // The total labels call back through this raw pointer, which does not keep the editor alive;
    // they depend on the window holding it in state_.
    const RemitEditor* s = state_.get();
    layout.totals = {
        Total::caption(QStringLiteral("筆數："), Blue),
        Total::count(QStringLiteral("lblCount"), Blue, [s] { return s->lblCount(); }),
        Total::gap(),
        Total::caption(QStringLiteral("匯款金額："), Red),
        Total::amount(QStringLiteral("lblAmountSum"), Red, [s] { return s->lblAmountSum(); }),
        Total::gap(),
        Total::caption(QStringLiteral("手續費："), Red),
        Total::amount(QStringLiteral("lblFeeSum"), Red, [s] { return s->lblFeeSum(); }),
    };
    return layout;
}

// Prints the table as it stands in the editor's memory, not a saved file. The listing gets a
// pointer to that table, while the totals and the count are taken as the labels' texts at this
// moment.
void frmNewRMLDTA::cmdPrint_Click()
{
    RemitListingInput in;
    in.table = &state_->m_RecData;
    in.nextSerial = state_->m_NextSerial;
    in.amountSum = state_->lblAmountSum();
    in.feeSum = state_->lblFeeSum();
    in.count = state_->lblCount();
    PrintRemitListing(in);
}
