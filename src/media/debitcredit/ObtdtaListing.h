#pragma once
// The listing of the batch debit/credit editor: every record of the table
// (marked ones too), 50 lines a page, totals and the seal line on the last.

#include "media/common/MediaListing.h"
#include "media/debitcredit/BatchDcRecord.h"
#include "media/common/MediaRecordTable.h"

#include <optional>

struct ObtdtaListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    bool includeZeroAmounts = true;
    QString today;            // yyyymmdd
    QString processingDate;   // txtDate, yyyymmdd
    QString amountSumD;       // the window's debit total, as shown
    QString amountSumC;       // the window's credit total, as shown
};

inline const QString ObtdtaListingTitle = QStringLiteral("Korvane商業銀行 整批借貸檔案內容清單");

// A date yyyymmdd as the listings print it: "2026 年 12 月 17 日".
QString ObtdtaSpelledDate(const QString& yyyymmdd);

// The runs of the listing, or the error box's content when an amount is not
// a number.
MediaListingBuild BuildObtdtaListing(const ObtdtaListingInput& input);

// A record the listing prints: its row, its amount in cents, debit or not.
struct ObtdtaListedRecord {
    int record;
    qint64 cents;
    bool debit;
};

// The records to print, in table order, marked ones included, zero amounts
// only when asked for; nullopt (the error box's content in *error) when some
// amount is not a number.
std::optional<QList<ObtdtaListedRecord>> ObtdtaListedRecords(const ObtdtaListingInput& input,
                                                             MediaError* error);

// The command 列印: "沒有資料可列印！" for an empty table, the zero-amount
// question when some amount is 0, the print dialog, the listing, "列印完畢！".
// True when printed.
bool PrintObtdtaListing(ObtdtaListingInput input, bool hasZeroAmount);
// The same command for another listing of these records (`title` names the
// print document, `build` lays the listing out from the input as asked).
bool PrintObtdtaListing(ObtdtaListingInput input, bool hasZeroAmount, const QString& title,
                        const std::function<MediaListingBuild(const ObtdtaListingInput&)>& build);
