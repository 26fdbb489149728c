#include "media/debitcredit/ui/frmNewOBTDTA.h"

#include "media/debitcredit/ObtdtaEditorCommands.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

void colour(QLabel* label, const QColor& text, const QColor& background = QColor())
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(p);
}

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

} // namespace

frmNewOBTDTA::frmNewOBTDTA(QWidget* parent)
    : frmNewOBTDTA(std::make_shared<BatchDcEditor>(), parent)
{
}

frmNewOBTDTA::frmNewOBTDTA(State& state, QWidget* parent) : frmNewOBTDTA(state.editor, parent) {}

frmNewOBTDTA::frmNewOBTDTA(std::shared_ptr<BatchDcEditor> state, QWidget* parent)
    : MediaEditorView(state, parent), state_(std::move(state))
{
    setObjectName(QStringLiteral("frmNewOBTDTA"));
    build();
    openEditor();
}

frmNewOBTDTA::~frmNewOBTDTA() = default;

void frmNewOBTDTA::build()
{
    using E = BatchDcEditor;

    auto lineEdit = [this](int field, int maxLength) {
        auto* box = new QLineEdit(this);
        box->setMaxLength(maxLength);
        bindField(field, box);
        return box;
    };
    auto* txtCustID = lineEdit(E::txtCustID, 5);
    txtCustID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), txtCustID));
    txtDate_ = lineEdit(E::txtDate, 8);
    auto* cboDataType = new QComboBox(this);
    bindField(E::cboDataType, cboDataType);
    auto* txtAcno = lineEdit(E::txtAcno, 12);
    auto* txtIdno = lineEdit(E::txtIdno, 10);
    auto* cboCD = new QComboBox(this);
    bindField(E::cboCD, cboCD);
    auto* txtAmount = lineEdit(E::txtAmount, 11);
    auto* txtRemark = lineEdit(E::txtRemark, 12);
    auto* txtCustName = lineEdit(E::txtCustName, 56);
    txtCustName->setMinimumWidth(420);
    cboDataType->setMinimumWidth(200);

    auto* edit = new QGridLayout;
    edit->addWidget(addLabel(QString(), QStringLiteral("客戶代號：")), 0, 0, Qt::AlignRight);
    edit->addWidget(txtCustID, 0, 1);
    edit->addWidget(addLabel(QString(), QStringLiteral("處理日期：")), 0, 2, Qt::AlignRight);
    edit->addWidget(txtDate_, 0, 3);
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

    auto* serialRow = new QHBoxLayout;
    serialRow->addWidget(addLabel(QString(), QStringLiteral("目前編輯序號：")));
    QLabel* lblSerial = addLabel(QStringLiteral("lblSerial"), QString());
    colour(lblSerial, Blue);
    lblSerial->setMinimumWidth(60);
    serialRow->addWidget(lblSerial);
    QLabel* lblDelete = addLabel(QStringLiteral("lblDelete"), QStringLiteral("已刪除"));
    colour(lblDelete, Yellow, Red);
    lblDelete->hide();
    serialRow->addWidget(lblDelete);
    QPushButton* cmdUnDelete = addButton(QStringLiteral("cmdUnDelete"), QStringLiteral("取消刪除"), false);
    cmdUnDelete->hide();
    serialRow->addWidget(cmdUnDelete);
    serialRow->addStretch();

    QLabel* lblNotes = addLabel(
        QStringLiteral("lblNotes"),
        QStringLiteral("轉帳帳號ID欄位若輸入公司統編或身份證字號時，系統會檢核帳號與統編的一致性，"
                       "檢核一致才會進行入扣帳；若不需檢核，請保留空白，不必輸入。"));
    lblNotes->setWordWrap(true);

    const Qt::Alignment centre = Qt::AlignHCenter;
    QWidget* list = buildList({
        {E::ListMark, QStringLiteral("*"), centre, 20},
        {E::ListSerial, QStringLiteral("序號"), centre, 50},
        {E::ListAccount, QStringLiteral("帳號"), centre, 130},
        {E::ListDebitCredit, QStringLiteral("借貸"), centre, 40},
        {E::ListAmount, QStringLiteral("金額"), Qt::AlignRight, 110},
        {E::ListTransferId, QStringLiteral("轉帳帳號ID"), centre, 100},
        {E::ListMemo, QStringLiteral("存摺備註"), Qt::AlignLeft, 110},
        {E::ListCustText, QStringLiteral("客戶自訂(戶名)"), Qt::AlignLeft, 260},
    });

    auto* totals = new QHBoxLayout;
    auto total = [this, totals](const QString& name, const QColor& c, Qt::Alignment a) {
        QLabel* l = addLabel(name, QStringLiteral("0"));
        colour(l, c);
        l->setAlignment(a);
        l->setMinimumWidth(a == Qt::AlignRight ? 120 : 50);
        totals->addWidget(l);
        return l;
    };
    auto text = [this, totals](const QString& s, const QColor& c) {
        QLabel* l = addLabel(QString(), s);
        colour(l, c);
        totals->addWidget(l);
    };
    text(QStringLiteral("借方："), Blue);
    lblCountD_ = total(QStringLiteral("lblCountD"), Blue, Qt::AlignHCenter);
    text(QStringLiteral("筆 金額："), Blue);
    lblAmountSumD_ = total(QStringLiteral("lblAmountSumD"), Blue, Qt::AlignRight);
    totals->addSpacing(30);
    text(QStringLiteral("貸方："), Red);
    lblCountC_ = total(QStringLiteral("lblCountC"), Red, Qt::AlignHCenter);
    text(QStringLiteral("筆 金額："), Red);
    lblAmountSumC_ = total(QStringLiteral("lblAmountSumC"), Red, Qt::AlignRight);
    totals->addStretch();

    auto* buttons = new QHBoxLayout;
    const QList<std::pair<QString, QString>> tabButtons = {
        {QStringLiteral("cmdAdd"), QStringLiteral("新增")},
        {QStringLiteral("cmdInsert"), QStringLiteral("插入")},
        {QStringLiteral("cmdDelete"), QStringLiteral("刪除")},
        {QStringLiteral("cmdUpdate"), QStringLiteral("修改")},
        {QStringLiteral("cmdCancel"), QStringLiteral("取消")},
        {QStringLiteral("cmdPrint"), QStringLiteral("列印")},
        {QStringLiteral("cmdNewFile"), QStringLiteral("清除")},
        {QStringLiteral("cmdOpenFile"), QStringLiteral("開啟舊檔")},
        {QStringLiteral("cmdSaveFile"), QStringLiteral("儲存檔案")},
        {QStringLiteral("cmdExit"), QStringLiteral("離開")},
    };
    QList<QWidget*> tabOrder = {txtCustID, txtDate_, cboDataType, txtAcno, txtIdno,
                                cboCD, txtAmount, txtRemark, txtCustName};
    for (const auto& [name, caption] : tabButtons) {
        QPushButton* b = addButton(name, caption);
        buttons->addWidget(b);
        tabOrder.append(b);
    }
    auto* paging = new QHBoxLayout;
    paging->addStretch();
    paging->addWidget(addButton(QStringLiteral("cmdRefresh"), QStringLiteral("重新整理"), false));
    paging->addWidget(addButton(QStringLiteral("cmdPrevious"), QStringLiteral("上一頁"), false));
    paging->addWidget(addButton(QStringLiteral("cmdNext"), QStringLiteral("下一頁"), false));

    auto* root = new QVBoxLayout(this);
    root->addLayout(edit);
    root->addLayout(serialRow);
    root->addWidget(lblNotes);
    root->addLayout(paging);
    root->addWidget(list);
    root->addLayout(totals);
    root->addLayout(buttons);

    for (int i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    BatchDcEditor* s = state_.get();
    auto on = [this](const char* name, auto handler) {
        connect(button(QLatin1String(name)), &QPushButton::clicked, this, handler);
    };
    on("cmdAdd", [s] { s->cmdAdd_Click(); });
    on("cmdInsert", [s] { s->cmdInsert_Click(); });
    on("cmdDelete", [s] { s->cmdDelete_Click(); });
    on("cmdUpdate", [s] { s->cmdUpdate_Click(); });
    on("cmdCancel", [s] { s->cmdCancel_Click(); });
    on("cmdUnDelete", [s] { s->cmdUnDelete_Click(); });
    on("cmdNewFile", [s] { s->cmdNewFile_Click(); });
    on("cmdRefresh", [s] { s->cmdRefresh_Click(); });
    on("cmdPrevious", [s] { s->cmdPrevious_Click(); });
    on("cmdNext", [s] { s->cmdNext_Click(); });
    on("cmdPrint", [this] { cmdPrint_Click(); });
    on("cmdOpenFile", [this] { cmdOpenFile_Click(); });
    on("cmdSaveFile", [this] { cmdSaveFile_Click(); });
    on("cmdExit", [this] { cmdExit_Click(); });

    KeyBehavior::install(this);
    KeyBehavior::setDigitsOnly(txtDate_);
    KeyBehavior::setDigitsOnly(txtAcno);
    KeyBehavior::setDigitsOnly(txtAmount);
    KeyBehavior::setSelectOnEntry(txtRemark, false);
}

void frmNewOBTDTA::showTotals()
{
    if (!lblCountD_) return;
    lblCountD_->setText(state_->lblCountD());
    lblAmountSumD_->setText(state_->lblAmountSumD());
    lblCountC_->setText(state_->lblCountC());
    lblAmountSumC_->setText(state_->lblAmountSumC());
}

void frmNewOBTDTA::saveBeforeClose()
{
    cmdSaveFile_Click();
}

void frmNewOBTDTA::cmdSaveFile_Click()
{
    state_->SaveMediaFile();
}

void frmNewOBTDTA::cmdOpenFile_Click()
{
    state_->OpenMediaFile();
}

void frmNewOBTDTA::cmdPrint_Click()
{
    ObtdtaPrint(*state_);
}

void frmNewOBTDTA::cmdExit_Click()
{
    closeWindow();
}
