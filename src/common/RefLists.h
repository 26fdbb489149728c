#pragma once
// The foreign-remittance reference lists shipped beside the program and never
// written: RemitGroup.dat (remittance classes, "code-text"), RemitSubGroup.dat
// (sub-classes, "class-sub-text"), Country.dat (two-letter country code
// first) and CurrencyCode.dat (three-letter currency code first). Big5, read
// line by line. This part filters lines and does the lookups; filling combo
// boxes is in common/ui/RefListCombo.h.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class RecordCollection;

// Reads one of the four files from the program folder. `ok` false when it is
// missing or unreadable.
struct RefLines {
    bool ok = false;
    QStringList lines;
    QList<int> badLines;    // 1-based numbers of lines holding bytes that are not Big5
};
RefLines ReadRefList(const QString& fileName);

// Classes offered for a scope: "ALL" every line; "TW" the lines whose trimmed
// text begins with "693"; "NOTW" with country "XA" the lines that do not;
// "NOTW" with any other country the lines beginning with none of "693",
// "710F", "711F". Items are the trimmed lines. Any other scope gives nothing.
QStringList RemitGroupItems(const QStringList& lines, const QString& scope,
                            const QString& country);

// The class code shown in a class list's text: the text up to its first "-"
// (all of it when it holds none).
QString RemitClassCode(const QString& text);

// Sub-class items of a class code: every line whose text before its first "-"
// equals the code, with every occurrence of the code followed by "-" removed,
// trimmed. `ok` false when a blank line is met (items found before stay).
struct SubGroupItems {
    bool ok = true;
    QStringList items;
};
SubGroupItems RemitSubGroupItems(const QStringList& lines, const QString& classCode);

// Lookups that turn a stored code back into its list text. An empty code
// gives empty text; a code that no line has gives the code itself; an
// unreadable file (or a malformed line met before the match) gives
// "GetRemitGroupName Error!", "GetRemitSubGroupName Error!" or
// "GetCountryName Error!".
QString GetRemitGroupName(const QString& code);
QString GetRemitSubGroupName(const QString& code);
QString GetCountryName(const QString& code);

// The same lookups over lines already read (the file-reading forms call these).
QString RemitGroupNameInLines(const QStringList& lines, const QString& code);
QString RemitSubGroupNameInLines(const QStringList& lines, const QString& code);
QString CountryNameInLines(const QStringList& lines, const QString& code);

// The codes of the country list: each line's trimmed text before its first
// "-". ListedCountryCodes reads the program folder's Country.dat and is
// empty when the file cannot be read.
QSet<QString> CountryCodesInLines(const QStringList& lines);
QSet<QString> ListedCountryCodes();

// List position of a stored code: kind "ID" first character 1-5 gives 0-4,
// "Send" 0-2 gives 0-2, "Bank" A/D gives 0/1; kind "PostType" gives the fee
// word "內扣" for "0" and "外加" for "1". Everything else gives the number 0.
QVariant CodeToListIndex(const QString& code, const QString& kind);

// A payer's account (trimmed) of 12 characters with "07" or "08" as its
// characters 4-5 is a foreign-currency account; 12 characters with anything
// else there is an NTD account; any other length is neither.
bool IsFxAccount(const QString& account);
bool IsNtdAccount(const QString& account);
// The values (as stored) of `field` in key order that are foreign-currency or
// NTD accounts.
QStringList FxAccountValues(const RecordCollection& records, const QString& field);
QStringList NtdAccountValues(const RecordCollection& records, const QString& field);
