#pragma once
// DefaultSet.dat, the settings file of the program folder: key=value lines,
// Big5, CR LF. Start-up and the basic settings window read it by the same
// rules; only the basic settings window writes it, and only the lines of the
// four keys it edits.

#include "datastore/modDataSetProc.h"
#include "platform/SharedFileLock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// programPath("DefaultSet.dat").
QString DefaultSetFilePath();

// Reads the settings: each line trimmed (the ideographic space counts as a
// space); a line without "=" is ignored; the key is the text before the first
// "=", the value the text after it, both trimmed (so a value may hold "=");
// an empty key is ignored; when a key occurs on several lines the last one
// holds. A missing or unreadable file gives no settings.
// *badLines, when given, gets the 1-based numbers of the lines holding bytes
// that are not Big5; *stamp the stamp of the bytes read (unset when none
// could be read).
QHash<QString, QString> ReadDefaultSetFile(QList<int>* badLines = nullptr, StoreStamp* stamp = nullptr);
QHash<QString, QString> ParseDefaultSetLines(const QStringList& lines);

// The four defaults the basic settings window keeps.
struct DefaultSetValues {
    QString depositAcct;    // 原存行帳號
    QString remitBank;      // 匯款銀行
    QString remitter;       // 匯款人
    QString transferBank;   // 轉出銀行
};

// The four "key=value" lines of the values, in the window's order, each
// value as typed (not trimmed).
QStringList DefaultSetLines(const DefaultSetValues& values);

// What the basic settings window read of its two files when it loaded: a
// stamp that is unset says the file was absent then (or could not be read).
struct BasicSettingsStamps {
    StoreStamp bankCode;
    StoreStamp defaultSet;
};

// Saves the basic settings: BankCode.dat (one line per entry) and the four
// defaults in DefaultSet.dat.
//
// DefaultSet.dat is read again and only the line each of the four keys is
// read from (the last line with that key) is replaced, by the key, "=" and
// the value; every other line (other keys, menu flags, earlier lines of the
// same key, lines without "=", blank lines, bytes that are not Big5) stays
// byte for byte where it was. A key the file lacks is added at its end, in
// the window's order.
//
// Nothing is written unless every line can be written in Big5 without a
// control character. keptBankBytes[i], when not empty, is written for bank
// line i as it stands: the bytes of an entry read with bytes that are not
// Big5 and left unchanged. Kept bytes are still refused when they hold a
// control character, like any other line.
//
// Between copies of the program: the save takes the lock of BankCode.dat and
// then that of DefaultSet.dat (always in that order), waiting lockWaitMs for
// each; with `stamps` it refuses with StaleStoreText() when either file no
// longer holds what the window read, and on success they become the stamps
// of what was written.
//
// Both temporary files are written and synced before either is renamed;
// BankCode.dat is replaced first. When DefaultSet.dat then cannot be
// replaced, BankCode.dat gets its old bytes back (or goes again, when it was
// absent), and the message says which file failed and, should that fail
// too, that BankCode.dat holds the new list.
//
// Returns empty text on success, else the message to show.
QString SaveBasicSettings(const DefaultSetValues& values, const QStringList& bankLines,
                          const QList<QByteArray>& keptBankBytes = {},
                          BasicSettingsStamps* stamps = nullptr,
                          int lockWaitMs = SharedFileLock::DefaultWaitMs);

// For tests: SaveBasicSettings calls the hook, while it holds both locks,
// once its checks are done (before it writes anything) and again once
// BankCode.dat is replaced. An empty function removes it.
enum class BasicSettingsStage { Checked, BankCodeReplaced };
void SetBasicSettingsHook(std::function<void(BasicSettingsStage)> hook);
