#pragma once

// Columns of a check-collection record (BcidtaRecord).
namespace Bcidta {
enum Column {
    DeleteMark = 0,     // "*" when marked deleted
    Account = 1,        // depositor's own-bank account, 12 digits
    DueDate = 2,        // ROC yyyMMdd (yyMMdd for a record read from an older line)
    Reserved = 3,       // two characters: two blanks for a typed record, else as read
    PayBank = 4,        // paying bank, 7-digit bank-branch code
    DrawerAccount = 5,  // up to 7 digits (as read: with its trailing blanks)
    CheckNo = 6,        // up to 8 digits (as read: with its trailing blanks)
    Amount = 7,         // whole dollars, decimal digits without leading zeros
    Dept = 8,           // "1" 存款, "2" 放款, "3" 國外部
    Remark = 9,         // up to 20 characters, Chinese counting one each
    Serial = 10,        // the record's row number
    ColumnCount = 11
};
}
