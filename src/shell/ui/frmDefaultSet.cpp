/*
 * Lets the user edit two stores in one window: the named settings of DefaultSet.dat and the bank
 * list of BankCode.dat. Form_Load reads both into the boxes and List1, keeping a stamp of each in
 * m_Stamps. From then on List1 itself is the working copy, which the add, update and delete
 * handlers change in memory, and nothing reaches the disk until saveSettings collects the rows and
 * boxes and hands them over with the stamps. m_IsDirty ties the parts together: edits set it, a
 * finished load or save clears it, and closeEvent asks about saving while it is set.
 */
#include "shell/ui/frmDefaultSet.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "common/ui/ChildWindowSlot.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"
#include "platform/ui/WindowFrame.h"
#include "shell/DefaultSetFile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The bare title; cmdUpdate_Click builds its marked title from it by adding an asterisk.
const QString kCaption = QStringLiteral("基本設定");
// Item data of List1: the bytes of an entry read with bytes that are not Big5.
constexpr int KeptBytesRole = Qt::UserRole;

// A maxLength of 0 means no typing limit is set, as for txtCName. The object name matches the
// member name, and the parent owns the box.
QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        KeyBehavior::setTypingLimit(box, maxLength);
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Keeps Qt from making the button react to Enter by itself when the window sits in a dialog.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Refuses text Big5 cannot hold, naming the first such character.
bool checkWritable(QLineEdit* box, const QString& what)
{
    const QString text = box->text();
    // The result is an index, so 0 is a hit on the first character and a negative value means none
    // was found. This test comes before the Big5 one so that a control character is reported by
    // its name.
    if (const qsizetype at = Big5::controlCharAt(text); at >= 0) {
        MsgBox(what + QStringLiteral("含有") + Big5::controlCharName(text[at]) + QStringLiteral("，請修改！"));
        box->setFocus();
        return false;
    }
    // Filled by canEncode when it fails, so that the message can show the user which character to
    // change.
    QString bad;
    if (Big5::canEncode(text, &bad))
        return true;
    MsgBox(what + QStringLiteral("含有無法以Big5儲存的字元「") + Big5::shownChar(bad) + QStringLiteral("」，請修改！"));
    box->setFocus();
    return false;
}
} // namespace

// The order matters: Form_Load writes into the boxes and List1, which buildControls creates and
// connects.
frmDefaultSet::frmDefaultSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDefaultSet"));
    buildControls();
    Form_Load();
}

