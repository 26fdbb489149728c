#pragma once
// The foreign-currency smart remittance file: Big5 lines of exactly 781
// bytes, one remittance a line, no header and no trailer; an empty batch is
// an empty file. Every field is single-byte text. In memory a remittance is
// a Record (FSRMRecord) keyed by the names of the table below; the editor's
// own keys (MasterSeq, RecNo) are not written.
//
// How a record becomes a line:
//  - every value is trimmed of blanks first;
//  - a field that carries a list code takes the code off the list item it may
//    hold: TxType its first 3 characters ("SPU非約定戶" gives SPU), Currency
//    3, CountryType 2, IDType, SendType, PostType and BankType 1; RemitGroup
//    and RemitSubGroup the text before the first "-";
//  - any other value longer than its field is refused, never cut;
//  - Amount is the amount in hundredths, at most 15 digits, zero-filled on
//    the left; PayBusinessNo is upper-cased;
//  - RemitGroup must not be blank; RemitSubGroup is written "   01" for a
//    two-character code, left-justified otherwise, five blanks when blank;
//  - BankName takes 175 bytes as five lines of 35: type "A", or a name that
//    does not begin with "//", leaves line 1 blank and puts the name in lines
//    2-5 (at most 140 characters); a name beginning with "//" (the clearing
//    code line) fills all five;
//  - a value holding a double-byte or a control character is refused.
// Reading cuts each field at its byte positions and trims it; a line of any
// length gives a record (fields past its end are blank), blank lines none.

#include "common/FixedWidthLayout.h"
#include "common/RecordCollection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>

namespace FSRM {

inline constexpr int LineWidth = 781;
// Width of a line of the payee name, bank and memo texts.
inline constexpr int TextLine = 35;

// The fields of a line, in their order in it.
enum Id : int {
    TxDate, PayBusinessNo, PayAccount, RecAccount, Currency, Amount, RemitGroup, IDType, Memo,
    Notify, NotifyData, RecName, BankType, BankName, CountryType, SendType, TxType, PostType,
    MidBank, Blank642, RemitSubGroup, Blank705, IdCount
};

// The field table: 781 Big5 bytes, values longer than their field refused.
const FixedWidth::Layout& Layout();
// Width of the field under a record key (0 for a key the file has not).
int Width(const QString& key);

// One remittance's texts by field, as views into texts that outlive their
// use: what a line is built from and a record check reads, whether they
// come from a record, a grid row or a line of a file. A field a remittance
// has not is an empty view.
using Values = std::array<QStringView, IdCount>;
// The texts of a record under the layout's keys.
Values ValuesOf(const Record& record);

// Appends the line of `values` and a CR LF to `out`. Every field is
// single-byte text, so the characters are the line's Big5 bytes and the
// line needs no encoding of its own. On a refusal `out` is left as it was
// and the caption of the field and the reason are in *badField and *why.
bool AppendLine(QByteArray& out, const Values& values, QString* badField = nullptr,
                QString* why = nullptr);

// The line of one record, or an empty text with the caption of the field
// and the reason in *badField and *why.
QString RemittanceLine(const Record& record, QString* badField = nullptr, QString* why = nullptr);

// The file's bytes, every line appended as soon as it is built.
struct Encoded {
    QByteArray bytes;
};

// Every record's line, built before anything is written. On a refusal the
// message names the record (1-based) and the field, and *file is left
// incomplete.
QString BuildLines(const RecordCollection& records, Encoded* file);
// That message for record `number` (1-based), from AppendLine's reasons.
QString RefusedRecord(int number, const QString& field, const QString& why);

// Reads the file at `path` and hands `take` the fields of every line that
// is not blank, in file order, each trimmed; the views last for the call
// only. Fields past the end of a short line are blank. The messages are
// ReadFSRMFile's; on a read failure `take` has seen the lines before the
// failing one.
QString ReadLines(const QString& path, const std::function<void(const Values&)>& take);

} // namespace FSRM

// Fills `collection` from the file at `path` (records appended after those it
// holds). Empty text on success; "無檔案!!" when there is no such file;
// "檔案讀取錯誤(" & number & "-" & description & ")!!" when it cannot be
// read, or a line holds bytes that are not Big5 (the records of the lines
// before stay).
QString ReadFSRMFile(RecordCollection& collection, const QString& path);

// Writes the records, in key order, over the file at `path`, atomically:
// every line is built first, so a record that cannot be written leaves the
// old file as it was. Empty text on success, else
// "檔案寫入錯誤(" & number & "-" & description & ")!!".
QString WriteFSRMFile(const RecordCollection& collection, const QString& path);

// Writes what BuildLines() built over the file at `path`, atomically, with
// the messages of WriteFSRMFile(): a save that built its lines before its
// dialog writes those, not a second build of them.
QString WriteFSRMLines(const FSRM::Encoded& file, const QString& path);
