/*
 * Fills four fee boxes for one fee type, watches them for edits and writes them back to the fee
 * file. A load copies the file into m_dicFee, shows one type's row and takes a trimmed snapshot;
 * later change tests compare the boxes with that snapshot. A save runs the other way: check the
 * boxes, put them into m_dicFee, write the collection, then take a new snapshot. Closing the
 * window and switching the fee type ask the same question and stop when the save they started
 * returns false.
 */
#include "datastore/ui/frmDaxFeeSet.h"

#include "common/GlobalVar.h"
#include "common/TextProcs.h"
#include "common/ui/ChildWindowSlot.h"
#include "datastore/StoreSave.h"
#include "datastore/modDataSetProc.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/KeyBehavior.h"
#include "platform/ui/WindowFrame.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kFeeLength = 4;

const QString kDirtyQuestion = u"資料已異動，是否需要存檔!!"_s;

QLineEdit* makeFeeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    KeyBehavior::setTypingLimit(box, kFeeLength);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Tells a file that failed to read from one that is not there yet. After a failed read only the
// first blocks saving; without a file, a save may go ahead.
bool feeFileExists()
{
    return QFileInfo::exists(programPath(u"DataSet/FeeAmt.dat"_s));
}
} // namespace

frmDaxFeeSet::frmDaxFeeSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmDaxFeeSet"_s);
    setWindowTitle(u"手續費設定"_s);
    buildControls();
    Form_Load();
}

void frmDaxFeeSet::buildControls()
{
    auto* heading = new QLabel(u"收費方式："_s, this);
    auto* across = new QGroupBox(u"跨行匯款"_s, this);
    across->setObjectName(u"Frame1"_s);
    auto* own = new QGroupBox(u"自行匯款"_s, this);
    own->setObjectName(u"Frame2"_s);

    txtAcross200Limit = makeFeeBox(across, "txtAcross200Limit");
    txtAcrossIncrease100 = makeFeeBox(across, "txtAcrossIncrease100");
    txt200Limit = makeFeeBox(own, "txt200Limit");
    txtIncrease100 = makeFeeBox(own, "txtIncrease100");
    cmdSave = makeButton(this, "cmdSave", u"存檔"_s);
    cmdExit = makeButton(this, "cmdExit", u"結束"_s);

    auto* acrossGrid = new QGridLayout(across);
    acrossGrid->addWidget(new QLabel(u"200萬以內(含)"_s, across), 0, 0);
    acrossGrid->addWidget(txtAcross200Limit, 0, 1);
    acrossGrid->addWidget(new QLabel(u"每增100萬"_s, across), 1, 0);
    acrossGrid->addWidget(txtAcrossIncrease100, 1, 1);
    auto* ownGrid = new QGridLayout(own);
    ownGrid->addWidget(new QLabel(u"手續費設定"_s, own), 0, 0);
    ownGrid->addWidget(txt200Limit, 0, 1);
    // The same-bank fee per further million is kept but not shown.
    auto* hiddenLabel = new QLabel(u"每增100萬"_s, own);
    ownGrid->addWidget(hiddenLabel, 1, 0);
    ownGrid->addWidget(txtIncrease100, 1, 1);
    hiddenLabel->hide();
    txtIncrease100->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addWidget(heading);
    root->addWidget(across);
    root->addWidget(own);
    root->addLayout(buttons);

    // The chain leaves out txtIncrease100, since a hidden box cannot take the focus.
    QWidget::setTabOrder(txtAcross200Limit, txtAcrossIncrease100);
    QWidget::setTabOrder(txtAcrossIncrease100, txt200Limit);
    QWidget::setTabOrder(txt200Limit, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdExit);
    KeyBehavior::install(this);

    connect(cmdSave, &QPushButton::clicked, this, &frmDaxFeeSet::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDaxFeeSet::cmdExit_Click);
}

// The order here is the index order of FeeTable::Amounts. Loading, saving and the snapshot pair
// boxes with amounts by position alone, so a box moved in this list would show and save another
// box's fee.
QList<QLineEdit*> frmDaxFeeSet::boxes() const
{
    return {txtAcross200Limit, txtAcrossIncrease100, txt200Limit, txtIncrease100};
}

FeeTable::Amounts frmDaxFeeSet::boxTexts() const
{
    FeeTable::Amounts texts;
    const QList<QLineEdit*> all = boxes();
    for (int i = 0; i < 4; ++i)
        texts[i] = all[i]->text();
    return texts;
}

void frmDaxFeeSet::Form_Load()
{
    MoveToTopLeft(this);
    loadFees();
}

