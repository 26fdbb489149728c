#pragma once
// The listing of the old-layout batch debit/credit editor: every record of
// the table (marked ones too, zero amounts when wanted), 50 lines a page,
// the debit and credit totals after the last line. And the one-page consent
// letter that goes with a batch on paper.

#include "media/common/MediaListing.h"
#include "media/common/MediaRecordTable.h"

class OldBatchDcEditor;

struct OldObtdtaListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    bool includeZeroAmounts = true;
    QString todayRoc;         // yyyMMdd, the print date
    QString dateBox;          // txtDate as it stands: the processing date
    QString amountSumD;       // the window's debit total, as shown
    QString amountSumC;       // the window's credit total, as shown
};

inline const QString OldObtdtaListingTitle = QStringLiteral("Korvane商業銀行 整批借貸檔案內容清單");

QList<ListingRun> BuildOldObtdtaListing(const OldObtdtaListingInput& input);

// 列印: "沒有資料可列印！" for an empty table, the zero-amount question when
// some amount is 0, the print dialog, the listing, "列印完畢！". True when printed.
bool PrintOldObtdtaListing(const OldBatchDcEditor& editor);

// The consent letter's runs, dated `todayRoc` (yyyMMdd).
QList<ListingRun> BuildConsentLetter(const QString& todayRoc);
// Prints it on the default printer, without a dialog and without a message;
// empty, or why it could not print.
QString PrintConsentLetter(const QString& todayRoc);
