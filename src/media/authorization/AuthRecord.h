#pragma once

// Columns of a debit/credit authorization record (AuthRecord).
namespace Auth {
enum Column {
    DeleteMark = 0,   // "*" when marked deleted
    Serial = 1,       // the record's number when entered or last renumbered
    Account = 2,      // payer account, 12-digit own-bank account
    Date = 3,         // transaction date yyyymmdd, one value for the whole file
    PayerId = 4,      // business number (8) or identity number (10); 10 bytes after a save or open
    UserNo = 5,       // the payer's user number, at most 20 Big5 bytes once fitted
    TxnType = 6,      // "A" (新增) or "C" (註銷)
    ColumnCount = 7
};
}
