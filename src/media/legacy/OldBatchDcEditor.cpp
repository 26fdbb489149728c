/*
 * Holds the logic of the older batch debit/credit editor, whose dates are in the ROC calendar, on
 * top of what DebitCreditEditor shares. The constructor declares the boxes and ties two of them to
 * whole columns of the table. CheckInput tests the boxes and also rewrites some of them, the
 * remark and the ID check mark among them; recordFromFields then copies the boxes as they stand,
 * so a record is sound only if the check has passed first. showRecordFields goes the other way,
 * from a record to the boxes.
 */
#include "media/legacy/OldBatchDcEditor.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/legacy/OldObtdtaFile.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace OldBatchDc;

// Two characters and three wide blanks, ten bytes in Big5.
const QString OldBatchDcEditor::IdCheckText = QStringLiteral("檢查\u3000\u3000\u3000");

// The records keep the shared columns where DebitCreditEditor reads them.
static_assert(CustId == DebitCreditEditor::ColCustId && Serial == DebitCreditEditor::ColSerial
              && Account == DebitCreditEditor::ColAccount && Date == DebitCreditEditor::ColDate
              && Amount == DebitCreditEditor::ColAmount
              && DebitCredit == DebitCreditEditor::ColDebitCredit
              && AccountName == DebitCreditEditor::ColNameText
              && AcctCheckCode == DebitCreditEditor::ColAcctCheckCode
              && AmountCheckCode == DebitCreditEditor::ColAmountCheckCode);
// The base class refers to these two list columns by its own numbers, so the list here must keep
// them in the same places.
static_assert(OldBatchDcEditor::ListDebitCredit == DebitCreditEditor::DebitCreditHeader
              && OldBatchDcEditor::ListAmount == DebitCreditEditor::AmountHeader);

OldBatchDcEditor::OldBatchDcEditor()
    : DebitCreditEditor({txtCustID, txtDate, txtAcno, cboCD, txtCustName, txtAmount})
{
    declareField(txtCustID, QStringLiteral("txtCustID"));
    declareField(txtDate, QStringLiteral("txtDate"));
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(cboCD, QStringLiteral("cboCD"), true);
    declareField(txtCustName, QStringLiteral("txtCustName"));
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtIdNoCheck, QStringLiteral("txtIdNoCheck"));
    declareField(txtRemark, QStringLiteral("txtRemark"));
    // The file holds one customer code and one date: every change of either
    // box is copied into every record, marked ones included.
    declareFileLevelField(txtCustID, CustId);
    declareFileLevelField(txtDate, Date);
    // Both are asked for when needed, so they give the current day and the remark as it then
    // stands. They hold `this`, which ties them to this one object.
    layout_.todayRoc = [this] { return todayRoc(); };
    layout_.remarkBox = [this] { return fieldText(txtRemark); };
}

QString OldBatchDcEditor::todayRoc() const
{
    return AdDateToRoc(today());
}

int OldBatchDcEditor::amountWidth() const
{
    // Taken from the old file's layout, whose amount field has a width of its own.
    return OldObtdta::Width(OldObtdta::AmountCents);
}

QString OldBatchDcEditor::initialCaption() const
{
    return QStringLiteral("整批借貸媒體資料");
}

void OldBatchDcEditor::loadControls()
{
    setFieldText(txtDate, todayRoc());
    loadDebitCreditList();
}

void OldBatchDcEditor::chkUniformity_Click(bool ticked)
{
    // checkRemark reads this flag later. The text set below is only for show until then:
    // CheckInput clears it, and it returns only for a remark that passes as an ID.
    uniformity_ = ticked;
    setFieldText(txtIdNoCheck, ticked ? QStringLiteral("檢查") : QString());
    if (onUniformityShown) onUniformityShown(ticked);
}

QString OldBatchDcEditor::listCellText(int column, int record) const
{
    // Only the account and the amount are formatted for display; the other columns show the cell
    // as stored. An unknown column gives an empty text.
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListAccount: return FormatAccount(m_RecData.cell(record, Account));
    case ListName: return m_RecData.cell(record, AccountName);
    case ListDebitCredit: return m_RecData.cell(record, DebitCredit);
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListIdCheck: return m_RecData.cell(record, IdCheckFlag);
    case ListRemark: return m_RecData.cell(record, Remark);
    default: return QString();
    }
}

QStringList OldBatchDcEditor::recordFromFields(Command) const
{
    // The base class fills the columns both editors share and makes the row wide enough for the
    // two set here.
    QStringList row = sharedRecord(ColumnCount);
    row[IdCheckFlag] = fieldText(txtIdNoCheck);
    row[Remark] = fieldText(txtRemark);
    return row;
}

void OldBatchDcEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    // A six-digit date has a two-digit year and gets a zero in front, so 991231 shows as 0991231.
    // Other lengths are shown as they are.
    showSharedFields(row, row[Date].size() == 6 ? QStringLiteral("0") + row[Date] : row[Date]);
    setFieldText(txtIdNoCheck, row[IdCheckFlag]);
    // checkRemark stores a short half-width remark with blanks up to the field's width; they are
    // taken off again for editing.
    setFieldText(txtRemark, TrimText(row[Remark]));
    setSerialCaption(row[Serial]);
    const bool flagged = TrimText(fieldText(txtIdNoCheck)) == QLatin1String("檢查");
    if (flagged != uniformity_) chkUniformity_Click(flagged);
}

void OldBatchDcEditor::WidenTextFields()
{
    setFieldText(txtCustName, Big5::widen(fieldText(txtCustName)));
}

void OldBatchDcEditor::prepareFields(Command)
{
    // The name is made full-width whichever command is run.
    WidenTextFields();
}

void OldBatchDcEditor::focusAfter(Command command)
{
    // After a new record, entry starts over at the customer code. After a change it goes to the
    // account, and a deletion leaves the focus alone.
    switch (command) {
    case Command::Add:
    case Command::Insert:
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

// ---- the record check -------------------------------------------------------------

bool OldBatchDcEditor::checkRemark()
{
    // Tells the kinds of text apart by comparing characters with Big5 bytes. Up to four characters
    // are widened. Beyond four, bytes equal to twice the length mean all full-width (5 characters,
    // 10 bytes), and any other difference means a mixture (one letter and four Chinese characters,
    // 9 bytes); both are refused. Equal numbers mean half-width text, which is kept and filled
    // with blanks.
    const QString r = TrimText(fieldText(txtRemark)).toUpper();
    const int bytes = Big5::byteLength(r);
    if (r.size() > 4) {
        if (bytes == 2 * r.size())
            return fail(QStringLiteral("備註欄位最多 4 位全型字！"), txtRemark);
        if (bytes != r.size())
            return fail(QStringLiteral("備註欄位轉全型字，最多 4 位全型字！"), txtRemark);
        const int width = OldObtdta::Width(OldObtdta::Remark);
        setFieldText(txtRemark, r.size() < width ? r + QString(width - r.size(), QChar(u' ')) : r);
        if (!IsUpperAlnumChar(r.left(1)) || !IsUpperAlnumChar(r.mid(1, 1)))
            return fail(QStringLiteral("備註欄位前兩位需為文數字！"), txtRemark);
        // The box keeps ten characters; one pasted past them cannot fit the file.
        if (r.size() > width)
            return fail(QStringLiteral("備註欄位最多 %1 位半型字！").arg(width), txtRemark);
    } else {
        setFieldText(txtRemark, Big5::widen(r));
    }
    // Tests the trimmed remark, not the box, where an eight-digit company number has already been
    // filled with blanks. A result of 0 means the number is valid. A remark that is neither kind
    // of ID is still accepted, just without the mark.
    if (uniformity_ && !r.isEmpty()) {
        if ((r.size() == 8 && CheckUbn(r) == 0) || (r.size() == 10 && CheckIdNo(r) == 0))
            setFieldText(txtIdNoCheck, IdCheckText);
    }
    return true;
}

// Stops at the first box that fails. The boxes rewritten up to that point keep their new text.
bool OldBatchDcEditor::CheckInput()
{
    const QString custId = fieldText(txtCustID);
    if (custId.size() != OldObtdta::Width(OldObtdta::CustId) || !IsHalfWidth(custId)
        || !IsUpperAlnum(custId))
        return fail(QStringLiteral("請輸入三位客戶代號！"), txtCustID);
    // Converted in a local copy, so the box keeps the ROC date.
    QString date = fieldText(txtDate);
    if (!RocDateToAd(date)) {
        requestFocus(txtDate);
        return false;
    }
    if (!checkAccount()) return false;
    // The box takes digits only; pasted text that is no whole amount counts
    // as no amount.
    const QString amount = fieldText(txtAmount);
    const std::optional<qint64> cents = AmountToCents(amount, 0);
    if (amount.isEmpty() || !cents)
        return fail(QStringLiteral("請輸入金額！"), txtAmount);
    // Zero passes; only amounts below it are refused here.
    if (*cents < 0)
        return fail(QStringLiteral("金額不可以為負數！"), txtAmount);

    QString name = fieldText(txtCustName);
    // A record is one line of the file, so line breaks pasted into the name must go.
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    setFieldText(txtCustName, name);
    // Cleared before checkRemark, which sets the mark anew if this remark earns it; otherwise one
    // left from an earlier record would be stored.
    setFieldText(txtIdNoCheck, QString());
    QString bad;
    if (!Big5::canEncode(name, &bad))
        return fail(QStringLiteral("戶名欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtCustName);
    // Must come before checkRemark, whose byte counts mean something only for text that Big5 can
    // hold.
    if (!Big5::canEncode(fieldText(txtRemark), &bad))
        return fail(QStringLiteral("備註欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtRemark);
    return checkRemark();
}
