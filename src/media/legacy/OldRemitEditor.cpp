/*
 * Holds the logic of a remittance editor: it moves records between boxes and table, checks the
 * boxes, keeps four sums and reorders the table before a save. loadControls reads the bank list,
 * which fills the two lists and a lookup by code; bankLineOf serves that lookup to
 * recordFromFields and to the file layout. The defaults given to setDefaults reach the boxes when
 * loadControls runs, so they must be set before it. Amounts stay text in the table and are turned
 * into cents for checking and summing. A refresh changes the table itself, and SaveFile runs one
 * before it writes.
 */
#include "media/legacy/OldRemitEditor.h"

#include "common/Amounts.h"
#include "common/BankList.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace OldRemit;

OldRemitEditor::OldRemitEditor()
{
    declareField(txtRemitBank, QStringLiteral("txtRemitBank"));
    declareEditableList(cboRemitBank, QStringLiteral("cboRemitBank"));
    declareField(txtCName, QStringLiteral("txtCName"));
    declareField(txtReceiveBank, QStringLiteral("txtReceiveBank"));
    declareEditableList(cboReceiveBank, QStringLiteral("cboReceiveBank"));
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtFee, QStringLiteral("txtFee"));
    declareField(txtCash, QStringLiteral("txtCash"));
    declareField(txtTransfer, QStringLiteral("txtTransfer"));
    declareField(txtRCName, QStringLiteral("txtRCName"));
    declareField(txtTelNo, QStringLiteral("txtTelNo"));
    declareField(txtAddress, QStringLiteral("txtAddress"));
    declareField(txtRemark, QStringLiteral("txtRemark"));
    // One remitting bank for the whole file, edited only in its box.
    declareFileLevelField(txtRemitBank, RemitBank);
    // The callback captures this, so it is valid only while the editor stays at the same address.
    layout_.bankLine = [this](const QString& code) { return bankLineOf(code); };
}

void OldRemitEditor::setDefaults(const QString& remitBank, const QString& remitter)
{
    defaultRemitBank_ = remitBank;
    defaultRemitter_ = remitter;
}

QString OldRemitEditor::bankLineOf(const QString& code) const
{
    // An unknown code gives an empty string, which recordFromFields tests for.
    return bankLines_.value(code);
}

// The indexes of sums follow the order of cols in Totals::add: 0 amount, 1 fee, 2 cash, 3
// transfer. Change them together.
QString OldRemitEditor::lblAmountSum() const { return FormatCentsThousands(totals_.sums[0]); }
QString OldRemitEditor::lblFeeSum() const { return FormatCentsThousands(totals_.sums[1]); }
QString OldRemitEditor::lblCashSum() const { return FormatCentsThousands(totals_.sums[2]); }
QString OldRemitEditor::lblTransferSum() const { return FormatCentsThousands(totals_.sums[3]); }

QString OldRemitEditor::captionPrefix() const { return QStringLiteral("整批匯款 - "); }
QString OldRemitEditor::initialCaption() const { return QStringLiteral("整批匯款"); }

void OldRemitEditor::loadControls()
{
    // A missing or unreadable list leaves both lists empty; the window
    // works without them.
    const BankLines read = ReadBankCodeFile();
    m_BankList.clear();
    if (read.ok)
        for (const QString& line : read.lines) m_BankList.append(TrimText(line));
    // An open asks for the line of every record's bank: looked up, not searched.
    bankLines_.clear();
    // insert replaces an earlier entry, so when two lines share their first seven characters the
    // last one wins.
    for (const QString& line : m_BankList) bankLines_.insert(line.left(7), line);
    const QStringList own = OwnBranchItems(m_BankList);
    setFieldItems(cboRemitBank, own);
    if (!own.isEmpty()) setFieldIndex(cboRemitBank, 0);
    setFieldItems(cboReceiveBank, m_BankList);
    setFieldText(cboReceiveBank, QString());

    setFieldText(txtCName, defaultRemitter_);
    // fieldTextChanged looks for the code among the items of cboRemitBank, so that list has to be
    // filled before this box gets its text.
    setFieldText(txtRemitBank, defaultRemitBank_);
    // Boxes that already hold an amount keep it; CheckInput would otherwise stop at an empty fee,
    // cash or transfer box.
    for (const int f : {txtAmount, txtFee, txtCash, txtTransfer})
        if (fieldText(f).isEmpty()) setFieldText(f, QStringLiteral("0"));
}