// Starts by dropping the old snapshot and showing the defaults, so both early returns leave
// default amounts in the boxes and no snapshot, which IsFeeChanged reports as changed.
void frmDaxFeeSet::loadFees()
{
    // The type is copied so that a later save goes to the row that was loaded, even if
    // g_strFeeType has changed meanwhile.
    m_FeeType = g_strFeeType;
    m_snapshot.reset();
    m_FileUnread = false;
    const QList<QLineEdit*> all = boxes();
    for (int i = 0; i < 4; ++i)
        all[i]->setText(FeeTable::defaults()[i]);

    m_dicFee.clear();
    const QString result = ReadFeeAmtData(m_dicFee, &m_FeeStamp);
    if (!result.isEmpty()) {
        // A file that is there but was not read whole must not be written
        // back from the part that was read.
        m_FileUnread = feeFileExists();
        MsgBox(result);
        return;
    }
    // The file itself has been read by now, so an error here leaves m_FileUnread false and does
    // not block a later save.
    const FeeTable::Found found = FeeTable::amountsOfType(m_dicFee, m_FeeType);
    if (!found.error.isEmpty()) {
        MsgBox(u"應用程式錯誤(13-"_s + found.error + u')');
        return;
    }
    for (int i = 0; i < 4; ++i)
        all[i]->setText(found.amounts[i]);
    SaveFeeSnapshot();
}

// Keeps trimmed texts, because IsFeeChanged trims the boxes too: "15 " after a loaded "15" is no
// change.
void frmDaxFeeSet::SaveFeeSnapshot()
{
    FeeTable::Amounts trimmed = boxTexts();
    for (QString& text : trimmed)
        text = TrimText(text);
    m_snapshot = trimmed;
}

bool frmDaxFeeSet::IsFeeChanged() const
{
    if (!m_snapshot)
        return true;
    const FeeTable::Amounts now = boxTexts();
    for (int i = 0; i < 4; ++i)
        if (TrimText(now[i]) != (*m_snapshot)[i]) return true;
    return false;
}

// Works in two passes: every blank box becomes "0" before the first one is tested, so the boxes
// may have been altered even when the result is false.
bool frmDaxFeeSet::CheckFeeInput()
{
    const QList<QLineEdit*> all = boxes();
    for (QLineEdit* box : all)
        if (TrimText(box->text()).isEmpty()) box->setText(u"0"_s);
    for (QLineEdit* box : all) {
        if (!FeeTable::isFeeText(box->text())) {
            MsgBox(u"金額輸入錯誤!!"_s);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Returns true only after the file is written. When the write fails, m_dicFee already holds the
// new amounts but the snapshot is still the old one, so the edits go on counting as unsaved.
bool frmDaxFeeSet::saveFees()
{
    if (!CheckFeeInput())
        return false;
    if (m_FileUnread) {
        MsgBox(u"FeeAmt.dat檔案讀取錯誤，未存檔!!"_s);
        return false;
    }
    // The boxes always hold the fees of the type they were loaded for, so
    // they are saved under that type.
    FeeTable::setAmountsOfType(m_dicFee, m_FeeType, boxTexts());
    if (!SaveStoreFile(StoreKind::FeeAmt, m_FeeStamp,
                       [&](StoreStamp* stamp) { return WriteFeeAmtData(m_dicFee, stamp); }))
        return false;
    MsgBox(u"手續費設定：成功"_s);
    SaveFeeSnapshot();
    return true;
}

void frmDaxFeeSet::cmdSave_Click()
{
    saveFees();
}

void frmDaxFeeSet::cmdExit_Click()
{
    CloseWindowOrFrame(this);
}

// The conditions run left to right: unchanged boxes ask nothing, and any answer but Yes closes
// without saving.
void frmDaxFeeSet::closeEvent(QCloseEvent* event)
{
    if (IsFeeChanged()
        && MsgBox(kDirtyQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
        && !saveFees()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Choosing the type already shown returns at once and keeps unsaved edits in the boxes. Otherwise
// any save comes first, under the old type.
bool frmDaxFeeSet::ChangeFeeType(const QString& type)
{
    if (type == m_FeeType)
        return true;
    if (IsFeeChanged()
        && MsgBox(kDirtyQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
        && !saveFees())
        return false;
    // Must come before loadFees, which takes the type to show from this global.
    g_strFeeType = type;
    loadFees();
    return true;
}

// The cast gives null for no window as well as for one of another class. Both return true, and
// g_strFeeType is then left for the caller to set.
bool frmDaxFeeSet::SwitchLoadedWindow(QWidget* loaded, const QString& type)
{
    auto* window = qobject_cast<frmDaxFeeSet*>(loaded);
    return !window || window->ChangeFeeType(type);
}
