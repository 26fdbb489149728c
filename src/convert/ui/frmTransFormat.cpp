/*
 * Lets the user pick a conversion type, shows its lengths and rules, and hands two file names and
 * the chosen type to ConvertTransFormatFile. Form_Load fills m_Types and the combo box in the same
 * order, so a combo index is also an index into m_Types; the handlers depend on that and check the
 * range before using it. The controls must exist before Form_Load runs, which is why the
 * constructor builds them first. Problems found here go to a message box, while a failed
 * conversion returns an error that is shown as it comes.
 */
#include "convert/ui/frmTransFormat.h"

#include "common/ui/ChildWindowSlot.h"
#include "convert/TransFormatConvert.h"
#include "platform/Dialogs.h"
#include "platform/ui/KeyBehavior.h"
#include "platform/ui/WindowFrame.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Auto-default is off so that Enter in a text field does not press one of these buttons when the
// form is shown inside a dialog.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* label(QWidget* parent, const QString& caption)
{
    return new QLabel(caption, parent);
}

// Cuts a rule into three fields of three characters: source position, byte count, destination
// position. For example "011005021" gives "011", "005" and "021": five bytes taken from position
// 11 and stored from position 21.
QString ruleRow(const QString& item)
{
    return QStringLiteral("自第 ") + PlainNumber(item.mid(0, 3)) + QStringLiteral(" 位開始選 ")
        + PlainNumber(item.mid(3, 3)) + QStringLiteral("位 ， 存放到第 ") + PlainNumber(item.mid(6, 3))
        + QStringLiteral(" 位");
}

} // namespace

frmTransFormat::frmTransFormat(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransFormat"));
    buildControls();
    Form_Load();
}

void frmTransFormat::buildControls()
{
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->setMinimumWidth(240);
    lblOrgLength = new QLabel(this);
    lblOrgLength->setObjectName(QStringLiteral("lblOrgLength"));
    lblDestLength = new QLabel(this);
    lblDestLength->setObjectName(QStringLiteral("lblDestLength"));
    lstRule = new QListWidget(this);
    lstRule->setObjectName(QStringLiteral("lstRule"));
    lstRule->setSelectionMode(QAbstractItemView::SingleSelection);
    txtOrgFileName = new QLineEdit(this);
    txtOrgFileName->setObjectName(QStringLiteral("txtOrgFileName"));
    txtDestFileName = new QLineEdit(this);
    txtDestFileName->setObjectName(QStringLiteral("txtDestFileName"));
    cmdSelectFile = makeButton(this, "cmdSelectFile", QStringLiteral("選取來源檔案"));
    cmdConvert = makeButton(this, "cmdConvert", QStringLiteral("轉換"));
    Command1 = makeButton(this, "Command1", QStringLiteral("編輯轉換規則"));
    cmdExit = makeButton(this, "cmdExit", QStringLiteral("結束"));

    auto* typeLine = new QHBoxLayout;
    typeLine->addWidget(label(this, QStringLiteral("選擇轉換類型：")));
    typeLine->addWidget(cboType, 1);
    auto* lengthLine = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(label(this, QStringLiteral("檔案資料長度：來源"))),
                       static_cast<QWidget*>(lblOrgLength), static_cast<QWidget*>(label(this, QStringLiteral("位，目的"))),
                       static_cast<QWidget*>(lblDestLength), static_cast<QWidget*>(label(this, QStringLiteral("位")))})
        lengthLine->addWidget(w);
    lengthLine->addStretch(1);
    auto* files = new QGridLayout;
    files->addWidget(label(this, QStringLiteral("來源")), 0, 0);
    files->addWidget(label(this, QStringLiteral("檔案名稱")), 0, 1);
    files->addWidget(txtOrgFileName, 0, 2);
    files->addWidget(label(this, QStringLiteral("目的")), 1, 0);
    files->addWidget(label(this, QStringLiteral("檔案名稱")), 1, 1);
    files->addWidget(txtDestFileName, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelectFile);
    buttons->addWidget(cmdConvert);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);

    auto* root = new QVBoxLayout(this);
    root->addLayout(typeLine);
    root->addLayout(lengthLine);
    root->addWidget(label(this, QStringLiteral("轉換規則：")));
    root->addWidget(lstRule, 1);
    root->addLayout(files);
    root->addLayout(buttons);
    resize(560, 400);

    KeyBehavior::install(this);

    // The lambda drops the index the signal carries, because cboType_Click reads the current one
    // itself and can therefore also be called directly.
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { cboType_Click(); });
    connect(cmdSelectFile, &QPushButton::clicked, this, &frmTransFormat::cmdSelectFile_Click);
    connect(cmdConvert, &QPushButton::clicked, this, &frmTransFormat::cmdConvert_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTransFormat::Command1_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTransFormat::cmdExit_Click);
}

