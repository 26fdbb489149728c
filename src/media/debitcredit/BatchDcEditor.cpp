#include "media/debitcredit/BatchDcEditor.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/ItemList.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "platform/Big5Text.h"
#include "media/common/MediaFileLayout.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "platform/Dialogs.h"

using namespace BatchDc;

namespace {

// Custom text and memo go into the file as Big5; a character without a Big5
// form is refused where it is typed.
bool encodable(const QString& text, QString* bad)
{
    return Big5::canEncode(text, bad);
}

} // namespace

// The records keep the shared columns where DebitCreditEditor reads them.
static_assert(CustId == DebitCreditEditor::ColCustId && Serial == DebitCreditEditor::ColSerial
              && Account == DebitCreditEditor::ColAccount && Date == DebitCreditEditor::ColDate
              && Amount == DebitCreditEditor::ColAmount
              && DebitCredit == DebitCreditEditor::ColDebitCredit
              && CustDefinedText == DebitCreditEditor::ColNameText
              && AcctCheckCode == DebitCreditEditor::ColAcctCheckCode
              && AmountCheckCode == DebitCreditEditor::ColAmountCheckCode);
static_assert(BatchDcEditor::ListDebitCredit == DebitCreditEditor::DebitCreditHeader
              && BatchDcEditor::ListAmount == DebitCreditEditor::AmountHeader);

BatchDcEditor::BatchDcEditor()
    : DebitCreditEditor({txtCustID, txtDate, txtAcno, cboCD, txtCustName, txtAmount})
{
    declareField(txtCustID, QStringLiteral("txtCustID"));
    declareField(txtDate, QStringLiteral("txtDate"));
    declareField(cboDataType, QStringLiteral("cboDataType"), true);
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtIdno, QStringLiteral("txtIdno"));
    declareField(cboCD, QStringLiteral("cboCD"), true);
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtRemark, QStringLiteral("txtRemark"));
    declareField(txtCustName, QStringLiteral("txtCustName"));
    // The file holds one customer code and one date: every change of either
    // box is copied into every record, marked ones included.
    declareFileLevelField(txtCustID, CustId);
    declareFileLevelField(txtDate, Date);
}

bool BatchDcEditor::fieldLeft(int field)
{
    return field != txtDate || txtDate_LostFocus();
}

QString BatchDcEditor::fileLevelValue(const QString& name) const
{
    if (name == ObtdtaNames::CustId) return fieldText(txtCustID);
    if (name == ObtdtaNames::Date) return fieldText(txtDate);
    if (name == ObtdtaNames::DataType) return fieldText(cboDataType);
    return QString();
}

void BatchDcEditor::showOpenedFile(const MediaOpenResult& r)
{
    DebitCreditEditor::showOpenedFile(r);
    setFieldText(txtRemark, m_RecData.cell(1, PassbookMemo));
    setFieldText(txtDate, m_RecData.cell(1, Date));
    // The last data type whose code is the file's, else the first.
    const QStringList items = fieldItems(cboDataType);
    const QString code = TrimText(r.fileValues.value(ObtdtaNames::DataType));
    int chosen = 0;
    for (int i = 0; i < items.size(); ++i)
        if (TrimText(items[i].left(3)) == code) chosen = i;
    if (!items.isEmpty()) setFieldIndex(cboDataType, chosen);
}

int BatchDcEditor::amountWidth() const
{
    return Obtdta::Width(Obtdta::AmountCents);
}

QString BatchDcEditor::initialCaption() const
{
    return QStringLiteral("新版整批借貸媒體資料");
}

void BatchDcEditor::loadControls()
{
    setFieldText(txtDate, today());
    loadDebitCreditList();
    const QStringList types = LoadItemList(QStringLiteral("DataType.txt"));
    setFieldItems(cboDataType, types);
    if (!types.isEmpty()) setFieldIndex(cboDataType, 0);
}

QString BatchDcEditor::listCellText(int column, int record) const
{
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListAccount: return FormatAccount(m_RecData.cell(record, Account));
    case ListCustText: return m_RecData.cell(record, CustDefinedText);
    case ListDebitCredit: {
        const QString dc = m_RecData.cell(record, DebitCredit);
        if (dc.isEmpty()) return QString();
        return dc == QLatin1String("D") ? QStringLiteral("借") : QStringLiteral("貸");
    }
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListTransferId: return m_RecData.cell(record, TransferAcctId);
    case ListMemo: return m_RecData.cell(record, PassbookMemo);
    default: return QString();
    }
}

