#pragma once
// DefaultSet.dat, the settings file of the program folder: key=value lines,
// Big5, CR LF. Start-up and the basic settings window read it by the same
// rules; only the basic settings window writes it, with exactly four lines.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// programPath("DefaultSet.dat").
QString DefaultSetFilePath();

// Reads the settings: each line trimmed (the ideographic space counts as a
// space); a line without "=" is ignored; the key is the text before the first
// "=", the value the text after it, both trimmed (so a value may hold "=");
// an empty key is ignored; when a key occurs on several lines the last one
// holds. A missing or unreadable file gives no settings.
// *badLines, when given, gets the 1-based numbers of the lines holding bytes
// that are not Big5.
QHash<QString, QString> ReadDefaultSetFile(QList<int>* badLines = nullptr);
QHash<QString, QString> ParseDefaultSetLines(const QStringList& lines);

// The four defaults the basic settings window keeps.
struct DefaultSetValues {
    QString depositAcct;    // 原存行帳號
    QString remitBank;      // 匯款銀行
    QString remitter;       // 匯款人
    QString transferBank;   // 轉出銀行
};

// The file's four lines, each key "=" value as typed (not trimmed).
QStringList DefaultSetLines(const DefaultSetValues& values);

// Saves the basic settings: BankCode.dat (one line per entry) and
// DefaultSet.dat (the four lines). Nothing is written unless every line can
// be written in Big5; BankCode.dat is replaced first and DefaultSet.dat only
// after it, each through a temporary file renamed over the target, so a
// failed save never leaves half a file and never rewrites DefaultSet.dat when
// the bank list could not be saved. Returns empty text on success, else the
// message to show. keptBankBytes[i], when not empty, is written for bank line
// i as it stands: the bytes of an entry read with bytes that are not Big5 and
// left unchanged, written exactly as read. Kept bytes are still refused when
// they hold a control character, like any other line.
QString SaveBasicSettings(const DefaultSetValues& values, const QStringList& bankLines,
                          const QList<QByteArray>& keptBankBytes = {});