void frmTransFormat::Form_Load()
{
    MoveToTopLeft(this);
    setWindowTitle(QStringLiteral("檔案資料格式轉換"));
    // A missing file is created with the sample type; an empty one stays
    // empty and lists no type. Nothing is reported.
    m_Types = ReadTransFormatFile(false).types;
    {
        // Filling the box changes its current index (the first item added to an empty box becomes
        // current), which would run cboType_Click while the list is still half built. The blocker
        // holds the signal back until the final index is set.
        const QSignalBlocker block(cboType);
        cboType->clear();
        for (const TransFormatType& t : std::as_const(m_Types))
            cboType->addItem(QStringLiteral(" ") + t.TypeName);
        cboType->setCurrentIndex(m_Types.isEmpty() ? -1 : 0);
    }
    // The blocked signal did not run the handler, so it is called by hand. With no types this also
    // clears the labels and the rule list.
    cboType_Click();
}

// An index of -1, or one past the end of m_Types, counts as no choice: both lengths become blank
// and the rule list stays empty.
void frmTransFormat::cboType_Click()
{
    const int t = cboType->currentIndex();
    const bool chosen = t >= 0 && t < m_Types.size();
    lblOrgLength->setText(chosen ? QString::number(m_Types[t].OrgLength) : QString());
    lblDestLength->setText(chosen ? QString::number(m_Types[t].DestLength) : QString());
    lstRule->clear();
    if (!chosen)
        return;
    for (const QString& item : RuleItems(m_Types[t].Rules))
        lstRule->addItem(ruleRow(item));
    if (lstRule->count() > 0)
        lstRule->setCurrentRow(0);
}

void frmTransFormat::cmdSelectFile_Click()
{
    const std::optional<QString> chosen = dialogs().openFileName(FileDialogRequest{});
    if (!chosen)
        return;   // cancelled: silent
    const QFileInfo info(*chosen);
    const QString fullName = info.absoluteFilePath();
    // isFile() is false for a folder as well as for a missing name, so both get the message and
    // leave the two text fields as they were.
    if (info.isFile()) {
        txtOrgFileName->setText(fullName);
        // Replaces whatever destination was typed before. The suffix follows the whole name, so
        // "data.txt" becomes "data.txt.bak".
        txtDestFileName->setText(fullName + QStringLiteral(".bak"));
    } else {
        MsgBox(fullName + QChar(u'\r') + QStringLiteral("檔案不存在！"), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("File not found"));
    }
}

void frmTransFormat::cmdConvert_Click()
{
    if (txtOrgFileName->text().isEmpty()) {
        MsgBox(QStringLiteral("尚未輸入來源檔案名稱！"));
        return;
    }
    if (txtDestFileName->text().isEmpty()) {
        MsgBox(QStringLiteral("尚未輸入目的檔案名稱！"));
        return;
    }
    // With nothing chosen the pointer is null and is still passed on, since ConvertTransFormatFile
    // has its own error for a missing type. Otherwise it points into m_Types, so that list must
    // not change until the call returns.
    const int t = cboType->currentIndex();
    const TransFormatType* type = t >= 0 && t < m_Types.size() ? &m_Types[t] : nullptr;
    const std::optional<MediaError> error =
        ConvertTransFormatFile(txtOrgFileName->text(), txtDestFileName->text(), type);
    if (error) {
        ShowMediaError(*error);
        return;
    }
    MsgBox(QStringLiteral("轉換完成！"));
}

// When no window is registered under that name, the click does nothing.
void frmTransFormat::Command1_Click()
{
    // The one rule editor, the same the menu item shows; the types listed
    // here stay as read until this window loads again.
    if (WindowSlot* slot = registeredSlot(QStringLiteral("frmTransFormatSetting")))
        slot->show();
}

void frmTransFormat::cmdExit_Click()
{
    CloseWindowOrFrame(this);
}
