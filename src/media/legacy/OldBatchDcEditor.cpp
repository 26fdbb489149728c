#include "media/legacy/OldBatchDcEditor.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/legacy/OldObtdtaFile.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

using namespace OldBatchDc;

const QString OldBatchDcEditor::IdCheckText = QStringLiteral("檢查\u3000\u3000\u3000");

OldBatchDcEditor::OldBatchDcEditor()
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
    layout_.todayRoc = [this] { return todayRoc(); };
    layout_.remarkBox = [this] { return fieldText(txtRemark); };
}

QString OldBatchDcEditor::todayRoc() const
{
    const QString t = today();
    if (t.size() != 8 || !IsAsciiDigits(t)) return QString();
    return QStringLiteral("%1").arg(t.left(4).toInt() - 1911, 3, 10, QChar(u'0')) + t.mid(4);
}

QString OldBatchDcEditor::lblAmountSumD() const { return FormatCentsThousands(sumD_); }
QString OldBatchDcEditor::lblAmountSumC() const { return FormatCentsThousands(sumC_); }

QStringList OldBatchDcEditor::debitCreditItems()
{
    return {QStringLiteral("D 借(扣帳)"), QStringLiteral("C 貸(入帳)")};
}

QString OldBatchDcEditor::captionPrefix() const
{
    return QStringLiteral("整批借貸媒體資料 - ");
}

QString OldBatchDcEditor::initialCaption() const
{
    return QStringLiteral("整批借貸媒體資料");
}

void OldBatchDcEditor::loadControls()
{
    setFieldText(txtDate, todayRoc());
    setFieldItems(cboCD, debitCreditItems());
    setFieldIndex(cboCD, 0);
}

void OldBatchDcEditor::chkUniformity_Click(bool ticked)
{
    uniformity_ = ticked;
    setFieldText(txtIdNoCheck, ticked ? QStringLiteral("檢查") : QString());
    if (onUniformityShown) onUniformityShown(ticked);
}

QString OldBatchDcEditor::listCellText(int column, int record) const
{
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

void OldBatchDcEditor::recount()
{
    countD_ = countC_ = 0;
    sumD_ = sumC_ = 0;
    m_HasZeroAmount = false;
    m_ZeroAmountCount = 0;
    for (int r = 1; r < m_NextSerial; ++r) {
        const QString dc = m_RecData.cell(r, DebitCredit);
        const qint64 cents = AmountValueCents(m_RecData.cell(r, Amount));
        if (dc == QLatin1String("D")) {
            ++countD_;
            sumD_ += cents;
        } else if (dc == QLatin1String("C")) {
            ++countC_;
            sumC_ += cents;
        }
        if (cents == 0) {
            m_HasZeroAmount = true;
            ++m_ZeroAmountCount;
        }
    }
}

QStringList OldBatchDcEditor::recordFromFields(Command) const
{
    QStringList row;
    row.reserve(ColumnCount);
    for (int i = 0; i < ColumnCount; ++i) row.append(QString());
    const QString acno = fieldText(txtAcno);
    const QString amount = fieldText(txtAmount);
    row[CustId] = fieldText(txtCustID);
    row[Serial] = serialCaption();
    row[Account] = acno;
    row[Date] = fieldText(txtDate);
    row[Amount] = amount;
    row[DebitCredit] = fieldText(cboCD).left(1);
    row[AccountName] = fieldText(txtCustName);
    row[AcctCheckCode] = AcctCheckCode12(acno);
    row[AmountCheckCode] = AmountCheckCode13(amount);
    row[IdCheckFlag] = fieldText(txtIdNoCheck);
    row[Remark] = fieldText(txtRemark);
    return row;
}

void OldBatchDcEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    setFieldText(txtCustID, row[CustId]);
    setFieldText(txtAcno, row[Account]);
    setFieldText(txtDate, row[Date].size() == 6 ? QStringLiteral("0") + row[Date] : row[Date]);
    setFieldText(txtAmount, row[Amount]);
    setFieldIndex(cboCD, row[DebitCredit] == QLatin1String("D") ? 0 : 1);
    setFieldText(txtCustName, row[AccountName]);
    setFieldText(txtIdNoCheck, row[IdCheckFlag]);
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
    WidenTextFields();
}

