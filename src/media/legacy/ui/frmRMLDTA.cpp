/*
 * Builds the window for domestic remittance records and binds it to an OldRemitEditor. The
 * constructor gives the editor its default bank and remitter, then calls build and openEditor. In
 * build, two local helpers make the boxes and bank lists, an array holds them by the editor's
 * field numbers, and `put` places them in the grid with their captions. Box limits are derived
 * from the file's field widths, so typed text keeps to what a line can hold, apart from the two
 * payment boxes. The totals are read from the editor through small functions.
 */
#include "media/legacy/ui/frmRMLDTA.h"

#include "common/GlobalVar.h"
#include "media/legacy/OldRemitFile.h"
#include "media/legacy/OldRemitListing.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QColor Blue(0, 0, 255);
} // namespace

frmRMLDTA::frmRMLDTA(std::shared_ptr<OldRemitEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmRMLDTA"), std::move(editor), parent)
{
    // Set before build and openEditor, so the defaults are in the editor by the time the window
    // first shows its values. The `editor` argument is already moved from; state_ holds it.
    state_->setDefaults(g_strRemitBank, g_strRemitter);
    build();
    openEditor();
}

void frmRMLDTA::build()
{
    using E = OldRemitEditor;
    namespace RF = OldRemitFile;

    // Hides the base class's lineEdit within build, adding the digit filter and right alignment. A
    // maxLength of 0 means no typing limit. The box is bound last, when its limits are in place.
    auto lineEdit = [this](int field, int maxLength, bool digits = false, bool right = false) {
        auto* box = new QLineEdit(this);
        if (maxLength > 0) KeyBehavior::setTypingLimit(box, maxLength);
        if (digits) KeyBehavior::setDigitsOnly(box);
        if (right) box->setAlignment(Qt::AlignRight);
        bindField(field, box);
        return box;
    };
    auto list = [this](int field) {
        auto* c = new QComboBox(this);
        c->setMinimumWidth(240);
        KeyBehavior::setDropDownOnFocus(c, true);   // both bank lists
        bindField(field, c);
        return c;
    };
    const int bank = RF::Width(RF::RemitBank);
    // whole dollars: an amount field less its two digits of cents
    const int dollars = RF::Width(RF::AmountCents) - 2;
    // The order must be that of the editor's field numbers, because `put` and the lines for the
    // bank lists use E:: values as indexes here. A field added or moved on one side alone would
    // put boxes under the wrong captions. Text widths are halved as a full-width character takes
    // two bytes: 58 bytes of remitter name allow 29 characters. Cash and transfer pass 0, so an
    // overlong amount there is not stopped while typing.
    QWidget* fields[] = {
        lineEdit(E::txtRemitBank, bank, true),
        list(E::cboRemitBank),
        lineEdit(E::txtCName, RF::Width(RF::RemitterName) / 2),
        lineEdit(E::txtReceiveBank, bank, true),
        list(E::cboReceiveBank),
        lineEdit(E::txtAcno, RF::Width(RF::PayeeAccount), true),
        lineEdit(E::txtAmount, dollars, true, true),
        lineEdit(E::txtFee, dollars, true, true),
        lineEdit(E::txtCash, 0, true, true),
        lineEdit(E::txtTransfer, 0, true, true),
        lineEdit(E::txtRCName, RF::Width(RF::PayeeName) / 2),
        lineEdit(E::txtTelNo, RF::Width(RF::PayeeTel), true),
        lineEdit(E::txtAddress, RF::Width(RF::PayeeAddress) / 2),
        lineEdit(E::txtRemark, RF::Width(RF::Postscript) / 2),
    };
    auto* edit = new QGridLayout;
    // Puts the caption at `col` and its box in the next column. With a span of 3 a box starting in
    // column 1 reaches column 3, the full width of the grid.
    auto put = [&](const char* caption, int field, int row, int col, int span = 1) {
        edit->addWidget(addLabel(QString(), QString::fromUtf8(caption)), row, col, Qt::AlignRight);
        edit->addWidget(fields[field], row, col + 1, 1, span);
    };
    put("匯款銀行代號：", E::txtRemitBank, 0, 0);
    // The bank list has no caption of its own; it stands beside the code box and fills columns 2
    // and 3. The receiving bank below is laid out the same way.
    edit->addWidget(fields[E::cboRemitBank], 0, 2, 1, 2);
    put("匯款人：", E::txtCName, 1, 0, 3);
    put("收款銀行代號：", E::txtReceiveBank, 2, 0);
    edit->addWidget(fields[E::cboReceiveBank], 2, 2, 1, 2);
    put("帳號：", E::txtAcno, 3, 0);
    put("匯款金額：", E::txtAmount, 4, 0);
    put("手續費：", E::txtFee, 4, 2);
    put("現金繳款：", E::txtCash, 5, 0);
    put("轉帳：", E::txtTransfer, 5, 2);
    put("收款人姓名：", E::txtRCName, 6, 0);
    put("電話：", E::txtTelNo, 6, 2);
    put("地址：", E::txtAddress, 7, 0, 3);
    put("附言：", E::txtRemark, 8, 0, 3);
    buildStandardWindow(edit, windowLayout());
}

// Lists the columns, button changes and totals for the base class. It needs state_, so the base
// class must hold the editor before this is called.
MediaEditorLayout frmRMLDTA::windowLayout() const
{
    using E = OldRemitEditor;
    MediaEditorLayout layout;
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListReceiveBank, QStringLiteral("收款行"), centre, 80},
        {E::ListAccount, QStringLiteral("收款人帳號"), centre, 130},
        {E::ListAmount, QStringLiteral("金額"), Qt::AlignRight, 100},
        {E::ListFee, QStringLiteral("手續費"), Qt::AlignRight, 70},
        {E::ListPayeeName, QStringLiteral("收款人姓名"), Qt::AlignLeft, 200},
        {E::ListPostscript, QStringLiteral("附言"), Qt::AlignLeft, 200},
    };
    layout.removeButton(QStringLiteral("cmdInsert"));
    layout.setCaption(QStringLiteral("cmdNewFile"), QStringLiteral("開新檔案"));
    layout.setCaption(QStringLiteral("cmdSaveFile"), QStringLiteral("存檔"));
    using Total = MediaEditorLayout::Total;
    // A plain pointer to const: the functions below read the editor and neither change it nor keep
    // it alive, so they must not be called after it is gone.
    const OldRemitEditor* s = state_.get();
    // Each caption comes just before its value, in the order shown. The amount and fee sums are
    // the same texts PrintOldRemitListing puts under its listing.
    layout.totals = {
        Total::caption(QStringLiteral("筆數："), Blue),
        Total::count(QStringLiteral("lblCount"), Blue, [s] { return s->lblCount(); }),
        Total::caption(QStringLiteral("匯款金額："), Blue),
        Total::amount(QStringLiteral("lblAmountSum"), Blue, [s] { return s->lblAmountSum(); }),
        Total::caption(QStringLiteral("手續費："), Blue),
        Total::amount(QStringLiteral("lblFeeSum"), Blue, [s] { return s->lblFeeSum(); }),
        Total::caption(QStringLiteral("現金繳款："), Blue),
        Total::amount(QStringLiteral("lblCashSum"), Blue, [s] { return s->lblCashSum(); }),
        Total::caption(QStringLiteral("轉帳繳款："), Blue),
        Total::amount(QStringLiteral("lblTransferSum"), Blue, [s] { return s->lblTransferSum(); }),
    };
    return layout;
}

// No refresh is needed here, as PrintOldRemitListing does it first. Its result can be dropped: for
// an empty table it has already told the user.
void frmRMLDTA::cmdPrint_Click()
{
    PrintOldRemitListing(*state_);
}
