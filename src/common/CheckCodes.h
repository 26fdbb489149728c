#pragma once
// Check codes of the media detail lines: a bare code 0..99 from the account
// and one from the amount, each combined with the customer's two-digit weight
// when a line is written. Nothing reads them back; the bank verifies them.
//
// The scheme, fixed here for every layout that carries codes:
//
//   1. The input becomes a string of N decimal digits p1..pN:
//        AcctCheckCode16    N = 16  account trimmed, "0"-filled on the right, cut to 16
//        AmountCheckCode15  N = 15  amount in cents, "0"-filled on the left
//        AcctCheckCode12    N = 12  the first 12 characters of the account, as given
//        AmountCheckCode13  N = 13  amount in cents, "0"-filled on the left
//      The amount is read as every amount is (AmountToCentsRounded of
//      common/Amounts.h): exactly, in cents, a third decimal and beyond
//      rounding half up to the nearest cent.
//   2. Two weighted sums, A and B; every position belongs to exactly one:
//        AcctCheckCode16    A: odd  positions 1,3,..,15  weights 3 7 9 1 3 7 9 1
//                           B: even positions 2,4,..,16  weights 7 9 1 3 7 9 1 3
//        AmountCheckCode15  A: odd  positions 1,3,..,15  weights 9 7 3 1 9 7 3 1
//                           B: even positions 2,4,..,14  weights 1 3 7 9 1 3 7
//        AcctCheckCode12    A: even positions 2,4,..,12  weights 3 9 7 1 3 9
//                           B: odd  positions 1,3,..,11  weights 7 1 3 9 7 1
//        AmountCheckCode13  A: even positions 2,4,..,12  weights 7 3 9 1 7 3
//                           B: odd  positions 1,3,..,13  weights 1 9 3 7 1 9 3
//      (weights listed in order of position). Every weight is prime to 10, so
//      a change of any one digit changes the code.
//   3. Each sum S becomes one digit by the one rule of all four procedures:
//        digit = (10 - S mod 10) mod 10        modulus 10, constant 10
//   4. code = 10 * digit(A) + digit(B), as text without a leading zero.
//
// Input that is not what the callers pass (an account that is not digits
// where digits are read, an account of fewer than 12 characters for the
// 12-digit code, an amount that is no plain non-negative decimal number, or
// one too large for its digit string) gives the code "0"; nothing throws and
// nothing is read out of range.

#include <QString>
#include <array>

namespace CheckCodeScheme {

// One digit position of a digit string: which sum it feeds (0 = A, 1 = B)
// and its weight. The tables below are the scheme stated above.
struct Position {
    int sum;
    int weight;
};

inline constexpr int Modulus = 10;
inline constexpr int Constant = 10;

inline constexpr std::array<Position, 16> Acct16{{
    {0, 3}, {1, 7}, {0, 7}, {1, 9}, {0, 9}, {1, 1}, {0, 1}, {1, 3},
    {0, 3}, {1, 7}, {0, 7}, {1, 9}, {0, 9}, {1, 1}, {0, 1}, {1, 3}}};
inline constexpr std::array<Position, 15> Amount15{{
    {0, 9}, {1, 1}, {0, 7}, {1, 3}, {0, 3}, {1, 7}, {0, 1}, {1, 9},
    {0, 9}, {1, 1}, {0, 7}, {1, 3}, {0, 3}, {1, 7}, {0, 1}}};
inline constexpr std::array<Position, 12> Acct12{{
    {1, 7}, {0, 3}, {1, 1}, {0, 9}, {1, 3}, {0, 7},
    {1, 9}, {0, 1}, {1, 7}, {0, 3}, {1, 1}, {0, 9}}};
inline constexpr std::array<Position, 13> Amount13{{
    {1, 1}, {0, 7}, {1, 9}, {0, 3}, {1, 3}, {0, 9}, {1, 7},
    {0, 1}, {1, 1}, {0, 7}, {1, 9}, {0, 3}, {1, 3}}};

} // namespace CheckCodeScheme

QString AcctCheckCode16(const QString& account);
QString AmountCheckCode15(const QString& amount);
// The same codes as numbers 0..99, for a writer that combines them with the
// weight in place and keeps no text: the account or amount read where it
// lies, and the amount also as the cents it makes (any count that does not
// fit fifteen digits, a negative one included, has code 0).
int AcctCheckCode16Value(QStringView account);
int AmountCheckCode15Value(QStringView amount);
int AmountCheckCode15OfCents(qint64 cents);
QString AcctCheckCode12(const QString& account);
QString AcctCheckCode12(QStringView account);
QString AmountCheckCode13(const QString& amount);
// AmountCheckCode13 of the amount CentsToAmount(cents) writes, for a reader
// that holds the cents already.
QString AmountCheckCode13OfCents(qint64 cents);

// The code as written into a line: (code + weight) mod 100 as exactly two
// digits ("02" for code 7, weight 95). A code that is not ASCII digits counts
// as 0; a weight outside 0..99 is taken mod 100 (never negative).
QString CombineCheckCode(const QString& code, int weight);
// The same two digits written into digits[0..1], for a line built in place.
void CombineCheckCode(QStringView code, int weight, char16_t digits[2]);
// The weight a save combines its codes with, as QString::toInt reads it: the
// save's "00" and every weight asked for are two digits, read without the
// number parser.
int CheckCodeWeight(const QString& weight);