void OldBatchDcEditor::focusAfter(Command command)
{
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

std::vector<int> OldBatchDcEditor::orderAfterSort() const
{
    // All debits, then all credits, each in the sorted order. Only a file
    // read from elsewhere can bring another code: it follows the credits.
    std::vector<int> debits, credits, others;
    for (int r = 1; r < m_NextSerial; ++r) {
        const QString dc = m_RecData.cell(r, DebitCredit);
        if (dc == QLatin1String("D"))
            debits.push_back(r);
        else if (dc == QLatin1String("C"))
            credits.push_back(r);
        else
            others.push_back(r);
    }
    debits.insert(debits.end(), credits.begin(), credits.end());
    debits.insert(debits.end(), others.begin(), others.end());
    return debits;
}

void OldBatchDcEditor::showOpenedFile(const MediaOpenResult&)
{
    setFieldIndex(cboCD, m_RecData.cell(1, DebitCredit) == QLatin1String("D") ? 0 : 1);
}

// ---- the record check -------------------------------------------------------------

bool OldBatchDcEditor::checkRemark()
{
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
    if (uniformity_ && !r.isEmpty()) {
        if ((r.size() == 8 && CheckUbn(r) == 0) || (r.size() == 10 && CheckIdNo(r) == 0))
            setFieldText(txtIdNoCheck, IdCheckText);
    }
    return true;
}

bool OldBatchDcEditor::CheckInput()
{
    const QString custId = fieldText(txtCustID);
    if (custId.size() != OldObtdta::Width(OldObtdta::CustId) || !IsHalfWidth(custId)
        || !IsUpperAlnum(custId))
        return fail(QStringLiteral("請輸入三位客戶代號！"), txtCustID);
    QString date = fieldText(txtDate);
    if (!RocDateToAd(date)) {
        requestFocus(txtDate);
        return false;
    }
    if (!CheckAcctNo(fieldText(txtAcno)))
        return fail(QStringLiteral("Korvane銀行帳號錯誤！！"), txtAcno);
    // The box takes digits only; pasted text that is no whole amount counts
    // as no amount.
    const QString amount = fieldText(txtAmount);
    const std::optional<qint64> cents = AmountToCents(amount, 0);
    if (amount.isEmpty() || !cents)
        return fail(QStringLiteral("請輸入金額！"), txtAmount);
    if (*cents < 0)
        return fail(QStringLiteral("金額不可以為負數！"), txtAmount);

    QString name = fieldText(txtCustName);
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    setFieldText(txtCustName, name);
    setFieldText(txtIdNoCheck, QString());
    QString bad;
    if (!Big5::canEncode(name, &bad))
        return fail(QStringLiteral("戶名欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtCustName);
    if (!Big5::canEncode(fieldText(txtRemark), &bad))
        return fail(QStringLiteral("備註欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtRemark);
    return checkRemark();
}

// ---- header double-click ---------------------------------------------------------

void OldBatchDcEditor::lblTable_DblClick(int headerIndex)
{
    if (headerIndex == ListDebitCredit) {
        const QString answer = InputBox(QStringLiteral("請輸入借貸方代號：( 借方: D , 貸方: C )"),
                                        QString(), QStringLiteral("D"))
                                   .value_or(QString());
        if (answer.isEmpty()) {
            MsgBox(QStringLiteral("您未輸入借貸方代號！\r\n\r\n請輸入 C 或 D！"));
            return;
        }
        const QString code = answer.toUpper() == QLatin1String("D") ? QStringLiteral("D")
                                                                     : QStringLiteral("C");
        if (MsgBox(QStringLiteral("您確定要變更成為 ") + code + QStringLiteral(" 嗎？"),
                   MsgButtons::YesNo, MsgIcon::None, QString(), MsgResult::No)
            == MsgResult::Yes)
            setColumnOfAllRecords(DebitCredit, code);
    } else if (headerIndex == ListAmount) {
        const QString answer =
            InputBox(QStringLiteral("請輸入金額："), QString(), QStringLiteral("0")).value_or(QString());
        const QString notNumber = QStringLiteral("您未輸入金額或輸入非數字！\r\n\r\n請輸入數字金額！");
        const std::optional<qint64> cents = AmountToCents(answer);
        if (!cents) {
            MsgBox(notNumber);
            return;
        }
        if (*cents <= 0) {
            MsgBox(QStringLiteral("請輸入大於零的數字金額！"));
            return;
        }
        // Stored as typed, so it must be what the amount box takes: whole
        // dollars that fit the line's amount (its digits less the cents).
        if (!IsAsciiDigits(answer) || answer.size() > OldObtdta::Width(OldObtdta::AmountCents) - 2) {
            MsgBox(notNumber);
            return;
        }
        if (MsgBox(QStringLiteral("您確定要變更嗎？"), MsgButtons::YesNo, MsgIcon::None, QString(),
                   MsgResult::No)
            == MsgResult::Yes) {
            setColumnOfAllRecords(Amount, answer);
            setColumnOfAllRecords(AmountCheckCode, AmountCheckCode13(answer));
        }
    }
    ShowPage(true);
    requestFocus(txtAcno);
    MarkChanged();
}
