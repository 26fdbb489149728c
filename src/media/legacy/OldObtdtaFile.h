#pragma once
// The old batch debit/credit media file: Big5 lines of 79 bytes, one per
// record, no header and no trailer. The reader also takes three shorter
// forms: a 78-byte line whose account has eleven digits, a 39-byte line that
// stops after the debit/credit mark, and the 21-byte simple line of an
// account and an amount only.

#include "common/FixedWidthLayout.h"

#include <QString>
#include <QtGlobal>

namespace OldObtdta {

inline constexpr int LineWidth = 79;
inline constexpr int Line78Width = 78;
inline constexpr int Line39Width = 39;
inline constexpr int SimpleWidth = 21;
// Lines longer than this are read as 79-byte lines (78 excepted).
inline constexpr int LongestSkipped = 46;

enum Field {
    CustId, Serial, Account, Date, AmountCents, DebitCredit, AccountName,
    AcctCode, AmountCode, IdCheckFlag, Remark,
};

// The 79-byte line as written and read, the 78-byte line (read only) and the
// 21-byte simple line (read only).
const FixedWidth::Layout& LineLayout();
const FixedWidth::Layout& Line78Layout();
const FixedWidth::Layout& SimpleLayout();

int Width(Field field);

// One line's values as they go into it, viewed where they are kept (the
// texts must outlive EntryLine). The texts are written as given: the account
// name already widened and cut to 8 characters (AccountNameView; the line
// fills it), flag and remark already fitted to 10 bytes (FitFlagOrRemark).
struct LineValues {
    QStringView custId;        // 3 letters or digits; upper-cased by the line
    qint64 serial = 0;         // 4 digits
    QStringView account;       // 12 digits
    QStringView date;          // 6 digits yyMMdd
    qint64 amountCents = 0;    // 13 digits
    QStringView debitCredit;   // "D" or "C"
    QStringView accountName;   // up to 8 full-width characters
    QStringView acctCode;      // two digits, combined with the weight
    QStringView amountCode;    // two digits, combined with the weight
    QStringView idCheckFlag;   // 10 bytes
    QStringView remark;        // 10 bytes
    // Set where the flag or the remark is given without the "　" that fill
    // it to its field: text of double-byte characters that Big5 holds (the
    // empty text too). The line is the same: the field is then filled with
    // "　" as it is written. Only AppendLine takes these.
    bool idCheckFlagUnfilled = false;
    bool remarkUnfilled = false;
};

// The line, or an empty text when a value does not fit (its name in *badField,
// the reason in *refusal).
QString EntryLine(const LineValues& values, QString* badField = nullptr,
                  FixedWidth::Refusal* refusal = nullptr);
// EntryLine straight into a file's bytes; false with the reason in *refusal
// when a value does not fit.
bool AppendLine(FixedWidth::ByteLine& line, const LineValues& values, FixedWidth::Refusal* refusal);

// The flag and remark rule: a text of double-byte characters only (the empty
// text too) is filled with "　" to 5 characters; any other text with blanks
// to 10 bytes. A text that the rule cannot bring to 10 bytes comes back as it
// is, longer, so that the line refuses it.
QString FitFlagOrRemark(const QString& text);
// The same for a writer of many records: a view of `text` where it needs no
// fill (a saved record holds it filled), else of `room`, which holds it
// filled (FlagOrRemarkRoom characters: twice the field's bytes, since a
// surrogate pair counts one byte, as '?').
inline constexpr int FlagOrRemarkRoom = 20;
QStringView FlagOrRemarkView(const QString& text, char16_t* room);

// The account name as the line holds it: trimmed, widened to full width, cut
// to 8 characters or filled with "　".
QString FitAccountName(const QString& name);

// The same name before the fill: a view into the name itself, or into
// *widened when it holds characters to widen.
QStringView AccountNameView(const QString& name, QString* widened);

} // namespace OldObtdta
