/*
 * Builds the input area for foreign-currency payees and keeps its bank lines in step with the
 * chosen bank format. The constructor fills two halves of one grid, names and bank on the left and
 * remittance details on the right, and collects the tab order as it goes. Leaving the bank format
 * list sends its first letter through ChgBankName to the FCustEditor. inputsShown then goes by the
 * editor's bankFormatD to show or hide the further bank lines with their counters and hints.
 */
#include "payees/ui/frmDaxFCustEdit.h"

#include "common/ui/RefListCombo.h"
#include "platform/ui/KeyBehavior.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {
// Characters a name or bank line holds, and those the store keeps of a memo.
constexpr int LineChars = 35;
constexpr int MemoChars = 25;
} // namespace

frmDaxFCustEdit::frmDaxFCustEdit(QWidget* parent)
    : GridRecordEditorWindow(std::make_unique<FCustEditor>(), u"frmDaxFCustEdit"_s,
                             u"外匯匯款客戶資料編輯"_s, u"grdCustomer"_s, parent)
{
    // The code box comes first: 新增 puts the focus back there.
    QLineEdit* txtCustNo = lineEdit(u"txtCustNo"_s, 10);
    auto* g = new QGridLayout;
    // Starts with the code box although it stands below the name lines on screen; the other inputs
    // are appended in the order the Tab key visits them.
    QList<QWidget*> order{txtCustNo};

    int row = 0;
    g->addLayout(caption(u"收款人英文\n名稱及地址："_s, true), row, 0, FCustNameLines, 1);
    // Each pass takes one grid row and adds the new box to the tab order; the caption beside them
    // spans all these rows.
    for (int i = 0; i < FCustNameLines; ++i)
        order.append(lineWithCounter(FCustEditor::nameLine(i),
                                     u"labCustNameCnt_"_s + QString::number(i), g, row++));
    g->addWidget(label(u"1~4每行為35個字元，請自行切割成完整單字。"_s, true), row++, 1, 1, 2);

    g->addLayout(caption(u"收款人代號："_s, false), row, 0);
    g->addWidget(txtCustNo, row++, 1);
    QLineEdit* txtAccount = lineEdit(u"txtAccount"_s, LineChars);
    g->addLayout(caption(u"收款人帳號："_s, true), row, 0);
    g->addWidget(txtAccount, row++, 1);
    QComboBox* cboBankType = comboBox(u"cboBankType"_s, FCustBankTypeItems(), false);
    g->addLayout(caption(u"收款銀行格式："_s, true), row, 0);
    g->addWidget(cboBankType, row++, 1);
    order << txtAccount << cboBankType;

    g->addLayout(caption(u"收款人銀行\n名稱及地址："_s, true), row, 0, FCustBankLines, 1);
    // Kept because row moves on with each bank line, while the two hints below need the start of
    // the block to stand at its second and third rows.
    const int bankRow = row;
    for (int i = 0; i < FCustBankLines; ++i)
        order.append(lineWithCounter(FCustEditor::bankLine(i),
                                     u"labBankNameCnt_"_s + QString::number(i), g, row++));
    QLabel* memo1 = label(u"1~4請輸入詳細收款銀行名稱地址，每行為35個字元"_s, true);
    memo1->setObjectName(u"labBankNameMemo1"_s);
    QLabel* memo2 = label(u"，請自行切割成完整單字。"_s, true);
    memo2->setObjectName(u"labBankNameMemo2"_s);
    // Beside the bank lines they describe.
    g->addWidget(memo1, bankRow + 1, 3, 1, 2);
    g->addWidget(memo2, bankRow + 2, 3, 1, 2);

    // The remittance details stand beside the name and bank lines, so that
    // the window with its grid and buttons fits a 1024x768 screen.
    int side = 0;
    // side counts the rows of columns 3 and 4 on its own. Its seven inputs fill rows 0 to 6, and
    // the first bank hint shares these columns at row FCustNameLines + 5, which is 9 for four name
    // lines. Further inputs here must stay above that row.
    QLineEdit* txtMidBank = lineEdit(u"txtMidBank"_s, LineChars);
    g->addLayout(caption(u"中間銀行："_s, false), side, 3);
    g->addWidget(txtMidBank, side++, 4);
    QComboBox* cboCountryType = comboBox(u"cboCountryType"_s, {}, true);
    g->addLayout(caption(u"收款國家別："_s, true), side, 3);
    g->addWidget(cboCountryType, side++, 4);
    QComboBox* cboIDType = comboBox(u"cboIDType"_s, FCustIDTypeItems(), false);
    g->addLayout(caption(u"收款人身份別："_s, true), side, 3);
    g->addWidget(cboIDType, side++, 4);
    QComboBox* cboSendType = comboBox(u"cboSendType"_s, FCustSendTypeItems(), false);
    g->addLayout(caption(u"電文發送方式："_s, true), side, 3);
    g->addWidget(cboSendType, side++, 4);
    QComboBox* cboPostType = comboBox(u"cboPostType"_s, FCustPostTypeItems(), false);
    g->addLayout(caption(u"郵電費："_s, true), side, 3);
    g->addWidget(cboPostType, side++, 4);
    QLineEdit* txtEMail = lineEdit(u"txtEMail"_s, 40);
    g->addLayout(caption(u"收款人E-Mail："_s, false), side, 3);
    g->addWidget(txtEMail, side++, 4);
    // The store keeps 25 characters of a memo: the box takes no more.
    QLineEdit* txtMemo = lineEdit(u"txtMemo"_s, MemoChars);
    g->addLayout(caption(u"備註："_s, false), side, 3);
    g->addWidget(txtMemo, side++, 4);
    for (QComboBox* list : {cboBankType, cboCountryType, cboIDType, cboSendType})
        KeyBehavior::setDropDownOnFocus(list, true);   // not the 郵電費 list
    // The right half follows the bank lines in the tab order, though it begins beside the name
    // lines on screen.
    order << txtMidBank << cboCountryType << cboIDType << cboSendType << cboPostType << txtEMail
          << txtMemo;
    for (QWidget* w : std::as_const(order))
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setMinimumWidth(320);

    setInputArea(g);
    setTabOrder(order);
    // Lets eventFilter notice when the user leaves the bank format list.
    cboBankType->installEventFilter(this);

    // Creation: the country list, bank format A laid out, 郵電費 外加.
    LoadCountryCombo(cboCountryType);
    // Gives the editor the same countries in the same order as the list. This has to follow the
    // loading, and the items are appended, so it is done once.
    for (int i = 0; i < cboCountryType->count(); ++i)
        fcust().countryItems.append(cboCountryType->itemText(i));
    // No country is chosen to begin with: the index is off the list and the edit text is empty.
    cboCountryType->setCurrentIndex(-1);
    cboCountryType->setEditText(QString());
    cboPostType->setCurrentIndex(1);
    // Comes last, when all the bank lines, counters and hints that depend on the format exist.
    ChgBankName(u"A"_s);
}

