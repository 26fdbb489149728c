/*
 * Builds a media editor's window and keeps it in step with a MediaRecordEditor, which holds the
 * data and carries out the commands. User input goes one way: edits, focus changes, clicks and
 * closing are turned into calls on the model. The model answers as its observer's caller, through
 * fieldChanged, pageChanged and stateChanged, and each of these reads the current values back from
 * it. The syncing_ flag keeps a value written into a control from returning to the model as a user
 * edit. Fields are bound first, then buildStandardWindow lays out and wires the controls, then
 * openEditor starts the model and fills them.
 */
#include "media/common/ui/MediaEditorView.h"

#include "common/GlobalVar.h"
#include "platform/ui/KeyBehavior.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Dynamic properties by which the shared event filter recognises a control. Headers carry their
// column number; a cell carries its row only when it takes clicks, so the row property being
// absent is what makes a click on it do nothing.
const char* const CellColumnProperty = "mediaListColumn";
const char* const CellRowProperty = "mediaListRow";
const char* const HeaderProperty = "mediaListHeader";
// The model's field a control shows.
const char* const FieldProperty = "mediaField";

const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

// Colours one label. An invalid background, the default, leaves the label transparent; a valid one
// also needs autoFillBackground, since a label does not paint its Window colour otherwise.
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
} // namespace

// ---- the layout ----------------------------------------------------------------------

QList<MediaEditorLayout::Button> MediaEditorLayout::standardButtons()
{
    // The names are the keys for wireButton's command tables and for stateChanged's enabling, so a
    // name changed here must change there too. The order is both the left-to-right order and the
    // tab order after the fields.
    return {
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
}

// Works on the description, so it has an effect only before buildStandardWindow makes the buttons.
// A name that is not in the list changes nothing.
void MediaEditorLayout::setCaption(const QString& name, const QString& caption)
{
    for (Button& b : buttons)
        if (b.name == name) b.caption = caption;
}

// A button removed here is never created; stateChanged copes with that because it skips the names
// it cannot find.
void MediaEditorLayout::removeButton(const QString& name)
{
    buttons.removeIf([&name](const Button& b) { return b.name == name; });
}

MediaEditorLayout::Total MediaEditorLayout::Total::caption(const QString& text, const QColor& colour)
{
    return {Caption, QString(), text, colour, {}};
}

// `value` is kept by buildTotals and called again at each showTotals, so whatever it captures must
// live as long as the view does.
MediaEditorLayout::Total MediaEditorLayout::Total::count(const QString& name, const QColor& colour,
                                                         std::function<QString()> value)
{
    return {Count, name, QString(), colour, std::move(value)};
}

MediaEditorLayout::Total MediaEditorLayout::Total::amount(const QString& name, const QColor& colour,
                                                          std::function<QString()> value)
{
    return {Amount, name, QString(), colour, std::move(value)};
}

MediaEditorLayout::Total MediaEditorLayout::Total::gap()
{
    return {Gap, QString(), QString(), QColor(), {}};
}

// The field slots are sized once from the model and start null; bindField fills them, and a field
// that gets no control stays null. The model receives a plain pointer to this view, which the
// destructor takes back.
MediaEditorView::MediaEditorView(std::shared_ptr<MediaRecordEditor> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model))
{
    fields_.assign(size_t(model_->fieldCount()), nullptr);
    model_->setObserver(this);
}

MediaEditorView::~MediaEditorView()
{
    // The controls go after this object's members: nothing they still signal
    // while they are torn down may reach the model.
    for (QWidget* w : fields_)
        if (w) QObject::disconnect(w, nullptr, this, nullptr);
    // The model is shared and can outlive the window, so it must not keep a pointer to a view that
    // is gone.
    model_->setObserver(nullptr);
}

QColor MediaEditorView::normalBackground()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor MediaEditorView::highlightBackground()
{
    return QColor(0, 0, 255);
}

QColor MediaEditorView::highlightText()
{
    return QColor(255, 255, 0);
}

