#pragma once

// Columns of a batch transfer record (TransferRecord).
namespace Transfer {
enum Column {
    DeleteMark = 0,   // "*" when marked deleted
    UploadDate = 1,   // ROC date as typed; one value for the file
    TxDate = 2,       // ROC date as typed; one value for the file
    TxType = 3,       // "TRN", "SPU" ("WPY" from an opened file); one value for the file
    Serial = 4,       // the record's number
    FromBank = 5,     // 7-digit bank code; one value for the file
    FromAccount = 6,  // 12-digit own-bank account
    Currency = 7,     // "NTD"
    Amount = 8,       // whole dollars
    ToBank = 9,       // 7-digit bank code
    ToAccount = 10,   // up to 16 digits
    Remark = 11,      // up to 30 characters, Chinese counting one each
    ColumnCount = 12
};
}
