/*
 * Lets the user search for records, mark a row, delete it or have it edited in another window, and
 * save the result. The window handles layout and dialogs, while query_ holds the rows and the
 * unsaved mark m_IsDirty. 維護 passes the marked row to an editor window and disables this one; the
 * editor answers later through DetailEditClosed or DetailEditDiscarded, which enable it again.
 * detailFlag_ is true between the two, and both answers are ignored without it.
 */
#include "payees/ui/PayeeQueryWindow.h"

#include "common/ui/ChildWindowSlot.h"
#include "payees/ui/GridRecordEditorWindow.h"
#include "payees/ui/RecordGridView.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The usual form with four criteria, passed on to the general constructor. Their order here is
// also the order in which cmdQuery_Click() hands the texts to Query().
PayeeQueryWindow::PayeeQueryWindow(PayeeQueryKind kind, const QString& name,
                                   const QString& caption, const QString& gridName,
                                   const QString& codeBox, const QString& codeCaption,
                                   const QString& nameBox, const QString& nameCaption,
                                   bool& detailFlag, QWidget* parent)
    : PayeeQueryWindow(std::move(kind), name, caption, gridName,
                       {{u"txtGroup"_s, u"類別："_s, 5},
                        {u"txtBusinessNo"_s, u"統一證號/身份證號："_s, 10},
                        {codeBox, codeCaption, 10},
                        {nameBox, nameCaption, 35}},
                       u"(請至少輸入一查詢條件)"_s, detailFlag, parent)
{
}

PayeeQueryWindow::PayeeQueryWindow(PayeeQueryKind kind, const QString& name,
                                   const QString& caption, const QString& gridName,
                                   const QList<Criterion>& criteria, const QString& hint,
                                   bool& detailFlag, QWidget* parent)
    : QWidget(parent), query_(std::move(kind)), detailFlag_(detailFlag)
{
    setObjectName(name);
    setWindowTitle(caption);

    auto* fmQuery = new QFrame(this);
    fmQuery->setObjectName(u"fmQuery"_s);
    fmQuery->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(fmQuery);
    for (int i = 0; i < criteria.size(); ++i) {
        QLineEdit* box = criteriaBox(criteria[i].box, criteria[i].maxLength);
        if (criteria[i].maxLength >= 35)
            box->setMinimumWidth(280);
        // Two criteria share a row, each taking a caption column and a box column. The fourth one
        // (i = 3) lands in row 1 with its caption in column 2 and its box in column 3, which
        // leaves column 4 for the query button.
        g->addWidget(new QLabel(criteria[i].caption, this), i / 2, (i % 2) * 2, Qt::AlignRight);
        g->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }
    auto* cmdQuery = new QPushButton(u"查詢"_s, this);
    cmdQuery->setObjectName(u"cmdQuery"_s);
    g->addWidget(cmdQuery, 0, 4);
    // With more than two criteria row 1 is occupied, so the hint goes under the query button. With
    // one or two, row 1 is free and the hint runs across columns 1 to 3.
    if (criteria.size() > 2)
        g->addWidget(new QLabel(hint, this), 1, 4);
    else
        g->addWidget(new QLabel(hint, this), 1, 1, 1, 3);

    grid_ = new RecordGridView(&query_.grid(), gridName, this);
    grid_->setMinimumSize(640, 220);

    auto* buttons = new QHBoxLayout;
    auto add = [this, buttons](const char* objectName, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(objectName));
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    QPushButton* cmdUpdate = add("cmdUpdate", "維護");
    QPushButton* cmdDel = add("cmdDel", "刪除");
    buttons->addStretch();
    QPushButton* cmdSave = add("cmdSave", "存檔");
    QPushButton* cmdExit = add("cmdExit", "結束");

    auto* root = new QVBoxLayout(this);
    root->addWidget(fmQuery);
    root->addWidget(grid_, 1);
    root->addLayout(buttons);

    // Tab runs through the criteria in the order they were created, then to 查詢 and along the
    // buttons at the bottom.
    for (int i = 1; i < criteria_.size(); ++i)
        QWidget::setTabOrder(criteria_[i - 1], criteria_[i]);
    if (!criteria_.isEmpty())
        QWidget::setTabOrder(criteria_.last(), cmdQuery);
    QWidget::setTabOrder(cmdQuery, cmdUpdate);
    QWidget::setTabOrder(cmdUpdate, cmdDel);
    QWidget::setTabOrder(cmdDel, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdExit);
    KeyBehavior::install(this);

    connect(cmdQuery, &QPushButton::clicked, this, &PayeeQueryWindow::cmdQuery_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &PayeeQueryWindow::cmdUpdate_Click);
    connect(cmdDel, &QPushButton::clicked, this, &PayeeQueryWindow::cmdDel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &PayeeQueryWindow::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &PayeeQueryWindow::cmdExit_Click);
    connect(grid_, &RecordGridView::rowClicked, this, &PayeeQueryWindow::grid_Click);
    // A double click does the same as 維護. The slot takes no row and works on the row marked in the
    // table.
    connect(grid_, &RecordGridView::rowDoubleClicked, this, &PayeeQueryWindow::cmdUpdate_Click);

    // Form_Load
    MoveToTopLeft(this);
    query_.Load();
}