// Null when the position is outside the list, and also for a column number the list does not show,
// whose vector is empty.
QLabel* MediaEditorView::cell(int column, int row) const
{
    if (column < 0 || size_t(column) >= cells_.size() || row < 0
        || size_t(row) >= cells_[size_t(column)].size())
        return nullptr;
    return cells_[size_t(column)][size_t(row)];
}

QLabel* MediaEditorView::header(int column) const
{
    return column >= 0 && size_t(column) < headers_.size() ? headers_[size_t(column)] : nullptr;
}

// Searches the whole tree of children by object name, so it finds buttons in any of the rows; null
// when the layout has no such button.
QPushButton* MediaEditorView::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

QWidget* MediaEditorView::fieldWidget(int field) const
{
    return field >= 0 && size_t(field) < fields_.size() ? fields_[size_t(field)] : nullptr;
}

// ---- building ------------------------------------------------------------------------

void MediaEditorView::buildStandardWindow(QLayout* editArea, const MediaEditorLayout& layout)
{
    // The edit area's controls must be bound before this runs, because the tab order below is
    // taken from fields_. The rows are created here and placed further down.
    QLayout* serialRow = buildSerialRow();
    QLabel* notes = nullptr;
    if (!layout.note.isEmpty()) {
        notes = addLabel(QStringLiteral("lblNotes"), layout.note);
        notes->setWordWrap(true);
    }
    QLayout* paging = buildPagingRow();
    QWidget* list = buildList(layout.list);
    QLayout* totals = buildTotals(layout.totals);

    QList<QWidget*> tabOrder;
    // Without an explicit list the tab order follows the field numbers. Fields with no control are
    // left out in both cases, so the chain holds no null.
    if (layout.tabFields.isEmpty()) {
        for (QWidget* f : fields_)
            if (f) tabOrder.append(f);
    } else {
        for (int field : layout.tabFields)
            if (QWidget* f = fieldWidget(field)) tabOrder.append(f);
    }
    auto* buttons = new QHBoxLayout;
    for (const MediaEditorLayout::Button& button : layout.buttons) {
        QPushButton* b = addButton(button.name, button.caption);
        buttons->addWidget(b);
        tabOrder.append(b);
    }

    auto* root = new QVBoxLayout(this);
    root->addLayout(editArea);
    root->addLayout(serialRow);
    if (notes) root->addWidget(notes);
    root->addLayout(paging);
    root->addWidget(list);
    root->addLayout(totals);
    root->addLayout(buttons);

    // Tab order is set pair by pair, each call placing the second control after the first: for A,
    // B, C the calls are (A, B) and (B, C). The loop starts at 1 so that a list of one or none
    // makes no call.
    for (int i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // One pass wires the buttons of the serial, paging and bottom rows together, so it has to come
    // after all of them exist. Each pass adds connections, so a second one would make a click run
    // its command twice.
    for (QPushButton* b : findChildren<QPushButton*>()) wireButton(b);
    KeyBehavior::install(this);
}

// The delete label and its undo button start hidden; stateChanged shows or hides the two together
// from the model's delete mark.
QLayout* MediaEditorView::buildSerialRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(addLabel(QString(), QStringLiteral("目前編輯序號：")));
    QLabel* lblSerial = addLabel(QStringLiteral("lblSerial"), QString());
    colour(lblSerial, Blue);
    lblSerial->setMinimumWidth(60);
    row->addWidget(lblSerial);
    QLabel* lblDelete = addLabel(QStringLiteral("lblDelete"), QStringLiteral("已刪除"));
    colour(lblDelete, Yellow, Red);
    lblDelete->hide();
    row->addWidget(lblDelete);
    // The false keeps this button out of the tab order: it takes focus by a click only, as do the
    // paging buttons.
    QPushButton* cmdUnDelete = addButton(QStringLiteral("cmdUnDelete"), QStringLiteral("取消刪除"), false);
    cmdUnDelete->hide();
    row->addWidget(cmdUnDelete);
    row->addStretch();
    return row;
}

QLayout* MediaEditorView::buildPagingRow()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(addButton(QStringLiteral("cmdRefresh"), QStringLiteral("重新整理"), false));
    row->addWidget(addButton(QStringLiteral("cmdPrevious"), QStringLiteral("上一頁"), false));
    row->addWidget(addButton(QStringLiteral("cmdNext"), QStringLiteral("下一頁"), false));
    return row;
}

