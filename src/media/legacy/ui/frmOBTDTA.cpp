/*
 * Builds the window for batch debit/credit records: input boxes, the check box for matching
 * account and ID number, a hint, the record list and the totals. The constructor calls build and
 * then openEditor; build makes the controls, binds them to the editor's field numbers and hands
 * the grid and windowLayout to the base class. The check box and the editor's uniformity setting
 * follow each other in both directions, with a guard on each path against echoes. Printing is
 * passed on to the listing functions.
 */
#include "media/legacy/ui/frmOBTDTA.h"

#include "media/common/MediaError.h"
#include "media/debitcredit/ui/DebitCreditTotals.h"
#include "media/legacy/OldObtdtaFile.h"
#include "media/legacy/OldObtdtaListing.h"
#include "platform/ui/KeyBehavior.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

// The pointer has been moved into the base class, so the code from here on uses state_ and not
// `editor`. The controls must exist before openEditor runs.
frmOBTDTA::frmOBTDTA(std::shared_ptr<OldBatchDcEditor> editor, QWidget* parent)
    : MediaEditorWindow(QStringLiteral("frmOBTDTA"), std::move(editor), parent)
{
    build();
    openEditor();
}

void frmOBTDTA::build()
{
    using E = OldBatchDcEditor;
    namespace OO = OldObtdta;

    auto* txtCustID = lineEdit(E::txtCustID, OO::Width(OO::CustId));
    // Lets through ASCII letters and digits alone, and an empty box too. The box is the
    // validator's parent and deletes it.
    txtCustID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtCustID));
    auto* txtDate = lineEdit(E::txtDate, OO::Width(OO::Date) + 1);
    auto* txtAcno = lineEdit(E::txtAcno, OO::Width(OO::Account));
    auto* cboCD = combo(E::cboCD);
    // 戶名 and 備註 limit Big5 bytes: the name is widened into a field of
    // twice its box's bytes, the remark's box holds its field's bytes.
    auto* txtCustName = lineEdit(E::txtCustName, OO::Width(OO::AccountName) / 2);
    KeyBehavior::setTypingLimit(txtCustName, OO::Width(OO::AccountName) / 2,
                                KeyBehavior::LimitUnit::Big5Bytes);
    // whole dollars: the amount field less its two digits of cents
    auto* txtAmount = lineEdit(E::txtAmount, OO::Width(OO::AmountCents) - 2);
    auto* txtIdNoCheck = lineEdit(E::txtIdNoCheck, OO::Width(OO::IdCheckFlag));
    // Shown but not typed: as the hint below tells the user, its mark depends on the remark and
    // the check box.
    txtIdNoCheck->setReadOnly(true);
    auto* txtRemark = lineEdit(E::txtRemark, OO::Width(OO::Remark));
    // Counted in Big5 bytes because a Chinese character takes two of them, where a plain length
    // limit would count one.
    KeyBehavior::setTypingLimit(txtRemark, OO::Width(OO::Remark), KeyBehavior::LimitUnit::Big5Bytes);

    chkUniformity_ = new QCheckBox(
        QStringLiteral("備註欄位放IDNO(統編或身份證字號)時，是否<檢核 帳號 與 IDNO 的一致性>"), this);
    chkUniformity_->setObjectName(QStringLiteral("chkUniformity"));
    OldBatchDcEditor* model = state_.get();
    // Passes on real changes only. When the box is merely brought in line with the editor the two
    // values are equal, and chkUniformity_Click is not called. The window is the context object,
    // so the connection ends with it.
    connect(chkUniformity_, &QCheckBox::toggled, this, [model](bool on) {
        if (on != model->uniformity()) model->chkUniformity_Click(on);
    });
    // Guarded: a closed window may go only after the next one is made.
    state_->onUniformityShown = [box = QPointer<QCheckBox>(chkUniformity_)](bool on) {
        if (!box) return;
        // Without the block, setting the box would send toggled back to the editor that has just
        // asked for the change. It lifts at the end of the callback.
        const QSignalBlocker block(box.data());
        box->setChecked(on);
    };
    // Runs after the connect. If the editor holds true, toggled(true) fires but matches the
    // editor's value and stops there; if false, the new box is unchecked already and no signal
    // comes.
    chkUniformity_->setChecked(state_->uniformity());

    QLabel* hint = addLabel(QStringLiteral("lblHint"),
                            QStringLiteral("備註欄位可放IDNO(統編或身份證字號)，最多 4 個中文字或 10 個英數字；"
                                           "備註為IDNO且勾選檢核時，檢核身分欄位填入「檢查」，否則保留空白。"));
    hint->setFont(QFont(QStringLiteral("標楷體")));
    hint->setWordWrap(true);

    // Captions stand in columns 0 and 2, boxes in 1 and 3; the check box and the hint run across
    // all four.
    auto* edit = new QGridLayout;
    edit->addWidget(label("客戶代號："), 0, 0, Qt::AlignRight);
    edit->addWidget(txtCustID, 0, 1);
    edit->addWidget(label("處理日期："), 0, 2, Qt::AlignRight);
    edit->addWidget(txtDate, 0, 3);
    edit->addWidget(label("帳號："), 1, 0, Qt::AlignRight);
    edit->addWidget(txtAcno, 1, 1);
    edit->addWidget(label("借貸別："), 1, 2, Qt::AlignRight);
    edit->addWidget(cboCD, 1, 3);
    edit->addWidget(label("戶名："), 2, 0, Qt::AlignRight);
    edit->addWidget(txtCustName, 2, 1);
    edit->addWidget(label("金額："), 2, 2, Qt::AlignRight);
    edit->addWidget(txtAmount, 2, 3);
    edit->addWidget(label("檢核身分："), 3, 0, Qt::AlignRight);
    edit->addWidget(txtIdNoCheck, 3, 1);
    edit->addWidget(label("備註："), 3, 2, Qt::AlignRight);
    edit->addWidget(txtRemark, 3, 3);
    edit->addWidget(chkUniformity_, 4, 0, 1, 4);
    edit->addWidget(hint, 5, 0, 1, 4);

    // The customer number is left out, since it may hold letters.
    KeyBehavior::setDigitsOnly(txtDate);
    KeyBehavior::setDigitsOnly(txtAcno);
    KeyBehavior::setDigitsOnly(txtAmount);

    buildStandardWindow(edit, windowLayout());
    // The check box is not made through lineEdit or combo, so its place after the remark is set by
    // hand.
    setTabOrder(txtRemark, chkUniformity_);
}

