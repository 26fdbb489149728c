#pragma once
// The authorized-debit media file: Big5 lines of exactly 233 bytes, one
// header ("1"), one detail ("2") per record, one trailer ("3"). Bytes 1-200
// of each line are the batch debit/credit line (Obtdta), except byte 30 of
// the header and the trailer, which carries the user-code check flag; the
// detail adds a 33-byte tail:
//
//   201-203   transaction item code (ASCII)
//   204-223   user code (20 bytes; text holding Chinese is widened, FitField)
//   224-233   entrust unit's business or identity number (ASCII, blank-filled)
//
// The header's blanks run on to byte 233 (34-233), the trailer's from 109.

#include "media/debitcredit/ObtdtaMediaFile.h"

namespace AuthDebitFile {

inline constexpr int LineWidth = 233;

// Fields beyond those of the batch debit/credit lines (Obtdta::Field), which
// the tables below keep under their own ids.
enum Field {
    CheckFlag = Obtdta::BlankTail + 1,   // header/trailer byte 30: "Y" or "A"
    TxItem,
    UserCode,
    EntrustId,
};

// The three kinds of line, 233 Big5 bytes each; a value longer than its
// field is refused, never cut.
const FixedWidth::Layout& HeaderLayout();
const FixedWidth::Layout& DetailLayout();
const FixedWidth::Layout& TrailerLayout();

// The width of a field of the detail line (or of byte 30's flag).
int Width(int field);

// The detail's tail, texts as they go into the line (fit the user code with
// FitField first).
struct TailValues {
    QString txItem;      // 3 bytes
    QString userCode;    // 20 bytes
    QString entrustId;   // 10 bytes
};

// Each gives the line, or an empty text when some value does not fit its
// field (its name in *badField, the reason in *refusal).
QString HeaderLine(const Obtdta::FileValues& file, const QString& checkFlag,
                   QString* badField = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);
QString TrailerLine(const Obtdta::FileValues& file, const QString& checkFlag, qint64 totalCents,
                    qint64 detailCount, QString* badField = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);

// The detail line is the 200-byte one with the tail appended: this appends
// the tail to `line`, which holds the 200 bytes; false with the reason in
// *refusal when some value does not fit its field.
// The tail's texts are viewed where they are kept.
struct TailView {
    QStringView txItem;
    QStringView userCode;    // empty: blanks
    QStringView entrustId;
};
bool AppendDetailTail(FixedWidth::ByteLine& line, const TailView& tail, FixedWidth::Refusal* refusal);

// The transaction item and entrust ID of `tail` as their fields write them,
// in *txItem and *entrustId: the same in every detail of a save, so fitted
// once for all. False where a field refuses its value or would write a
// double-byte character; each detail then fits them (AppendDetailTail).
bool FitTailValues(const TailView& tail, QString* txItem, QString* entrustId);
// AppendDetailTail with the item and ID as FitTailValues gave them.
bool AppendFittedTail(FixedWidth::ByteLine& line, QStringView txItem, QStringView userCode, QStringView entrustId,
                      FixedWidth::Refusal* refusal);

// Reading: a field of this file's lines (an Obtdta field or one above).
QString FieldText(const Big5::LineCutter& line, int field);
const FixedWidth::Field& FieldOf(int field);

} // namespace AuthDebitFile
