/*
 * Ties the widgets of an editing window to the `in` map of an editor object, so that the editor
 * works on named texts and not on controls. Most button and grid clicks go through run(): it pulls
 * the widgets into `in`, lets the editor act, pushes `in` back and focuses the control a failed
 * check named. The lists filled by lineEdit(), comboBox() and optionGroup() decide which widgets
 * are copied, with the object name as the key. The window can also serve a query window in detail
 * mode, which lasts as long as host_ is set: BeginDetailEdit sets it and closeEvent clears it
 * before handing the inputs back.
 */
#include "payees/ui/GridRecordEditorWindow.h"

#include "common/TextProcs.h"
#include "common/ui/BankCombo.h"
#include "common/ui/ChildWindowSlot.h"
#include "payees/PayeeChecks.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The error number the runtime gives a file it cannot find.
constexpr int FileNotFound = 53;

void setTextColour(QWidget* w, const QColor& colour)
{
    // The palette is changed on a copy and set again as a whole, so the widget's other colours
    // stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}
} // namespace

// The editor must not be null: build() takes the address of its grid, so editor_ has to be filled
// before build() runs. The concrete window adds its inputs afterwards, into the frame made there.
GridRecordEditorWindow::GridRecordEditorWindow(std::unique_ptr<GridRecordEditor> editor,
                                               const QString& name, const QString& caption,
                                               const QString& gridName, QWidget* parent)
    : QWidget(parent), editor_(std::move(editor))
{
    setObjectName(name);
    setWindowTitle(caption);
    build(caption, gridName);
}

GridRecordEditorWindow::~GridRecordEditorWindow() = default;

void GridRecordEditorWindow::build(const QString& caption, const QString& gridName)
{
    auto* root = new QVBoxLayout(this);
    QLabel* title = label(caption);
    title->setObjectName(u"lblTitle"_s);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is 1.4 times the normal size, so a 10 point font gives a 14 point title.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    setTextColour(title, QColor(0, 0, 255));
    root->addWidget(title);

    auto* frame = new QFrame(this);
    frame->setObjectName(u"Frame1"_s);
    frame->setFrameShape(QFrame::StyledPanel);
    frame_ = frame;
    auto* inside = new QVBoxLayout(frame);
    root->addWidget(frame);

    editRow_ = new QHBoxLayout;
    // These object names are looked up again by button(), for the connections below and in
    // setDetailLayout(). Renaming one here alone would leave those calls with a null pointer.
    for (const auto& [objectName, text] : {std::pair{"cmdAdd", "新增"},
                                           std::pair{"cmdUpdate", "修改"},
                                           std::pair{"cmdDel", "刪除"}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), frame);
        b->setObjectName(QString::fromLatin1(objectName));
        editRow_->addWidget(b);
    }
    editRow_->addStretch();
    editRow_->addWidget(label(u"( * 號為必要欄位)"_s, true));
    inside->addLayout(editRow_);

    // The view is given a pointer to the editor's own table, not a table of its own, so both work
    // on the same rows.
    grid_ = new RecordGridView(&editor_->grid(), gridName, frame);
    grid_->setMinimumHeight(150);
    inside->addWidget(grid_, 1);

    // The 存檔/結束 row is a widget and not a bare layout, so that setDetailLayout() can hide it in
    // one call.
    bottomRow_ = new QWidget(frame);
    auto* bottom = new QHBoxLayout(bottomRow_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    auto* save = new QPushButton(u"存檔"_s, bottomRow_);
    save->setObjectName(u"cmdSave"_s);
    QFont saveFont = save->font();
    saveFont.setBold(true);
    save->setFont(saveFont);
    auto* exit = new QPushButton(u"結束"_s, bottomRow_);
    exit->setObjectName(u"cmdExit"_s);
    bottom->addWidget(save);
    bottom->addWidget(exit);
    inside->addWidget(bottomRow_);

    connect(button(u"cmdAdd"_s), &QPushButton::clicked, this, &GridRecordEditorWindow::cmdAdd_Click);
    connect(button(u"cmdUpdate"_s), &QPushButton::clicked, this,
            &GridRecordEditorWindow::cmdUpdate_Click);
    connect(button(u"cmdDel"_s), &QPushButton::clicked, this, &GridRecordEditorWindow::cmdDel_Click);
    connect(save, &QPushButton::clicked, this, &GridRecordEditorWindow::cmdSave_Click);
    connect(exit, &QPushButton::clicked, this, &GridRecordEditorWindow::cmdExit_Click);
    connect(grid_, &RecordGridView::rowClicked, this, &GridRecordEditorWindow::grid_Click);
    MoveToTopLeft(this);
}

