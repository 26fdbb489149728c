#pragma once
// The listing of the domestic remittance editor: every record of the table
// (marked ones too) on two printed lines, 25 records a page; the totals, a
// block for an agent's particulars and the seal line on the last page.

#include "media/common/MediaListing.h"
#include "media/common/MediaRecordTable.h"

struct RemitListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    QString amountSum;   // the window's totals, as shown
    QString feeSum;
    QString count;
};

inline const QString RemitListingTitle = QStringLiteral("Korvane商業銀行 整批匯款檔案內容清單");

// The runs of the listing, or the error box's content when a total is not
// a number.
MediaListingBuild BuildRemitListing(const RemitListingInput& input);

// The command 列印: "沒有資料可列印！" for an empty table, the print dialog,
// the listing, "列印完畢！". True when printed.
bool PrintRemitListing(const RemitListingInput& input);
