/*
 * Holds the rules of the batch transfer editor: what its boxes start with, how a record moves
 * between boxes and table, what is totalled and what input is accepted. CheckInput tests the boxes
 * and recordFromFields packs them into a row; showRecordFields does the reverse. Changes of a box
 * arrive in fieldTextChanged, which keeps code boxes and their lists in step, while a bank picked
 * in a list reaches its box only through fieldLeft. The totals are counted by Totals::add and read
 * by the labels.
 */
#include "media/collection/TransferEditor.h"

#include "common/Amounts.h"
#include "common/BankList.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/collection/CollectionFile.h"
#include "media/collection/TransferMediaFile.h"
#include "platform/Big5Text.h"

using namespace Transfer;

namespace {
// Kept in the order of the enum Type, because a place in this list is used directly as an index
// into the totals: "SPU" is at 1, and so is SPU. A new code needs its enum value at the same
// place.
const QStringList TypeCodes = {QStringLiteral("TRN"), QStringLiteral("SPU"), QStringLiteral("WPY")};

qint64 dollars(const QString& amount)
{
    return CollectionFile::LeadingNumberValue(amount);
}

// The place of a record's type in TypeCodes, -1 for another type; every
// code is three letters, so a type of another length is none of them.
qsizetype typeIndex(const QString& type)
{
    // This also keeps the three character reads below inside the text.
    if (type.size() != 3) return -1;
    for (qsizetype i = 0; i < TypeCodes.size(); ++i) {
        const QString& code = TypeCodes[i];
        if (type[0] == code[0] && type[1] == code[1] && type[2] == code[2]) return i;
    }
    return -1;
}

// What typing a code into its box selects in the list beside it.
void selectByPrefix(TransferEditor& e, int list, const QString& text)
{
    // The number of characters to match is the length as typed, before trimming. Without a match
    // the list keeps its present choice.
    const int i = FindItemByPrefix(e.fieldItems(list), TrimText(text), int(text.size()));
    if (i >= 0) e.setFieldIndex(list, i);
}
} // namespace

TransferEditor::TransferEditor()
{
    declareField(txtUploadDate, QStringLiteral("txtUploadDate"));
    declareField(txtDate, QStringLiteral("txtDate"));
    declareField(txtBank, QStringLiteral("txtBank"));
    declareEditableList(cboBank, QStringLiteral("cboBank"));
    declareField(txtType, QStringLiteral("txtType"));
    declareField(cboType, QStringLiteral("cboType"), true);
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtCur, QStringLiteral("txtCur"));
    declareField(cboCur, QStringLiteral("cboCur"), true);
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtTransferBank, QStringLiteral("txtTransferBank"));
    declareEditableList(cboTransferBank, QStringLiteral("cboTransferBank"));
    declareField(txtTransferAcNo, QStringLiteral("txtTransferAcNo"));
    declareField(txtRemark, QStringLiteral("txtRemark"));
    // One upload date, transaction date, type and from-bank for the file:
    // every change of a box is written into every record, marked ones too.
    declareFileLevelField(txtUploadDate, UploadDate);
    declareFileLevelField(txtDate, TxDate);
    declareFileLevelField(txtType, TxType);
    declareFileLevelField(txtBank, FromBank);
}

QStringList TransferEditor::typeItems()
{
    // WPY is not offered here, yet CheckInput accepts it in the type box and the totals count it.
    return {QStringLiteral("TRN約定戶"), QStringLiteral("SPU非約定戶")};
}

QStringList TransferEditor::currencyItems()
{
    return {QStringLiteral("NTD新台幣")};
}

QString TransferEditor::lblCount() const
{
    // Records of another type stand in the table but are missing from this sum, so it can be lower
    // than the number of rows.
    return QString::number(totals_.counts[TRN] + totals_.counts[SPU] + totals_.counts[WPY]);
}

QString TransferEditor::lblAmountSum() const
{
    return FormatDollarsThousands(totals_.sums[TRN] + totals_.sums[SPU] + totals_.sums[WPY]);
}

QString TransferEditor::typeAmount(Type type) const
{
    return FormatDollarsThousands(totals_.sums[size_t(type)]);
}

QString TransferEditor::captionPrefix() const
{
    return QStringLiteral("整批轉帳資料 - ");
}

QString TransferEditor::initialCaption() const
{
    return QStringLiteral("整批轉帳資料");
}

QString TransferEditor::todayRoc() const
{
    return AdDateToRoc(today());
}

