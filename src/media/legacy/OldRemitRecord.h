#pragma once

// Columns of an old-layout domestic remittance record (OldRemitMediaRecord).
namespace OldRemit {
enum Column {
    DeleteMark = 0,       // "*" when marked deleted
    RemitBank = 1,        // seven-digit bank code; one value for the file
    PayeeAccount = 2,     // up to 14 digits
    AccountFlag = 3,      // "1"
    Amount = 4,           // whole dollars (dollars and cents when read from a file)
    Fee = 5,
    Cash = 6,             // paid in cash
    Transfer = 7,         // paid by transfer
    ReceiveBank = 8,      // seven-digit bank code
    PayeeName = 9,        // up to 29 characters, full width
    PayeeAddress = 10,    // up to 37 characters, full width
    PayeeTel = 11,        // up to 10 digits
    RemitterName = 12,    // up to 29 characters, full width
    Postscript = 13,      // up to 29 characters, full width
    Serial = 14,          // decimal, no zero fill
    ReceiveBankLine = 15, // the bank-list line of the receiving bank, or empty
    ColumnCount = 16
};
}
