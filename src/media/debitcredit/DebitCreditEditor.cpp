/*
 * Does the work the batch debit/credit editors share: moving the common columns between records
 * and edit fields, totalling, ordering after a sort, and changing a column of all records from a
 * header double-click. Totals are cached: newCounter supplies a counter that adds up a Totals row
 * by row, takeTotals stores the outcome, and the labels read that copy until the next recount.
 * Fields are reached through the numbers in shared_.
 */
#include "media/debitcredit/DebitCreditEditor.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "platform/Dialogs.h"

QString DebitCreditEditor::lblAmountSumD() const { return FormatCentsThousands(totals_.sumD); }
QString DebitCreditEditor::lblAmountSumC() const { return FormatCentsThousands(totals_.sumC); }

// Both the order and the first letter matter: index 0 is chosen for D and 1 otherwise when a
// record is shown, and sharedRecord stores the first letter of the item's text as the code.
QStringList DebitCreditEditor::debitCreditItems()
{
    return {QStringLiteral("D 借(扣帳)"), QStringLiteral("C 貸(入帳)")};
}

QString DebitCreditEditor::captionPrefix() const
{
    return QStringLiteral("整批借貸媒體資料 - ");
}

void DebitCreditEditor::showOpenedFile(const MediaOpenResult&)
{
    setFieldIndex(shared_.debitCredit,
                  m_RecData.cell(1, ColDebitCredit) == QLatin1String("D") ? 0 : 1);
}

// A record counts on the side its code names, but the zero check runs whatever the code. A D
// record of 0 cents raises countD and zeroAmountCount and leaves sumD as it was.
void DebitCreditEditor::Totals::add(const MediaRecordTable& table, int row)
{
    // The code is one letter wherever it comes from.
    const QString& dc = table.cellRef(row, ColDebitCredit);
    const qint64 cents = AmountValueCents(table.cellRef(row, ColAmount));
    const char16_t code = dc.size() == 1 ? dc.front().unicode() : u'\0';
    if (code == u'D') {
        ++countD;
        sumD += cents;
    } else if (code == u'C') {
        ++countC;
        sumC += cents;
    }
    if (cents == 0) {
        hasZeroAmount = true;
        ++zeroAmountCount;
    }
}

std::unique_ptr<MediaRecordCounter> DebitCreditEditor::newCounter() const { return counterOf<Totals>(); }

void DebitCreditEditor::takeTotals(const MediaRecordCounter& counter)
{
    totals_ = totalsOf<Totals>(counter);
    m_HasZeroAmount = totals_.hasZeroAmount;
    m_ZeroAmountCount = totals_.zeroAmountCount;
}

// Deals the rows into three lists in one pass and joins them, so the order within each group is
// kept. Unmarked rows 1 to 4 coded C, D, blank, D give 2, 4, 1, 3; marked rows are left out.
std::vector<int> DebitCreditEditor::orderAfterSort() const
{
    std::vector<int> debits, credits, others;
    debits.reserve(size_t(m_NextSerial));
    credits.reserve(size_t(m_NextSerial));
    for (int r = 1; r < m_NextSerial; ++r) {
        if (m_RecData.isMarked(r)) continue;
        const QString dc = m_RecData.cell(r, ColDebitCredit);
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

QStringList DebitCreditEditor::sharedRecord(int columns) const
{
    QStringList row;
    row.reserve(columns);
    // reserve only sets room aside, so the cells must be appended before they are assigned by
    // index. `columns` must be at least 10, as index 9 is written; column 0, the delete mark,
    // stays empty.
    for (int i = 0; i < columns; ++i) row.append(QString());
    const QString acno = fieldText(shared_.account);
    const QString amount = fieldText(shared_.amount);
    row[ColCustId] = fieldText(shared_.custId);
    row[ColSerial] = serialCaption();
    row[ColAccount] = acno;
    row[ColDate] = fieldText(shared_.date);
    row[ColAmount] = amount;
    row[ColDebitCredit] = fieldText(shared_.debitCredit).left(1);
    row[ColNameText] = fieldText(shared_.nameText);
    row[ColAcctCheckCode] = AcctCheckCode12(acno);
    row[ColAmountCheckCode] = AmountCheckCode13(amount);
    return row;
}

void DebitCreditEditor::showSharedFields(const QStringList& row, const QString& dateShown)
{
    setFieldText(shared_.custId, row[ColCustId]);
    setFieldText(shared_.account, row[ColAccount]);
    setFieldText(shared_.date, dateShown);
    setFieldText(shared_.amount, row[ColAmount]);
    setFieldIndex(shared_.debitCredit, row[ColDebitCredit] == QLatin1String("D") ? 0 : 1);
    setFieldText(shared_.nameText, row[ColNameText]);
}

void DebitCreditEditor::loadDebitCreditList()
{
    setFieldItems(shared_.debitCredit, debitCreditItems());
    setFieldIndex(shared_.debitCredit, 0);
}

bool DebitCreditEditor::checkAccount()
{
    if (!CheckAcctNo(fieldText(shared_.account)))
        return fail(QStringLiteral("Korvane銀行帳號錯誤！！"), shared_.account);
    return true;
}

// ---- header double-click ---------------------------------------------------------

void DebitCreditEditor::lblTable_DblClick(int headerIndex)
{
    if (headerIndex == DebitCreditHeader) {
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
            setColumnOfAllRecords(ColDebitCredit, code);
    } else if (headerIndex == AmountHeader) {
        const QString answer =
            InputBox(QStringLiteral("請輸入金額："), QString(), QStringLiteral("0"))
                .value_or(QString());
        const QString notNumber = QStringLiteral("您未輸入金額或輸入非數字！\r\n\r\n請輸入數字金額！");
        // The tests run from loose to strict: a number, then above zero, then digits alone within
        // the width. With an amountWidth() of 13, at most 11 digits pass; "12.50" is stopped by
        // the digit test even where it converts to cents.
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
        if (!IsAsciiDigits(answer) || answer.size() > amountWidth() - 2) {
            MsgBox(notNumber);
            return;
        }
        if (MsgBox(QStringLiteral("您確定要變更嗎？"), MsgButtons::YesNo, MsgIcon::None, QString(),
                   MsgResult::No)
            == MsgResult::Yes) {
            setColumnOfAllRecords(ColAmount, answer);
            // The check code is derived from the amount, so it is replaced along with it;
            // otherwise the records would keep codes of their former amounts.
            setColumnOfAllRecords(ColAmountCheckCode, AmountCheckCode13(answer));
        }
    }
    // The recount brings the totals and the zero-amount flag into line with the changed column.
    // The refused answers above return before this point.
    ShowPage(true);
    requestFocus(shared_.account);
    MarkChanged();
}