void frmDefaultSet::buildControls()
{
    auto* frameBCI = new QGroupBox(QStringLiteral("支票託收"), this);
    frameBCI->setObjectName(QStringLiteral("Frame1"));
    auto* frameRemit = new QGroupBox(QStringLiteral("整批匯款"), this);
    frameRemit->setObjectName(QStringLiteral("Frame2"));
    auto* frameTransfer = new QGroupBox(QStringLiteral("整批轉帳"), this);
    frameTransfer->setObjectName(QStringLiteral("Frame3"));
    auto* frameBanks = new QGroupBox(QStringLiteral("常用銀行代碼管理"), this);
    frameBanks->setObjectName(QStringLiteral("Frame4"));

    txtAcno = makeBox(frameBCI, "txtAcno", 12);
    txtRemitBank = makeBox(frameRemit, "txtRemitBank", 7);
    txtCName = makeBox(frameRemit, "txtCName", 0);
    txtBank = makeBox(frameTransfer, "txtBank", 7);
    // The limit of 7 fits the layout of a List1 entry, which List1_Click splits by position: seven
    // characters of code, a space, then the name.
    txtBankCode = makeBox(frameBanks, "txtBankCode", 7);
    txtBankName = makeBox(frameBanks, "txtBankName", 20);
    List1 = new QListWidget(frameBanks);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row order is file order: Form_Load adds the entries as read and saveSettings writes them
    // from row 0 down, so sorting here would reorder the saved list.
    List1->setSortingEnabled(false);
    cmdAdd = makeButton(frameBanks, "cmdAdd", QStringLiteral("新 增"));
    cmdUpdate = makeButton(frameBanks, "cmdUpdate", QStringLiteral("修 改"));
    cmdDelete = makeButton(frameBanks, "cmdDelete", QStringLiteral("刪 除"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("儲存後離開"));
    cmdQuit = makeButton(this, "cmdQuit", QStringLiteral("離 開"));

    auto* bci = new QGridLayout(frameBCI);
    bci->addWidget(makeLabel(frameBCI, "Label1", QStringLiteral("原存行帳號：")), 0, 0);
    bci->addWidget(txtAcno, 0, 1);
    auto* remit = new QGridLayout(frameRemit);
    remit->addWidget(makeLabel(frameRemit, "Label2", QStringLiteral("匯款銀行：")), 0, 0);
    remit->addWidget(txtRemitBank, 0, 1);
    remit->addWidget(makeLabel(frameRemit, "Label3", QStringLiteral("匯款人：")), 1, 0);
    remit->addWidget(txtCName, 1, 1);
    auto* transfer = new QGridLayout(frameTransfer);
    transfer->addWidget(makeLabel(frameTransfer, "Label4", QStringLiteral("轉出銀行：")), 0, 0);
    transfer->addWidget(txtBank, 0, 1);

    auto* banks = new QGridLayout(frameBanks);
    banks->addWidget(makeLabel(frameBanks, "Label5", QStringLiteral("銀行代碼：")), 0, 0);
    banks->addWidget(txtBankCode, 0, 1);
    banks->addWidget(makeLabel(frameBanks, "Label6", QStringLiteral("名稱：")), 1, 0);
    banks->addWidget(txtBankName, 1, 1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(cmdAdd);
    editButtons->addWidget(cmdUpdate);
    editButtons->addWidget(cmdDelete);
    banks->addLayout(editButtons, 2, 0, 1, 2);
    banks->addWidget(makeLabel(frameBanks, "Label7", QStringLiteral("已列入之銀行代碼：")), 3, 0, 1, 2);
    banks->addWidget(List1, 4, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(frameBCI);
    left->addWidget(frameRemit);
    left->addWidget(frameTransfer);
    left->addStretch(1);
    auto* frames = new QHBoxLayout;
    frames->addLayout(left);
    frames->addWidget(frameBanks, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdQuit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(frames);
    root->addLayout(buttons);

    QWidget::setTabOrder(txtAcno, txtRemitBank);
    QWidget::setTabOrder(txtRemitBank, txtCName);
    QWidget::setTabOrder(txtCName, txtBank);
    QWidget::setTabOrder(txtBank, txtBankCode);
    QWidget::setTabOrder(txtBankCode, txtBankName);
    QWidget::setTabOrder(txtBankName, cmdAdd);
    QWidget::setTabOrder(cmdAdd, cmdUpdate);
    QWidget::setTabOrder(cmdUpdate, cmdDelete);
    QWidget::setTabOrder(cmdDelete, List1);
    QWidget::setTabOrder(List1, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdQuit);

    // Every box selects its text on entry; the code and account boxes take
    // digits only. Enter does not move on in this window.
    KeyBehavior::install(this, false);
    for (QLineEdit* box : {txtAcno, txtRemitBank, txtBank, txtBankCode})
        KeyBehavior::setDigitsOnly(box);

    // textChanged also fires for setText, so loading marks the window as changed until Form_Load
    // resets the flag. The two bank entry boxes are left out on purpose: their text counts only
    // once it is added to List1 or replaces an entry there, and List1_Click fills them on a mere
    // selection.
    for (QLineEdit* box : {txtAcno, txtRemitBank, txtCName, txtBank})
        connect(box, &QLineEdit::textChanged, this, [this] { setDirty(); });
    // A click on the entry already selected fills the boxes again too.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmDefaultSet::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDefaultSet::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDefaultSet::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDefaultSet::cmdSave_Click);
    connect(cmdQuit, &QPushButton::clicked, this, &frmDefaultSet::cmdQuit_Click);
}

// Fills the window from both files, reports unreadable bytes in one message, selects the first
// entry and last of all clears the changed flag.
void frmDefaultSet::Form_Load()
{
    // The top left corner of the main window's client area; while the window
    // is still loading, before it sits in its frame, the slot places it.
    MoveToTopLeft(this);
    setWindowTitle(kCaption);

    QList<int> badSettings;
    // A setting absent from the file gives an empty box. badSettings collects the numbers of the
    // lines that hold bytes which are not Big5, for the warning below.
    const QHash<QString, QString> settings = ReadDefaultSetFile(&badSettings, &m_Stamps.defaultSet);
    txtAcno->setText(settings.value(QStringLiteral("原存行帳號")));
    txtRemitBank->setText(settings.value(QStringLiteral("匯款銀行")));
    txtCName->setText(settings.value(QStringLiteral("匯款人")));
    txtBank->setText(settings.value(QStringLiteral("轉出銀行")));

    {
        // Keeps List1_Click from running while rows are cleared and added; the first entry is
        // selected after this block, when signals work again.
        const QSignalBlocker block(List1);
        List1->clear();
        QByteArray bankBytes;
        const BankLines file = ReadBankCodeFile(&bankBytes);
        // The stamp is taken from the very bytes that were parsed, so it describes the list on
        // show even if the file changes meanwhile. A failed read leaves an empty stamp.
        m_Stamps.bankCode = file.ok ? StoreStampOfBytes(bankBytes) : StoreStamp{};
        // A list that is there but could not be read must not be saved over
        // with the empty list shown in its place.
        m_BankListUnread = !file.ok && QFileInfo::exists(BankCodeFilePath());
        if (file.ok) {
            // badLineBytes is keyed by line number counted from 1, while lines is indexed from 0:
            // the entry at i = 0 looks up key 1. Passing List1 to the item's constructor appends
            // it to the list, which then owns it.
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                auto* item = new QListWidgetItem(BankSettingsItem(file.lines[i]), List1);
                // The entry's own bytes travel with its item: an entry the
                // user leaves alone is written back byte for byte; 修改
                // replaces the item, and with it these bytes.
                if (const auto kept = file.badLineBytes.constFind(int(i + 1));
                    kept != file.badLineBytes.constEnd())
                    item->setData(KeptBytesRole, *kept);
            }
        }
        List1->setCurrentRow(-1);
        // This window rewrites both files: it says which entries it cannot
        // read, and keeps their bytes as they are.
        QStringList bad;
        for (int n : file.badLines)
            bad << QStringLiteral("BankCode.dat第%1行「%2」").arg(n).arg(BankSettingsItem(file.lines[n - 1]));
        for (int n : badSettings)
            bad << QStringLiteral("DefaultSet.dat第%1行").arg(n);
        if (!bad.isEmpty())
            MsgBox(bad.join(QChar(u'\r')) + QChar(u'\r') + QStringLiteral("含有不是Big5的位元組，無法辨識的字以「\uFFFD」顯示。"),
                   MsgButtons::OK, MsgIcon::Warning);
    }
    // With an empty list there is nothing to change or delete, so those two buttons stay disabled
    // until cmdAdd_Click adds an entry.
    if (List1->count() > 0) {
        List1->setCurrentRow(0);
        List1_Click();   // also when row 0 was already current
        setEditButtons(true);
    } else {
        setEditButtons(false);
    }
    // Must stay after the setText calls above, which trigger setDirty; otherwise closing an
    // untouched window would ask about saving.
    m_IsDirty = false;
}

// Returns -1 unless the current row is also selected, since Qt tracks the two separately and a row
// can be current without being highlighted. The row < 0 test has to come first, because item(-1)
// is null and would be dereferenced.
int frmDefaultSet::selectedRow() const
{
    const int row = List1->currentRow();
    if (row < 0 || !List1->item(row)->isSelected())
        return -1;
    return row;
}

// cmdAdd is not included, as adding needs no existing entry.
void frmDefaultSet::setEditButtons(bool enabled)
{
    cmdUpdate->setEnabled(enabled);
    cmdDelete->setEnabled(enabled);
}

// Splits an entry by position: "1234567 ABC" gives the code "1234567" from left(7) and the name
// "ABC" from mid(8), which skips the space at index 7. An entry of eight characters or fewer gives
// an empty name. With nothing selected the boxes keep their text.
void frmDefaultSet::List1_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString item = List1->item(row)->text();
    txtBankCode->setText(item.left(7));
    txtBankName->setText(item.mid(8));
}

// Builds an entry in the layout that List1_Click takes apart. Stops at the first bad box, moves
// the focus there and leaves *item untouched, so callers may use the text only after a true
// result.
bool frmDefaultSet::entryFromBoxes(QString* item)
{
    if (!CheckBankCode(txtBankCode->text())) {
        MsgBox(QStringLiteral("銀行代碼輸入錯誤！"));
        txtBankCode->setFocus();
        return false;
    }
    if (!checkWritable(txtBankName, QStringLiteral("名稱")))
        return false;
    *item = txtBankCode->text() + QLatin1Char(' ') + txtBankName->text();
    return true;
}

// Appends at the end without comparing with the entries already there, so the same code added
// twice gives two rows. The new item carries no kept bytes and is saved from its text.
void frmDefaultSet::cmdAdd_Click()
{
    QString item;
    if (!entryFromBoxes(&item))
        return;
    List1->addItem(item);
    setDirty();
    setEditButtons(true);
}

// Selection, input and confirmation are checked in that order before the list is touched, so
// backing out at any point leaves the entry as it was.
void frmDefaultSet::cmdUpdate_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        MsgBox(QStringLiteral("請選擇銀行代碼!"));
        return;
    }
    QString item;
    if (!entryFromBoxes(&item))
        return;
    if (MsgBox(QStringLiteral("是否要修改？"), MsgButtons::YesNo, MsgIcon::Question, QString(),
               MsgResult::No)
        != MsgResult::Yes)
        return;
    {
        // The changed entry moves to the end; nothing stays selected and the
        // boxes keep what was typed.
        const QSignalBlocker block(List1);
        // takeItem gives up ownership, hence the delete. Qt may make a neighbouring row current
        // when one is removed, so the current row is cleared afterwards; with signals blocked,
        // List1_Click does not overwrite the boxes. Changing B in A, B, C gives A, C, B.
        delete List1->takeItem(row);
        List1->setCurrentRow(-1);
        List1->addItem(item);
    }
    setDirty();
    setWindowTitle(kCaption + QStringLiteral(" *"));
}

