#pragma once
// The listing of the old-layout domestic remittance editor: the refreshed
// table, 50 records a page, the amount, fee and count totals after the last.

#include "media/common/MediaListing.h"
#include "media/common/MediaRecordTable.h"

class OldRemitEditor;

struct OldRemitListingInput {
    const MediaRecordTable* table = nullptr;
    int count = 0;
    QString amountSum;   // the window's totals, as shown
    QString feeSum;
    qint64 totalCents = 0;   // the two sums added
};

inline const QString OldRemitListingTitle = QStringLiteral("Korvane商業銀行 整批匯款檔案內容清單");

QList<ListingRun> BuildOldRemitListing(const OldRemitListingInput& input);

// 列印: 重新整理, then "沒有資料可列印！" for an empty table, or the print
// dialog, the listing and "列印完畢！". True when printed.
bool PrintOldRemitListing(OldRemitEditor& editor);
