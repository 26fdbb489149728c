#pragma once
// The batch transfer listing on the shared design (CollectionListing.h):
// the upload and transaction dates of record 1 in the date line, one line
// per record, and at the end a dash line, the last footer, the totals of
// each type and the overall totals.

#include "media/collection/CollectionListing.h"
#include "media/collection/TransferEditor.h"

struct TransferListingInput {
    const MediaRecordTable* table = nullptr;
    int nextSerial = 1;
    QString count;                                // lblCount as shown
    QString amountSum;                            // lblAmountSum as shown
    QString typeCounts[TransferEditor::TypeCount];    // lblTRNCount ...
    QString typeAmounts[TransferEditor::TypeCount];   // lblTRNAmount ...
};

inline const QString TransferListingTitle = QStringLiteral("Korvane商業銀行 整批轉帳檔案內容清單");

CollectionListingDesign TransferListingDesign(const TransferListingInput& input);

// "yyy 年 mm 月 dd 日" of a ROC date: the year is what stands before the
// last four characters.
QString TransferListingDate(const QString& roc);

// 列印 of the batch transfer editor; true when printed.
bool PrintTransferListing(TransferEditor& editor);
