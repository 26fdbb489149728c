#pragma once
// The smart remittance converter's two conversions, as pure functions from
// the source file's lines and the store's tables to the target's lines and
// the listing's rows, or the first failure:
//   - to the 200-byte batch debit/credit file: every remittance a credit to
//     an own-bank account, one payment date, the customer code and weight of
//     the transfer type;
//   - to the 340-byte domestic remittance file: the remittance type by the
//     receiving bank, the fee from the fee table, the net amount where the
//     fee is deducted.
// Nothing here touches a file or a window; the converter window reads the
// source as raw lines (Big5::readRawLines), writes the target only when a
// conversion completes, and shows what these return.

#include "common/RecordCollection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace SrmConvert {

// The number of the conversions' own checks in the failure box, a
// remittance line holding bytes that are not Big5 among them.
inline constexpr int OwnCheckNumber = 713;
// A value that should be a number and is not (amount, weight, fee table).
inline constexpr int TypeMismatchNumber = 13;

struct Failure {
    int number = OwnCheckNumber;
    QString text;
};

// "錯誤訊息編號：" & number & CR LF & "錯誤訊息內容：" & text
QString FailureText(const Failure& failure);

// The source file's lines as bytes, line ends removed.
using SourceLines = QList<QByteArray>;

// The fields of one remittance line that the conversions use, cut from the
// raw line at their byte places and widths, then decoded and trimmed of
// spaces and ideographic spaces. `amount` is all 14 positions of the amount
// field: dollars and cents.
struct Remittance {
    QString txDate;
    QString payBankNo;
    QString payBusinessNo;
    QString payName;
    QString amount;
    QString recBankNo;
    QString recAccount;
    QString recBusinessNo;
    QString recName;
    QString feeType;
    QString memo;
};

// A remittance line: first byte "0" or "2".
bool IsRemittanceLine(const QByteArray& line);
Remittance CutRemittance(const QByteArray& line);

// Reports the number of the remittance just converted.
using Progress = std::function<void(int count)>;

// ---- to the batch debit/credit file -------------------------------------

// The transfer types of the list and where each takes the customer code and
// the weight in the payer's company record.
namespace TxTypes {
inline const QString DebitCredit = QStringLiteral("201");
inline const QString Payroll = QStringLiteral("900");
inline const QString Placeholder = QStringLiteral("-----------------");
QStringList Items();   // "201-整批借貸", "900-薪資轉帳"
}

// The list's text refused before anything else: empty or the placeholder
// ("請選擇轉帳類型!!"), or a type that is neither "201" nor "900"
// ("轉帳類型輸入錯誤!!"). Its first three characters, untrimmed, are the type.
std::optional<Failure> CheckTxType(const QString& typeText);

struct ObtResult {
    // Header, one detail per remittance, trailer; empty when no remittance
    // line was found or on a failure (nothing is to be written then).
    QStringList lines;
    // One row per detail: serial, name as written (28 characters), account,
    // date yyyy/mm/dd, amount text (at most 11 characters), "入帳".
    QList<QStringList> rows;
    int count = 0;                    // remittance lines met
    std::optional<Failure> failure;
};

// `typeText` is the list's text as it stands; its first three characters
// are the type. A remittance line holding bytes that are not Big5 stops the
// conversion (OwnCheckNumber), naming the line: its fields cannot be trusted.
ObtResult ConvertToObt(const SourceLines& source, const QString& typeText,
                       const RecordCollection& companies, const Progress& progress = {});

// ---- to the domestic remittance file -------------------------------------

struct RmResult {
    // Header, one detail per remittance, trailer; the trailer alone when no
    // remittance line was found; empty on a failure.
    QStringList lines;
    // One row per detail: payee name (82-byte form), bank name, account (16),
    // net amount in dollars, fee text (type word, blank, fee), postscript
    // (82-byte form).
    QList<QStringList> rows;
    int count = 0;
    // Of the first remittance; the listing's heading.
    QString payBankNo;
    QString batchDate;
    QString payBankName;
    std::optional<Failure> failure;
};

// `bankNames`: code → name of the bank list (BankNames). Lines that are not
// Big5 stop it as they stop ConvertToObt.
RmResult ConvertToRm(const SourceLines& source, const RecordCollection& companies,
                     const RecordCollection& fees, const QHash<QString, QString>& bankNames,
                     const Progress& progress = {});

// The fee in whole dollars of a remittance of `amountDollars` to
// `recBankNo`, paid from `payBankNo`, by the fee type word ("內扣" or other):
// the fee table's row of its type, or 10 a started million above two
// million plus 30 when the table has none. nullopt with *failure when a
// table value is not a whole number or the fee grows past any field.
std::optional<qint64> CalcRemitFee(qint64 amountDollars, const QString& recBankNo,
                                   const QString& payBankNo, const QString& feeWord,
                                   const RecordCollection& fees, Failure* failure = nullptr);

// Code → name of every line of the bank list (the first line of a code wins),
// for lookups of many codes.
QHash<QString, QString> BankNames(const QStringList& bankCodeLines);

} // namespace SrmConvert
