#pragma once
// The batch debit/credit media file: Big5 lines of exactly 200 bytes, one
// header ("1"), one detail ("2") per record, one trailer ("3"). The editor
// and the smart remittance converter both write it through these builders,
// which take plain values, never a window.

#include "media/common/MediaFields.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace Obtdta {

inline constexpr int LineWidth = 200;

enum Field {
    Kind, Zeros2, CustId, BankCode, Zeros13, Date, DataType,
    // header / trailer tails
    Blank29, Blank30, HeaderOne, Nines32,
    // detail
    DebitCredit, Blank30D, Zero31, Nines32D, Serial, AmountCents, Blank54, BankCode2,
    Zeros65, Zeros69, Account, TransferAcctId, PassbookMemo, Blank107, Nines111,
    PassbookMemo2, AcctCode, AmountCode, Blank131, CustDefinedText,
    // trailer
    Plus31, TotalCents, DetailCount, Plus57, Zeros58, Zeros73, Plus83, Zeros84, Zeros99,
    BlankTail,
};

// The three kinds of line, 200 Big5 bytes each; a value longer than its
// field is refused, never cut.
const FixedWidth::Layout& HeaderLayout();
const FixedWidth::Layout& DetailLayout();
const FixedWidth::Layout& TrailerLayout();

// The width of a field of the detail (or trailer) line, for the checks and
// typing limits that must agree with the file.
int Width(Field field);

// Positions 1-28, the same in every line. All texts as they go into the line:
// custId five bytes, bankCode three, date eight (yyyymmdd), dataType three.
struct FileValues {
    QString custId;
    QString bankCode;
    QString date;
    QString dataType;
};

// One detail. Texts are written as given and filled with blanks on the right
// up to their width; fit Chinese text with FitField first.
struct DetailValues {
    bool debit = false;           // "1" debit, "2" credit
    qint64 serial = 0;            // 7 digits
    qint64 amountCents = 0;       // 13 digits
    QString account;              // 12 digits
    QString transferAcctId;       // 10 bytes
    QString passbookMemo;         // 12 bytes
    QString passbookMemo2;        // 12 bytes (the editor repeats the memo)
    QString acctCode;             // combined with the weight, two digits
    QString amountCode;           // combined with the weight, two digits
    QString custDefinedText;      // 56 bytes
};

// The value of a field of positions 1-28 (customer code, bank code, date,
// data type); empty for any other field. For layouts that extend these lines.
const QString& CommonFieldValue(const FileValues& file, int field);

// Each gives the line, or an empty text when some value does not fit its
// field (its name in *badField, the reason in *why and, as data, in
// *refusal).
QString HeaderLine(const FileValues& file, QString* badField = nullptr, QString* why = nullptr,
                   FixedWidth::Refusal* refusal = nullptr);
QString DetailLine(const FileValues& file, const DetailValues& detail, QString* badField = nullptr,
                   QString* why = nullptr, FixedWidth::Refusal* refusal = nullptr);
QString TrailerLine(const FileValues& file, qint64 totalCents, qint64 detailCount,
                    QString* badField = nullptr, QString* why = nullptr,
                    FixedWidth::Refusal* refusal = nullptr);

// A detail's values as DetailValues has them, viewed where they are kept
// (the texts must outlive the line's build): for a writer of many records.
struct DetailView {
    bool debit = false;
    qint64 serial = 0;
    qint64 amountCents = 0;
    QStringView account;
    QStringView transferAcctId;
    QStringView passbookMemo;
    QStringView passbookMemo2;
    QStringView acctCode;
    QStringView amountCode;
    QStringView custDefinedText;   // empty: blanks
    // Set where the memo (both of them) or the customer-defined text is
    // given without the "　" that fill it to its field: non-empty text of
    // double-byte characters that Big5 holds, as FitField fills with "　".
    // The line is the same: the field is then filled with "　" as it is
    // written. Only DetailWriter takes these.
    bool memoUnfilled = false;
    bool custUnfilled = false;
};

// DetailLine straight into a file's bytes; false with the reason in
// *refusal when some value does not fit its field.
bool AppendDetailLine(FixedWidth::ByteLine& line, const FileValues& file, const DetailView& detail,
                      FixedWidth::Refusal* refusal);

// AppendDetailLine for the many details of one file: what every line holds
// alike (the constants and the file-level values) is fitted once, as each
// line would fit it, and written into each line as its constants, so that a
// line fits only its record's values. The same bytes and refusals as
// AppendDetailLine.
class DetailWriter {
public:
    DetailWriter() = default;
    explicit DetailWriter(const FileValues& file);
    bool append(FixedWidth::ByteLine& line, const DetailView& detail, FixedWidth::Refusal* refusal) const;

private:
    FileValues file_;
    // The detail's layout with the file-level values as constants (where
    // one does not fit its field it stays a value, and every line refuses
    // it), indexed by which of the memo (1) and the customer-defined text
    // (2) come unfilled: their fields then fill with "　".
    std::shared_ptr<const FixedWidth::Layout> layouts_[4];
};

// Reading: the field of a line at its place in the detail layout.
QString FieldText(const QString& line, Field field);
QString FieldText(const Big5::LineCutter& line, Field field);
const FixedWidth::Field& FieldOf(Field field);

} // namespace Obtdta
