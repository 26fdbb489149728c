#pragma once
// The batch transfer file (*.TRS): one line of 120 characters per transfer
// and nothing else, Big5 with CR LF. Positions count characters, not bytes:
// a Chinese character of the remark takes one position and two bytes.
//
// TransferLine:
//   1-8 upload date, AD yyyymmdd | 9-16 transaction date, AD yyyymmdd
//   17-19 type | 20-26 serial (zero-filled) | 27-33 from-bank
//   34-49 from-account (zero-filled) | 50-52 currency
//   53-67 amount in cents (zero-filled) | 68-74 to-bank
//   75-90 to-account (zero-filled) | 91-120 remark (blank-filled)
// The table holds the dates as ROC dates of six or seven characters; the
// file holds them as AD dates.

#include "common/FixedWidthLayout.h"
#include "media/collection/TransferRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Transfer {

enum Field {
    FUploadDate, FTxDate, FType, FSerial, FFromBank, FFromAccount, FCurrency, FAmountCents,
    FToBank, FToAccount, FRemark,
};

const FixedWidth::Layout& LineLayout();   // 120 characters
int Width(Field field);

// yyMMdd or yyyMMdd (ROC: the year is what stands before the last four
// characters, plus 1911) as yyyymmdd; nullopt for anything that is not six
// or seven digits naming a real day.
std::optional<QString> AdFromRoc(const QString& roc);
// yyyymmdd as the ROC year (a plain number, no zero fill) and MMdd; text
// that is not eight digits comes back as it stands.
QString RocFromAd(const QString& ad);

// The line of one record, its dates given apart (ROC, the file-level
// values). Empty when a value does not fit its field (its caption in
// *badField, the reason in *refusal).
QString TransferLine(const QStringList& record, const QString& uploadDate, const QString& txDate,
                  QString* badField = nullptr, FixedWidth::Refusal* refusal = nullptr);
// The same with the dates already as they go into the line (AD yyyymmdd),
// for a writer that converts them once for the whole file.
QString BuildLineAd(const QStringList& record, const QString& uploadAd, const QString& txAd,
                    QString* badField = nullptr, FixedWidth::Refusal* refusal = nullptr);
// BuildLineAd straight into a file's bytes, for the `count` cells of a
// record where they stand (a table's row, read in place: a save builds every
// record's line); false with the reason in *refusal when a value does not
// fit its field.
bool AppendLineAd(FixedWidth::ByteLine& line, const QString* cells, qsizetype count, const QString& uploadAd,
                  const QString& txAd, FixedWidth::Refusal* refusal);

// Why an open refuses line `n` (of at least 120 characters), as its error
// box says it; empty when the line can be read. The table keeps whole
// dollars and the last 12 digits of the from-account and of an own-bank
// to-account: a line holding cents, or anything but "0" or a blank before
// those 12 digits, would change on its way through the table, so the open
// stops there rather than change money or an account without a word.
QString OpenRefusal(const QString& line, int n);

// The record of a line of at least 120 characters (what follows position
// 120 is ignored), serial as the line gives it, dates back as ROC dates; an
// empty list for a shorter line. Texts equal to those of `previous` (the
// record read before) are shared with it.
QStringList ReadLine(const QString& line, const QStringList* previous = nullptr);

} // namespace Transfer