// Captions are fixed text. Counts and amounts start at "0" and are registered with their value
// function, so showTotals can refresh them without knowing the layout.
QLayout* MediaEditorView::buildTotals(const QList<MediaEditorLayout::Total>& pieces)
{
    using Total = MediaEditorLayout::Total;
    auto* row = new QHBoxLayout;
    for (const Total& t : pieces) {
        if (t.kind == Total::Gap) {
            row->addSpacing(30);
            continue;
        }
        if (t.kind == Total::Caption) {
            QLabel* l = addLabel(QString(), t.text);
            colour(l, t.colour);
            row->addWidget(l);
            continue;
        }
        const bool amount = t.kind == Total::Amount;
        QLabel* l = addLabel(t.name, QStringLiteral("0"));
        colour(l, t.colour);
        l->setAlignment(amount ? Qt::AlignRight : Qt::AlignHCenter);
        l->setMinimumWidth(amount ? 120 : 50);
        row->addWidget(l);
        // A figure given no value function is not registered and keeps its initial "0".
        if (t.value) totals_.emplace_back(l, t.value);
    }
    row->addStretch();
    return row;
}

// Connects a button by its object name, either to a command of the model or to one of this window
// that needs more than the model. A name in neither table is left unconnected, so an editor with a
// button of its own has to connect it itself.
void MediaEditorView::wireButton(QPushButton* b)
{
    using Handler = void (MediaRecordEditor::*)();
    static const std::pair<const char*, Handler> modelCommands[] = {
        {"cmdAdd", &MediaRecordEditor::cmdAdd_Click},
        {"cmdInsert", &MediaRecordEditor::cmdInsert_Click},
        {"cmdDelete", &MediaRecordEditor::cmdDelete_Click},
        {"cmdUpdate", &MediaRecordEditor::cmdUpdate_Click},
        {"cmdCancel", &MediaRecordEditor::cmdCancel_Click},
        {"cmdUnDelete", &MediaRecordEditor::cmdUnDelete_Click},
        {"cmdNewFile", &MediaRecordEditor::cmdNewFile_Click},
        {"cmdRefresh", &MediaRecordEditor::cmdRefresh_Click},
        {"cmdPrevious", &MediaRecordEditor::cmdPrevious_Click},
        {"cmdNext", &MediaRecordEditor::cmdNext_Click},
    };
    using Command = void (MediaEditorView::*)();
    static const std::pair<const char*, Command> windowCommands[] = {
        {"cmdPrint", &MediaEditorView::cmdPrint_Click},
        {"cmdOpenFile", &MediaEditorView::cmdOpenFile_Click},
        {"cmdSaveFile", &MediaEditorView::cmdSaveFile_Click},
        {"cmdExit", &MediaEditorView::cmdExit_Click},
    };
    const QString name = b->objectName();
    MediaRecordEditor* model = model_.get();
    // The init-capture copies the member pointer, since a structured binding cannot be captured by
    // name in C++17. The bare model pointer is kept valid by the view's own shared_ptr.
    for (const auto& [known, handler] : modelCommands)
        if (name == QLatin1String(known))
            connect(b, &QPushButton::clicked, this, [model, handler = handler] { (model->*handler)(); });
    for (const auto& [known, command] : windowCommands)
        if (name == QLatin1String(known))
            connect(b, &QPushButton::clicked, this, [this, command = command] { (this->*command)(); });
}

