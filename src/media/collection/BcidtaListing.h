#pragma once
// The check-collection listing on the shared design (CollectionListing.h):
// one line per record with the remark at its own place on the right, and at
// the end a dash line, the last footer, the amount total and the count.

#include "media/collection/CollectionListing.h"
#include "media/common/MediaRecordTable.h"

class BcidtaEditor;

struct BcidtaListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    QString todayRoc;     // yyyMMdd
    QString count;        // lblCount as shown
    QString amountSum;    // lblAmountSum as shown
};

inline const QString BcidtaListingTitle = QStringLiteral("Korvane商業銀行 支票託收檔案內容清單");

CollectionListingDesign BcidtaListingDesign(const BcidtaListingInput& input);

// 列印 of the check-collection editor; true when printed.
bool PrintBcidtaListing(BcidtaEditor& editor, const QString& todayRoc);
