#pragma once
// The checks of one remittance of the smart remittance editor, in two modes
// that run their checks in a fixed order and stop at the first failure:
//  - input mode, over the editor's input texts before 新增 or 修改 writes
//    them into the grid: the message names the field, and the check says
//    which control takes the focus;
//  - record mode, over a remittance record the save built from grid row n:
//    the message is "第 " & n & " 筆，" followed by what is wrong.
// Both only answer; the caller shows the message.
//
// Amounts are 1 to 12 ASCII digits (zero passes) and payee accounts ASCII
// digits: both go into numeric fields of the file, where a sign, a point or
// an exponent would make a line the bank rejects.

#include "common/RecordCollection.h"
#include "payees/GridRecordEditor.h"

#include <QHash>
#include <QString>

namespace SRMInput {
// The editor's input controls; texts in the editor's input map by these names.
inline const QString TxDate = QStringLiteral("txtTxDate");
inline const QString TxType = QStringLiteral("cboTxType");
inline const QString PayAccount = QStringLiteral("cboPayAccount");
inline const QString EorC = QStringLiteral("cboEorC");
inline const QString BusinessNo = QStringLiteral("cboBusinessNo");
inline const QString RecName = QStringLiteral("cboRecName");
inline const QString RecNo = QStringLiteral("cboRecNo");
inline const QString RecAccount = QStringLiteral("txtRecAccount");
inline const QString RecBank = QStringLiteral("txtRecBank");
inline const QString TxAmt = QStringLiteral("txtTxAmt");
inline const QString FeeType = QStringLiteral("cboFeeType");
inline const QString Memo = QStringLiteral("txtMemo");
inline const QString NotifyType = QStringLiteral("optNotifyType");   // "0" e-mail, "1" fax
inline const QString EMail = QStringLiteral("txtEMail");
inline const QString FaxZone = QStringLiteral("txtFaxZone");
inline const QString Fax = QStringLiteral("txtFax");
} // namespace SRMInput

// 1 to 12 ASCII digits once trimmed.
bool IsSRMAmount(QStringView text);

// Input mode: the first failing check, or none.
InputCheck CheckSRMRecord(const QHash<QString, QString>& inputs);

// The fields of a remittance that record mode and the payee collection read,
// by their record keys: what a save has in hand for each row before it makes
// the row's record. Views into texts that outlive it (the record's, for of()).
struct SRMRemittance {
    QStringView TxDate, TxType, PayAccount, EorC, RecBusinessNo, RecName, RecNo, RecBankNo,
        RecAccount, Amount, FeeType, Notify, NotifyData;
    static SRMRemittance of(const Record& record);
};

// Record mode over row `row` (1-based): the message, or empty when the record
// passes.
QString CheckSRMRecord(int row, const Record& record);
QString CheckSRMRecord(int row, const SRMRemittance& remittance);