// Builds the header row and a full page of empty cells. A column has two numbers: its index, by
// which the model and the vectors know it, and its place x on screen, which follows the order of
// the list.
QWidget* MediaEditorView::buildList(const QList<ListColumn>& columns)
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("listArea"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);

    // The vectors are sized by the highest index, not by the number of columns. Columns with
    // indexes 0, 2 and 5 give size 6, where 1, 3 and 4 keep a null header and no cells; an empty
    // list gives size 0.
    int maxIndex = -1;
    for (const ListColumn& c : columns) maxIndex = std::max(maxIndex, c.index);
    headers_.assign(size_t(maxIndex + 1), nullptr);
    cells_.assign(size_t(maxIndex + 1), {});
    passive_.assign(size_t(maxIndex + 1), false);

    int x = 0;
    for (const ListColumn& c : columns) {
        auto* h = new QLabel(c.header, box);
        h->setObjectName(QStringLiteral("lblTable_%1").arg(c.index));
        h->setFrameStyle(QFrame::Box | QFrame::Plain);
        h->setAlignment(Qt::AlignCenter);
        h->setMinimumWidth(c.width);
        h->setProperty(HeaderProperty, c.index);
        h->installEventFilter(this);
        grid->addWidget(h, 0, x);
        headers_[size_t(c.index)] = h;

        passive_[size_t(c.index)] = c.passive;
        auto& column = cells_[size_t(c.index)];
        column.assign(MediaRecordEditor::PageRows, nullptr);
        // A page always has PageRows labels, whatever the number of records; paging changes their
        // texts, not the labels.
        for (int row = 0; row < MediaRecordEditor::PageRows; ++row) {
            auto* l = new QLabel(box);
            l->setObjectName(QStringLiteral("lblTable%1_%2").arg(c.index).arg(row));
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAlignment(c.alignment | Qt::AlignVCenter);
            l->setMinimumWidth(c.width);
            l->setMinimumHeight(22);
            l->setAutoFillBackground(true);
            l->setProperty(CellColumnProperty, c.index);
            // A passive column has neither the row property nor the filter, so clicking it selects
            // nothing; paintHighlight leaves it unhighlighted as well.
            if (!c.passive) {
                l->setProperty(CellRowProperty, row);
                l->installEventFilter(this);
            }
            // Grid row 0 holds the headers, so page row 0 sits in grid row 1.
            grid->addWidget(l, row + 1, x);
            column[size_t(row)] = l;
        }
        // The minimum width doubles as the stretch factor, so columns of 50 and 100 share extra
        // width about 1 to 2 and keep their proportions.
        grid->setColumnStretch(x, c.width);
        ++x;
    }
    // Gives the new cells their first colours and records the row painted, so stateChanged
    // repaints only once the highlight moves.
    paintHighlight();
    return box;
}

QPushButton* MediaEditorView::addButton(const QString& name, const QString& caption, bool tabStop)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (!tabStop) b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// A label without a name is one nothing looks up later; those that stateChanged updates must be
// named.
QLabel* MediaEditorView::addLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, this);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QLineEdit* MediaEditorView::lineEdit(int field, int maxLength, bool digitsOnly)
{
    auto* box = new QLineEdit(this);
    KeyBehavior::setTypingLimit(box, maxLength);
    bindField(field, box);
    if (digitsOnly) KeyBehavior::setDigitsOnly(box);
    return box;
}

QComboBox* MediaEditorView::combo(int field)
{
    auto* list = new QComboBox(this);
    bindField(field, list);
    return list;
}

QLabel* MediaEditorView::label(const char* text)
{
    return addLabel(QString(), QString::fromUtf8(text));
}

// Ties a box to a model field in both directions: fields_ lets fieldChanged find it, the property
// lets the event filter report which field was left. A field number out of range leaves the box
// unbound.
void MediaEditorView::bindField(int field, QLineEdit* box)
{
    if (field < 0 || size_t(field) >= fields_.size()) return;
    fields_[size_t(field)] = box;
    box->setObjectName(model_->fieldName(field));
    box->setProperty(FieldProperty, field);
    box->installEventFilter(this);
    // textChanged fires for setText as well as for typing, so without the syncing_ test each value
    // shown by fieldChanged would be sent back to the model as an edit.
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (!syncing_) model_->setFieldText(field, text);
    });
}

