/*
 * Edits the list of conversion types and their rules in memory, and writes it to disk when the
 * user saves. Row i of lstType stands for m_Types[i], and row k of lstRule for the k-th
 * fixed-width piece of that type's Rules string, so each edit must change the data and the list
 * together. Lists are changed with their signals blocked, then the follow-up is called directly:
 * selectTypeRow runs lstType_Click, which rebuilds the rules and ends in refreshRuleArea. Deleting
 * a type just marks it, which keeps the rows in step and lets it be recovered until then.
 */
#include "convert/ui/frmTransFormatSetting.h"

#include "common/ui/ChildWindowSlot.h"
#include "platform/Dialogs.h"
#include "platform/ui/WindowFrame.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace T = TransFormatTexts;

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// A null name leaves the object name unset, which is how the fixed captions are made; labels whose
// text changes later get a name.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption = QString())
{
    auto* label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// A line of labels: caption pieces around one value label.
QHBoxLayout* labelLine(std::initializer_list<QWidget*> pieces)
{
    // The line has no parent yet. The caller has to add it to another layout, which then takes
    // ownership of it.
    auto* line = new QHBoxLayout;
    for (QWidget* w : pieces)
        line->addWidget(w);
    line->addStretch(1);
    return line;
}

// The columns are fixed because refreshRuleArea reads the numbers back out of this text.
// "011005021" becomes "011 (005) -> 021", with the numbers starting at offsets 0, 5 and 13; a
// change to the spacing here needs the same change there.
QString ruleRow(const QString& item)
{
    return item.mid(0, 3) + QStringLiteral(" (") + item.mid(3, 3) + QStringLiteral(") -> ") + item.mid(6, 3);
}

QString ruleCountMessage(int n)
{
    return QStringLiteral("已設定了 ") + QString::number(n) + QStringLiteral(" 項轉換");
}

// Asks one number of an add command; nullopt (after its message) when the
// answer is refused.
std::optional<qint64> askNumber(const QString& field)
{
    // The answer goes to ReadPromptNumber as InputBox returned it, and a non-empty message is the
    // sign of refusal. The value is used only when the message is empty.
    const PromptNumber n = ReadPromptNumber(InputBox(T::Prompt(field), T::PromptTitle), field);
    if (!n.message.isEmpty()) {
        MsgBox(n.message);
        return std::nullopt;
    }
    return n.value;
}

// The same, with a range check that names its own message.
template <class Check>
std::optional<qint64> askNumber(const QString& field, Check check)
{
    // Calls the overload above, which has already shown its message when it returns nullopt, so
    // this one leaves without a second box.
    const std::optional<qint64> n = askNumber(field);
    if (!n)
        return std::nullopt;
    // The check sees a number that has already been read, and returns an empty string to accept it
    // or the text to show when it refuses.
    const QString message = check(*n);
    if (!message.isEmpty()) {
        MsgBox(message);
        return std::nullopt;
    }
    return n;
}

} // namespace

frmTransFormatSetting::frmTransFormatSetting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransFormatSetting"));
    buildControls();
    Form_Load();
}