// Searches all descendants by object name and returns null when no button has that name. The
// callers in this class use the result unchecked, so they rely on the names given in build().
QPushButton* GridRecordEditorWindow::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

// The object name doubles as the key in the editor's `in`, so it must be unique among the inputs
// and match the name the editor uses. Being listed in boxes_ is what makes pullInputs() and
// pushInputs() copy the box.
QLineEdit* GridRecordEditorWindow::lineEdit(const QString& name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    KeyBehavior::setTypingLimit(box, maxLength);
    // Only the bank-code box selects its text on entry (bindBankPair).
    KeyBehavior::setSelectOnEntry(box, false);
    boxes_.append(box);
    return box;
}

QComboBox* GridRecordEditorWindow::comboBox(const QString& name, const QStringList& items,
                                            bool editable)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(editable);
    if (editable)
        list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(items);
    // Adding items to an empty combo box selects the first one, so the index is set back to -1 to
    // start with nothing chosen.
    list->setCurrentIndex(-1);
    combos_.append(list);
    return list;
}

// The position of a button in the list is the value kept in `in`, so the order of the captions
// matters: checking the third one stores "2". The QButtonGroup keeps the choice exclusive within
// this group, even when several groups share a parent. The first button starts checked, so a group
// with captions has a value from the outset.
QList<QRadioButton*> GridRecordEditorWindow::optionGroup(const QString& name,
                                                         const QStringList& captions)
{
    QList<QRadioButton*> buttons;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(name + u'_' + QString::number(i));
        group->addButton(b, i);
        buttons.append(b);
    }
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
    options_.append({name, buttons});
    return buttons;
}

QLabel* GridRecordEditorWindow::label(const QString& text, bool red)
{
    auto* l = new QLabel(text, this);
    if (red)
        setTextColour(l, QColor(255, 0, 0));
    return l;
}

QLayout* GridRecordEditorWindow::caption(const QString& text, bool required)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (required)
        row->addWidget(label(u"*"_s, true));
    row->addWidget(label(text));
    return row;
}

// Adding the buttons to this layout makes the frame their parent. They still exclude each other,
// since that depends on their QButtonGroup and not on the parent.
QWidget* GridRecordEditorWindow::optionFrame(const QList<QRadioButton*>& buttons)
{
    auto* frame = new QFrame(this);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : buttons)
        row->addWidget(b);
    return frame;
}

QPushButton* GridRecordEditorWindow::addButton(const QString& name, const QString& text, bool bottom)
{
    auto* b = new QPushButton(text, bottom ? bottomRow_ : frame_);
    b->setObjectName(name);
    if (bottom) {
        auto* row = static_cast<QHBoxLayout*>(bottomRow_->layout());
        // Each new button goes directly before 存檔, so several of them stand in the order they were
        // added.
        row->insertWidget(row->indexOf(button(u"cmdSave"_s)), b);
    } else {
        // build() puts three buttons and then the stretch into this row, so index 3 is the place
        // just before the stretch.
        editRow_->insertWidget(3 + extraEditButtons_++, b);
    }
    return b;
}

void GridRecordEditorWindow::setInputArea(QLayout* inputs)
{
    // Index 0 puts the inputs above the record buttons that build() has already placed in the
    // frame.
    static_cast<QVBoxLayout*>(frame_->layout())->insertLayout(0, inputs);
    KeyBehavior::install(this);
}

// Chains each widget to the one before it; a list of fewer than two does nothing. The static Qt
// function needs its class name here because this method hides it.
void GridRecordEditorWindow::setTabOrder(const QList<QWidget*>& order)
{
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Holds one pair per window. Once bankList_ is set, reload() also fills the list with banks and
// ClearInput() resets it.
void GridRecordEditorWindow::bindBankPair(QLineEdit* code, QComboBox* list)
{
    bankCode_ = code;
    bankList_ = list;
    KeyBehavior::setDigitsOnly(code);
    KeyBehavior::setSelectOnEntry(code, true);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    KeyBehavior::setDropDownOnFocus(list, true);
    // textChanged also fires for setText(), so the list follows a code that pushInputs() or
    // cboPayBank_LostFocus() writes, not just typing. The length passed is that of the untrimmed
    // text.
    connect(code, &QLineEdit::textChanged, this, [this](const QString& text) {
        SelectComboByCode(bankList_, TrimText(text), int(text.size()));
    });
    list->installEventFilter(this);
}

// Takes the code from the last seven characters of the list's text: "Some Bank 1234567" gives
// 1234567. A shorter text such as "123", or an ending that is not numeric, empties the code box.
void GridRecordEditorWindow::cboPayBank_LostFocus()
{
    const QString code = bankList_->currentText().right(7);
    bankCode_->setText(code.size() == 7 && IsNumericText(code) ? code : QString());
}

bool GridRecordEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bankList_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a drop-down also takes the focus away, with the popup reason. Without this test
        // the code would be overwritten or emptied before the user had chosen a bank.
        if (reason != Qt::PopupFocusReason)
            cboPayBank_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

// Stores a box's text, an option group's checked index as a number text, and a list's current
// text. A group with nothing checked keeps the entry it had.
void GridRecordEditorWindow::pullInputs()
{
    for (QLineEdit* box : std::as_const(boxes_))
        editor_->in.insert(box->objectName(), box->text());
    for (const auto& [name, buttons] : std::as_const(options_)) {
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                editor_->in.insert(name, QString::number(i));
        }
    }
    for (QComboBox* list : std::as_const(combos_))
        editor_->in.insert(list->objectName(), list->currentText());
}

