#pragma once
// 智慧型整批外匯匯款內容清單: the rows of the foreign-currency smart
// remittance grid as printed, 20 rows a page, each row two lines of fitted
// columns and an empty line, every page closed by a rule and
// "(第 n 頁 )", the count and the per-currency totals after the last row.
// It goes straight to the default printer, without a print dialog.

#include "platform/ListingPrinter.h"

#include <QList>
#include <QString>

class GridRecordTable;

inline constexpr int FSRMRowsPerPage = 20;

// The two printed lines of grid row `row` (0-based), seven blanks first.
QStringList FSRMListingLines(const GridRecordTable& grid, int row);

// The listing's runs; `totals` is the text of 總金額, `today` yyyymmdd.
QList<ListingRun> BuildFSRMListing(const GridRecordTable& grid, const QString& totals,
                                   const QString& today);

// 列印: "無資料可列印！" for an empty grid; else prints and shows "列印完畢！",
// or the error box when the printer fails. True when printed.
bool PrintFSRMListing(const GridRecordTable& grid, const QString& totals, const QString& today);