void frmTransFormatSetting::buildControls()
{
    // Both lists use a fixed-width font so that the zero-padded numbers, and the "X" or blank in
    // front of a type, line up from row to row.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* frameType = new QGroupBox(QStringLiteral("轉換類型"), this);
    frameType->setObjectName(QStringLiteral("Frame1"));
    lstType = new QListWidget(frameType);
    lstType->setObjectName(QStringLiteral("lstType"));
    lstType->setFont(fixed);
    lblOrgTotalLength = makeLabel(frameType, "lblOrgTotalLength");
    lblDestTotalLength = makeLabel(frameType, "lblDestTotalLength");
    cmdAddType = makeButton(frameType, "cmdAddType", QStringLiteral("新增"));
    cmdDeleteType = makeButton(frameType, "cmdDeleteType", QStringLiteral("刪除"));
    cmdRecover = makeButton(frameType, "cmdRecover", QStringLiteral("回復"));

    auto* typeLegend = labelLine({makeLabel(frameType, nullptr, QStringLiteral("AAA")),
                                             makeLabel(frameType, nullptr, QStringLiteral("BBB")),
                                             makeLabel(frameType, nullptr, QStringLiteral("轉換資料名稱"))});
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(cmdAddType);
    typeButtons->addWidget(cmdDeleteType);
    typeButtons->addWidget(cmdRecover);
    auto* typeBox = new QVBoxLayout(frameType);
    typeBox->addLayout(typeLegend);
    typeBox->addWidget(lstType, 1);
    typeBox->addLayout(labelLine({makeLabel(frameType, nullptr, QStringLiteral("A:來源")),
                                             makeLabel(frameType, nullptr, QStringLiteral("資料的長度")),
                                             lblOrgTotalLength, makeLabel(frameType, nullptr, QStringLiteral("位"))}));
    typeBox->addLayout(labelLine({makeLabel(frameType, nullptr, QStringLiteral("B:目的")),
                                             makeLabel(frameType, nullptr, QStringLiteral("資料的長度")),
                                             lblDestTotalLength, makeLabel(frameType, nullptr, QStringLiteral("位"))}));
    typeBox->addLayout(typeButtons);

    auto* frameRule = new QGroupBox(QStringLiteral("轉換規則編輯"), this);
    frameRule->setObjectName(QStringLiteral("Frame2"));
    lstRule = new QListWidget(frameRule);
    lstRule->setObjectName(QStringLiteral("lstRule"));
    lstRule->setFont(fixed);
    lblOrgBegin = makeLabel(frameRule, "lblOrgBegin");
    lblOrgBytes = makeLabel(frameRule, "lblOrgBytes");
    lblDestBegin = makeLabel(frameRule, "lblDestBegin");
    lblMessage = makeLabel(frameRule, "lblMessage");
    cmdAddRule = makeButton(frameRule, "cmdAddRule", QStringLiteral("新增"));
    cmdDeleteRule = makeButton(frameRule, "cmdDeleteRule", QStringLiteral("刪除"));

    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(cmdAddRule);
    ruleButtons->addWidget(cmdDeleteRule);
    auto* ruleBox = new QVBoxLayout(frameRule);
    ruleBox->addLayout(labelLine({makeLabel(frameRule, nullptr, QStringLiteral("AAA")),
                                             makeLabel(frameRule, nullptr, QStringLiteral("(BBB)")),
                                             makeLabel(frameRule, nullptr, QStringLiteral(" -> ")),
                                             makeLabel(frameRule, nullptr, QStringLiteral("CCC"))}));
    ruleBox->addWidget(lstRule, 1);
    ruleBox->addLayout(labelLine({makeLabel(frameRule, nullptr, QStringLiteral("A:")),
                                             makeLabel(frameRule, nullptr, QStringLiteral("從來源檔案的第")),
                                             lblOrgBegin, makeLabel(frameRule, nullptr, QStringLiteral("位"))}));
    ruleBox->addLayout(labelLine({makeLabel(frameRule, nullptr, QStringLiteral("B:")),
                                             makeLabel(frameRule, nullptr, QStringLiteral("資料長度")),
                                             lblOrgBytes, makeLabel(frameRule, nullptr, QStringLiteral("位"))}));
    ruleBox->addLayout(labelLine({makeLabel(frameRule, nullptr, QStringLiteral("C:")),
                                             makeLabel(frameRule, nullptr, QStringLiteral("轉換到目的檔案的第")),
                                             lblDestBegin, makeLabel(frameRule, nullptr, QStringLiteral("位"))}));
    ruleBox->addWidget(lblMessage);
    ruleBox->addLayout(ruleButtons);

    cmdSaveConfig = makeButton(this, "cmdSaveConfig", QStringLiteral("立即儲存"));
    cmdSaveExit = makeButton(this, "cmdSaveExit", QStringLiteral("儲存後結束"));
    cmdExit = makeButton(this, "cmdExit", QStringLiteral("不儲存結束"));
    auto* frames = new QHBoxLayout;
    frames->addWidget(frameType, 1);
    frames->addWidget(frameRule, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveConfig);
    buttons->addWidget(cmdSaveExit);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(frames, 1);
    root->addLayout(buttons);
    resize(640, 420);

    // Connected before the constructor calls Form_Load, so the code that fills the lists has to
    // block these signals itself. The lambdas drop the row number, as the handlers look up the
    // current row.
    connect(lstType, &QListWidget::currentRowChanged, this, [this] { lstType_Click(); });
    connect(lstRule, &QListWidget::currentRowChanged, this, [this] { lstRule_Click(); });
    // QListWidget has no signal for gaining focus, so eventFilter watches for it.
    lstRule->installEventFilter(this);
    connect(cmdAddType, &QPushButton::clicked, this, &frmTransFormatSetting::cmdAddType_Click);
    connect(cmdDeleteType, &QPushButton::clicked, this, &frmTransFormatSetting::cmdDeleteType_Click);
    connect(cmdRecover, &QPushButton::clicked, this, &frmTransFormatSetting::cmdRecover_Click);
    connect(cmdAddRule, &QPushButton::clicked, this, &frmTransFormatSetting::cmdAddRule_Click);
    connect(cmdDeleteRule, &QPushButton::clicked, this, &frmTransFormatSetting::cmdDeleteRule_Click);
    connect(cmdSaveConfig, &QPushButton::clicked, this, &frmTransFormatSetting::cmdSaveConfig_Click);
    connect(cmdSaveExit, &QPushButton::clicked, this, &frmTransFormatSetting::cmdSaveExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTransFormatSetting::cmdExit_Click);
}