// Describes the parts the base class builds: list columns with heading, alignment and width, then
// button changes and totals. It reads state_ for the totals, so it can be called only once the
// base class holds the editor.
MediaEditorLayout frmOBTDTA::windowLayout() const
{
    using E = OldBatchDcEditor;
    MediaEditorLayout layout;
    const Qt::Alignment centre = Qt::AlignHCenter;
    layout.list = {
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListAccount, QStringLiteral("帳號"), centre, 130},
        {E::ListName, QStringLiteral("戶名"), Qt::AlignLeft, 140},
        {E::ListDebitCredit, QStringLiteral("借貸"), centre, 40},
        {E::ListAmount, QStringLiteral("金額"), Qt::AlignRight, 110},
        {E::ListIdCheck, QStringLiteral("檢核身分"), centre, 90},
        {E::ListRemark, QStringLiteral("備註"), Qt::AlignLeft, 110},
    };
    layout.removeButton(QStringLiteral("cmdInsert"));
    // Only the caption changes; the button is still found by its name.
    layout.setCaption(QStringLiteral("cmdNewFile"), QStringLiteral("開新檔案"));
    layout.setCaption(QStringLiteral("cmdSaveFile"), QStringLiteral("存檔"));
    layout.totals = DebitCreditTotals(state_.get());
    return layout;
}

void frmOBTDTA::cmdPrint_Click()
{
    PrintOldObtdtaListing(*state_);
}

void frmOBTDTA::PrintConsentLetter()
{
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // argument, and the call would not compile.
    const QString error = ::PrintConsentLetter(state_->todayRoc());
    // An empty text means there is nothing to report; otherwise it is shown as a printer error.
    if (!error.isEmpty()) ShowMediaError({MediaErrorNumber::PrinterError, MediaErrorSource, error});
}
