#pragma once
// The printed listings of the smart remittance converter's two conversions:
// what the last conversion wrote, 50 rows a page, every page closed by its
// number, the count and totals at the end. They go to the default printer
// without a print dialog.

#include "platform/ListingPrinter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace SrmConvertListing {

inline constexpr int RowsPerPage = 50;

inline const QString ObtDocumentName = QStringLiteral("整批借貸製成磁片內容清單");
inline const QString RmDocumentName = QStringLiteral("整批匯款製成磁片內容清單");

// "(第 " & page & " 頁 )"
QString PageFooter(int page);

// Rows of the batch debit/credit conversion (SrmConvert::ObtResult::rows).
QList<ListingRun> ObtListing(const QList<QStringList>& rows, const QDate& today);

// Rows of the domestic remittance conversion, with its payer bank's name and
// payment date (SrmConvert::RmResult).
QList<ListingRun> RmListing(const QList<QStringList>& rows, const QString& payBankName,
                            const QString& batchDate, const QDate& today);

} // namespace SrmConvertListing