// Runs at construction and again after cmdSaveConfig_Click has saved. Each run replaces m_Types,
// so calling it with unsaved edits would lose them.
void frmTransFormatSetting::Form_Load()
{
    MoveToTopLeft(this);
    setWindowTitle(QStringLiteral("檔案資料格式轉換設定"));

    const TransFormatFile file = ReadTransFormatFile(true);
    // A file that is there but could not be read is never saved over.
    m_FileUnread = !file.ok;
    // The types and the stamp come from the same read and must stay a pair, because saveFile hands
    // both to WriteTransFormatFile.
    m_Types = file.types;
    m_Stamp = file.stamp;
    if (m_FileUnread)
        MsgBox(QStringLiteral("TransFormat.dat檔案讀取錯誤(") + file.error + QStringLiteral(")!!"),
               MsgButtons::OK, MsgIcon::Critical);
    {
        const QSignalBlocker block(lstType);
        lstType->clear();
        for (const TransFormatType& t : std::as_const(m_Types))
            lstType->addItem(typeRow(t));
    }
    // Also right for an empty list: row 0 is then not below the count, so selectTypeRow selects
    // nothing and the buttons that need a type are disabled.
    selectTypeRow(0);
}

// Lengths are padded to three digits and the name comes last, so names of different length do not
// shift the columns. Lengths 80 and 120 with the name "ABC" give " 080 120 ABC", or "X080 120 ABC"
// once the type is deleted.
QString frmTransFormatSetting::typeRow(const TransFormatType& t) const
{
    const auto three = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    return (t.Deleted ? QStringLiteral("X") : QStringLiteral(" ")) + three(t.OrgLength) + QLatin1Char(' ')
        + three(t.DestLength) + QLatin1Char(' ') + t.TypeName;
}

// Returns -1 when no row is current or the row has no entry in m_Types. Callers must test for this
// before indexing.
int frmTransFormatSetting::selectedType() const
{
    const int row = lstType->currentRow();
    return row >= 0 && row < m_Types.size() ? row : -1;
}

// A row at or past the end becomes -1, no selection, and a row of -1 stays so.
void frmTransFormatSetting::selectTypeRow(int row)
{
    {
        const QSignalBlocker block(lstType);
        lstType->setCurrentRow(row < lstType->count() ? row : -1);
    }
    lstType_Click();   // also when the row was already current
}