void OldRemitEditor::fieldTextChanged(int field)
{
    // Typing a code selects the first list item that begins with it.
    const int list = field == txtRemitBank ? cboRemitBank : field == txtReceiveBank ? cboReceiveBank : -1;
    if (list < 0) return;
    const QString text = fieldText(field);
    const int i = FindItemByPrefix(fieldItems(list), TrimText(text), int(text.size()));
    // Without a match the list keeps its present choice.
    if (i >= 0) setFieldIndex(list, i);
}

// The first seven characters of a bank line are its code, the same key that bankLines_ uses.
// Leaving is not refused for any field.
bool OldRemitEditor::fieldLeft(int field)
{
    // Leaving a list copies the chosen code into its box.
    if (field == cboRemitBank) setFieldText(txtRemitBank, fieldText(cboRemitBank).left(7));
    if (field == cboReceiveBank) setFieldText(txtReceiveBank, fieldText(cboReceiveBank).left(7));
    return true;
}

QString OldRemitEditor::listCellText(int column, int record) const
{
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListReceiveBank: return m_RecData.cell(record, ReceiveBank);
    case ListAccount: return m_RecData.cell(record, PayeeAccount);
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListFee: return FormatAmount(m_RecData.cell(record, Fee));
    case ListPayeeName: return m_RecData.cell(record, PayeeName);
    case ListPostscript: return m_RecData.cell(record, Postscript);
    default: return QString();
    }
}

void OldRemitEditor::Totals::add(const MediaRecordTable& table, int row)
{
    const int cols[] = {Amount, Fee, Cash, Transfer};
    // Adds one row to the running sums, so a fresh Totals has to start from zero, as its
    // initializer makes it.
    for (int i = 0; i < 4; ++i) sums[i] += AmountValueCents(table.cellRef(row, cols[i]));
}

std::unique_ptr<MediaRecordCounter> OldRemitEditor::newCounter() const { return counterOf<Totals>(); }
void OldRemitEditor::takeTotals(const MediaRecordCounter& counter) { totals_ = totalsOf<Totals>(counter); }

QStringList OldRemitEditor::recordFromFields(Command command) const
{
    QStringList row;
    row.reserve(ColumnCount);
    // The row gets its full length first, because the assignments below go by index. Columns not
    // assigned here, such as DeleteMark, stay empty.
    for (int i = 0; i < ColumnCount; ++i) row.append(QString());
    row[RemitBank] = fieldText(txtRemitBank);
    row[PayeeAccount] = fieldText(txtAcno);
    row[AccountFlag] = QStringLiteral("1");
    row[Amount] = fieldText(txtAmount);
    row[Fee] = fieldText(txtFee);
    row[Cash] = fieldText(txtCash);
    row[Transfer] = fieldText(txtTransfer);
    row[ReceiveBank] = fieldText(txtReceiveBank);
    row[PayeeName] = fieldText(txtRCName);
    row[PayeeAddress] = fieldText(txtAddress);
    row[PayeeTel] = fieldText(txtTelNo);
    row[RemitterName] = fieldText(txtCName);
    row[Postscript] = fieldText(txtRemark);
    row[Serial] = serialCaption();
    const QString line = bankLineOf(row[ReceiveBank]);
    // An update of a record whose code is not in the bank list keeps the text of the list box as
    // its bank line. For other commands the line is left empty when the code is unknown.
    if (command == Command::Update && line.isEmpty())
        row[ReceiveBankLine] = fieldText(cboReceiveBank);
    else
        row[ReceiveBankLine] = line;
    return row;
}

