#pragma once
// The data-set store: the five fixed-width Big5 files of the DataSet folder
// under the program's folder, each moved whole between disk and a
// RecordCollection. Every operation returns an empty text on success or the
// message the caller shows; none ever throws. Nothing is cached: each call
// opens, reads or writes, and closes its file.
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

#include <QString>

namespace StoreError {
inline constexpr int FileAccess = 75;
inline constexpr int NotBig5 = 950;
inline constexpr int ShortLine = 951;
} // namespace StoreError

QString ReadCompanyData(RecordCollection& collection);
QString WriteCompanyData(const RecordCollection& collection);

QString ReadEmployeeData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false);
QString WriteEmployeeData(const RecordCollection& collection);

QString ReadCustomerData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false);
QString WriteCustomerData(const RecordCollection& collection);

QString ReadFCustData(RecordCollection& collection, bool bRaw = false, bool bAddKey = false);
QString WriteFCustData(const RecordCollection& collection);

// FeeAmt.dat: the fields come back as they stand, untrimmed ("In   ",
// "00030"); callers trim the type and take the amounts as numbers.
QString ReadFeeAmtData(RecordCollection& collection);
QString WriteFeeAmtData(const RecordCollection& collection);
