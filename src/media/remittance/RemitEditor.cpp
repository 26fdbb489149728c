/*
 * Turns the edit boxes of one remittance into a record and back, checks what was typed and keeps
 * the totals line. recordFromFields and showRecordFields are the two directions and must agree on
 * the columns. Saving and opening go through layout_, which asks back for the customer code and
 * the bank entries. loadControls fills the lists and the table behind bankEntry, so no bank is
 * found before it has run. The type list decides whether the postscript or the customs number is
 * in use.
 */
#include "media/remittance/RemitEditor.h"

#include "common/Amounts.h"
#include "common/BankList.h"
#include "common/CheckCodes.h"
#include "common/FixedWidthLayout.h"
#include "common/ItemList.h"
#include "common/OwnBank.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitRecord.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace Remit;

namespace {

// Compared with whole dollars, not cents; exactly 50,000,000 still passes.
constexpr qint64 SingleRemitLimit = 50000000;   // dollars, customs and inter-bank

bool isPrintableAscii(const QString& s)
{
    // Empty text passes, which a remittance without a customs number needs.
    for (QChar c : s)
        if (c.unicode() < u' ' || c.unicode() > u'~') return false;
    return true;
}

// A box of whole dollars: digits only, perhaps a sign (the key filter lets
// nothing else in; pasted text that is no number is refused rather than read
// as 0).
std::optional<qint64> dollars(const QString& text)
{
    const QString t = TrimText(text);
    const bool negative = t.startsWith(QChar(u'-'));
    const QString digits = negative ? t.mid(1) : t;
    // Fifteen digits stay well inside a qint64, so the conversion cannot overflow. The result
    // tells "no number" apart from 0, and "-5" gives -5 for the caller to refuse.
    if (!IsAsciiDigits(digits) || digits.size() > 15) return std::nullopt;
    return negative ? -digits.toLongLong() : digits.toLongLong();
}

// The digits of a box, without its sign and blanks.
qsizetype digitCount(const QString& text)
{
    // Counts characters, leading zeros included: "-0012" gives 4. Nothing here tests that they are
    // digits, so dollars() has to accept the text first.
    QString t = TrimText(text);
    if (t.startsWith(QChar(u'-'))) t.remove(0, 1);
    return t.size();
}

} // namespace

RemitEditor::RemitEditor()
{
    declareField(txtCustID, QStringLiteral("txtCustID"));
    declareField(txtCName, QStringLiteral("txtCName"));
    declareField(txtAmount, QStringLiteral("txtAmount"));
    declareField(txtFee, QStringLiteral("txtFee"));
    declareEditableList(cboRemitType, QStringLiteral("cboRemitType"));
    declareField(txtReceiveBank, QStringLiteral("txtReceiveBank"));
    declareEditableList(cboReceiveBank, QStringLiteral("cboReceiveBank"));
    declareField(txtCID, QStringLiteral("txtCID"));
    declareField(txtRCName, QStringLiteral("txtRCName"));
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtTaxID, QStringLiteral("txtTaxID"));
    declareField(txtRemark, QStringLiteral("txtRemark"));
    // The layout calls this for a detail it reads, so an opened record gets its BankEntry from the
    // same table as a typed one.
    layout_.setBankEntryLookup([this](const QString& code) { return bankEntry(code); });
}

int RemitEditor::columnCount() const { return ColumnCount; }
int RemitEditor::serialColumn() const { return Serial; }
int RemitEditor::sortKeyColumn() const { return PayeeAccount; }

QString RemitEditor::lblAmountSum() const { return FormatCentsThousands(totals_.amountSum); }
QString RemitEditor::lblFeeSum() const { return FormatCentsThousands(totals_.feeSum); }

QString RemitEditor::captionPrefix() const
{
    return QStringLiteral("整批匯款 - ");
}

QString RemitEditor::initialCaption() const
{
    return QStringLiteral("新版整批匯款");
}

QString RemitEditor::sortQuestion() const
{
    return QStringLiteral("您是否要依照收款人帳號排序？");
}

QString RemitEditor::fileLevelValue(const QString& name) const
{
    // Given as typed: the layout trims and pads it through NewRemit::CustomerCode.
    return name == RemitNames::CustId ? fieldText(txtCustID) : QString();
}

// Looks the code up in the table loadControls built and remembers the last answer, even an empty
// one. A null lastBankCode_ means nothing is remembered. That test is needed because an empty code
// compares equal to a null one, and loadControls resets the code but not the entry, so an old
// entry could be given back.
QString RemitEditor::bankEntry(const QString& code) const
{
    // An open asks once a record, and a file's records mostly name the
    // bank of the record before.
    if (!lastBankCode_.isNull() && code == lastBankCode_) return lastBankEntry_;
    lastBankCode_ = code;
    lastBankEntry_ = bankEntries_.value(code);
    return lastBankEntry_;
}

