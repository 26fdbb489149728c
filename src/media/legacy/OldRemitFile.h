#pragma once
// The old domestic remittance media file (.qnt): Big5 lines of 355 bytes,
// one per remittance, no header, no trailer, no check codes. The reader
// also takes the older 353-byte line: the same fields two bytes earlier.

#include "common/FixedWidthLayout.h"

#include <QString>
#include <QtGlobal>

namespace OldRemitFile {

inline constexpr int LineWidth = 355;
inline constexpr int LegacyWidth = 353;

enum Field {
    Blank, RemitBank, PayeeAccount, AccountFlag, AmountCents, FeeCents, CashCents, TransferCents,
    ReceiveBank, PayeeName, PayeeAddress, PayeeTel, RemitterName, Postscript, Serial,
};

const FixedWidth::Layout& LineLayout();     // 355 bytes, written and read
const FixedWidth::Layout& LegacyLayout();   // 353 bytes, read only

int Width(Field field);

// One line's values as they go into it: texts fitted already (FitText).
struct LineValues {
    QString remitBank;        // 7 digits
    QString payeeAccount;     // up to 14 digits
    QString accountFlag;      // 1 character
    qint64 amountCents = 0;
    qint64 feeCents = 0;
    qint64 cashCents = 0;
    qint64 transferCents = 0;
    QString receiveBank;      // 7 digits
    QString payeeName;        // 29 full-width characters
    QString payeeAddress;     // 37 full-width characters
    QString payeeTel;         // up to 10 single-byte characters
    QString remitterName;     // 29 full-width characters
    QString postscript;       // 29 full-width characters
    qint64 serial = 0;        // 4 digits
};

QString RemitLine(const LineValues& values, QString* badField = nullptr,
                  FixedWidth::Refusal* refusal = nullptr);

// A line's values as LineValues has them, viewed where they are kept (the
// texts must outlive the line's build): for a writer of many records. The
// fields fill a shorter text, so a fitted text may leave its fill out.
struct LineView {
    QStringView remitBank;
    QStringView payeeAccount;
    QStringView accountFlag;
    qint64 amountCents = 0;
    qint64 feeCents = 0;
    qint64 cashCents = 0;
    qint64 transferCents = 0;
    QStringView receiveBank;
    QStringView payeeName;
    QStringView payeeAddress;
    QStringView payeeTel;
    QStringView remitterName;
    QStringView postscript;
    qint64 serial = 0;
};

// RemitLine straight into a file's bytes; false with the reason in *refusal
// when a value does not fit.
bool AppendLine(FixedWidth::ByteLine& line, const LineView& values, FixedWidth::Refusal* refusal);

// A text field as the line holds it: trimmed, widened to full width, its
// first n characters or filled with "　" to n, n being half the field's bytes.
QString FitText(const QString& text, Field field);

} // namespace OldRemitFile