void MediaEditorView::bindField(int field, QComboBox* list)
{
    if (field < 0 || size_t(field) >= fields_.size()) return;
    fields_[size_t(field)] = list;
    list->setObjectName(model_->fieldName(field));
    list->setProperty(FieldProperty, field);
    list->installEventFilter(this);
    connect(list, &QComboBox::currentIndexChanged, this, [this, field](int index) {
        if (!syncing_) model_->setFieldIndex(field, index);
    });
    // An editable list reports two things: the index when an item is picked, and the text when it
    // is typed. A fixed list reports the index alone.
    if (model_->isEditableList(field)) {
        list->setEditable(true);
        connect(list, &QComboBox::editTextChanged, this, [this, field](const QString& text) {
            if (!syncing_) model_->setFieldText(field, text);
        });
    }
}

void MediaEditorView::openEditor()
{
    // The program's settings reach the editor here, not through its globals.
    model_->setSettings(g_intRecLimit, g_strToday);
    // The settings have to be in place before the form opens. Afterwards every field, the page and
    // the state are read once, so the first display does not depend on which changes the model
    // reported while opening.
    model_->FormOpen();
    for (int f = 0; f < model_->fieldCount(); ++f) fieldChanged(f);
    pageChanged();
    stateChanged();
}

// ---- model to widgets --------------------------------------------------------------

void MediaEditorView::fieldChanged(int field)
{
    // The model may report a field that this window has no control for; such a report is ignored.
    QWidget* w = fieldWidget(field);
    if (!w) return;
    w->setEnabled(model_->fieldEnabled(field));
    // The old value is restored rather than set to false, so a call made inside another one does
    // not lift the outer call's guard too early.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        const QString text = model_->fieldText(field);
        // Setting an equal text would still move the cursor to the end and clear the undo history,
        // which would disturb someone typing in the middle of the box when the model reports the
        // same text back.
        if (box->text() != text) box->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        const QStringList items = model_->fieldItems(field);
        // The items are compared first because refilling drops the selection and the typed text.
        // The loop stops at the first difference, and a difference in count skips it entirely.
        bool same = list->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = list->itemText(i) == items[i];
        if (!same) {
            list->clear();
            list->addItems(items);
        }
        // The index comes after the items, as it refers to them, and before the text, because
        // choosing an index puts that item's text in the edit box. Typed text that matches no item
        // would be overwritten if it were set first.
        if (list->currentIndex() != model_->fieldIndex(field))
            list->setCurrentIndex(model_->fieldIndex(field));
        if (list->isEditable() && list->currentText() != model_->fieldText(field))
            list->setEditText(model_->fieldText(field));
    }
    syncing_ = wasSyncing;
}

void MediaEditorView::pageChanged()
{
    // The vector position is the model's column number, so columns not on screen are simply empty
    // here. Only cells whose text differs are touched, which spares the rest a repaint.
    for (size_t c = 0; c < cells_.size(); ++c)
        for (size_t r = 0; r < cells_[c].size(); ++r) {
            QLabel* l = cells_[c][r];
            if (!l) continue;
            const QString text = model_->pageCell(int(c), int(r));
            if (l->text() != text) l->setText(text);
        }
    // The totals have no notification of their own; they are refreshed with each page.
    showTotals();
}

void MediaEditorView::stateChanged()
{
    const RecordButtons& b = model_->buttons();
    // Editors may have removed any of these buttons from their layout, so a missing one is
    // skipped.
    auto enable = [this](const char* name, bool on) {
        if (QPushButton* p = button(QLatin1String(name))) p->setEnabled(on);
    };
    enable("cmdAdd", b.add);
    enable("cmdInsert", b.insert);
    enable("cmdUpdate", b.update);
    enable("cmdDelete", b.remove);
    enable("cmdCancel", b.cancel);

    const bool marked = model_->deleteMarkShown();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblDelete"))) l->setVisible(marked);
    if (QPushButton* p = button(QStringLiteral("cmdUnDelete"))) p->setVisible(marked);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblSerial"))) {
        if (l->text() != model_->serialCaption()) l->setText(model_->serialCaption());
    }
    if (windowTitle() != model_->caption()) setWindowTitle(model_->caption());
    // A repaint sets the palette of every cell, so it is done only when the highlighted row is not
    // the one last painted.
    if (paintedHighlight_ != model_->highlightRow()) paintHighlight();
}