// Adds one text line in column 1 and its character counter in column 2 of the given row, and
// returns the box for the tab order.
QLineEdit* frmDaxFCustEdit::lineWithCounter(const QString& name, const QString& counter,
                                            QGridLayout* g, int row)
{
    QLineEdit* box = lineEdit(name, LineChars);
    QLabel* count = label(u"0"_s);
    count->setObjectName(counter);
    // textChanged also fires when code fills the box, so the counter follows a loaded record as
    // well as typing: "ABC" shows 3. With the label as context, the connection ends when the label
    // goes.
    connect(box, &QLineEdit::textChanged, count,
            [count](const QString& text) { count->setText(QString::number(text.size())); });
    g->addWidget(box, row, 1);
    g->addWidget(count, row, 2);
    return box;
}

void frmDaxFCustEdit::ChgBankName(const QString& sBankType)
{
    // sBankType is captured by reference, so the function must be called before run returns and
    // not be kept for later.
    run([this, &sBankType] {
        fcust().ChgBankName(sBankType);
        return true;
    });
}

void frmDaxFCustEdit::inputsShown()
{
    const bool d = fcust().bankFormatD;
    // Starts at 1 because the first bank line stays visible in each format. Hiding a line does not
    // clear its text. The names must match those given in the constructor, as the found widgets
    // are used unchecked.
    for (int i = 1; i < FCustBankLines; ++i) {
        findChild<QLineEdit*>(FCustEditor::bankLine(i))->setVisible(d);
        findChild<QLabel*>(u"labBankNameCnt_"_s + QString::number(i))->setVisible(d);
    }
    findChild<QLabel*>(u"labBankNameMemo1"_s)->setVisible(d);
    findChild<QLabel*>(u"labBankNameMemo2"_s)->setVisible(d);
}

bool frmDaxFCustEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The format takes effect on leaving the list, not while the user moves through its entries.
    if (event->type() == QEvent::FocusOut && watched->objectName() == u"cboBankType") {
        // This list drops down on gaining focus, and opening its popup takes the focus with the
        // popup reason. Without this test the format would be applied before the user had picked
        // one. A switch to another window is passed over too.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ChgBankName(static_cast<QComboBox*>(watched)->currentText().left(1));
    }
    // The base sees the event as well, whether or not the format was applied.
    return GridRecordEditorWindow::eventFilter(watched, event);
}
