/*
 * Builds the remittance editing window and carries data between its widgets and `editor_`, which
 * holds the grid, the totals and the dictionaries. Inputs travel to the editor by object name
 * through pullInputs, and records come back through showRemittance, whether from a clicked grid
 * row or from a payee found by a lookup. eventFilter turns focus and key events on the combo boxes
 * into entry and leaving actions. The widgets must be built before they are wired and ordered, and
 * the editor loaded before the lists are filled from its dictionaries.
 */
#include "fxremit/ui/frmDaxFSRMEdit.h"

#include "common/RecordSearch.h"
#include "common/RefLists.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "common/ui/ChildWindowSlot.h"
#include "common/ui/GridProcs.h"
#include "common/ui/LeavingCheck.h"
#include "common/ui/RefListCombo.h"
#include "common/ui/TextBoxArray.h"
#include "common/ui/frmInputDate.h"
#include "datastore/DataSetLayout.h"
#include "fxremit/FSRMListing.h"
#include "fxremit/FSRMMediaFile.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QScrollArea>
#include <QStyle>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace FSRMInput;

namespace {
const QString Caption = u"智慧型整批外匯匯款媒體格式編輯"_s;

// The window's commands, in the order of the tab key: the first six above
// the grid, 存檔 and 離開 below the totals.
struct Command {
    const char* name;
    const char* text;
    void (frmDaxFSRMEdit::*slot)();
    // Picks the button row: buildButtons takes the commands whose flag equals its argument.
    bool top;
};
const Command Commands[] = {
    {"cmdAdd", "新增", &frmDaxFSRMEdit::cmdAdd_Click, true},
    {"cmdUpdate", "修改", &frmDaxFSRMEdit::cmdUpdate_Click, true},
    {"cmdDel", "刪除", &frmDaxFSRMEdit::cmdDel_Click, true},
    {"cmdClear", "清空", &frmDaxFSRMEdit::cmdClear_Click, true},
    {"cmdOpenFile", "開啟舊檔", &frmDaxFSRMEdit::cmdOpenFile_Click, true},
    {"cmdPrint", "列印", &frmDaxFSRMEdit::cmdPrint_Click, true},
    {"cmdSave", "存檔", &frmDaxFSRMEdit::cmdSave_Click, false},
    {"cmdExit", "離開", &frmDaxFSRMEdit::cmdExit_Click, false},
};

// Changes a copy of the widget's own palette, so the other colours stay as they were.
void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A list box's text: its chosen item, or nothing while none is chosen.
QString listText(const QComboBox* c)
{
    // In an editable box typed text counts even when it matches no item, so the index is not
    // consulted.
    if (c->isEditable())
        return c->currentText();
    return c->currentIndex() < 0 ? QString() : c->currentText();
}

// Changes the text shown but not the current index, so a value that is not in the list can be
// displayed. On a list that is not editable it does nothing; those are set by index.
void setText(QComboBox* c, const QString& text)
{
    if (c->isEditable())
        c->setEditText(text);
}

// The lists keep their items sorted by text and show nothing chosen.
void sortAndClear(QComboBox* c)
{
    // A combo box chooses an item by itself when its first items are added, which is why the text
    // is emptied after the list is filled and sorted.
    c->model()->sort(0);
    setText(c, QString());
}
} // namespace

frmDaxFSRMEdit::frmDaxFSRMEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmDaxFSRMEdit"_s);
    setWindowTitle(Caption);
    buildInputs();
    wireEvents();
    setTabOrder();
    // Handed over as a function rather than a value, so the date is read when the editor asks for
    // it and not when the window opens.
    editor_.setToday([] { return AdDateText(Clock::today()); });
    editor_.askNewDate = [this] { return askNewDate(); };
    MoveToTopLeft(this);
    // Runs last, with the signals already connected, so the index changes made in it reach the
    // handlers. Setting the identity list to -1 is harmless there, as cboIDType_Click returns at
    // once for it.
    Form_Load();
}

frmDaxFSRMEdit::~frmDaxFSRMEdit() = default;

// ---- building ----------------------------------------------------------------

QComboBox* frmDaxFSRMEdit::combo(const QString& name, bool editable)
{
    // The object name doubles as the key under which pullInputs files the text, so it must be one
    // the editor looks up. NoInsert keeps typed text from being added to the list.
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(160);
    inputs_ << c;
    return c;
}

QLineEdit* frmDaxFSRMEdit::box(const QString& name, int maxLength)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    KeyBehavior::setTypingLimit(b, maxLength);
    // These windows keep the caret where the user clicks.
    KeyBehavior::setSelectOnEntry(b, false);
    // Joining `inputs_` is what makes a box part of the data the editor receives; a box for
    // display only has to be taken out again, as buildInputs does with the total.
    inputs_ << b;
    return b;
}

