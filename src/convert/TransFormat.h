#pragma once
// Conversion types: how to re-lay a fixed-width record of one layout into
// another. They live in TransFormat.dat in the program folder, Big5, CR LF,
// three lines per type and nothing else:
//   1. TypeName
//   2. OrgLength and DestLength, three zero-filled digits each ("010010")
//   3. Rules: nine-digit items OrgBegin, OrgBytes, DestBegin (three digits
//      each), in the order they apply; an empty line for a type without rules
// Every length, position and count therefore lies between 1 and 999: the
// writer refuses anything else, since a fourth digit would shift DestLength
// on the next read.

#include "datastore/modDataSetProc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TransFormatRule {
    int OrgBegin = 0;     // 1-based byte position in the source record
    int OrgBytes = 0;     // bytes copied
    int DestBegin = 0;    // 1-based byte position in the destination record
};

struct TransFormatType {
    QString TypeName;
    int OrgLength = 0;    // bytes of a source record (bounds the source side)
    int DestLength = 0;   // bytes of every destination record
    QString Rules;        // the nine-character items, concatenated
    bool Deleted = false; // the editor's mark; never stored
};

inline constexpr int TransFormatRuleChars = 9;
inline constexpr int TransFormatMaxNumber = 999;

// programPath("TransFormat.dat").
QString TransFormatFilePath();

// The sample type written when the file has to be created: "測試一", 10-byte
// records, source 4-6 to 1-3, 7-10 to 4-7, 1-3 to 8-10.
TransFormatType SampleTransFormatType();

// Reads types from the file's bytes: groups of three lines until the lines
// run out (a group cut short keeps empty fields and zero lengths). Names and
// rules are trimmed (spaces and U+3000); a length part that is not all
// digits reads as 0. Takes any bytes.
QList<TransFormatType> ParseTransFormatBytes(const QByteArray& bytes);
// The same from lines already read and decoded.
QList<TransFormatType> ParseTransFormatLines(const QStringList& lines);

struct TransFormatFile {
    bool ok = false;       // false: the file exists but could not be read
    QString error;         // the system's description when !ok
    QList<TransFormatType> types;
    StoreStamp stamp;      // the bytes the types were read from
};

// Reads TransFormat.dat, first creating it with the sample type when it is
// missing. With seedEmpty (the rule editor) a file that holds no type is
// replaced by the sample type too; without it (the converter) it gives no
// type. A file that exists but cannot be read is never written, and the
// sample goes only into a file still missing or empty when it is written
// (another copy of the program may have saved its types meanwhile).
TransFormatFile ReadTransFormatFile(bool seedEmpty);

// The lines the file holds for these types (those marked deleted left
// out), or a refusal naming the type and the field: a name with a control
// character or a character Big5 cannot hold, a length outside 1..999, rules
// that are not nine-digit items.
struct TransFormatLines {
    QStringList lines;
    QString refusal;
};
TransFormatLines TransFormatFileLines(const QList<TransFormatType>& types);

// Replaces TransFormat.dat (atomically, as a shared file: WriteSharedFile)
// with the types not marked deleted. Empty on success, else the message to
// show; nothing is written then. With a stamp (taken by the read) a file
// that changed since is refused with StaleStoreText(), as the store refuses;
// after a write the stamp is that of the bytes written.
QString WriteTransFormatFile(const QList<TransFormatType>& types, StoreStamp* stamp = nullptr);

// ---- rules -------------------------------------------------------------

// Item k of the rules text (characters 9k+1..9k+9; the last may be short
// in a hand-edited file).
QStringList RuleItems(const QString& rules);
// Nine zero-filled digits.
QString RuleItemText(const TransFormatRule& rule);
// The three numbers of an item, or nullopt when it is not nine digits.
std::optional<TransFormatRule> ParseRuleItem(const QString& item);

// A three-digit part as the windows show it: without leading zeros ("004"
// gives "4"); a part that is not digits is shown as it stands.
QString PlainNumber(const QString& part);

// ---- the editor's prompts ------------------------------------------------

// An answer read as a whole number, or the message to show: "未輸入『field』"
// when empty (a cancelled prompt included), "『field』輸入非數字" when it is not
// a whole number (surrounding blanks and a sign are allowed; a fraction is
// refused rather than rounded). Numbers too large for the checks saturate.
struct PromptNumber {
    qint64 value = 0;
    QString message;
};
PromptNumber ReadPromptNumber(const std::optional<QString>& answer, const QString& field);

// The type name as typed, or the message: empty, a control character, or a
// character Big5 cannot hold.
QString CheckTypeNameAnswer(const std::optional<QString>& answer);

// A record length: "『field』不可以小於零" for zero or less,
// "『field』不可以大於999" above what the file's three digits hold.
QString CheckTypeLength(qint64 value, const QString& field);

// The range checks of a new rule against the type's lengths; empty when
// the number is accepted.
QString CheckRuleOrgBegin(qint64 b, const TransFormatType& type);
QString CheckRuleOrgBytes(qint64 b, qint64 n, const TransFormatType& type);
QString CheckRuleDestBegin(qint64 d, qint64 n, const TransFormatType& type);

namespace TransFormatTexts {
inline const QString PromptTitle = QStringLiteral("資料格式轉換");
inline const QString TypeName = QStringLiteral("轉換資料名稱");
inline const QString OrgLength = QStringLiteral("來源檔案的資料長度");
inline const QString DestLength = QStringLiteral("目的檔案的資料長度");
inline const QString OrgBegin = QStringLiteral("來源資料起始位置");
inline const QString OrgBytes = QStringLiteral("資料長度");
inline const QString DestBegin = QStringLiteral("目的資料起始位置");
// "請輸入『field』"
QString Prompt(const QString& field);
}
