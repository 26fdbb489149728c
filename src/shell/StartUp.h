#pragma once
// What the program settles once at start-up, before the main window takes
// input: the record limit, today's two date forms and the program's folders
// (the settings file: DefaultSetFile.h). Qt Core only; the main window
// applies the results.

#include <QDate>
#include <QString>

// The record limit: the number after the first five characters of the
// built-in program identifier "dravo10000". The name the program file runs
// under plays no part.
int ProgramRecordLimit();
// The limit an identifier names: the number after its first five characters
// when those read "dravo" in any case; 0 when they do not, or when the rest
// is no number.
int RecordLimitFromIdentifier(const QString& id);


// How old a temporary file of an unfinished save must be before start-up
// removes it.
inline constexpr qint64 LeftoverTempFileAgeSeconds = 10 * 60;

// First removes the temporary files that saves killed before their rename
// left in `folder`, DataSet, XlsTxtInOut and UpDownFile, once they are
// LeftoverTempFileAgeSeconds old (Big5::removeLeftoverTempFiles; no other
// file is touched). Then creates, under `folder`, each absent folder of DataSet, XlsTxtInOut,
// UpDownFile and Sample, then each absent data-set file of DataSet
// (Company.dat, Employee.dat, Customer.dat, FeeAmt.dat, FCust.dat) as an
// empty file. What exists is not touched. Stops at the first folder or file
// that cannot be created; returns false then.
bool PrepareProgramFolders(const QString& folder);

// True for a foreign-currency account of the issuing bank: trimmed, exactly
// 12 characters, with "07" or "08" as its characters 4 and 5.
bool IsForeignCurrencyAccount(const QString& account);
