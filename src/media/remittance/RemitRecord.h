#pragma once
// The columns of a domestic remittance record (one row of the editor's
// table). The save, the open and the listing address them by these numbers.

namespace Remit {

enum Column {
    DeleteMark = 0,       // "*" when marked deleted
    PayeeAccount = 1,     // 收款人帳號
    RemitType = 2,        // the four-character type code
    Amount = 3,           // whole dollars
    Fee = 4,              // whole dollars
    ReceivingBank = 5,    // seven-digit bank and branch code
    PayeeName = 6,        // full width
    RemitterName = 7,     // full width
    Postscript = 8,       // full width; empty for a customs remittance
    Serial = 9,
    CustId = 10,
    RemitterId = 11,      // 匯款人統一編號
    CustomsNo = 12,       // half width; empty unless customs remittance
    AcctCheckCode = 13,   // uncombined
    AmountCheckCode = 14, // uncombined
    BankEntry = 15,       // the bank's line of BankCode.dat
    ColumnCount = 16
};

// The remittance types the checks know.
inline constexpr char16_t OwnBankType[] = u"100A";
inline constexpr char16_t CustomsType[] = u"100B";
inline constexpr char16_t InterBankType[] = u"1111";

} // namespace Remit