PayeeQueryWindow::~PayeeQueryWindow() = default;

// The place in criteria_ fixes both the tab order and the position of the text passed to Query().
QLineEdit* PayeeQueryWindow::criteriaBox(const QString& name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    KeyBehavior::setTypingLimit(box, maxLength);
    KeyBehavior::setSelectOnEntry(box, false);
    criteria_.append(box);
    return box;
}

void PayeeQueryWindow::cmdQuery_Click()
{
    QStringList texts;
    for (QLineEdit* box : std::as_const(criteria_))
        texts.append(box->text());
    // When no criterion was filled in, the focus returns to the first box, so the window needs at
    // least one criterion.
    if (query_.Query(texts) == PayeeQuery::QueryResult::NoCriteria)
        criteria_.first()->setFocus(Qt::OtherFocusReason);
}

void PayeeQueryWindow::grid_Click(int row)
{
    query_.SelectRow(row);
}

void PayeeQueryWindow::cmdDel_Click()
{
    query_.Delete();
}

// Hands the first marked row to the editor and locks this window until the editor answers. The
// window's own state changes only after BeginDetailEdit() has succeeded, so a refusal leaves
// nothing to undo.
void PayeeQueryWindow::cmdUpdate_Click()
{
    GridRecordTable& table = query_.grid();
    const int row = table.firstMarkedRow();
    if (row < 0) {
        MsgBox(u"欲異動明細，請先選擇一筆資料"_s, MsgButtons::OK, MsgIcon::None, u"警告訊息"_s);
        return;
    }
    GridRecordEditorWindow* editor = detailEditor();
    if (!editor)
        return;
    const int keyColumn = table.keyColumn();
    // Takes columns 1 up to the one before the key: with the key in column 6 these are the five
    // cells of columns 1 to 5. DetailEditClosed() receives its cells in this same layout.
    const QStringList cells = table.rowCells(row).mid(1, keyColumn - 1);
    if (!editor->BeginDetailEdit(this, cells, table.cell(row, keyColumn).trimmed()))
        return;
    // The row is remembered by its index. That holds because the window is disabled while the
    // editor is open, so no query or delete from here can shift the rows.
    detailRow_ = row;
    setFrameEnabled(false);
    detailFlag_ = true;
    // The old value is kept so that a discarded edit can restore it. While the editor is open the
    // window counts as changed, so closing it then brings up the save question.
    dirtyBeforeDetail_ = query_.m_IsDirty;
    query_.m_IsDirty = true;
}

// The row was not touched, so the unsaved mark goes back to what it was before the editor opened.
// Changes made earlier therefore still count as unsaved.
void PayeeQueryWindow::DetailEditDiscarded()
{
    if (!detailFlag_)
        return;
    query_.m_IsDirty = dirtyBeforeDetail_;
    setFrameEnabled(true);
    detailFlag_ = false;
}

// Writes the editor's cells into the remembered row. The unsaved mark set by cmdUpdate_Click() is
// not put back here, unlike after a discarded edit.
void PayeeQueryWindow::DetailEditClosed(const QStringList& fieldCells)
{
    if (!detailFlag_)
        return;
    query_.WriteBackRow(detailRow_, fieldCells);
    setFrameEnabled(true);
    detailFlag_ = false;
}

// Switches the window and, where it sits in a separate frame, that frame too. windowFrameOf() can
// return the window itself, and then the first call is enough.
void PayeeQueryWindow::setFrameEnabled(bool enabled)
{
    setEnabled(enabled);
    QWidget* frame = windowFrameOf(this);
    if (frame != this)
        frame->setEnabled(enabled);
}

void PayeeQueryWindow::cmdSave_Click()
{
    query_.Save();
}

void PayeeQueryWindow::cmdExit_Click()
{
    windowFrameOf(this)->close();
}

// Only the answer Yes followed by a failed save keeps the window open; any other answer closes it
// and drops the changes.
void PayeeQueryWindow::closeEvent(QCloseEvent* event)
{
    if (query_.m_IsDirty) {
        const MsgResult answer = MsgBox(u"資料已異動，是否需要存檔!!"_s, MsgButtons::YesNo);
        if (answer == MsgResult::Yes && !query_.Save()) {
            // The save did not complete: the window stays open with its changes.
            event->ignore();
            return;
        }
    }
    // Ends a hand-over still in progress, so an editor that closes later finds the flag false and
    // its answer is ignored. A refused close returns before this and leaves the hand-over running.
    detailFlag_ = false;
    event->accept();
}