void frmTransFormatSetting::RefreshTypeList()
{
    // Read before clear(), which resets the current row. Marking a type deleted or recovered does
    // not move it in m_Types, so the same row still names the same type afterwards.
    const int row = lstType->currentRow();
    {
        const QSignalBlocker block(lstType);
        lstType->clear();
        for (const TransFormatType& t : std::as_const(m_Types))
            lstType->addItem(typeRow(t));
    }
    selectTypeRow(row);
}

void frmTransFormatSetting::lstType_Click()
{
    const int t = selectedType();
    cmdDeleteType->setEnabled(t >= 0);
    cmdAddRule->setEnabled(t >= 0);
    // The t >= 0 test must come first, since it keeps m_Types from being indexed with -1.
    cmdRecover->setEnabled(t >= 0 && m_Types[t].Deleted);
    {
        // Without the blocker, clearing the list and choosing the first row could run
        // lstRule_Click in the middle of the rebuild. The call to refreshRuleArea at the end does
        // that work once, with the new type's rules in place.
        const QSignalBlocker block(lstRule);
        lstRule->clear();
        if (t >= 0) {
            for (const QString& item : RuleItems(m_Types[t].Rules))
                lstRule->addItem(ruleRow(item));
        }
        if (lstRule->count() > 0)
            lstRule->setCurrentRow(0);
    }
    lblOrgTotalLength->setText(t >= 0 ? QString::number(m_Types[t].OrgLength) : QString());
    lblDestTotalLength->setText(t >= 0 ? QString::number(m_Types[t].DestLength) : QString());
    refreshRuleArea();
}

void frmTransFormatSetting::lstRule_Click()
{
    refreshRuleArea();
}

bool frmTransFormatSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRule && event->type() == QEvent::FocusIn)
        refreshRuleArea();   // lstRule_GotFocus
    // The event is passed on and not reported as handled, so the list still does its own focus
    // work.
    return QWidget::eventFilter(watched, event);
}

// Tells three states apart: no rules, rules with none selected, and a selected rule. The first two
// blank the number labels but show different messages. The delete button follows the rule count
// and not the selection, so cmdDeleteRule_Click has to test the row again.
void frmTransFormatSetting::refreshRuleArea()
{
    const int n = lstRule->count();
    cmdDeleteRule->setEnabled(n > 0);
    const int row = lstRule->currentRow();
    if (n == 0 || row < 0) {
        lblMessage->setText(n == 0 ? QStringLiteral("尚未設定轉換") : ruleCountMessage(n));
        lblOrgBegin->clear();
        lblOrgBytes->clear();
        lblDestBegin->clear();
        return;
    }
    lblMessage->setText(ruleCountMessage(n));
    // The numbers as the selected row shows them (characters 1-3, 6-8, 14-16).
    const QString text = lstRule->item(row)->text();
    lblOrgBegin->setText(PlainNumber(text.mid(0, 3)));
    lblOrgBytes->setText(PlainNumber(text.mid(5, 3)));
    lblDestBegin->setText(PlainNumber(text.mid(13, 3)));
}

void frmTransFormatSetting::cmdAddType_Click()
{
    const std::optional<QString> name = InputBox(T::Prompt(T::TypeName), T::PromptTitle);
    // The optional is passed whole, so this check also decides about a prompt that gave no answer.
    // *name is read further down on the strength of an empty refusal.
    const QString refusal = CheckTypeNameAnswer(name);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    const auto org = askNumber(T::OrgLength, [](qint64 v) { return CheckTypeLength(v, T::OrgLength); });
    if (!org)
        return;
    const auto dest = askNumber(T::DestLength, [](qint64 v) { return CheckTypeLength(v, T::DestLength); });
    if (!dest)
        return;

    // Nothing is stored until all three answers have been accepted, so a refusal at any prompt
    // leaves the list as it was. The narrowing to int comes after CheckTypeLength has passed both
    // numbers.
    TransFormatType t;
    t.TypeName = *name;
    t.OrgLength = int(*org);
    t.DestLength = int(*dest);
    // Appended at the end here and in lstType below, which keeps row and index equal; the last row
    // is then the new type.
    m_Types.append(t);
    {
        const QSignalBlocker block(lstType);
        lstType->addItem(typeRow(t));
    }
    selectTypeRow(lstType->count() - 1);
}