// The remitting bank is not loaded from the record: it belongs to the whole file, and a change of
// its box writes into every record.
void OldRemitEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    setFieldText(txtAcno, row[PayeeAccount]);
    setFieldText(txtAmount, row[Amount]);
    setFieldText(txtFee, row[Fee]);
    setFieldText(txtCash, row[Cash]);
    setFieldText(txtTransfer, row[Transfer]);
    setFieldText(txtReceiveBank, row[ReceiveBank]);
    // Puts the bare code into the list box. If it is still there on an update and the code is not
    // in the bank list, recordFromFields stores it as the bank line.
    setFieldText(cboReceiveBank, row[ReceiveBank]);
    setFieldText(txtRCName, row[PayeeName]);
    setFieldText(txtAddress, row[PayeeAddress]);
    setFieldText(txtTelNo, row[PayeeTel]);
    setFieldText(txtCName, row[RemitterName]);
    setFieldText(txtRemark, row[Postscript]);
    setSerialCaption(row[Serial]);
}

void OldRemitEditor::WidenTextFields()
{
    // These four boxes feed the fields that the file line declares as Wide. The account and the
    // telephone are Ascii fields there and are left as typed.
    for (const int f : {txtCName, txtRCName, txtAddress, txtRemark})
        setFieldText(f, Big5::widen(fieldText(f)));
}

void OldRemitEditor::prepareFields(Command)
{
    // Done whatever the command is, so added and updated records hold their texts in the same
    // form.
    WidenTextFields();
}

void OldRemitEditor::focusAfter(Command command)
{
    if (command == Command::Add) requestFocus(txtRemitBank);
}

bool OldRemitEditor::amountOf(int field, const QString& label, qint64* cents)
{
    // The boxes take digits only; pasted text that is no whole amount is
    // refused rather than read as a guess.
    const std::optional<qint64> c = AmountToCents(fieldText(field), 0);
    // On a refusal the caller's variable is left as it was, so the result must be tested before
    // the value is used.
    if (!c) return fail(label + QStringLiteral("必須是數字！"), field);
    *cents = *c;
    return true;
}

// Stops at the first problem and returns false. The order matters: the sums are compared after all
// four amounts have been read and found not negative. It can also change a box, filling an empty
// one with 0.
bool OldRemitEditor::CheckInput()
{
    if (!CheckBankCode(fieldText(txtReceiveBank)))
        return fail(QStringLiteral("收款銀行代號錯誤！"), txtReceiveBank);
    const QString acno = fieldText(txtAcno);
    if (acno.isEmpty())
        return fail(QStringLiteral("請輸入收款銀行帳號！"), txtAcno);
    // The account check applies when the first three characters of the receiving bank are our own
    // code; accounts at other banks only have to be filled in.
    if (fieldText(txtReceiveBank).left(3) == OwnBankCode && !CheckAcctNo(acno))
        return fail(QStringLiteral("Korvane銀行帳號錯誤！！"), txtAcno);
    if (fieldText(txtAmount).isEmpty())
        return fail(QStringLiteral("請輸入匯款金額！"), txtAmount);
    qint64 amount = 0, fee = 0, cash = 0, transfer = 0;
    if (!amountOf(txtAmount, QStringLiteral("匯款金額"), &amount)) return false;
    // Zero is refused for the amount, while fee, cash and transfer may each be zero.
    if (amount <= 0)
        return fail(QStringLiteral("匯款金額不可以是零或負數！"), txtAmount);
    // An empty box gets 0 and the user presses the button again.
    const struct { int field; const char* label; const char* negative; qint64* value; } parts[] = {
        {txtFee, "手續費", "手續費不可以是負數！", &fee},
        {txtCash, "現金繳款", "現金繳款不可以是負數！", &cash},
        {txtTransfer, "轉帳", "轉帳不可以是負數！", &transfer},
    };
    for (const auto& p : parts) {
        if (fieldText(p.field).isEmpty()) {
            setFieldText(p.field, QStringLiteral("0"));
            return false;
        }
        if (!amountOf(p.field, QString::fromUtf8(p.label), p.value)) return false;
        if (*p.value < 0) return fail(QString::fromUtf8(p.negative), p.field);
    }
    // What is paid must cover amount plus fee exactly. For an amount of 1000 and a fee of 30, cash
    // and transfer together must make 1030.
    if (transfer + cash != amount + fee)
        return fail(QStringLiteral("匯款金額 加 手續費 不等於 現金 加 轉帳繳款！"), txtAmount);
    if (transfer == amount + fee && cash != 0) {
        MsgBox(QStringLiteral("匯款金額與手續費為『轉帳』、現金金額需為零!"));
        setFieldText(txtCash, QStringLiteral("0"));
        return false;
    }
    if (cash == amount + fee && transfer != 0) {
        MsgBox(QStringLiteral("匯款金額與手續費為『現金』、轉帳金額需為零!"));
        setFieldText(txtTransfer, QStringLiteral("0"));
        return false;
    }
    // A mixed payment passes when one way pays the whole amount and the other pays the fee. With
    // 1000 and 30, cash 1000 with transfer 30 passes, and so does cash 30 with transfer 1000. Cash
    // 500 with transfer 530 is refused, although the sum is right.
    if (cash != 0 && transfer != 0 && !(transfer == fee && cash == amount)
        && !(cash == fee && transfer == amount)) {
        MsgBox(QStringLiteral("匯款金額需全額為『現金』或『轉帳』!"));
        return false;
    }
    const struct { int field; const char* label; } texts[] = {
        {txtCName, "匯款人"}, {txtRCName, "收款人姓名"}, {txtAddress, "地址"}, {txtRemark, "附言"}};
    for (const auto& t : texts) {
        QString bad;
        // canEncode hands back the offending text in bad, so the message can show the user what to
        // replace.
        if (!Big5::canEncode(fieldText(t.field), &bad))
            return fail(QString::fromUtf8(t.label) + QStringLiteral("欄位含有無法存檔的字元「") + bad
                            + QStringLiteral("」，請檢查!"),
                        t.field);
    }
    return true;
}

