#pragma once
#include <QString>

// The issuing bank's own three-digit interbank code. Written at the bank-code
// places of the batch debit/credit and authorized-debit lines, and compared
// with wherever own-bank branches and accounts are told from others. Set at
// build time (CMake cache variable MEDIATOOL_OWN_BANK_CODE).
inline const QString OwnBankCode = QStringLiteral(MEDIATOOL_OWN_BANK_CODE);
