#pragma once

// Columns of a batch debit/credit record (BatchDcRecord).
namespace BatchDc {
enum Column {
    DeleteMark = 0,      // "*" when marked deleted
    CustId = 1,          // customer code, one value for the whole file
    Serial = 2,          // the record's number when entered or last renumbered
    Account = 3,         // 12-digit own-bank account
    Date = 4,            // processing date yyyymmdd, one value for the file
    Amount = 5,          // whole dollars as typed (dollars with cents after an open)
    DebitCredit = 6,     // "D" or "C"
    CustDefinedText = 7, // at most 56 Big5 bytes
    AcctCheckCode = 8,   // bare account check code, not combined with the weight
    AmountCheckCode = 9, // bare amount check code
    TransferAcctId = 10, // empty, business number or identity number
    PassbookMemo = 11,   // 12 half-width or 6 full-width characters
    ColumnCount = 12
};
}