void MediaEditorView::setCellColours(QLabel* label, const QColor& background, const QColor& text)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
}

// A negative row means nothing is highlighted yet. Otherwise the whole grid is painted, not just
// the new row, which also returns the previously highlighted row to normal: going from row 2 to
// row 5 resets 2 in the same pass.
void MediaEditorView::paintHighlight()
{
    const int row = model_->highlightRow();
    const QColor face = normalBackground();
    const QColor faceText = QApplication::palette().color(QPalette::ButtonText);
    for (size_t c = 0; c < cells_.size(); ++c)
        for (size_t r = 0; r < cells_[c].size(); ++r) {
            QLabel* l = cells_[c][r];
            if (!l) continue;
            if (row < 0) {
                // The mark column shows red until the first highlight repaints it.
                setCellColours(l, face, c == 0 ? QColor(255, 0, 0) : faceText);
            } else if (int(r) == row && !passive_[c]) {
                setCellColours(l, highlightBackground(), highlightText());
            } else {
                setCellColours(l, face, faceText);
            }
        }
    // Must be recorded on each paint, or stateChanged would compare against an old row and skip or
    // repeat work.
    paintedHighlight_ = row;
}

void MediaEditorView::formLoaded()
{
    // The first load happens before the window sits in its frame; showEvent
    // places it then. A later load (清除) moves the frame back to the corner.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
}

void MediaEditorView::focusField(int field)
{
    if (QWidget* w = fieldWidget(field)) w->setFocus(Qt::OtherFocusReason);
}

// ---- user to model ----------------------------------------------------------------

bool MediaEditorView::eventFilter(QObject* watched, QEvent* event)
{
    // Tells the model when a field loses focus to another control in the window. The visibility
    // test keeps out focus lost while the window is hidden. The event itself is passed on, so the
    // control still handles its own loss of focus.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const QVariant field = watched->property(FieldProperty);
        // Focus that goes to another window (a message box, another
        // application) or a popup has not left the field for another field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (field.isValid() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            model_->fieldLeft(field.toInt());
    }
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            const QVariant row = watched->property(CellRowProperty);
            // A row is selected on release. Qt sends a double click as press, release, double
            // click, release, so double-clicking a cell calls lblTable_Click twice with the same
            // row.
            if (row.isValid() && event->type() == QEvent::MouseButtonRelease) {
                model_->lblTable_Click(row.toInt());
                return true;
            }
            const QVariant headerIndex = watched->property(HeaderProperty);
            // Headers answer to a double click only; they carry no row, so a single click falls
            // through to the default handling.
            if (headerIndex.isValid() && event->type() == QEvent::MouseButtonDblClick) {
                model_->lblTable_DblClick(headerIndex.toInt());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Inside an MDI area the frame is what must close; it closes its inner widget in turn, so
// closeEvent is still asked and can refuse. Closing only this widget would leave the frame's part
// to chance.
void MediaEditorView::closeWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void MediaEditorView::showTotals()
{
    // Each figure is worked out afresh by its function; the label is written only when the text
    // differs.
    for (const auto& [label, value] : totals_) {
        const QString text = value();
        if (label->text() != text) label->setText(text);
    }
}

void MediaEditorView::cmdSaveFile_Click()
{
    model_->SaveFile();
}

void MediaEditorView::cmdOpenFile_Click()
{
    model_->OpenMediaFile();
}

void MediaEditorView::cmdExit_Click()
{
    closeWindow();
}

// Uses the save button's own command, so saving on the way out runs the same checks and dialogs.
void MediaEditorView::saveBeforeClose()
{
    cmdSaveFile_Click();
}

void MediaEditorView::closeEvent(QCloseEvent* event)
{
    // A Yes runs the save; when it does not complete (cancelled, refused,
    // failed) the window stays open with its changes.
    if (model_->ConfirmSaveChanges([this] { saveBeforeClose(); }))
        event->accept();
    else
        event->ignore();
}

void MediaEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show places the frame; after that, hiding and showing the window leaves it
    // where the user moved it.
    if (!placed_) {
        placed_ = true;
        // The top left corner of the main window's client area.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(0, 0);
    }
}