void frmDefaultSet::cmdDelete_Click()
{
    const int row = selectedRow();
    if (row < 0) {
        MsgBox(QStringLiteral("請選擇銀行代碼!"));
        return;
    }
    if (MsgBox(QStringLiteral("是否要刪除？"), MsgButtons::YesNo, MsgIcon::Question, QString(),
               MsgResult::No)
        != MsgResult::Yes)
        return;
    {
        // As signals are blocked, the boxes still hold the deleted entry, and it can be put back
        // with cmdAdd.
        const QSignalBlocker block(List1);
        delete List1->takeItem(row);
        List1->setCurrentRow(-1);
    }
    setDirty();
    if (List1->count() == 0)
        setEditButtons(false);
}

// Checks the four settings boxes and stops at the first failure with the focus on that box. Bank
// entries are not checked here: typed ones passed entryFromBoxes, and loaded ones are taken as
// read.
bool frmDefaultSet::ValidateSettings()
{
    if (!CheckBankCode(txtBank->text())) {
        MsgBox(QStringLiteral("轉出銀行代碼輸入錯誤！"));
        txtBank->setFocus();
        return false;
    }
    if (!CheckBankCode(txtRemitBank->text())) {
        MsgBox(QStringLiteral("匯款銀行代碼輸入錯誤！"));
        txtRemitBank->setFocus();
        return false;
    }
    // The account is optional: a blank one passes, and CheckAcctNo sees it only when something is
    // left after trimming.
    if (!TrimText(txtAcno->text()).isEmpty() && !CheckAcctNo(txtAcno->text())) {
        MsgBox(QStringLiteral("原存行帳號輸入錯誤！！"));
        txtAcno->setFocus();
        return false;
    }
    return checkWritable(txtCName, QStringLiteral("匯款人"));
}

