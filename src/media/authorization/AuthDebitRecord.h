#pragma once
// Columns of an authorized-debit record (AuthDebitRecord): the twelve
// columns of the batch debit/credit record, then the user code.

#include "media/debitcredit/BatchDcRecord.h"

namespace AuthDebit {
enum Column {
    UserCode = BatchDc::ColumnCount,   // 用戶代號, at most 20 Big5 bytes
    ColumnCount
};
}