QString RemitEditor::typeCode() const
{
    return TrimText(fieldText(cboRemitType)).left(4);
}

// ---- load -------------------------------------------------------------------------

void RemitEditor::loadControls()
{
    const QStringList types = LoadItemList(QStringLiteral("RemitType.txt"));
    setFieldItems(cboRemitType, types);
    if (!types.isEmpty()) setFieldIndex(cboRemitType, 0);
    setFieldEnabled(txtTaxID, false);

    // A missing or unreadable file leaves both lists empty.
    const BankLines bank = ReadBankCodeFile();
    const QStringList entries = bank.ok ? BankCodeFirstItems(bank.lines) : QStringList();
    setFieldItems(cboReceiveBank, entries);
    if (!entries.isEmpty()) setFieldIndex(cboReceiveBank, 0);
    setFieldText(cboReceiveBank, QString());
    m_BankList = entries;
    m_BankCount = int(entries.size());
    bankEntries_.clear();
    // The remembered code goes with the table it was looked up in; after a reload it would
    // otherwise answer from the old list.
    lastBankCode_ = QString();
    // insert replaces an earlier entry with the same seven characters, which is what makes the
    // last one win.
    for (const QString& e : entries) bankEntries_.insert(e.left(7), e);

    setFieldText(txtCName, defaultRemitter_);
}

// ---- list and totals ---------------------------------------------------------------

QString RemitEditor::listCellText(int column, int record) const
{
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListBank: return m_RecData.cell(record, ReceivingBank);
    case ListAccount: return m_RecData.cell(record, PayeeAccount);
    case ListAmount: return FormatAmount(m_RecData.cell(record, Amount));
    case ListFee: return FormatAmount(m_RecData.cell(record, Fee));
    case ListPayeeName: return m_RecData.cell(record, PayeeName);
    case ListPostscript:
        // The column shows whichever of the two texts the type puts in the file; for a customs
        // remittance that is the customs number.
        return m_RecData.cell(record, RemitType) == QStringView(CustomsType)
                   ? m_RecData.cell(record, CustomsNo)
                   : m_RecData.cell(record, Postscript);
    default: return QString();
    }
}

void RemitEditor::Totals::add(const MediaRecordTable& table, int row)
{
    ++count;
    amountSum += AmountValueCents(table.cellRef(row, Amount));
    feeSum += AmountValueCents(table.cellRef(row, Fee));
}

std::unique_ptr<MediaRecordCounter> RemitEditor::newCounter() const { return counterOf<Totals>(); }
// Replaces the old totals whole, so a recount does not add to the one before.
void RemitEditor::takeTotals(const MediaRecordCounter& counter) { totals_ = totalsOf<Totals>(counter); }

// ---- records ------------------------------------------------------------------------

QStringList RemitEditor::recordFromFields(Command command) const
{
    QStringList row;
    row.reserve(ColumnCount);
    // The columns must exist before they are set by index. DeleteMark is not set below, so the
    // record comes out unmarked.
    for (int i = 0; i < ColumnCount; ++i) row.append(QString());
    const QString acno = fieldText(txtAcno);
    const QString amount = fieldText(txtAmount);
    row[PayeeAccount] = acno;
    row[RemitType] = fieldText(cboRemitType).left(4);
    row[Amount] = amount;
    row[Fee] = fieldText(txtFee);
    row[ReceivingBank] = fieldText(txtReceiveBank);
    row[PayeeName] = fieldText(txtRCName);
    row[RemitterName] = fieldText(txtCName);
    row[Postscript] = fieldText(txtRemark);
    row[Serial] = serialCaption();
    // CheckInput measures the trimmed code, so " 12345" passes; an update keeps its blank, while
    // other commands store "12345".
    row[CustId] = command == Command::Update ? fieldText(txtCustID) : TrimText(fieldText(txtCustID));
    row[RemitterId] = fieldText(txtCID);
    row[CustomsNo] = fieldText(txtTaxID);
    // Both codes are stored without the weight; the save works them out again and adds the weight
    // only in the line it writes.
    row[AcctCheckCode] = AcctCheckCode16(acno);
    row[AmountCheckCode] = AmountCheckCode15(amount);
    // Reads the row, so ReceivingBank must be set before this.
    row[BankEntry] = bankEntry(row[ReceivingBank]);
    return row;
}

void RemitEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    setFieldText(txtAcno, row[PayeeAccount]);
    setFieldText(txtAmount, row[Amount]);
    setFieldText(txtFee, row[Fee]);
    setFieldText(txtReceiveBank, row[ReceivingBank]);
    setFieldText(txtRCName, row[PayeeName]);
    setFieldText(txtCName, row[RemitterName]);
    setFieldText(txtRemark, row[Postscript]);
    setSerialCaption(row[Serial]);
    setFieldText(txtCustID, row[CustId]);
    setFieldText(txtCID, row[RemitterId]);
    setFieldText(txtTaxID, row[CustomsNo]);

    // The last item of each list that stands for the record's value, else
    // the first; an empty list selects nothing.
    auto select = [this](int list, int prefix, const QString& value) {
        const QStringList items = fieldItems(list);
        if (items.isEmpty()) return;
        // The scan below goes on after a match, so that with two entries for one bank code the
        // list shows the one bankEntry gives.
        const QString wanted = TrimText(value);
        int chosen = 0;
        // Compared as views: the bank list holds thousands of items.
        for (int i = 0; i < items.size(); ++i)
            if (FixedWidth::TrimmedView(QStringView(items[i]).left(prefix)) == wanted) chosen = i;
        setFieldIndex(list, chosen);
    };
    select(cboReceiveBank, 7, row[ReceivingBank]);
    select(cboRemitType, 4, row[RemitType]);
}

void RemitEditor::prepareFields(Command)
{
    WidenTextFields();
}

void RemitEditor::WidenTextFields()
{
    // A widened character takes two bytes, so the 82-byte name and postscript fields hold 41 of
    // them.
    for (int f : {txtCName, txtRCName, txtRemark}) setFieldText(f, Big5::widen(fieldText(f)));
    // The customs field takes single-byte characters only, hence the other direction.
    setFieldText(txtTaxID, Big5::narrow(fieldText(txtTaxID)));
}

// ---- field handlers ---------------------------------------------------------------

void RemitEditor::fieldTextChanged(int field)
{
    if (field != txtReceiveBank) return;
    // The first bank whose code begins with the typed digits.
    const QString text = fieldText(txtReceiveBank);
    const int index = FindItemByPrefix(fieldItems(cboReceiveBank), TrimText(text), int(text.size()));
    // With no match the list stays where it was; CheckInput reads the code box, not the list.
    if (index >= 0) setFieldIndex(cboReceiveBank, index);
}

void RemitEditor::listItemChosen(int field)
{
    // A chosen bank is not taken over here but when the list is left, in cboReceiveBank_LostFocus.
    if (field == cboRemitType) cboRemitType_Click();
}

void RemitEditor::cboRemitType_Click()
{
    // The box that goes out of use is emptied as well as disabled, so text typed under the former
    // type does not end up in the record.
    if (typeCode() == QStringView(CustomsType)) {
        setFieldText(txtRemark, QString());
        setFieldEnabled(txtRemark, false);
        setFieldEnabled(txtTaxID, true);
    } else {
        setFieldEnabled(txtRemark, true);
        setFieldText(txtTaxID, QString());
        setFieldEnabled(txtTaxID, false);
    }
}

bool RemitEditor::fieldLeft(int field)
{
    if (field == cboReceiveBank) cboReceiveBank_LostFocus();
    return true;
}

void RemitEditor::cboReceiveBank_LostFocus()
{
    // Overwrites the code box even when nothing was picked; a list with no text empties it.
    setFieldText(txtReceiveBank, fieldText(cboReceiveBank).left(7));
}

// ---- record checks ------------------------------------------------------------------

bool RemitEditor::failWarning(const QString& message, int field)
{
    MsgBox(message, MsgButtons::OK, MsgIcon::None, QStringLiteral("警告"));
    requestFocus(field);
    return false;
}