// Makes `count` boxes of 35 characters, each with a label showing how many are used. The label's
// name drops the first three characters of `name` and begins with "lab" instead.
QList<QLineEdit*> frmDaxFSRMEdit::lines(const QString& name, int count, QList<QLabel*>& counters)
{
    QList<QLineEdit*> boxes;
    for (int i = 0; i < count; ++i) {
        QLineEdit* b = box(LineBoxName(name, i), FSRM::TextLine);
        b->setMinimumWidth(300);
        auto* counter = label(u"0"_s);
        counter->setObjectName(LineBoxName(name.mid(3) + u"Cnt"_s, i).prepend(u"lab"_s));
        // textChanged also fires when code sets the text, so the counters follow showRemittance
        // and ClearInput without being updated there.
        connect(b, &QLineEdit::textChanged, counter,
                [counter](const QString& t) { counter->setText(QString::number(t.size())); });
        boxes << b;
        counters << counter;
    }
    return boxes;
}

QLabel* frmDaxFSRMEdit::label(const QString& text, bool red)
{
    auto* l = new QLabel(text, this);
    if (red)
        setTextColour(l, QColor(255, 0, 0));
    return l;
}

QPushButton* frmDaxFSRMEdit::button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void frmDaxFSRMEdit::buildInputs()
{
    auto* root = new QVBoxLayout(this);
    auto* title = label(Caption);
    title->setObjectName(u"lblTitle"_s);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    setTextColour(title, QColor(0, 0, 255));
    root->addWidget(title);

    // The many inputs scroll in a region of their own, so that the grid,
    // the totals and every button stay in sight on a 1024x768 screen.
    auto* inputArea = new QWidget;
    inputArea->setObjectName(u"inputArea"_s);
    auto* inputRoot = new QVBoxLayout(inputArea);
    inputRoot->setContentsMargins(0, 0, 0, 0);
    auto* inputs = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(buildPayeeArea());
    leftColumn->addLayout(buildBankArea());
    inputs->addLayout(leftColumn);
    inputs->addLayout(buildRemitArea());
    inputRoot->addLayout(inputs);
    inputRoot->addWidget(label(u"注意事項"_s, true));
    inputRoot->addWidget(label(u"1.收款銀行名稱、地址、受益人英文名稱、地址、備註請輸入有效字元限英數字(0-9,A-Z,a-z)，"
                               u"特殊符號僅可輸入/-?:().,'+{}，且第一個字不能為'-'或':'。"_s, true));
    inputRoot->addWidget(label(u"2.人民幣匯往中國大陸非中國銀行的他行，收款銀行格式請選用格式D無SWIFT CODE。"_s, true));
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(u"inputScroller"_s);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // With no horizontal scroll bar, anything wider than the view could not be reached. The
    // minimum width set below therefore covers the contents and the vertical scroll bar beside
    // them.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(inputArea);
    scroller->setMinimumWidth(inputArea->sizeHint().width()
                              + scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    scroller->setMinimumHeight(200);
    root->addWidget(scroller, 3);
    // The top buttons are made before the bottom ones, so `buttons_` holds them in the order
    // setTabOrder needs.
    root->addLayout(buildButtons(true));

    // The view is given a pointer to the editor's own grid, so the rows shown are the ones that
    // commands change and printing reads.
    grdFSRMData = new RecordGridView(&editor_.grid(), u"grdFSRMData"_s, this);
    grdFSRMData->setMinimumHeight(160);
    root->addWidget(grdFSRMData, 1);

    auto* totals = new QHBoxLayout;
    labTotalCnt = label(u"0"_s);
    labTotalCnt->setObjectName(u"labTotalCnt"_s);
    txtTotalAmt = box(u"txtTotalAmt"_s, 32767);
    txtTotalAmt->setReadOnly(true);      // only the arrow keys act in it
    inputs_.removeOne(txtTotalAmt);      // shown, never read back
    totals->addWidget(label(u"總計筆數："_s));
    totals->addWidget(labTotalCnt);
    totals->addWidget(label(u"筆"_s));
    totals->addWidget(label(u"總金額："_s));
    totals->addWidget(txtTotalAmt, 1);
    root->addLayout(totals);
    root->addLayout(buildButtons(false));
    KeyBehavior::install(this);
}

QLayout* frmDaxFSRMEdit::buildPayeeArea()
{
    auto* g = new QGridLayout;
    txtTxDate = box(TxDate, 8);
    cboTxType = combo(TxType, false);
    // showRemittance chooses between these two by position, SPU at 0 and TRN at 1, so their order
    // must not change.
    cboTxType->addItems({u"SPU非約定戶"_s, u"TRN約定戶"_s});
    cboPayAccount = combo(PayAccount, true);
    cboRecName = combo(RecName, true);
    cboRecAccount = combo(RecAccount, true);
    // The limit comes from the file layout, 35 characters, so typing stops at what the line can
    // hold.
    KeyBehavior::setTypingLimit(cboRecAccount->lineEdit(), FSRM::Width(u"RecAccount"_s));
    cboRecNo = combo(RecNo, true);
    KeyBehavior::setTypingLimit(cboRecNo->lineEdit(), DataSetLayout::FCustRecord().field(u"CustNo")->width);
    txtCustName = lines(CustName, CustNameLines, labCustNameCnt);
    // Leaving one of these three starts a payee lookup. wireEvents and eventFilter treat them as a
    // group through this list.
    lookups_ = {cboRecNo, cboRecName, cboRecAccount};

    int r = 0;
    g->addWidget(label(u"*預定交易日期："_s), r, 0);
    g->addWidget(txtTxDate, r, 1);
    g->addWidget(label(u"(YYYYMMDD)"_s), r, 2);
    g->addWidget(label(u"*交易類別："_s), ++r, 0);
    g->addWidget(cboTxType, r, 1);
    g->addWidget(label(u"*付款人帳號："_s), ++r, 0);
    g->addWidget(cboPayAccount, r, 1);
    g->addWidget(label(u"輸入收款人英文名稱、收款人帳號或收款人代號任一資料，可帶出建檔資料"_s, true), ++r, 0, 1, 4);
    g->addWidget(label(u"*收款人英文 / 名稱及地址："_s), ++r, 0);
    g->addWidget(cboRecName, r, 1, 1, 2);
    for (int i = 0; i < CustNameLines; ++i) {
        g->addWidget(label(QString::number(i + 1)), ++r, 0, Qt::AlignRight);
        g->addWidget(txtCustName[i], r, 1, 1, 2);
        g->addWidget(labCustNameCnt[i], r, 3);
    }
    g->addWidget(label(u"1~4欄每行為35個字元，請自行切割成完整單字。"_s, true), ++r, 1, 1, 3);
    g->addWidget(label(u"*收款人帳號："_s), ++r, 0);
    g->addWidget(cboRecAccount, r, 1, 1, 2);
    g->addWidget(label(u"收款人代號："_s), ++r, 0);
    g->addWidget(cboRecNo, r, 1);
    return g;
}

QLayout* frmDaxFSRMEdit::buildBankArea()
{
    auto* g = new QGridLayout;
    cboBankType = combo(BankType, false);
    // Format A must stay first: Form_Load and ClearInput choose it as index 0, and leaving the
    // list reads the format from the item's first character.
    cboBankType->addItems({u"A：SWIFT CODE格式"_s, u"D：詳細之銀行名稱地址"_s});
    txtBankName = lines(BankName, BankNameLines, labBankNameCnt);
    lbBankAddr = label(u"名稱及地址："_s);
    lbBankAddr->setObjectName(u"lbBankAddr"_s);
    labBankNameMemo = label(QString(), true);
    labBankNameMemo->setObjectName(u"labBankNameMemo"_s);
    // These hints concern the four address lines, so ChgBankName shows them for format D only.
    const QStringList tips = {u"名稱及地址1~4欄"_s, u"每行為35個字元"_s, u"，請自行切割成完整單字。"_s};
    for (int i = 0; i < tips.size(); ++i) {
        labBankNameTip << label(tips[i], true);
        labBankNameTip.last()->setObjectName(u"labBankNameTip%1"_s.arg(i + 1));
    }
    txtMidBank = box(MidBank, FSRM::Width(u"MidBank"_s));

    int r = 0;
    g->addWidget(label(u"*收款銀行格式："_s), r, 0);
    g->addWidget(cboBankType, r, 1);
    g->addWidget(label(u"*收款人銀行"_s), ++r, 0);
    g->addWidget(lbBankAddr, r, 1);
    g->addWidget(txtBankName[0], ++r, 1, 1, 2);
    g->addWidget(labBankNameCnt[0], r, 3);
    g->addWidget(labBankNameMemo, ++r, 1, 1, 3);
    for (int i = 1; i < BankNameLines; ++i) {
        // Numbering starts at the second box, so this list runs one behind `txtBankName`: the
        // number of box i is at index i - 1. ChgBankName relies on that shift.
        labBankNameNo << label(QString::number(i));
        labBankNameNo.last()->setObjectName(LineBoxName(u"labBankNameNo"_s, i));
        g->addWidget(labBankNameNo.last(), ++r, 0, Qt::AlignRight);
        g->addWidget(txtBankName[i], r, 1, 1, 2);
        g->addWidget(labBankNameCnt[i], r, 3);
    }
    for (QLabel* tip : std::as_const(labBankNameTip))
        g->addWidget(tip, ++r, 1, 1, 3);
    g->addWidget(label(u"中間銀行："_s), ++r, 0);
    g->addWidget(txtMidBank, r, 1);
    g->addWidget(label(u"請輸銀行SWIFT CODE"_s, true), r, 2);
    return g;
}

QLayout* frmDaxFSRMEdit::buildRemitArea()
{
    auto* g = new QGridLayout;
    cboCurrency = combo(Currency, true);
    txtTxAmt = box(TxAmt, 15);
    txtTxAmt->setAlignment(Qt::AlignRight);
    cboCountryType = combo(CountryType, true);
    cboIDType = combo(IDType, false);
    // Stored codes are turned into positions in this list by CodeToListIndex, so adding or moving
    // an item means checking that mapping as well.
    cboIDType->addItems({u"1：政府"_s, u"2：公營企業"_s, u"3：民間"_s, u"4：他人帳戶"_s, u"5：本人帳戶"_s});
    cboPostType = combo(PostType, false);
    // Position 0 is deducted and position 1 added; Form_Load, ClearInput and showRemittance all
    // set the charge by these numbers.
    cboPostType->addItems({u"0：內扣"_s, u"1：外加"_s});
    cboSendType = combo(SendType, false);
    cboSendType->addItems({u"0：一般匯款"_s, u"1：全額入帳(可全款到達受款行)"_s});
    txtEMail = box(EMail, 40);
    txtMemo = lines(Memo, MemoLines, labMemoCnt);
    cboRemitGroup = combo(RemitGroup, true);
    cboRemitSubGroup = combo(RemitSubGroup, true);

    const QList<std::pair<QString, QWidget*>> rows = {
        {u"*幣別："_s, cboCurrency}, {u"*金額："_s, txtTxAmt},
        {u"*收款國家別："_s, cboCountryType}, {u"*匯款分類："_s, cboRemitGroup},
        {u"匯款細分類："_s, cboRemitSubGroup}, {u"*收款人身份別："_s, cboIDType},
        {u"*郵電費："_s, cboPostType}, {u"*電文發送方式："_s, cboSendType},
        {u"E-Mail："_s, txtEMail}};
    int r = 0;
    for (const auto& [text, w] : rows) {
        g->addWidget(label(text), r, 0);
        g->addWidget(w, r++, 1, 1, 2);
    }
    // The example stands beside the amount by a fixed row number, so a row inserted above the
    // amount has to move it.
    g->addWidget(label(u"例：12538.79"_s, true), 1, 3);
    // The loop has already stepped `r` to the next free row, so this label uses it as it is while
    // the memo lines step first.
    g->addWidget(label(u"匯款附言："_s), r, 0);
    for (int i = 0; i < MemoLines; ++i) {
        g->addWidget(label(QString::number(i + 1)), ++r, 0, Qt::AlignRight);
        g->addWidget(txtMemo[i], r, 1, 1, 2);
        g->addWidget(labMemoCnt[i], r, 3);
    }
    g->addWidget(label(u"1~4欄每行為35個字元，請自行切割成完整單字。"_s, true), ++r, 1, 1, 3);
    g->addWidget(label(u"( * 號為必要欄位 )"_s, true), ++r, 1, 1, 3);
    // An empty last row takes up the spare height, which keeps the inputs together at the top.
    g->setRowStretch(++r, 1);
    return g;
}

QLayout* frmDaxFSRMEdit::buildButtons(bool top)
{
    auto* row = new QHBoxLayout;
    if (!top)
        row->addStretch();
    for (const Command& command : Commands) {
        if (command.top != top)
            continue;
        QPushButton* b = button(QString::fromLatin1(command.name), QString::fromUtf8(command.text));
        connect(b, &QPushButton::clicked, this, command.slot);
        row->addWidget(b);
        // Collected for setTabOrder, which has no other way to the buttons.
        buttons_ << b;
    }
    if (top)
        row->addStretch();
    return row;
}

void frmDaxFSRMEdit::wireEvents()
{
    connect(grdFSRMData, &RecordGridView::rowClicked, this, &frmDaxFSRMEdit::grdFSRMData_Click);
    // `activated` fires only when the user picks an item, so filling the class from a record does
    // not wipe the sub-class and identity. The identity list below uses currentIndexChanged
    // instead, so values set by code are checked against the class too.
    connect(cboRemitGroup, &QComboBox::activated, this, &frmDaxFSRMEdit::cboRemitGroup_Click);
    connect(cboIDType, &QComboBox::currentIndexChanged, this, &frmDaxFSRMEdit::cboIDType_Click);

    // The lookup lists stay closed while a lookup has just filled the payee,
    // so the jump to the currency opens no list on the way.
    for (QComboBox* c : std::as_const(lookups_)) {
        KeyBehavior::setDropDownOnFocus(c, [this] { return !m_bAutoFilled; });
        c->installEventFilter(this);
    }
    for (QComboBox* c : {cboPayAccount, cboCountryType, cboRemitGroup})
        KeyBehavior::setDropDownOnFocus(c, true);
    // The filter is also needed on these four: the payer and country are handled on leaving, the
    // bank format switches its boxes then, and the currency ends an automatic fill on entry.
    for (QComboBox* c : {cboPayAccount, cboCurrency, cboCountryType, cboBankType})
        c->installEventFilter(this);
}

void frmDaxFSRMEdit::setTabOrder()
{
    QList<QWidget*> order = {txtTxDate, cboTxType, cboPayAccount, cboRecName};
    order += QList<QWidget*>(txtCustName.begin(), txtCustName.end());
    order += {cboRecAccount, cboRecNo, cboBankType};
    order += QList<QWidget*>(txtBankName.begin(), txtBankName.end());
    order += {txtMidBank, cboCurrency, txtTxAmt, cboCountryType, cboIDType, cboPostType, cboSendType,
              txtEMail};
    order += QList<QWidget*>(txtMemo.begin(), txtMemo.end());
    order += QList<QWidget*>(buttons_.begin(), buttons_.end());
    order += {cboRemitGroup, cboRemitSubGroup};
    // Each call links just one pair, so a widget missing from the list gets no defined place in
    // the chain. The address lines hidden for format A are in it as well; Qt passes over hidden
    // widgets.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmDaxFSRMEdit::Form_Load()
{
    cboTxType->setCurrentIndex(-1);
    cboPostType->setCurrentIndex(1);
    cboBankType->setCurrentIndex(0);
    cboSendType->setCurrentIndex(0);
    cboIDType->setCurrentIndex(-1);
    // Choosing an index does not switch the bank boxes, since that otherwise happens when the list
    // loses focus. The call brings them in line with the format A chosen above.
    ChgBankName(u"A"_s);
    LoadCurrencyCombo(cboCurrency);
    LoadCountryCombo(cboCountryType);
    // Has to come before the four fills below, which read the company and payee dictionaries it
    // loads.
    editor_.Load();
    FillFxAcctCombo(editor_.m_dicCompany, u"Account"_s, cboPayAccount);
    FillComboFromDict(editor_.m_dicFCust, u"CustNo"_s, cboRecNo);
    FillComboFromDict(editor_.m_dicFCust, u"CustName"_s, cboRecName);
    FillComboFromDict(editor_.m_dicFCust, u"Account"_s, cboRecAccount);
    for (QComboBox* c : {cboPayAccount, cboRecNo, cboRecName, cboRecAccount})
        sortAndClear(c);
    showTotals();
}

// ---- inputs ------------------------------------------------------------------

void frmDaxFSRMEdit::pullInputs()
{
    // Takes a fresh snapshot of the inputs, with nothing left from the one before. A list with no
    // choice gives an empty text, and whatever is not a combo box is taken to be a line edit, so
    // `inputs_` may hold no other kind of widget.
    auto& in = editor_.in;
    in.clear();
    for (QWidget* w : std::as_const(inputs_)) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            in.insert(c->objectName(), listText(c));
        else
            in.insert(w->objectName(), static_cast<QLineEdit*>(w)->text());
    }
}

void frmDaxFSRMEdit::showTotals()
{
    labTotalCnt->setText(editor_.labTotalCnt);
    txtTotalAmt->setText(editor_.txtTotalAmt);
}

void frmDaxFSRMEdit::focusPending()
{
    // The name is taken and cleared before the focus moves, because the move runs the leaving
    // actions in eventFilter, and a request must be served only once. A name that matches no
    // widget is dropped silently.
    const QString name = editor_.pendingFocus;
    editor_.pendingFocus.clear();
    if (!name.isEmpty())
        if (auto* w = findChild<QWidget*>(name))
            w->setFocus(Qt::OtherFocusReason);
}

// Switches the bank inputs between one box for a SWIFT code (A) and a code box with address lines
// (D); any other format changes nothing. The address boxes are emptied even when the format is the
// same as before, so a caller must fill them after this call, as showBankName does. The first box
// keeps its text.
void frmDaxFSRMEdit::ChgBankName(const QString& format)
{
    const QString f = TrimText(format);
    if (f != u"A" && f != u"D")
        return;
    const bool detailed = f == u"D";
    labBankNameMemo->setText(detailed ? u"請輸入ABA、SC、BSB資料，如//FW123456789"_s
                                      : u"請輸銀行SWIFT CODE"_s);
    lbBankAddr->setText(detailed ? u"代碼："_s : u"名稱及地址："_s);
    for (QLabel* tip : std::as_const(labBankNameTip))
        tip->setVisible(detailed);
    for (int i = 1; i < BankNameLines; ++i) {
        txtBankName[i]->clear();
        txtBankName[i]->setVisible(detailed);
        labBankNameCnt[i]->setVisible(detailed);
        labBankNameNo[i - 1]->setVisible(detailed);
    }
}

// Leaves the date, the transaction type and the payer account alone, so that several remittances
// of one payer can be entered in a row. cmdClear_Click empties those three itself.
void frmDaxFSRMEdit::ClearInput()
{
    for (QComboBox* c : {cboRecNo, cboRecName, cboRecAccount, cboCurrency, cboCountryType,
                         cboRemitGroup, cboRemitSubGroup})
        setText(c, QString());
    for (const QList<QLineEdit*>* boxes : {&txtCustName, &txtBankName, &txtMemo})
        for (QLineEdit* b : *boxes) b->clear();
    for (QLineEdit* b : {txtTxAmt, txtEMail, txtMidBank})
        b->clear();
    cboBankType->setCurrentIndex(0);
    cboIDType->setCurrentIndex(-1);
    cboSendType->setCurrentIndex(0);
    cboPostType->setCurrentIndex(1);
}

void frmDaxFSRMEdit::selectSendType(const QString& code)
{
    // A stored method this window does not offer ("2") is left unchosen,
    // so the check asks for one rather than another being assumed.
    const int index = CodeToListIndex(code, u"Send"_s).toInt();
    const bool offered = code.isEmpty() || index < cboSendType->count();
    cboSendType->setCurrentIndex(offered && !code.startsWith(u'2') ? index : -1);
}

// Looks the payee up by one column and fills in what is on file. The record it builds has no date,
// amount, currency, class or memo, so showRemittance leaves what was typed there.
bool frmDaxFSRMEdit::GetRecData(QComboBox* oBox, const QString& sCustCol, const QString&)
{
    // Dropped first and set again only after a successful fill, so a failed lookup leaves the
    // lists opening on focus as usual.
    m_bAutoFilled = false;
    if (!editor_.FindPayee(sCustCol, oBox->currentText()))
        return false;
    const Record p = editor_.m_dicPayee;
    showRemittance({
        {u"RecNo"_s, p.value(u"CustNo"_s)},
        {u"RecName"_s, p.value(u"CustName"_s)},
        {u"RecAccount"_s, p.value(u"Account"_s)},
        {u"BankType"_s, p.value(u"BankType"_s)},
        {u"BankName"_s, p.value(u"BankName"_s)},
        {u"MidBank"_s, p.value(u"MidBank"_s)},
        {u"CountryType"_s, p.value(u"CountryType"_s)},
        {u"IDType"_s, p.value(u"IDType"_s)},
        {u"SendType"_s, p.value(u"SendType"_s)},
        {u"PostType"_s, p.value(u"PostType"_s)},
        {u"NotifyData"_s, p.value(u"EMail"_s)},
    });
    m_bAutoFilled = true;
    return true;
}

// Sets only the inputs whose key the record holds and leaves the others untouched, which lets a
// payee and a whole grid row share it. The order matters: the country comes before the class,
// whose list depends on it, and the class before the identity, because changing the identity index
// checks it against the class shown at that moment.
void frmDaxFSRMEdit::showRemittance(const Record& r)
{
    auto has = [&r](const char* key) { return r.contains(QLatin1String(key)); };
    auto v = [&r](const char* key) { return r.value(QLatin1String(key)); };
    if (has("TxDate"))
        txtTxDate->setText(v("TxDate"));
    // Only the bare code "SPU" gives the first item; any other text, an empty one included, shows
    // as TRN.
    if (has("TxType"))
        cboTxType->setCurrentIndex(v("TxType") == u"SPU" ? 0 : 1);
    if (has("PayAccount"))
        setText(cboPayAccount, v("PayAccount"));
    if (has("RecNo"))
        setText(cboRecNo, v("RecNo"));
    if (has("RecName"))
        setText(cboRecName, v("RecName"));
    if (has("RecAccount"))
        setText(cboRecAccount, v("RecAccount"));
    // The name goes in twice, whole into the lookup box above and split over the line boxes here.
    if (has("RecName"))
        SplitTextLines(v("RecName"), txtCustName, QString());
    if (has("BankType"))
        showBankName(v("BankType"), v("BankName"));
    if (has("MidBank"))
        txtMidBank->setText(v("MidBank"));
    if (has("Currency"))
        setText(cboCurrency, v("Currency"));
    if (has("Amount"))
        txtTxAmt->setText(v("Amount"));
    if (has("CountryType"))
        setText(cboCountryType, v("CountryType"));
    // A class is offered among the classes of the country shown with it.
    if (has("RemitGroup")) {
        // Reloads the classes for the country just set and empties both class lists, so the two
        // texts must be set after it. The sub-classes are loaded from the class text, which is why
        // that is set in between.
        cboCountryType_LostFocus();
        setText(cboRemitGroup, v("RemitGroup"));
        LoadRemitSubGroupCombo(cboRemitGroup, cboRemitSubGroup);
        setText(cboRemitSubGroup, v("RemitSubGroup"));
    }
    if (has("IDType"))
        cboIDType->setCurrentIndex(CodeToListIndex(v("IDType"), u"ID"_s).toInt());
    if (has("SendType"))
        selectSendType(v("SendType"));
    // Compares with the word for deducted, not with a code; anything else shows as added.
    if (has("PostType"))
        cboPostType->setCurrentIndex(v("PostType") == u"內扣" ? 0 : 1);
    if (has("NotifyData"))
        txtEMail->setText(v("NotifyData"));
    if (has("Memo"))
        SplitTextLines(v("Memo"), txtMemo, QString());
}

void frmDaxFSRMEdit::showBankName(const QString& bankType, const QString& name)
{
    cboBankType->setCurrentIndex(CodeToListIndex(bankType, u"Bank"_s).toInt());
    // Must come before the boxes are filled, because it empties all but the first.
    ChgBankName(bankType);
    if (TrimText(bankType) == u"A") {
        txtBankName[0]->setText(name);
    } else if (TrimText(bankType) == u"D") {
        // Such a name (the payee editor keeps it) is shown whole, its first
        // line in the code box, and saved as it is unless the user changes it.
        const bool noCodeLine = BankNameFillsEveryBox(name, BankNameLines);
        // The warning that follows stops nothing. FSRM::AppendLine refuses such a record when its
        // line is built, as a name without a leading "//" may take only 4 * 35 = 140 characters.
        SplitTextLines(name, txtBankName, noCodeLine ? QString() : u"D"_s);
        if (noCodeLine)
            MsgBox(u"收款銀行名稱及地址共5行且無「//」代碼行，檔案只能存放4行，請修改!!"_s);
    }
}

// Only tells the user: an empty or unknown account stays in the box as typed.
void frmDaxFSRMEdit::cboPayAccount_LostFocus()
{
    const QString account = TrimText(cboPayAccount->currentText());
    if (account.isEmpty()) {
        MsgBox(u"請輸入付款人帳號!!"_s);
        return;
    }
    Record found;
    if (DictFindRecord(u"Account"_s, account, editor_.m_dicCompany, found) != u"Data")
        MsgBox(u"無付款人資料，請先至公司基本資料設定建檔!!"_s);
}

void frmDaxFSRMEdit::cboCountryType_LostFocus()
{
    // The classes on offer depend on the country, so a class chosen earlier is dropped whenever
    // the country list is left, even with the country unchanged.
    cboRemitGroup->clear();
    cboRemitSubGroup->clear();
    const QString code = CountryCodeOf(cboCountryType->currentText());
    // Any code other than TW, an empty one included, takes the list for abroad; the code itself
    // goes along as well.
    LoadRemitGroupCombo(cboRemitGroup, code == u"TW" ? u"TW"_s : u"NOTW"_s, code);
}

void frmDaxFSRMEdit::cboRemitGroup_Click()
{
    cboRemitSubGroup->clear();
    // The identity is checked against the class, so a new class asks for a new choice. Setting -1
    // raises no message, as cboIDType_Click ignores it.
    cboIDType->setCurrentIndex(-1);
    LoadRemitSubGroupCombo(cboRemitGroup, cboRemitSubGroup);
}

void frmDaxFSRMEdit::cboIDType_Click()
{
    if (cboIDType->currentIndex() < 0)
        return;
    const IdentityCorrection fix = CheckIdentityForClass(cboRemitGroup->currentText(),
                                                         cboIDType->currentText());
    if (fix.message.isEmpty())
        return;
    MsgBox(fix.message);
    // Changing the index calls this handler again, so the corrected choice is checked in its turn.
    // It ends when the check has no message, when the index is -1 or when the index does not
    // change.
    cboIDType->setCurrentIndex(fix.index);
}

bool frmDaxFSRMEdit::eventFilter(QObject* watched, QEvent* event)
{
    // An editable combo box takes the focus and the keys itself (its line
    // edit only gets them passed on), so the combo is what is watched.
    auto* c = qobject_cast<QComboBox*>(watched);
    if (!c)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Decides for both the key and the focus handling below whether the box is one of the three
    // payee lookups.
    const bool lookup = lookups_.contains(c);
    if (type == QEvent::KeyPress && lookup) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The name list is for picking only: a printable character is swallowed and the focus goes
        // to the first name line. Arrow keys and Enter carry no printable text and still work the
        // list.
        if (c == cboRecName && !key->text().isEmpty() && key->text()[0].isPrint()) {
            MsgBox(u"請移至下方欄位輸入資料!"_s);
            txtCustName[0]->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The key is not consumed, so it reaches the box as well as opening the list.
        if (c == cboRecAccount && !c->view()->isVisible())
            c->showPopup();
        return false;
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    // Focus moving to or back from the combo's own list is no entry or exit.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
        return QWidget::eventFilter(watched, event);

    if (type == QEvent::FocusIn) {
        // Arriving at the currency ends the jump after a lookup, so from here the payee lists open
        // on focus again.
        if (c == cboCurrency)
            m_bAutoFilled = false;
        else if (c == cboCountryType) {
            cboRemitGroup->clear();
            setText(cboRemitGroup, QString());
        }
    } else if (c == cboPayAccount) {
        RunLeavingCheck(event, [this] { cboPayAccount_LostFocus(); });
    } else if (c == cboCountryType) {
        cboCountryType_LostFocus();
    } else if (c == cboBankType) {
        // The first character of the item is the format, so "D：詳細之銀行名稱地址" gives "D".
        ChgBankName(listText(cboBankType).left(1));
    } else if (lookup) {
        // Names the payee column that belongs to the box being left: number, name or, for the
        // third box, account.
        const QString column = c == cboRecNo ? u"CustNo"_s : c == cboRecName ? u"CustName"_s : u"Account"_s;
        // After the focus change under way, as the user's next field would be.
        if (GetRecData(c, column, QString()))
            QTimer::singleShot(0, cboCurrency, [this] { cboCurrency->setFocus(Qt::OtherFocusReason); });
    }
    // Focus events are passed on after the work above, so the combo box still handles them itself.
    return QWidget::eventFilter(watched, event);
}

// ---- rows --------------------------------------------------------------------

Record frmDaxFSRMEdit::rowRemittance(int row) const
{
    // Builds the record from the grid's column keys, which are the names showRemittance tests for;
    // renaming a column there would leave its input empty without any error.
    const GridRecordTable& grid = editor_.grid();
    Record r;
    for (int c = FSRMCol::Seq; c < grid.cols(); ++c)
        r.insert(grid.columnList()[c].key, grid.cell(row, c));
    // Bare codes read from a file come back as their whole list lines.
    r.insert(u"CountryType"_s, GetCountryName(r.value(u"CountryType"_s)));
    r.insert(u"RemitGroup"_s, GetRemitGroupName(r.value(u"RemitGroup"_s)));
    r.insert(u"RemitSubGroup"_s, GetRemitSubGroupName(r.value(u"RemitSubGroup"_s)));
    r.insert(u"NotifyData"_s, TrimText(r.value(u"NotifyData"_s)));
    return r;
}

void frmDaxFSRMEdit::grdFSRMData_Click(int row)
{
    if (!editor_.SelectRow(row))
        return;
    // Clears first so that nothing of the remittance shown before remains in an input the row does
    // not set. When the editor turns the row down, the inputs stay as they are.
    ClearInput();
    showRemittance(rowRemittance(row));
}

// ---- commands ----------------------------------------------------------------

void frmDaxFSRMEdit::cmdAdd_Click()
{
    // The inputs are cleared only once the row is in, so a refused one stays on screen to be
    // corrected. The focus then goes to the payee, as date, type and payer are kept for the next
    // remittance.
    if (run([this] { return editor_.ApplyEdit(GridEditMode::Add); })) {
        ClearInput();
        cboRecName->setFocus(Qt::OtherFocusReason);
    }
}

void frmDaxFSRMEdit::cmdUpdate_Click()
{
    // The inputs stay filled whether the change succeeds or not, unlike after adding.
    run([this] { return editor_.ApplyEdit(GridEditMode::Upd); });
}

void frmDaxFSRMEdit::cmdDel_Click()
{
    run([this] { return editor_.ApplyEdit(GridEditMode::Del); });
}

void frmDaxFSRMEdit::cmdClear_Click()
{
    ClearInput();
    // ClearInput leaves these three standing, so they are emptied here. The grid's rows are not
    // touched.
    txtTxDate->clear();
    cboTxType->setCurrentIndex(-1);
    setText(cboPayAccount, QString());
    // Only what is shown: the next row command counts the rows again.
    labTotalCnt->setText(u"0"_s);
    txtTotalAmt->setText(u"0"_s);
}

void frmDaxFSRMEdit::cmdOpenFile_Click()
{
    run([this] { return editor_.cmdOpenFile_Click(); });
}

void frmDaxFSRMEdit::cmdSave_Click()
{
    run([this] {
        // The editor's save returns no result of its own here, so its success flag is read
        // straight after the call and passed on as the answer.
        editor_.cmdSave_Click();
        return editor_.m_bSaveOk;
    });
}

void frmDaxFSRMEdit::cmdPrint_Click()
{
    // The date goes over as one text, which the page heading cuts into year, month and day by
    // position.
    PrintFSRMListing(editor_.grid(), txtTotalAmt->text(), AdDateText(Clock::today()));
}

void frmDaxFSRMEdit::cmdExit_Click()
{
    if (!run([this] { return editor_.ConfirmExit(); }))
        return;
    // Tells closeEvent that the question has been answered; without it, closing would ask the user
    // a second time.
    exitApproved_ = true;
    windowFrameOf(this)->close();
}

// Every way of closing asks about unsaved rows; a save that does not
// complete keeps the window open.
void frmDaxFSRMEdit::closeEvent(QCloseEvent* event)
{
    if (!exitApproved_ && !run([this] { return editor_.ConfirmExit(); })) {
        event->ignore();
        return;
    }
    // The approval holds for one closing only, so a window that is shown again asks again.
    exitApproved_ = false;
    event->accept();
}

QString frmDaxFSRMEdit::askNewDate()
{
    return AskInputDate(u"FSRM"_s, this, mainWindow(), mainWindow() ? nullptr : this);
}
