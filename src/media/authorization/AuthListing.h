#pragma once
// The listing of the authorization editor: every record of the table
// (marked ones too), 50 a page, the file-wide values at the head of every
// page, the count and the seal line on the last.

#include "media/common/MediaListing.h"
#include "media/common/MediaRecordTable.h"

struct AuthListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    QString today;       // yyyymmdd, the day the program started
    QString date;        // txtDate
    QString entrustId;   // txtEntrustID
    QString txItem;      // cboTxItem's text
    QString batchNo;     // txtBatchNo
};

inline const QString AuthListingTitle = QStringLiteral("Korvane商業銀行 整批借貸授權檔案內容清單");

QList<ListingRun> BuildAuthListing(const AuthListingInput& input);

// The command 列印: "沒有資料可列印！" for an empty table, the print dialog,
// the listing, "列印完畢！". True when printed.
bool PrintAuthListing(const AuthListingInput& input);
