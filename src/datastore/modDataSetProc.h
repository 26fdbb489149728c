#pragma once
// The data-set store: the five fixed-width Big5 files of the DataSet folder
// under the program's folder, each moved whole between disk and a
// RecordCollection. Every operation returns an empty text on success or the
// message the caller shows; none ever throws. Nothing is cached: each call
// opens, reads or writes, and closes its file.
//
// A window that saves what it read passes a StoreStamp to both calls: the
// read fills it from the file's bytes as it reads the records, and the write
// refuses with StaleStoreText(), writing nothing, when the file no longer
// holds those bytes (another window or
// another copy of the program saved it meanwhile). After a write the stamp
// is the bytes written, so the window's next save goes through. A write
// without a stamp replaces the file whatever it holds. Every write goes
// through WriteSharedFile (SharedFileWrite.h): the check and the replacing
// are one step that no other copy of the program can cut in two, and a
// write that cannot take the file's lock refuses with its reason.
//
// Readers append one record per non-blank line (a line of nothing but
// U+0020 and U+3000 is blank and takes no key). With bRaw the fields keep
// their fillers exactly as stored; otherwise they come back trimmed (spaces
// and U+3000 only). With bAddKey each record also gets "Key", its key in the
// collection. A reader adds every line it can read; when some line is faulty
// (bytes that are not Big5, a company line too short for either layout) it
// still adds all records and returns the read-failure message naming the
// lines, so a window knows not to save over that file.
//
// Writers replace the file atomically (a temporary file renamed over it): a
// refused or failed write leaves the old file whole. A writer checks every
// field of every record before it writes anything and refuses, naming the
// record and field, text that would not keep the line's length: a character
// code page 950 cannot encode, a double-byte character in a field kept
// single-byte, a line break, a non-digit in a fee amount. There is no limit
// on the number of records.
//
// Failure messages are "檔案讀取錯誤(" / "檔案寫入錯誤(" ("外匯檔案讀取錯誤(" /
// "外匯檔案寫入錯誤(" for FCust.dat) & number & "-" & description & ")!!",
// with these numbers:
//   75   the file could not be opened, read, created or replaced; the
//        description is the operating system's.
//   950  the text is not code page 950: a line holds bytes that are not Big5
//        (reading), or a field cannot be stored in its layout (writing).
//   951  a Company.dat line is shorter than the older 108-byte layout; its
//        record holds no field.

#include "common/RecordCollection.h"

#include <QByteArray>
#include <QString>

namespace StoreError {
inline constexpr int FileAccess = 75;
inline constexpr int NotBig5 = 950;
inline constexpr int ShortLine = 951;
} // namespace StoreError

// What a reader saw of a store file. Only size and content decide: a
// modification time can neither prove a change (a save that wrote the same
// bytes loses nothing) nor its absence (two saves within the file system's
// time resolution).
struct StoreStamp {
    qint64 size = -1;
    QByteArray hash;   // SHA-256 of the bytes; empty: nothing was read
    // Set only in MissingOrEmpty(): the window's user agreed to write its
    // rows over a file that was deleted or emptied since the window read it.
    bool missingOrEmpty = false;
    bool isSet() const { return !hash.isEmpty(); }
    friend bool operator==(const StoreStamp&, const StoreStamp&) = default;

    // A stamp that matches a file that is missing or empty, and no other.
    // A store write with it creates a missing file instead of refusing.
    static StoreStamp MissingOrEmpty()
    {
        StoreStamp s;
        s.missingOrEmpty = true;
        return s;
    }
};

// The refusal of a write whose stamp no longer matches its file.
QString StaleStoreText();

// The stamp of these bytes, and of the file at `path` as it stands now (unset
// when it cannot be read). Other files shared between copies of the program
// (DefaultSet.dat, BankCode.dat, TransFormat.dat) are stamped the same way.
StoreStamp StoreStampOfBytes(const QByteArray& bytes);
StoreStamp StoreStampOfFile(const QString& path);
// True when the file still holds what the stamp saw; a stamp that saw nothing
// matches nothing; MissingOrEmpty() matches a missing or empty file.
bool StoreUnchangedSince(const QString& path, const StoreStamp& stamp);

// The five files, for what is said of each alike: where it lies
// (DataSet/<name> under the program folder) and its reader's and writer's
// message when it does not exist ("無員工資料檔!!" and the like).
enum class StoreKind { Company, Employee, Customer, FCust, FeeAmt };
QString StorePath(StoreKind kind);
QString StoreAbsentText(StoreKind kind);

QString ReadCompanyData(RecordCollection& collection, StoreStamp* stamp = nullptr);
QString WriteCompanyData(const RecordCollection& collection, StoreStamp* stamp = nullptr);

QString ReadEmployeeData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false,
                         StoreStamp* stamp = nullptr);
QString WriteEmployeeData(const RecordCollection& collection, StoreStamp* stamp = nullptr);

QString ReadCustomerData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false,
                         StoreStamp* stamp = nullptr);
QString WriteCustomerData(const RecordCollection& collection, StoreStamp* stamp = nullptr);

QString ReadFCustData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false,
                         StoreStamp* stamp = nullptr);
QString WriteFCustData(const RecordCollection& collection, StoreStamp* stamp = nullptr);

// FeeAmt.dat: the fields come back as they stand, untrimmed ("In   ",
// "00030"); callers trim the type and take the amounts as numbers.
QString ReadFeeAmtData(RecordCollection& collection, StoreStamp* stamp = nullptr);
QString WriteFeeAmtData(const RecordCollection& collection, StoreStamp* stamp = nullptr);