// Copies `in` back to the widgets. A box or list without an entry stays as it is, while a group
// without one, or with a text that is no number, reads as 0 and checks its first button. Boxes
// come before lists, because a new bank code moves the bank list, and a listed combo box must end
// up with its own stored text.
void GridRecordEditorWindow::pushInputs()
{
    for (const auto& [name, buttons] : std::as_const(options_)) {
        const int i = editor_->in.value(name).toInt();
        if (i >= 0 && i < buttons.size() && !buttons[i]->isChecked())
            buttons[i]->setChecked(true);
    }
    for (QLineEdit* box : std::as_const(boxes_)) {
        const auto it = editor_->in.constFind(box->objectName());
        if (it != editor_->in.cend() && box->text() != it.value())
            box->setText(it.value());
    }
    for (QComboBox* list : std::as_const(combos_)) {
        const auto it = editor_->in.constFind(list->objectName());
        if (it == editor_->in.cend() || list->currentText() == it.value())
            continue;
        // An empty or unknown text gives -1, which leaves nothing chosen. An editable list then
        // still shows the stored text through setEditText().
        const int index = it.value().isEmpty() ? -1 : list->findText(it.value(), Qt::MatchExactly);
        list->setCurrentIndex(index);
        if (list->isEditable())
            list->setEditText(it.value());
    }
    inputsShown();
}

// The name is cleared before use, so one failed check moves the focus once. A name that no widget
// has leaves the focus where it is.
void GridRecordEditorWindow::focusPending()
{
    const QString name = editor_->pendingFocus;
    editor_->pendingFocus.clear();
    if (name.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(name))
        w->setFocus(Qt::OtherFocusReason);
}

void GridRecordEditorWindow::ClearInput()
{
    run([this] {
        editor_->ClearInput();
        return true;
    });
    // Done after run(), whose push would otherwise be able to overwrite it: a cleared window shows
    // the first bank, or nothing if the list is empty.
    if (bankList_) {
        bankList_->setCurrentIndex(bankList_->count() > 0 ? 0 : -1);
        if (bankList_->count() > 0)
            bankList_->setEditText(bankList_->itemText(0));
    }
}

// ---- showing and loading -------------------------------------------------

bool GridRecordEditorWindow::askSaveBeforeReload()
{
    // True means the reload may go ahead. An answer other than Yes also gives true, and the reload
    // then replaces the edits; only a save that fails returns false.
    if (!editor_->m_IsDirty || inDetailMode())
        return true;
    const MsgResult answer = MsgBox(u"資料已異動，是否需要存檔!!"_s, MsgButtons::YesNo);
    if (answer != MsgResult::Yes)
        return true;
    return run([this] { return editor_->Save(); });
}

bool GridRecordEditorWindow::reload()
{
    MoveToTopLeft(this);
    // Inside an MDI area the parent is the sub-window, and that is what has to be shown and made
    // active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        show();
        raise();
        activateWindow();
    }
    // The banks are loaded before the grid, so that the push at the end of the LoadGrid run finds
    // the items to choose from. If they cannot be loaded, LoadGrid is not run.
    if (bankList_) {
        bankList_->clear();
        const QString error = LoadBankNameCombo(bankList_);
        if (!error.isEmpty()) {
            editor_->MarkUnloaded();
            MsgBox(ApplicationErrorText(FileNotFound, error));
            return false;
        }
    }
    return run([this] { return editor_->LoadGrid(); });
}

bool GridRecordEditorWindow::FormShow()
{
    if (!askSaveBeforeReload())
        return false;
    return reload();
}

