#pragma once
// The listing of the authorized-debit editor: every record of the table
// (marked ones too) in two lines, 25 records a page, the file's values in
// every page heading, totals and the seal line on the last page. The
// command around it (empty table, zero amounts, print dialog) is the batch
// debit/credit editor's.

#include "media/authorization/AuthDebitRecord.h"
#include "media/debitcredit/ObtdtaListing.h"

class AuthDebitEditor;

struct AuthDebitListingInput : ObtdtaListingInput {
    QString entrustId;   // txtEntrustID
    QString txItem;      // cboTxItem's text
};

inline const QString AuthDebitListingTitle =
    QStringLiteral("Korvane商業銀行 整批借貸授權扣款檔案內容清單");

// The runs of the listing, or the error box's content when an amount is not
// a number.
MediaListingBuild BuildAuthDebitListing(const AuthDebitListingInput& input);

// 列印 of the editor; true when printed.
bool AuthDebitPrint(AuthDebitEditor& editor);