QString TransferEditor::fileLevelValue(const QString& name) const
{
    if (name == TransferNames::UploadDate) return m_UploadDate();
    if (name == TransferNames::TxDate) return m_TxDate();
    return QString();
}

void TransferEditor::loadControls()
{
    // A missing BankCode.dat leaves both bank lists empty; the load goes on.
    const QStringList lines = ReadBankCodeFile().lines;
    // The lists get their items before txtBank gets its code, since a change of txtBank looks the
    // code up among the items of cboBank. No starting choice is made for the receiving bank.
    setFieldItems(cboBank, OwnBranchItems(lines));
    setFieldIndex(cboBank, 0);
    setFieldItems(cboTransferBank, BankCodeFirstItems(lines));
    setFieldText(txtBank, transferBank_);
    setFieldItems(cboType, typeItems());
    // Choosing the first entry is also what gives txtType its "TRN", by way of fieldTextChanged;
    // the currency list does the same for txtCur with "NTD".
    setFieldIndex(cboType, 0);
    setFieldItems(cboCur, currencyItems());
    setFieldIndex(cboCur, 0);
    setFieldText(txtUploadDate, todayRoc());
    setFieldText(txtDate, todayRoc());
}

QString TransferEditor::listCellText(int column, int record) const
{
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListType: return m_RecData.cell(record, TxType);
    // Account and amount are formatted for display only; the record keeps the plain text that the
    // checks and totals read.
    case ListFromAccount: return FormatAccount(m_RecData.cell(record, FromAccount));
    case ListCurrency: return m_RecData.cell(record, Currency);
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListToBank: return m_RecData.cell(record, ToBank);
    case ListToAccount: return m_RecData.cell(record, ToAccount);
    case ListRemark: return m_RecData.cell(record, Remark);
    default: return QString();
    }
}

void TransferEditor::Totals::add(const MediaRecordTable& table, int row)
{
    const qsizetype t = typeIndex(table.cellRef(row, TxType));
    if (t < 0) return;   // another type is in no total
    // A record of a known type is counted even when its amount has no digits and adds 0 to the
    // sum.
    ++counts[size_t(t)];
    sums[size_t(t)] += dollars(table.cellRef(row, Amount));
}

std::unique_ptr<MediaRecordCounter> TransferEditor::newCounter() const { return counterOf<Totals>(); }
// The labels read only this copy and count nothing themselves, so they change when a new count is
// taken over.
void TransferEditor::takeTotals(const MediaRecordCounter& counter) { totals_ = totalsOf<Totals>(counter); }

QStringList TransferEditor::recordFromFields(Command) const
{
    // Starts as twelve empty cells. DeleteMark is not filled in below, so the row made here
    // carries no mark.
    QStringList row(ColumnCount);
    row[UploadDate] = m_UploadDate();
    row[TxDate] = m_TxDate();
    row[TxType] = m_TxType();
    row[Serial] = serialCaption();
    row[FromBank] = fieldText(txtBank);
    row[FromAccount] = fieldText(txtAcno);
    row[Currency] = fieldText(txtCur);
    row[Amount] = fieldText(txtAmount);
    row[ToBank] = fieldText(txtTransferBank);
    row[ToAccount] = fieldText(txtTransferAcNo);
    row[Remark] = fieldText(txtRemark);
    return row;
}

void TransferEditor::showRecordFields(int record)
{
    // The row is copied out before any box is set. Four of these boxes are file-level and write
    // their changes into the table, so the values shown should not depend on what those writes do.
    const QStringList row = m_RecData.row(record);
    setFieldText(txtUploadDate, row[UploadDate]);
    setFieldText(txtDate, row[TxDate]);
    setFieldText(txtType, row[TxType]);
    setSerialCaption(row[Serial]);
    setFieldText(txtBank, row[FromBank]);
    setFieldText(txtAcno, row[FromAccount]);
    setFieldText(txtCur, row[Currency]);
    setFieldText(txtAmount, row[Amount]);
    // Set before the list's text: this change may select a whole item in cboTransferBank, which
    // the bare code then has to replace.
    setFieldText(txtTransferBank, row[ToBank]);
    // The list's own text then shows the bare code.
    setFieldText(cboTransferBank, row[ToBank]);
    setFieldText(txtTransferAcNo, row[ToAccount]);
    setFieldText(txtRemark, row[Remark]);
}

void TransferEditor::focusAfter(Command command)
{
    if (command == Command::Add) requestFocus(txtUploadDate);
}

