#pragma once
// The checks and amounts of the foreign-currency smart remittance editor.
//
// Amounts: a foreign-currency amount is typed as a plain unsigned decimal,
//   [blanks] digits ["." digits] [blanks]  (or "." digits): ASCII digits, at
//   most one point, no sign, no group separator, no exponent. It is kept to
//   two decimals, a half in the third decimal going to the even hundredth
//   (2.125 -> 2.12, 2.375 -> 2.38), and carried as hundredths of the unit;
//   the file holds at most 15 digits of hundredths, so a larger amount is
//   refused, never cut. JPY amounts are whole yen (no point typed).
//
// CheckSRMRecord runs a fixed list of checks in order and stops at the first
// that fails. Form mode checks the editor's inputs (by control name, each
// combo box by its text, a list by its chosen item's text or "" for none;
// the names are FSRMInput's)
// before 新增 and 修改; record mode checks one FSRMRecord the save built from
// grid row n, naming the row in every message.

#include "common/RecordCollection.h"
#include "fxremit/FSRMMediaFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Most hundredths the file's amount field holds: fifteen digits.
inline constexpr qint64 MaxFxHundredths = 999999999999999LL;

// The amount in hundredths, or nullopt for text that is not a plain unsigned
// decimal or needs more than 15 digits once rounded.
std::optional<qint64> FxAmountHundredths(const QString& text);
// What 新增 and 修改 write into the grid: the shortest plain text of the
// rounded amount (1234.5, 1000, 2.12); the text as it stands when it is not
// an amount.
QString FxAmountCell(const QString& text);
// The grid's amount as the file carries it (hundredths, digits only): a cell
// with a point rounded to two decimals with the point removed, a cell
// without one with "00" appended (5.5 -> 550, 5 -> 500); empty when the cell
// is not an amount the file can hold, which the record check refuses.
QString FxAmountToHundredths(const QString& cell);
// The file's hundredths as a number; nullopt when the field is not 1 to 15
// digits.
std::optional<qint64> FxHundredths(QStringView field);
// The file's hundredths as the grid shows them (525 -> 5.25, 500 -> 5);
// nullopt when the field is not 1 to 15 digits.
std::optional<QString> FxHundredthsToCell(QStringView field);

// Per-currency running totals, in the order the currencies first occur; any
// number of currencies.
class FxCurrencyTotals {
public:
    void clear() { totals_.clear(); }
    // Adds an amount text (as the grid shows it) to its currency's total;
    // currencies compare trimmed. An amount that is not one adds nothing.
    void add(const QString& currency, const QString& amount);
    // The same for an amount already in hundredths (at most 15 digits).
    void add(const QString& currency, qint64 hundredths);
    // "USD$1520.5 JPY$5000 ": each currency, "$", its total and a blank.
    QString format() const;

private:
    struct Total {
        QString currency;
        qint64 high = 0;   // whole multiples of 10^15 hundredths
        qint64 low = 0;    // the rest, below 10^15
    };
    QList<Total> totals_;
};

// The first failing check: its message, and in form mode the control to
// focus.
struct SRMCheck {
    QString message;
    QString focus;
    bool failed() const { return !message.isEmpty(); }
};

// The editor's inputs: the window names its controls by these and the
// editor reads their texts by them, so a control and its reader cannot
// drift apart. A text-box array's boxes are LineBoxName(array, i).
namespace FSRMInput {
inline const QString TxDate = QStringLiteral("txtTxDate");
inline const QString TxType = QStringLiteral("cboTxType");
inline const QString PayAccount = QStringLiteral("cboPayAccount");
inline const QString RecName = QStringLiteral("cboRecName");
inline const QString CustName = QStringLiteral("txtCustName");      // array
inline const QString RecAccount = QStringLiteral("cboRecAccount");
inline const QString RecNo = QStringLiteral("cboRecNo");
inline const QString BankType = QStringLiteral("cboBankType");
inline const QString BankName = QStringLiteral("txtBankName");      // array
inline const QString MidBank = QStringLiteral("txtMidBank");
inline const QString Currency = QStringLiteral("cboCurrency");
inline const QString TxAmt = QStringLiteral("txtTxAmt");
inline const QString CountryType = QStringLiteral("cboCountryType");
inline const QString RemitGroup = QStringLiteral("cboRemitGroup");
inline const QString RemitSubGroup = QStringLiteral("cboRemitSubGroup");
inline const QString IDType = QStringLiteral("cboIDType");
inline const QString PostType = QStringLiteral("cboPostType");
inline const QString SendType = QStringLiteral("cboSendType");
inline const QString EMail = QStringLiteral("txtEMail");
inline const QString Memo = QStringLiteral("txtMemo");              // array
} // namespace FSRMInput

// Input names of the text-box arrays ("txtCustName_0" ...).
QString LineBoxName(const QString& array, int index);
inline constexpr int CustNameLines = 4;
inline constexpr int BankNameLines = 5;
inline constexpr int MemoLines = 4;

// Form mode over the inputs. Both modes take a country only when it is one
// of `countries` (ListedCountryCodes of common/RefLists.h).
SRMCheck CheckSRMForm(const QHash<QString, QString>& in, const QSet<QString>& countries);
// Record mode over the record built from grid row `row` (1 for the first).
SRMCheck CheckSRMRecordRow(int row, const Record& record, const QSet<QString>& countries);
// The same over the remittance's texts by field, as a save holds them.
SRMCheck CheckSRMRecordRow(int row, const FSRM::Values& values, const QSet<QString>& countries);

// The identity rule applied when an identity kind is chosen: a "693" class
// takes only the kinds 4 and 5, any other class (or none) only 1, 2 and 3.
// `classText` is the class box's text, `idItem` the chosen identity item.
// When the pair breaks the rule: the message and the item index (0-based)
// the identity list is set to.
struct IdentityCorrection {
    QString message;
    int index = -1;
};
IdentityCorrection CheckIdentityForClass(const QString& classText, const QString& idItem);