void frmTransFormatSetting::cmdDeleteType_Click()
{
    const int t = selectedType();
    if (t < 0)
        return;
    // The entry keeps its place and its rules, and the row is redrawn with an "X". Removing it
    // would shift the index of every later type and leave cmdRecover_Click nothing to restore.
    m_Types[t].Deleted = true;
    RefreshTypeList();
}

void frmTransFormatSetting::cmdRecover_Click()
{
    const int t = selectedType();
    if (t < 0)
        return;
    m_Types[t].Deleted = false;
    RefreshTypeList();
}

void frmTransFormatSetting::cmdAddRule_Click()
{
    const int t = selectedType();
    if (t < 0)
        return;
    // A reference into m_Types, also captured by the checks below, so the list must not grow or
    // shrink while the prompts are open.
    const TransFormatType& type = m_Types[t];
    const auto b = askNumber(T::OrgBegin, [&](qint64 v) { return CheckRuleOrgBegin(v, type); });
    if (!b)
        return;
    // The order of the prompts matters: the byte count is checked together with the start already
    // given, and the destination together with the count. Five bytes from position 11, for
    // instance, take positions 11 to 15.
    const auto n = askNumber(T::OrgBytes, [&](qint64 v) { return CheckRuleOrgBytes(*b, v, type); });
    if (!n)
        return;
    const auto d = askNumber(T::DestBegin, [&](qint64 v) { return CheckRuleDestBegin(v, *n, type); });
    if (!d)
        return;

    const QString item = RuleItemText({int(*b), int(*n), int(*d)});
    // Goes at the end of the string, as its row goes at the end of the list. The place counts in a
    // conversion, where a later rule overwrites an earlier one.
    m_Types[t].Rules += item;
    {
        const QSignalBlocker block(lstRule);
        lstRule->addItem(ruleRow(item));
        lstRule->setCurrentRow(lstRule->count() - 1);
    }
    refreshRuleArea();
}

void frmTransFormatSetting::cmdDeleteRule_Click()
{
    const int t = selectedType();
    // Taken before anything changes, because removing the row moves the current row, and both the
    // list and the string must lose the same rule.
    const int k = lstRule->currentRow();
    if (t < 0 || k < 0)
        return;
    {
        const QSignalBlocker block(lstRule);
        // takeItem gives up ownership of the item, so it has to be deleted here.
        delete lstRule->takeItem(k);
        // Row k starts at k times the rule width. With nine characters to a rule, row 2 is cut out
        // at offset 18 and the rules behind it close up, matching the rows that move up in the
        // list.
        m_Types[t].Rules.remove(qsizetype(k) * TransFormatRuleChars, TransFormatRuleChars);
        if (lstRule->count() > 0)
            lstRule->setCurrentRow(0);
    }
    refreshRuleArea();
}

// Returns true when the file was written; each failure shows its own message first, so callers
// need not report anything. After a failed read the write is not attempted, because m_Types may
// not hold what is in the file.
bool frmTransFormatSetting::saveFile()
{
    if (m_FileUnread) {
        MsgBox(QStringLiteral("TransFormat.dat檔案讀取錯誤，未存檔！"), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const QString error = WriteTransFormatFile(m_Types, &m_Stamp);
    if (!error.isEmpty()) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    return true;
}

void frmTransFormatSetting::cmdSaveConfig_Click()
{
    // Loading again takes a fresh stamp for the next save and moves the selection back to the
    // first type. After a failed save nothing is reloaded, so the edits stay on screen.
    if (saveFile())
        Form_Load();
}

void frmTransFormatSetting::cmdSaveExit_Click()
{
    // The window stays open when saving fails, so the edits are not lost with it.
    if (saveFile())
        closeWindow();
}

// Does not call saveFile and asks no question, so edits made since the last save are dropped.
void frmTransFormatSetting::cmdExit_Click()
{
    closeWindow();
}

void frmTransFormatSetting::closeWindow()
{
    CloseWindowOrFrame(this);
}
