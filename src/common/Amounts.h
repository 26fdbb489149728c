#pragma once
// Amounts and digits: the one reading of an amount text, read by the record
// checks, the totals, the sort, the list view, the listings, the file
// layouts and the check codes alike, so none of them can disagree.
//
// The scheme:
//   An amount is  [blanks] ["-"] digits ["." decimals] [blanks]  or
//                 [blanks] ["-"] "." decimals [blanks]
//   - digits and decimals are ASCII 0-9 (at least one digit in all);
//     leading zeros carry no value; at most 16 significant digits before
//     the point, so every amount fits a 64-bit count of cents;
//   - blanks are ASCII spaces or U+3000, at either end only;
//   - no "+", no thousands separator, no exponent, no full-width digit.
//   Amounts are carried as integer cents (qint64); never floating point.
//   "-0" is zero.
// Decimals: AmountToCents takes at most the decimals the target holds (two
//   by default, zero for a whole-dollar field) and refuses more: nothing is
//   rounded on its way to a file, and the save refuses what does not fit.
//   AmountToCentsRounded takes any number and rounds half away from zero to
//   the cent; the check codes, the totals and the sort read amounts so.
//   AmountToCentsHalfEven rounds a half cent to the even cent instead
//   (2.125 -> 2.12, 2.375 -> 2.38): the foreign-currency amounts.
// Signs: an amount may be negative; no file holds a sign, so the record
//   checks and the writers refuse an amount below zero themselves.
// Text that is not an amount: refused by the checks and the save; counts 0
//   in the totals and the sort (AmountValueCents); shown as it stands in the
//   list (FormatAmount).
// Display: "#,##0", whole dollars, half a dollar rounded away from zero.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The amount in cents, with at most `decimals` (0..2) decimals; nullopt for
// text that is not an amount or carries more decimals.
std::optional<qint64> AmountToCents(QStringView text, int decimals = 2);

// The amount in cents, any number of decimals rounded half away from zero.
std::optional<qint64> AmountToCentsRounded(QStringView text);

// The amount in cents, any number of decimals rounded half to even: a third
// decimal of exactly 5 (nothing after it) goes to the even cent.
std::optional<qint64> AmountToCentsHalfEven(QStringView text);

// What the totals and the sort add and compare: AmountToCentsRounded, or 0
// for text that is not an amount.
qint64 AmountValueCents(QStringView text);

// The shortest amount text of a count of cents: 250 -> "2.5", 300 -> "3",
// 1234 -> "12.34", -7 -> "-0.07".
QString CentsToAmount(qint64 cents);
// The same text written into `out`; its length. For a reader that copies it
// on with other texts and needs no QString of it.
qsizetype CentsToAmount(qint64 cents, char16_t (&out)[24]);

// Cents as "#,##0": whole dollars, half a dollar rounded away from zero,
// thousands separated by ",".
QString FormatCentsThousands(qint64 cents);
// Whole dollars as "#,##0", for totals whose cents would not fit 64 bits.
QString FormatDollarsThousands(qint64 dollars);

// A stored amount as the list shows it: "#,##0" (FormatCentsThousands of its
// rounded cents); text that is not an amount, the empty text included, as it
// stands.
QString FormatAmount(const QString& amount);

// True when the text is one or more ASCII digits and nothing else.
bool IsAsciiDigits(QStringView text);

// The value of a text of ASCII digits (IsAsciiDigits), as toLongLong() reads
// it: 0 when it does not fit 64 bits. An open reads one or more for every
// record; this reads them without the locale's number parser.
qint64 DigitsValue(QStringView digits);

// n in decimal, as QString::number(n) writes it, in one allocation and
// without the locale's number formatter: an open writes one or more for
// every record.
QString DecimalText(qint64 n);

// An account of ASCII digits as "000-00-000000-0" (twelve digits grouped
// 3-2-6-1; fewer are filled with zeros on the left, more stay in the first
// group); the empty text and any other text as they stand.
QString FormatAccount(const QString& account);
