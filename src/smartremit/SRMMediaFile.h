#pragma once
// The NTD smart remittance file: Big5 lines ended by CR LF, no header and no
// trailer. A remittance line ("0", 361 bytes) is followed directly by its
// payment-detail lines ("1", 115 bytes). In memory both kinds are records
// keyed by the field keys below; the editor ties details to their
// remittance by "MasterSeq", the file by position.

#include "common/FixedWidthLayout.h"
#include "common/RecordCollection.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

namespace SRM {

inline constexpr int MasterWidth = 361;
inline constexpr int DetailWidth = 115;
// Amounts are stored as 12 digits of whole dollars followed by "00".
inline constexpr int AmountDigits = 12;

// Fields of a remittance line, in line order; the ids of MasterLayout().
namespace Master {
enum Field : int {
    PayType, UploadDate, TxDate, TxType, TxSeq, PayBankNo, PayAccount, PayBusinessNo, PayName,
    Currency, Sign, Amount, RecBankNo, RecAccount, RecBusinessNo, RecName, Notify, NotifyData,
    FeeType, DetailCnt, Memo,
};
inline constexpr int FieldCount = Memo + 1;
} // namespace Master

// Fields of a payment-detail line, in line order; the ids of DetailLayout().
namespace Detail {
enum Field : int {
    PayType, PayBusinessNo, SaleBusinessNo, TxSeq, Currency, Sign, TxAmt, BillDate, DueDate, Memo,
};
inline constexpr int FieldCount = Memo + 1;
} // namespace Detail

// The two lines as field tables; keys are the record keys ("PayType",
// "Amount", "TxAmt", ...), labels the captions messages name a field by. A
// value longer than its field is refused, never cut.
const FixedWidth::Layout& MasterLayout();
const FixedWidth::Layout& DetailLayout();

// Record keys kept in memory only, never written.
inline const QString MasterSeqKey = QStringLiteral("MasterSeq");  // "00001": ties details to their remittance
inline const QString EorCKey = QStringLiteral("EorC");            // 客戶, 員工 or empty
inline const QString RecNoKey = QStringLiteral("RecNo");          // the payee's code

// The record key of a field.
const QString& MasterKey(Master::Field field);
const QString& DetailKey(Detail::Field field);

// A MasterSeq as the editor shows it: a number of at least five digits with
// leading zeros (3 gives "00003"); a text that is not a number stays as it is
// (trimmed).
QString FormatMasterSeq(const QString& seq);
QString FormatMasterSeq(qint64 seq);

// A file as it was read: its remittances and details in line order, and for
// each detail the index of the remittance line above it (-1 for a detail
// before the first remittance).
struct FileContent {
    RecordCollection masters;
    RecordCollection details;
    QList<int> owner;
    // The 1-based line numbers of the details before the first remittance.
    QList<int> unownedLines;
};

// What the open tells the user about details before the first remittance
// (they belong to no remittance and a save drops them): empty when there are
// none, else "第2、3行的付款明細在第一筆匯款之前，不屬於任何匯款，存檔時不會寫入!!".
QString UnownedDetailsNotice(const FileContent& content);

// One remittance line's fields by their ids, as views into whatever holds
// them (a line read, a record, a row of the editor). The writer reads no
// DetailCnt: it counts the details itself.
struct MasterCells {
    std::array<QStringView, Master::FieldCount> field;
    QStringView seq;   // its MasterSeq
};

// Reads the whole file into `content` (which it empties first). Blank lines
// and lines that begin with anything but "0", "1" or "2" are skipped; "2"
// reads as a remittance. Fields are cut at their byte positions and trimmed;
// amounts come back as their 12 whole-dollar digits. A detail's "MasterSeq"
// is the TxSeq of the remittance above it (FormatMasterSeq). Empty text on
// success; "無檔案!!", or "檔案讀取錯誤(" & n & "-" & why & ")!!" for a file
// that cannot be read, holds bytes that are not Big5 or a control character
// in a field; `content` is then empty.
QString ReadSRMFile(const QString& path, FileContent& content);
// The same for a caller that takes each remittance as it is read rather than
// as a record: `master(line, cells)` gets each remittance line in file order,
// with views into `line`'s text (or into texts that live as long as the
// call) and its MasterSeq; content.masters stays empty. On a failure what
// `master` was given is to be dropped.
QString ReadSRMFile(const QString& path,
                    const std::function<void(const QString&, const MasterCells&)>& master,
                    FileContent& content);

// WriteSRMFile over `count` remittances that `cellsOf(m, cells)` hands over
// in file order: for a caller that holds the values already and need not
// make records of them. The same bytes and the same messages.
QString WriteSRMFile(int count, const std::function<void(int, MasterCells&)>& cellsOf,
                     const QString& path, const RecordCollection& details);

} // namespace SRM

// Adds the file's remittances to `masters` and its details to `details`, each
// under the key equal to that collection's count; on a failure nothing is
// added. Empty text, or the message to show.
QString ReadSRMFile(RecordCollection& masters, const QString& path, RecordCollection& details);

// Replaces the file at `path` (atomically) with every remittance of `masters`
// in key order, each followed by the details whose "MasterSeq" equals its own
// (a blank MasterSeq ties nothing), the detail lines carrying the
// remittance's PayBusinessNo. DetailCnt is the number of detail lines
// written after the remittance. Every line is built before anything is
// written: a value that does not fit its field (an amount that is not 1 to 12
// digits, text longer than its field, double-byte text in a single-byte
// field, a control character, a character without a Big5 form, an "as is"
// field of the wrong width) refuses the file with
// "檔案寫入錯誤(950-" & which remittance, detail and field & ")!!", and the old
// file stays. Empty masters make an empty file.
QString WriteSRMFile(const RecordCollection& masters, const QString& path,
                     const RecordCollection& details);
