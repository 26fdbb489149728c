#pragma once
// The debit/credit authorization file: Big5 lines of exactly 120 bytes, one
// header ("1"), one detail ("2") per record, one trailer ("3") with the
// number of details. The builders take plain values, never a window; a value
// longer than its field is refused, never cut.

#include "media/common/MediaFields.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace AuthFile {

inline constexpr int LineWidth = 120;
inline const QString DataCodeValue = QStringLiteral("08600");

enum Field {
    Kind,
    // header
    DataCode, Date, EntrustId, TxItem, BatchNo, HeaderBlanks,
    // detail
    Serial, Account, PayerId, UserNo, TxnType, WriteDate, TxnForm, DetailBlanks,
    // trailer
    DetailCount, TrailerBlanks,
};

const FixedWidth::Layout& HeaderLayout();
const FixedWidth::Layout& DetailLayout();
const FixedWidth::Layout& TrailerLayout();

// The width of a field of any of the three lines, for the checks and typing
// limits that must agree with the file.
int Width(Field field);

// The header's values as they go into the line: date yyyymmdd, entrust ID
// (left-justified, blank-filled), item code of three characters, batch
// number of digits (zero-filled on the left).
struct HeaderValues {
    QString date;
    QString entrustId;
    QString txItem;
    QString batchNo;
};

// One detail. The payer ID is upper-cased and blank-filled by its field; the
// user number goes in as given and is blank-filled (fit Chinese text with
// FitField first).
struct DetailValues {
    qint64 serial = 0;
    QString account;
    QString payerId;
    QString userNo;
    QString txnType;      // "A" or "C"
    QString writeDate;    // yyyymmdd, the day the program started
};

// Each gives the line, or an empty text when some value does not fit its
// field (its name in *badField, the reason in *refusal).
QString HeaderLine(const HeaderValues& header, QString* badField = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);
QString DetailLine(const DetailValues& detail, QString* badField = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);
QString TrailerLine(qint64 detailCount, QString* badField = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);
// A detail's values viewed where they are kept (the record's cells, the
// save's own values): a save writes every record with no copy of its texts.
struct DetailView {
    qint64 serial = 0;
    QStringView account;
    QStringView payerId;
    QStringView userNo;
    QStringView txnType;
    QStringView writeDate;
};
// DetailLine straight into a file's bytes; false with the reason in
// *refusal when some value does not fit its field.
bool AppendDetailLine(FixedWidth::ByteLine& line, const DetailView& detail, FixedWidth::Refusal* refusal);

// Reading: the field of a line at its place in its layout.
QString FieldText(const QString& line, Field field);
QString FieldText(const Big5::LineCutter& line, Field field);
const FixedWidth::Field& FieldOf(Field field);

} // namespace AuthFile
