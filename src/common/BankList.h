#pragma once
// BankCode.dat, the list of banks and branches: one branch per line, the
// seven-digit bank code (bank, branch, check digit) followed directly by the
// name; Big5, CR LF. Two writers replace it whole (the basic settings window
// and the bank-code download); every bank list reads it afresh when it fills.
//
// This part builds list items and does the lookups; filling a combo box is
// in common/ui/BankCombo.h.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// programPath("BankCode.dat").
QString BankCodeFilePath();

struct BankLines {
    bool ok = false;        // false: the file is missing or unreadable
    QString error;          // the system's description when !ok
    QStringList lines;      // the lines as read, in file order
    QList<int> badLines;    // 1-based numbers of lines holding bytes that are not Big5
    // The bytes of each bad line, as read, by its 1-based number: a writer
    // that gets such a line back unchanged writes these bytes, not an altered
    // line. Keyed by the line, not its text: two bad lines may decode alike.
    QHash<int, QByteArray> badLineBytes;
};
// `bytes`, when given, receives the file's bytes the lines were read from.
BankLines ReadBankCodeFile(QByteArray* bytes = nullptr);

// The three item forms built from one line.
// Code first: the trimmed line (code, then name).
QString BankCodeFirstItem(const QString& line);
// Name first: the name (characters 8 onward, trimmed), spaces until name and
// spaces take 18 Big5 bytes (none when the name takes 18 or more), then
// characters 1 to 7 of the line.
QString BankNameFirstItem(const QString& line);
// Settings list item: characters 1 to 7, one space, characters 8 onward as
// they stand.
QString BankSettingsItem(const QString& line);
// The BankCode.dat line a settings item stands for: characters 1 to 7 and 9
// onward (the space dropped), so a line of seven characters or more read into
// the settings list is written back unchanged.
QString BankLineFromSettingsItem(const QString& item);

// Items of every line (blank lines give an empty code-first item and an item
// of 18 spaces name-first), and of the own bank's branches only (lines whose
// trimmed text begins with OwnBankCode).
QStringList BankCodeFirstItems(const QStringList& lines);
QStringList BankNameFirstItems(const QStringList& lines);
QStringList OwnBranchItems(const QStringList& lines);

// The name of the first line whose trimmed text's first seven characters
// equal `code` exactly: characters 8 onward of the line, trimmed. Empty text
// when no line matches or the file cannot be read.
QString GetBankName(const QString& code);
QString BankNameInLines(const QStringList& lines, const QString& code);

// Index of the first item whose first n characters equal the first n
// characters of `value` (FindItemByPrefix), or whose last seven characters do
// so (FindItemByCode, for name-first items); -1 when none does or when the
// trimmed value is empty.
int FindItemByPrefix(const QStringList& items, const QString& value, int n);
int FindItemByCode(const QStringList& items, const QString& value, int n);