void TransferEditor::fieldTextChanged(int field)
{
    // Bank boxes drive their lists here, while the type and currency lists drive their boxes.
    // Typing in txtType or txtCur therefore leaves the list beside it unchanged.
    switch (field) {
    case txtBank: selectByPrefix(*this, cboBank, fieldText(txtBank)); break;
    case txtTransferBank: selectByPrefix(*this, cboTransferBank, fieldText(txtTransferBank)); break;
    // A type and a currency come from their lists, three characters each.
    case cboType:
        // With nothing chosen the box keeps its text, so a typed "WPY" is not wiped out by an
        // empty list.
        if (fieldIndex(cboType) >= 0) setFieldText(txtType, fieldText(cboType).left(3));
        break;
    case cboCur:
        if (fieldIndex(cboCur) >= 0) setFieldText(txtCur, fieldText(cboCur).left(3));
        break;
    default: break;
    }
}

bool TransferEditor::fieldLeft(int field)
{
    // Takes the code from the front of the item; a typed text of seven characters or fewer is
    // taken whole.
    if (field == cboBank) setFieldText(txtBank, fieldText(cboBank).left(7));
    if (field == cboTransferBank) setFieldText(txtTransferBank, fieldText(cboTransferBank).left(7));
    return true;
}

void TransferEditor::showOpenedFile(const MediaOpenResult&)
{
    // The from-bank is one value for the whole file, so the first record is enough to find the
    // item. A bank that is not in the list leaves the selection alone.
    const int i = FindItemByPrefix(fieldItems(cboBank), m_RecData.cell(1, FromBank), 7);
    if (i >= 0) setFieldIndex(cboBank, i);
}

bool TransferEditor::checkDate(int field, const QString& earlierMessage)
{
    // The conversion shows its own message; only the focus is left to do.
    QString ad = fieldText(field);
    if (!RocDateToAd(ad)) {
        requestFocus(field);
        return false;
    }
    // Compared as dates: a six-digit ROC date (year below 100) is no later
    // than a seven-digit one for being longer or shorter text.
    if (ad < today())
        return fail(earlierMessage, field);
    return true;
}

bool TransferEditor::CheckInput()
{
    // The checks stop at the first failure and send the user to that box, so their order decides
    // which message appears when several boxes are wrong.
    if (!checkDate(txtUploadDate, QStringLiteral("檔案日期不可小於今天日期！"))) return false;
    if (!checkDate(txtDate, QStringLiteral("交易日期不可小於今天日期！"))) return false;
    if (!CheckBankCode(fieldText(txtBank)))
        return fail(QStringLiteral("轉出銀行代碼輸入錯誤！"), txtBank);
    if (!CheckBankCode(fieldText(txtTransferBank)))
        return fail(QStringLiteral("轉入銀行代碼輸入錯誤！"), txtTransferBank);
    const QString amount = fieldText(txtAmount);
    if (amount.isEmpty())
        return fail(QStringLiteral("請輸入轉帳金額！"), txtAmount);
    // The digit test comes first because dollars reads leading digits only and would take "12a" as
    // 12. "000" passes that test and is refused for its value of 0, as is a number too large for
    // qint64, which also reads as 0.
    if (!IsAsciiDigits(amount) || dollars(amount) <= 0)
        return fail(QStringLiteral("轉帳金額不可以為零或是負數！"), txtAmount);
    if (!CheckAcctNo(fieldText(txtAcno)))
        return fail(QStringLiteral("Korvane銀行轉出帳號輸入錯誤！！"), txtAcno);
    if (fieldText(txtTransferAcNo).isEmpty())
        return fail(QStringLiteral("請輸入轉入帳號！"), txtTransferAcNo);
    // Only an account at the own bank is put through the account check; for another bank it is
    // enough that the box is not empty.
    if (fieldText(txtTransferBank).left(3) == OwnBankCode && !CheckAcctNo(fieldText(txtTransferAcNo)))
        return fail(QStringLiteral("Korvane銀行轉入帳號輸入錯誤！！"), txtTransferAcNo);
    // Only the listed codes: a code of another length would shift the line.
    if (!TypeCodes.contains(fieldText(txtType)))
        return fail(QStringLiteral("請輸入或選擇交易類別！"), txtType);
    if (fieldText(txtCur) != QLatin1String("NTD"))
        return fail(QStringLiteral("請輸入或選擇幣別！"), txtCur);
    // Receives the character that Big5 cannot hold, so the message can show the user which one to
    // remove.
    QString bad;
    if (!Big5::canEncode(fieldText(txtRemark), &bad))
        return fail(QStringLiteral("備註欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtRemark);
    return true;
}