bool GridRecordEditorWindow::BeginDetailEdit(DetailEditHost* host, const QStringList& fieldCells,
                                             const QString& key)
{
    if (!askSaveBeforeReload())
        return false;
    host_ = host;
    // host_ is a plain pointer and does not notice when the query window is destroyed. hostWindow_
    // is a QPointer that turns null then, and closeEvent tests it before using host_.
    hostWindow_ = host ? host->detailHostWindow() : nullptr;
    detailValidated_ = false;
    setDetailLayout();
    // The key must be set before reload(), which marks the record with that key. The cells follow
    // the reload, so the query window's row replaces whatever loading put into the inputs.
    editor_->m_Key = key;
    reload();
    run([this, &fieldCells] {
        editor_->FieldCellsToInputs(fieldCells);
        return true;
    });
    setFocus();
    return true;
}

// Leaves the inputs and one closing button. 結束 sits in the row hidden here, so it is moved to the
// record button row; a widget is hidden when its parent changes, hence the show(). It keeps its
// name and its click handler, and cmdExit_Click() tells the two roles apart.
void GridRecordEditorWindow::setDetailLayout()
{
    grid_->hide();
    bottomRow_->hide();
    for (const char* name : {"cmdAdd", "cmdUpdate", "cmdDel"})
        button(QString::fromLatin1(name))->hide();
    QPushButton* exit = button(u"cmdExit"_s);
    exit->setText(u"更新"_s);
    editRow_->addWidget(exit);
    exit->show();
    adjustSize();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->adjustSize();
}

// ---- buttons and grid ----------------------------------------------------

void GridRecordEditorWindow::cmdAdd_Click()
{
    // The inputs are cleared only after a successful add. A failed one leaves them for correction,
    // with the focus where run() put it.
    if (run([this] { return editor_->ApplyEdit(GridEditMode::Add); })) {
        ClearInput();
        if (focusAfterAdd_)
            focusAfterAdd_->setFocus(Qt::OtherFocusReason);
        else if (!boxes_.isEmpty())
            boxes_.first()->setFocus(Qt::OtherFocusReason);
    }
}

void GridRecordEditorWindow::cmdUpdate_Click()
{
    run([this] { return editor_->ApplyEdit(GridEditMode::Upd); });
}

void GridRecordEditorWindow::cmdDel_Click()
{
    run([this] { return editor_->ApplyEdit(GridEditMode::Del); });
}

void GridRecordEditorWindow::cmdSave_Click()
{
    run([this] { return editor_->Save(); });
}

void GridRecordEditorWindow::grid_Click(int row)
{
    // Whatever SelectRow() puts into `in` reaches the widgets through the push in run().
    run([this, row] { return editor_->SelectRow(row); });
}

void GridRecordEditorWindow::cmdExit_Click()
{
    if (inDetailMode()) {
        // A failed check keeps the window open with the inputs as typed. The flag has to be set
        // before closeWindow(), because closeEvent reads it to decide on the hand-back.
        if (!run([this] { return editor_->ValidateInput(GridEditMode::Upd); }))
            return;
        detailValidated_ = true;
    }
    closeWindow();
}

void GridRecordEditorWindow::closeWindow()
{
    windowFrameOf(this)->close();
}

// In detail mode the close is accepted without a save question, since the inputs go to the query
// window and not to the store. Otherwise unsaved changes are asked about, and only a save that
// fails keeps the window open. The key is cleared on each accepted close, so it does not carry
// over to the next opening.
void GridRecordEditorWindow::closeEvent(QCloseEvent* event)
{
    if (inDetailMode()) {
        // Every way of closing hands the inputs back as they stand, unless
        // the editor takes back only what its 更新 validated.
        pullInputs();
        const QStringList cells = editor_->DetailFieldCells();
        const bool handBack = detailValidated_ || detailCloseHandsBack();
        detailValidated_ = false;
        // Detail mode ends before the host is called: inDetailMode() is already false while the
        // host reacts, and a second close cannot hand back twice.
        DetailEditHost* host = host_;
        host_ = nullptr;
        editor_->m_Key.clear();
        if (hostWindow_) {
            if (handBack)
                host->DetailEditClosed(cells);
            else
                host->DetailEditDiscarded();
        }
        event->accept();
        return;
    }
    if (editor_->m_IsDirty) {
        const MsgResult answer = MsgBox(u"資料已異動，是否需要存檔!!"_s, MsgButtons::YesNo);
        if (answer == MsgResult::Yes && !run([this] { return editor_->Save(); })) {
            // The save did not complete: the window stays open with its edits.
            event->ignore();
            return;
        }
    }
    editor_->m_Key.clear();
    event->accept();
}
