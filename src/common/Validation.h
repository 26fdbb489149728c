#pragma once
// Check digits and field validation shared by every editor. Each procedure
// takes any text and answers; none raises and none reads past its argument.
// A digit is an ASCII 0-9 and a letter an ASCII A-Z or a-z: full-width
// digits and letters are neither. Only RocDateToAd talks to the user; the
// other messages belong to the callers.

#include <QDate>
#include <QSet>
#include <QString>

// The bank's own twelve-digit account number: twelve digits, the last equal
// to (11 - S mod 11) mod 10 with S = 6,5,4,3,2,7,6,5,4,3,2 times d1..d11.
bool CheckAcctNo(const QString& account);
bool CheckAcctNo(QStringView account);

// A seven-digit bank-branch code (not trimmed): bank 009 checks
// (d4 + 4 d5 + 7 d6) mod 10; other banks r = (3,7,9,3,7,9 times d1..d6) mod 10,
// complemented ((10 - r) mod 10) for bank numbers up to 100 and from 300 on.
bool CheckBankCode(const QString& code);

// National identity number: 0 valid (or accepted unchecked: letters in both
// characters 1-2 or both 9-10), -1 length not 10, -2 not a letter and nine
// digits, 1 wrong check digit. Lower-case letters count as upper-case.
int CheckIdNo(const QString& id);

// Unified business number: 0 valid (or accepted unchecked: eight characters,
// the first six digits, not all digits), 4 length not 8, 5 not numeric,
// 1 wrong check digit. The check sum must divide by 5; with a seventh digit
// of 7 the sum less 9 may divide by 5 instead.
int CheckUbn(const QString& number);

// A field that takes either number: blank (trimmed) gives 0 when allowed,
// else -1; eight characters when trimmed go to CheckUbn, any other length to
// CheckIdNo, each given the untrimmed value.
int CheckIdOrUbn(const QString& value, bool allowBlank);

// Blank, or holds "@" and "." and neither a blank nor a comma (trimmed).
bool CheckEMail(const QString& address);

// Exactly eight digits naming a real day yyyymmdd (Gregorian leap years).
bool IsDate8(const QString& date);

// Turns a ROC date (yyMMdd or yyyMMdd, trimmed first) into yyyymmdd in
// place. A bad date shows "日期格式錯誤！", a wrong length
// "日期格式或長度錯誤！" (OK box, default title); both give false.
bool RocDateToAd(QString& date);

// The seven-digit ROC date yyyMMdd of an AD date yyyymmdd (the year less
// 1911, zero-filled to three digits); "" for anything but eight digits.
QString AdDateToRoc(const QString& yyyymmdd);

// yyyymmdd of a date.
QString AdDateText(const QDate& date);
// The seven-digit ROC date yyyMMdd: the year less 1911 zero-filled to three
// digits, then month and day (2015-02-16 gives 1040216, 2010-12-31 0991231).
QString RocDateText(const QDate& date);

// yy/MM/dd or yyy/MM/dd for six or seven characters; "" otherwise.
QString FormatRocDate(const QString& date);

// Not blank, and every character a letter (either case) or a digit.
bool IsUpperAlnum(const QString& text);

// The first character is A-Z (upper case only) or 0-9.
bool IsUpperAlnumChar(const QString& text);

// Empty, or only letters, digits, space and / ? ( ) . , ' + { }, with - and :
// allowed from the second character on.
bool CheckSwiftText(const QString& text);

// The country code a country text stands for: a list item's text before its
// first "-" ("US-美國" gives "US"), any other text whole; trimmed, with the
// letters a-z upper-cased ("us" gives "US"). What the files keep.
QString CountryCodeOf(const QString& text);

// CountryCodeOf(text) is exactly two letters A-Z and one of `listed`, the
// codes of the country list (ListedCountryCodes of common/RefLists.h). A
// longer code is refused, never cut: "CHN" cut to two would be another
// country.
bool CheckCountryCode(const QString& text, const QSet<QString>& listed);

// Not blank, and every character a letter.
bool IsAllLetters(const QString& text);

// The first character is a letter.
bool IsLetter(const QString& text);
