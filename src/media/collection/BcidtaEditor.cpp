/*
 * Holds the field rules of the check-collection editor. recordFromFields turns the edit fields
 * into a table row and showRecordFields does the reverse, while CheckInput judges what was typed.
 * fieldTextChanged and fieldLeft keep the bank and department code boxes in step with their lists,
 * and showingRecord_ tells them when a record is being shown and not typed. Totals are gathered in
 * a separate counter and then copied into totals_, which the labels read.
 */
#include "media/collection/BcidtaEditor.h"

#include "common/Amounts.h"
#include "common/BankList.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/collection/BcidtaMediaFile.h"
#include "media/collection/CollectionFile.h"
#include "media/common/MediaEditorLink.h"
#include "platform/Big5Text.h"

using namespace Bcidta;

BcidtaEditor::BcidtaEditor()
{
    declareField(txtDate, QStringLiteral("txtDate"));
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtPayBank, QStringLiteral("txtPayBank"));
    // Editable, because showRecordFields puts a bare bank code here that need not be the text of a
    // list item.
    declareEditableList(cboPayBank, QStringLiteral("cboPayBank"));
    declareField(txtChkNo, QStringLiteral("txtChkNo"));
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtDrawAcno, QStringLiteral("txtDrawAcno"));
    declareField(txtDept, QStringLiteral("txtDept"));
    declareField(cboDept, QStringLiteral("cboDept"), true);
    declareField(txtRemark, QStringLiteral("txtRemark"));
}

QStringList BcidtaEditor::departmentItems()
{
    // The first character of each item is the code that goes into txtDept, and code n must stand
    // at index n - 1. A new department also needs a case in departmentName and a wider range in
    // fieldTextChanged.
    return {QStringLiteral("1 - 存款"), QStringLiteral("2 - 放款"), QStringLiteral("3 - 國外部")};
}

QString BcidtaEditor::departmentName(const QString& code)
{
    if (code == QLatin1String("1")) return QStringLiteral("存款");
    if (code == QLatin1String("2")) return QStringLiteral("放款");
    if (code == QLatin1String("3")) return QStringLiteral("國外部");
    return QString();
}

QString BcidtaEditor::lblAmountSum() const
{
    // The sum is in whole dollars and the formatter takes cents: 1500 goes in as 150000 and comes
    // out as "1,500".
    return FormatCentsThousands(totals_.amountSum * 100);
}

QString BcidtaEditor::captionPrefix() const
{
    return QStringLiteral("支票託收入庫媒體資料 - ");
}

QString BcidtaEditor::initialCaption() const
{
    return QStringLiteral("支票託收入庫媒體資料");
}

void BcidtaEditor::loadControls()
{
    // A missing BankCode.dat leaves the bank list empty; the load goes on.
    setFieldItems(cboPayBank, BankCodeFirstItems(ReadBankCodeFile().lines));
    // The items must be in place before index 0 can be chosen. When that change reaches
    // fieldTextChanged, txtDept becomes "1".
    setFieldItems(cboDept, departmentItems());
    setFieldIndex(cboDept, 0);
    setFieldText(txtAcno, depositAccount_);
}

QString BcidtaEditor::listCellText(int column, int record) const
{
    // Dates, accounts, amounts and departments are formatted for display here; the table keeps the
    // plain values that the checks and the save read.
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListDueDate: return FormatRocDate(m_RecData.cell(record, DueDate));
    case ListAccount: return FormatAccount(m_RecData.cell(record, Account));
    case ListPayBank: return m_RecData.cell(record, PayBank);
    case ListDrawerAccount: return m_RecData.cell(record, DrawerAccount);
    case ListCheckNo: return m_RecData.cell(record, CheckNo);
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListDept: return departmentName(m_RecData.cell(record, Dept));
    default: return QString();
    }
}

void BcidtaEditor::Totals::add(const MediaRecordTable& table, int row)
{
    ++count;
    // The value of the amount as AmountValue's text reads, made as no text:
    // every record passes here at each 重新整理.
    amountSum += CollectionFile::LeadingNumberValue(table.cellRef(row, Amount));
}

// totals_ is replaced as a whole when a count is handed over, so the count and the sum it holds
// come from the same pass.
std::unique_ptr<MediaRecordCounter> BcidtaEditor::newCounter() const { return counterOf<Totals>(); }
void BcidtaEditor::takeTotals(const MediaRecordCounter& counter) { totals_ = totalsOf<Totals>(counter); }

QStringList BcidtaEditor::recordFromFields(Command) const
{
    // The row starts as ColumnCount empty strings and is filled by column number. DeleteMark is
    // not set, so a record made from the fields is unmarked.
    QStringList row(ColumnCount);
    row[Account] = fieldText(txtAcno);
    row[DueDate] = fieldText(txtDate);
    // No edit field stands for this column, so it is filled with two blanks.
    row[Reserved] = QStringLiteral("  ");
    row[PayBank] = fieldText(txtPayBank);
    row[DrawerAccount] = fieldText(txtDrawAcno);
    row[CheckNo] = fieldText(txtChkNo);
    row[Amount] = fieldText(txtAmount);
    row[Dept] = fieldText(txtDept);
    row[Remark] = fieldText(txtRemark);
    row[Serial] = serialCaption();
    return row;
}

void BcidtaEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    // While this is set, filling txtDept does not move cboDept. It must be cleared at the end, or
    // typing a department code would no longer pick its item.
    showingRecord_ = true;
    setFieldText(txtAcno, row[Account]);
    setFieldText(txtDate, row[DueDate]);
    // This comes before the list's own text is set, because the change handler for txtPayBank may
    // select a whole list item, which would replace the bare code.
    setFieldText(txtPayBank, row[PayBank]);
    // The list's own text then shows the bare code.
    setFieldText(cboPayBank, row[PayBank]);
    setFieldText(txtDrawAcno, row[DrawerAccount]);
    setFieldText(txtChkNo, row[CheckNo]);
    setFieldText(txtAmount, row[Amount]);
    setFieldText(txtDept, row[Dept]);
    setFieldText(txtRemark, row[Remark]);
    setSerialCaption(row[Serial]);
    showingRecord_ = false;
}

void BcidtaEditor::focusAfter(Command command)
{
    if (command == Command::Add) requestFocus(txtDate);
}

void BcidtaEditor::fieldTextChanged(int field)
{
    switch (field) {
    case txtPayBank: {
        // The first bank whose code begins with what the box holds.
        const QString text = fieldText(txtPayBank);
        const int i = FindItemByPrefix(fieldItems(cboPayBank), TrimText(text), int(text.size()));
        // With no match the list keeps its selection.
        if (i >= 0) setFieldIndex(cboPayBank, i);
        break;
    }
    case txtDept:
        // Typing picks the department of that number; a record being shown
        // leaves the list as it is.
        if (!showingRecord_) {
            const QString d = fieldText(txtDept);
            // "1" gives 0 and "3" gives 2. "0" gives -1 and "4" gives 3, both outside the range,
            // so they clear the selection, as does an empty or longer text.
            const int i = d.size() == 1 ? d[0].unicode() - u'1' : -1;
            setFieldIndex(cboDept, i >= 0 && i < 3 ? i : -1);
        }
        break;
    case cboDept:
        // "2 - 放款" gives "2". Index -1 is passed over, so clearing the list for an unknown code
        // does not wipe what was typed.
        if (fieldIndex(cboDept) >= 0) setFieldText(txtDept, fieldText(cboDept).left(1));
        break;
    default:
        break;
    }
}

bool BcidtaEditor::fieldLeft(int field)
{
    // The first seven characters of the list's text are the bank code. Copying waits until the
    // list is left, so text still being typed there is not passed on.
    if (field == cboPayBank) setFieldText(txtPayBank, fieldText(cboPayBank).left(7));
    return true;
}

void BcidtaEditor::showOpenedFile(const MediaOpenResult&)
{
    // Table rows count from 1, so this points the bank list at the first record's paying bank.
    const int i = FindItemByPrefix(fieldItems(cboPayBank), m_RecData.cell(1, PayBank), 7);
    if (i >= 0) setFieldIndex(cboPayBank, i);
}

// Checks run in a fixed order and stop at the first one that fails, with the focus sent to the
// field concerned.
bool BcidtaEditor::CheckInput()
{
    // The conversion shows its own message; only the focus is left to do.
    QString date = fieldText(txtDate);
    if (!RocDateToAd(date)) {
        requestFocus(txtDate);
        return false;
    }
    // The year takes three digits, so one below 100 needs a leading zero: 0990101, not 990101.
    if (fieldText(txtDate).size() != 7)
        return fail(QStringLiteral("請輸入七位日期格式(YYYMMDD)！"), txtDate);
    if (!CheckAcctNo(fieldText(txtAcno)))
        return fail(QStringLiteral("Korvane銀行帳號錯誤！！"), txtAcno);
    if (!CheckBankCode(fieldText(txtPayBank)))
        return fail(QStringLiteral("付款行輸入錯誤！"), txtPayBank);
    if (fieldText(txtChkNo).isEmpty())
        return fail(QStringLiteral("請輸入支票號碼！"), txtChkNo);
    const QString amount = fieldText(txtAmount);
    if (amount.isEmpty())
        return fail(QStringLiteral("請輸入支票金額！"), txtAmount);
    // A minus sign, comma or decimal point already fails the digit test, which leaves zero for the
    // second test to refuse.
    if (!IsAsciiDigits(amount) || AmountValue(amount) == QLatin1String("0"))
        return fail(QStringLiteral("支票金額不可以為零或是負數！"), txtAmount);
    if (fieldText(txtDrawAcno).isEmpty())
        return fail(QStringLiteral("請輸入發票人帳號！"), txtDrawAcno);
    // Without a department the record's line would lose a position and read
    // back as an older line.
    if (departmentName(fieldText(txtDept)).isEmpty())
        return fail(QStringLiteral("請輸入部門別！"), txtDept);
    // The remark is free text, so it is tested against Big5 while it can still be corrected; bad
    // receives the text to name in the message.
    QString bad;
    if (!Big5::canEncode(fieldText(txtRemark), &bad))
        return fail(QStringLiteral("其他欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtRemark);
    return true;
}
