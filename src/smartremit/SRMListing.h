#pragma once
// The smart remittance listing: every row of the editor's grid, saved or not,
// one printed line each (two for a payee name longer than 13 characters),
// 50 rows a page, each page closed by a rule and "(第 n 頁 )", the last by
// the row count and the amount total. It goes straight to the default
// printer, without a print dialog.

#include "platform/ListingPrinter.h"

#include <QDate>
#include <QList>
#include <QString>

class GridRecordTable;

namespace SRMListingTexts {
inline const QString Title = QStringLiteral("Korvane商業銀行 智慧型匯款內容清單");
inline const QString NothingToPrint = QStringLiteral("無資料可列印！");
}

// The runs of the listing of `grid` (the editor's 17 columns), dated `today`.
QList<ListingRun> BuildSRMListing(const GridRecordTable& grid, const QDate& today);

// 列印: "無資料可列印！" for an empty grid; otherwise prints the listing and
// shows "列印完畢！", or the error box titled "Error" when the printer fails.
// True when printed.
bool SRMListing(const GridRecordTable& grid);