QStringList BatchDcEditor::recordFromFields(Command command) const
{
    QStringList row = sharedRecord(ColumnCount);
    row[TransferAcctId] = fieldText(txtIdno);
    row[PassbookMemo] =
        command == Command::Update ? TrimText(fieldText(txtRemark)) : fieldText(txtRemark);
    return row;
}

void BatchDcEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    showSharedFields(row, row[Date]);
    setFieldText(txtIdno, TrimText(row[TransferAcctId]));
    setSerialCaption(row[Serial]);
    setFieldText(txtRemark, TrimText(row[PassbookMemo]));
}

void BatchDcEditor::focusAfter(Command command)
{
    switch (command) {
    case Command::Add:
    case Command::Insert:
        requestFocus(txtAcno);
        requestFocus(txtCustID);
        break;
    case Command::Update:
    case Command::HeaderDblClick:
        requestFocus(txtAcno);
        break;
    case Command::Delete:
        break;
    }
}

// ---- record checks -----------------------------------------------------------------

bool BatchDcEditor::checkCustId()
{
    if (fieldText(txtCustID).size() != Obtdta::Width(Obtdta::CustId))
        return fail(QStringLiteral("請輸入五位客戶代號！"), txtCustID);
    return true;
}

bool BatchDcEditor::checkAmount()
{
    // The box takes digits only; text set into it that is not an amount, or
    // has more decimals than the file holds, counts as no amount.
    const std::optional<qint64> cents = AmountToCents(fieldText(txtAmount));
    if (!cents)
        return fail(QStringLiteral("請輸入金額！"), txtAmount);
    if (*cents < 0)
        return fail(QStringLiteral("金額不可以為負數！"), txtAmount);
    return true;
}

bool BatchDcEditor::checkTransferId()
{
    const QString id = fieldText(txtIdno);
    // The file keeps the ID in ten single-byte positions: ASCII only (a
    // number accepted unchecked could otherwise carry Chinese into them).
    if ((id.size() != 0 && id.size() != 8 && id.size() != 10) || !IsHalfWidth(id))
        return fail(QStringLiteral("轉帳帳號ID有誤，請檢查後重新輸入!!"), txtIdno);
    if (id.size() == 8 && CheckUbn(TrimText(id)) != 0)
        return fail(QStringLiteral("輸入之統一編號有誤，請檢查!"), txtIdno);
    if (id.size() == 10 && CheckIdNo(id) != 0)
        return fail(QStringLiteral("輸入之身份證編號有誤，請檢查!"), txtIdno);
    return true;
}

bool BatchDcEditor::checkPassbookMemo()
{
    const QString memo = TrimText(fieldText(txtRemark));
    QString bad;
    if (!encodable(memo, &bad))
        return fail(QStringLiteral("存摺備註欄位含有無法存檔的字元「") + bad
                        + QStringLiteral("」，請檢查!"),
                    txtRemark);
    if (IsHalfWidth(memo)) return true;   // stays as typed, untrimmed
    if (memo.size() > 6)
        return fail(QStringLiteral("存摺備註欄位轉全型，最多 6 位全型字!!"), txtRemark);
    setFieldText(txtRemark, Big5::widen(memo));
    return true;
}

bool BatchDcEditor::checkCustText()
{
    QString text = fieldText(txtCustName);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    setFieldText(txtCustName, text);
    QString bad;
    if (!encodable(text, &bad))
        return fail(QStringLiteral("客戶自訂欄位含有無法存檔的字元「") + bad
                        + QStringLiteral("」，請檢查!"),
                    txtCustName);
    const int bytes = Obtdta::Width(Obtdta::CustDefinedText);
    if (Big5::byteLength(text) > bytes)
        return fail(QStringLiteral("客戶自訂欄位，不可超過 %1 Bytes").arg(bytes), txtCustName);
    // The file widens text holding a double-byte character to full width, so
    // such text keeps half as many characters as its field has bytes; the
    // writer would cut the rest without a word.
    if (!IsHalfWidth(text) && text.size() > bytes / 2)
        return fail(QStringLiteral("客戶自訂欄位含中文時，最多 %1 個全形字!!").arg(bytes / 2), txtCustName);
    return true;
}

bool BatchDcEditor::CheckInput()
{
    return checkCustId() && checkAccount() && checkAmount() && checkTransferId()
           && checkPassbookMemo() && checkCustText();
}

bool BatchDcEditor::txtDate_LostFocus()
{
    if (!IsDate8(fieldText(txtDate)))
        return fail(QStringLiteral("日期格式有誤，請檢查!!"), txtDate);
    return true;
}
