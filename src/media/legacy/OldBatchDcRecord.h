#pragma once

// Columns of an old-layout batch debit/credit record (OldBatchDcRecord).
namespace OldBatchDc {
enum Column {
    DeleteMark = 0,      // "*" when marked deleted
    CustId = 1,          // customer code, three letters or digits; one value for the file
    Serial = 2,          // decimal, no zero fill
    Account = 3,         // twelve digits
    Date = 4,            // ROC date yyyMMdd (yyMMdd when read from a file); one value for the file
    Amount = 5,          // whole dollars (dollars and cents when read from a file)
    DebitCredit = 6,     // "D" or "C"
    AccountName = 7,     // up to 8 characters, full width
    AcctCheckCode = 8,   // bare code of AcctCheckCode12, or empty
    AmountCheckCode = 9, // bare code of AmountCheckCode13, or empty
    IdCheckFlag = 10,    // "檢查　　　" or empty
    Remark = 11,         // up to 4 full-width or 10 single-byte characters
    ColumnCount = 12
};
}