// Stops at the first check that fails. The order matters: the amount is parsed before the type
// rules compare it with the limit, and an empty fee is filled in before the fee is parsed.
bool RemitEditor::CheckInput()
{
    if (TrimText(fieldText(txtCustID)).size() != 5)
        return failWarning(QStringLiteral("客戶代號為5位，請重新輸入!"), txtCustID);
    if (!CheckBankCode(fieldText(txtReceiveBank)))
        return fail(QStringLiteral("收款銀行代號錯誤！"), txtReceiveBank);
    if (fieldText(txtAcno).isEmpty())
        return fail(QStringLiteral("請輸入收款銀行帳號！"), txtAcno);
    if (fieldText(txtAmount).isEmpty())
        return fail(QStringLiteral("請輸入匯款金額！"), txtAmount);
    // Whole dollars, at most as many digits as the file's amount holds.
    const std::optional<qint64> amount = dollars(fieldText(txtAmount));
    // The file's amount has 15 digits, two of them cents, which leaves 13. Digits are counted in
    // the text because the save judges a cell by its length too: "00000000000001" has fourteen and
    // is refused though its value is 1.
    if (!amount || digitCount(fieldText(txtAmount)) > 13)
        return fail(QStringLiteral("匯款金額只能是十三位以內的數字！"), txtAmount);

    if (typeCode() == QStringView(CustomsType)) {
        if (TrimText(fieldText(txtTaxID)).isEmpty())
            return fail(QStringLiteral("匯款種類若為100B，則關稅欄位必輸!"), txtTaxID);
        if (*amount > SingleRemitLimit)
            return fail(QStringLiteral("關稅匯款，單筆最高限額5000萬!"), txtAmount);
    }
    if (typeCode() == QStringView(InterBankType) && *amount > SingleRemitLimit)
        return fail(QStringLiteral("跨行匯款-單筆最高限額5000萬!"), txtAmount);
    if (typeCode() == QStringView(OwnBankType)) {
        if (TrimText(fieldText(txtReceiveBank).left(3)) != OwnBankCode)
            return fail(QStringLiteral("匯款種類若為100A，則收信行應為") + OwnBankCode
                            + QStringLiteral("XXXX!"),
                        txtReceiveBank);
        const QString acno = TrimText(fieldText(txtAcno));
        // Only a 12-character account is put to CheckAcctNo; lengths 11 and 14 are taken by length
        // alone. Other remittance types skip this rule.
        if (acno.size() == 12) {
            if (!CheckAcctNo(acno))
                return fail(QStringLiteral("收款人帳號檢查錯誤！！"), txtAcno);
        } else if (acno.size() != 11 && acno.size() != 14) {
            return failWarning(QStringLiteral("帳號長度不為11、12、14位，請重新輸入!"), txtAcno);
        }
    }
    // A negative amount gets this far because dollars() reads the sign and digitCount() leaves it
    // out.
    if (*amount <= 0)
        return fail(QStringLiteral("匯款金額不可以是零或負數！"), txtAmount);
    if (fieldText(txtFee).isEmpty()) {
        // Filled without a message; the next click stores the record.
        setFieldText(txtFee, QStringLiteral("0"));
        return false;
    }
    const std::optional<qint64> fee = dollars(fieldText(txtFee));
    // The fee field holds whole dollars, so its full width of 7 digits can be used: 9999999
    // passes, 10000000 does not.
    if (!fee || digitCount(fieldText(txtFee)) > NewRemit::Width(NewRemit::Fee))
        return fail(QStringLiteral("手續費只能是七位以內的數字！"), txtFee);
    if (*fee < 0)
        return fail(QStringLiteral("手續費不可以是負數！"), txtFee);

    // What the file keeps in single-byte fields, and text it cannot hold,
    // is refused here rather than at the save.
    if (!isPrintableAscii(TrimText(fieldText(txtCustID))))
        return failWarning(QStringLiteral("客戶代號只能是半形英文字母或數字，請重新輸入!"), txtCustID);
    if (!isPrintableAscii(fieldText(txtAcno)))
        return fail(QStringLiteral("收款人帳號只能是數字！"), txtAcno);
    if (!isPrintableAscii(fieldText(txtCID)))
        return fail(QStringLiteral("匯款人統一編號只能是半形字元！"), txtCID);
    // Narrowed first because WidenTextFields stores it that way; a full-width letter is no error.
    if (!isPrintableAscii(Big5::narrow(fieldText(txtTaxID))))
        return fail(QStringLiteral("關稅編號只能是英文字母、數字或符號！"), txtTaxID);
    const struct { int field; const char16_t* label; } texts[] = {
        {txtCName, u"匯款人姓名"}, {txtRCName, u"收款人姓名"}, {txtRemark, u"匯款附言"}};
    for (const auto& t : texts) {
        const QString text = fieldText(t.field);
        QString bad;
        // A control character is named first; canEncode runs only when none was found, so it
        // cannot overwrite that name.
        if (const qsizetype at = Big5::controlCharAt(text); at >= 0) bad = Big5::controlCharName(text[at]);
        if (!bad.isEmpty() || !Big5::canEncode(text, &bad))
            return fail(QString::fromUtf16(t.label) + QStringLiteral("欄位含有無法存檔的字元「") + bad
                            + QStringLiteral("」，請檢查!"),
                        t.field);
    }
    return true;
}
