#pragma once
// The NTD smart remittance file: Big5 lines ended by CR LF, no header and no
// trailer. A remittance line ("0", 361 bytes) is followed directly by its
// payment-detail lines ("1", 115 bytes). In memory both kinds are records
// keyed by the field keys below; the editor ties details to their
// remittance by "MasterSeq", the file by position.

#include "common/FixedWidthLayout.h"
#include "common/RecordCollection.h"

#include <QString>

namespace SRM {

inline constexpr int MasterWidth = 361;
inline constexpr int DetailWidth = 115;
// Amounts are stored as 12 digits of whole dollars followed by "00".
inline constexpr int AmountDigits = 12;

// Fields of a remittance line, in line order; the ids of MasterLayout().
namespace Master {
enum Field : int {
    PayType, UploadDate, TxDate, TxType, TxSeq, PayBankNo, PayAccount, PayBusinessNo, PayName,
    Currency, Sign, Amount, RecBankNo, RecAccount, RecBusinessNo, RecName, Notify, NotifyData,
    FeeType, DetailCnt, Memo,
};
inline constexpr int FieldCount = Memo + 1;
} // namespace Master

// Fields of a payment-detail line, in line order; the ids of DetailLayout().
namespace Detail {
enum Field : int {
    PayType, PayBusinessNo, SaleBusinessNo, TxSeq, Currency, Sign, TxAmt, BillDate, DueDate, Memo,
};
inline constexpr int FieldCount = Memo + 1;
} // namespace Detail

// The two lines as field tables; keys are the record keys ("PayType",
// "Amount", "TxAmt", ...), labels the captions messages name a field by. A
// value longer than its field is refused, never cut.
const FixedWidth::Layout& MasterLayout();
const FixedWidth::Layout& DetailLayout();

// Record keys kept in memory only, never written.
inline const QString MasterSeqKey = QStringLiteral("MasterSeq");  // "00001": ties details to their remittance
inline const QString EorCKey = QStringLiteral("EorC");            // 客戶, 員工 or empty
inline const QString RecNoKey = QStringLiteral("RecNo");          // the payee's code

// The record key of a field.
const QString& MasterKey(Master::Field field);
const QString& DetailKey(Detail::Field field);

} // namespace SRM