void OldRemitEditor::cmdRefresh_Click()
{
    // The marked records go and the rest are numbered 1..n; then the payees
    // at the remitting bank's own bank come first, each group in its order,
    // every record keeping its number.
    std::vector<int> kept;
    for (int r = 1; r < m_NextSerial; ++r)
        if (!m_RecData.isMarked(r)) kept.push_back(r);
    // Marked records are dropped before the ordering, so the row numbers collected below have no
    // gaps and can serve as the records' numbers.
    rebuildFrom(kept);
    std::vector<int> order, others;
    for (int r = 1; r < m_NextSerial; ++r) {
        // Each record is compared with its own remitting bank, since the lines of an opened file
        // may carry different ones.
        const bool own = m_RecData.cell(r, ReceiveBank).left(3) == m_RecData.cell(r, RemitBank).left(3);
        (own ? order : others).push_back(r);
    }
    order.insert(order.end(), others.begin(), others.end());
    rebuildFrom(order);
    // Gives each record the number it had before the move. If rows 2 and 4 of four are at the own
    // bank, order is 2, 4, 1, 3 and the rows show those numbers from top to bottom. order counts
    // from 0 and the table from 1, hence j - 1.
    for (int j = 1; j < m_NextSerial; ++j) m_RecData.setCell(j, Serial, QString::number(order[size_t(j - 1)]));
    ShowPage(true);
    lblTable_Click(0);
    // Reached on every refresh, even one that dropped and moved nothing.
    MarkChanged();
}

void OldRemitEditor::SaveFile()
{
    // The refresh comes first and does not depend on the save, so marked records are gone from the
    // table even if the save is then given up.
    cmdRefresh_Click();
    SaveMediaFile();
}

void OldRemitEditor::showOpenedFile(const MediaOpenResult&)
{
    // The first record stands for the file when the list is set. If its code is not among the
    // items, the list keeps its choice.
    const QString bank = m_RecData.cell(1, RemitBank).left(7);
    const QStringList items = fieldItems(cboRemitBank);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].left(7) == bank) {
            setFieldIndex(cboRemitBank, i);
            break;
        }
    // The box is left alone: any change of it writes its text into every
    // record, and each line of an opened file keeps its own remitting bank.
}