// Shared by cmdSave_Click and closeEvent. Returns true only after a completed save; each failure
// shows its own message and leaves m_IsDirty as it was, so the changes still count as unsaved.
bool frmDefaultSet::saveSettings()
{
    if (!ValidateSettings())
        return false;
    // Stops the whole save, DefaultSet.dat included, because both files go through the one
    // SaveBasicSettings call. Saving again does not help, as the flag is set by Form_Load alone.
    if (m_BankListUnread) {
        MsgBox(QStringLiteral("BankCode.dat檔案讀取錯誤，未存檔！"), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // Two parallel lists, one element per row. An entry without kept bytes still adds an empty
    // array, so that index i means the same entry in both.
    QStringList bankLines;
    QList<QByteArray> keptBytes;
    bankLines.reserve(List1->count());
    keptBytes.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i) {
        bankLines.append(BankLineFromSettingsItem(List1->item(i)->text()));
        keptBytes.append(List1->item(i)->data(KeptBytesRole).toByteArray());
    }
    const DefaultSetValues values{txtAcno->text(), txtRemitBank->text(), txtCName->text(),
                                  txtBank->text()};
    // An empty result means success; otherwise it is the text to show. The stamps taken at load go
    // along by pointer.
    const QString error = SaveBasicSettings(values, bankLines, keptBytes, &m_Stamps);
    if (!error.isEmpty()) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // Cleared before the window closes, so that closeEvent does not ask about changes just saved.
    m_IsDirty = false;
    return true;
}

// Saves even when nothing was changed, and keeps the window open when the save fails so that the
// input can be corrected.
void frmDefaultSet::cmdSave_Click()
{
    if (saveSettings())
        closeWindow();
}

// Asks nothing itself; the question about unsaved changes belongs to closeEvent, which also covers
// closing by the frame's own button.
void frmDefaultSet::cmdQuit_Click()
{
    closeWindow();
}

void frmDefaultSet::closeWindow()
{
    CloseWindowOrFrame(this);
}

// Without changes the window just closes. On Yes it closes only if the save succeeds, since a
// failed one would lose the input; any other answer closes it and drops the changes.
void frmDefaultSet::closeEvent(QCloseEvent* event)
{
    if (m_IsDirty) {
        const MsgResult answer = MsgBox(QStringLiteral("尚未存檔，是否要儲存？"), MsgButtons::YesNo,
                                        MsgIcon::Question, QString(), MsgResult::No);
        if (answer == MsgResult::Yes && !saveSettings()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
