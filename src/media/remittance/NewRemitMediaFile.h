#pragma once
// The domestic remittance media file: Big5 lines of exactly 340 bytes, one
// header, one detail per remittance, one trailer. The remittance editor and
// the smart remittance converter both write it through these builders, which
// take plain values, never a window.

#include "common/FixedWidthLayout.h"
#include "platform/Big5Text.h"

#include <QString>
#include <QtGlobal>

namespace NewRemit {

inline constexpr int LineWidth = 340;

enum Field {
    CustId,
    // header
    HeaderBlanks,
    // detail
    AcctCode, AmountCode, AmountCents, Fee, RemitType, RemitterName, RemitterId,
    ReceivingBank, PayeeAccount, PayeeName, Postscript, CustomsNo, DetailBlanks,
    // trailer
    TotalCents, DetailCount, TrailerBlanks,
};

// The three kinds of line, 340 Big5 bytes each; a value longer than its
// field is refused, never cut.
const FixedWidth::Layout& HeaderLayout();
const FixedWidth::Layout& DetailLayout();
const FixedWidth::Layout& TrailerLayout();

// The width in bytes of a field of the detail (or trailer) line.
int Width(Field field);

// The customer code as every line carries it: the typed text trimmed,
// "00000" put in front and the last five characters taken ("123" gives
// "00123", "1234567" gives "34567").
QString CustomerCode(const QString& typed);

// One detail. Texts are written as given and followed by blanks up to their
// width in bytes; nothing is trimmed, widened or cut here.
struct DetailValues {
    QString custId;         // 5 single-byte characters (CustomerCode)
    QString acctCode;       // account code combined with the weight, two digits
    QString amountCode;     // amount code combined with the weight, two digits
    qint64 amountCents = 0; // 15 digits
    qint64 feeDollars = 0;  // 7 digits, whole dollars
    QString remitType;      // exactly 4 single-byte characters ("100A", "1111", "100B")
    QString remitterName;   // up to 82 bytes
    QString remitterId;     // up to 11 single-byte characters
    QString receivingBank;  // 7 digits
    QString payeeAccount;   // up to 16 single-byte characters
    QString payeeName;      // up to 82 bytes
    QString postscript;     // up to 82 bytes
    QString customsNo;      // up to 14 single-byte characters
};

// Each gives the line (without CR LF), or an empty text when some value does
// not fit its field: the field's caption in *badField, the reason in *why
// and, as data, in *refusal. A negative number, a type that is not four
// single-byte characters or a control character anywhere is refused.
using FixedWidth::Refusal;
QString HeaderLine(const QString& custId, QString* badField = nullptr, QString* why = nullptr, Refusal* refusal = nullptr);
QString DetailLine(const DetailValues& detail, QString* badField = nullptr, QString* why = nullptr, Refusal* refusal = nullptr);
QString TrailerLine(const QString& custId, qint64 totalCents, qint64 detailCount, QString* badField = nullptr,
                    QString* why = nullptr, Refusal* refusal = nullptr);

// A detail's values as DetailValues has them, viewed where they are kept
// (the texts must outlive the line's build): for a writer of many records.
struct DetailView {
    QStringView custId;
    QStringView acctCode;
    QStringView amountCode;
    qint64 amountCents = 0;
    qint64 feeDollars = 0;
    QStringView remitType;
    QStringView remitterName;
    QStringView remitterId;
    QStringView receivingBank;
    QStringView payeeAccount;
    QStringView payeeName;
    QStringView postscript;
    QStringView customsNo;
};

// DetailLine straight into a file's bytes; false with the reason in
// *refusal when some value does not fit its field.
bool AppendDetailLine(FixedWidth::ByteLine& line, const DetailView& detail, Refusal* refusal);

// Reading: the field of a line at its place in the detail (or trailer) layout.
QString FieldText(const QString& line, Field field);
QString FieldText(const Big5::LineCutter& line, Field field);
const FixedWidth::Field& FieldOf(Field field);

} // namespace NewRemit
