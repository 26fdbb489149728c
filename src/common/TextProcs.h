#pragma once
// Field fitting and text procedures shared by every window. Widths count
// characters, not bytes: a writer that fills a Big5 byte width with Chinese
// text widens it first and passes half the width with the fill "　".

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Removes leading and trailing spaces: the single-byte space and the
// ideographic space U+3000 alike; nothing else.
QString TrimText(const QString& text);

// Trims the value, then: longer than width, its first width characters;
// side "L", filled on the right with the first character of fill; side "R",
// filled on the left; any other side (case matters), the trimmed value.
QString PadField(const QString& value, const QString& side, const QString& fill, int width);

// True when every character is single-byte in Big5 (ASCII); the empty text
// is half-width.
bool IsHalfWidth(const QString& text);

// Width of one line of a text-box array (payee names, bank lines, memos).
inline constexpr int TextLineWidth = 35;

// Joins the texts of a text-box array (index 0 first): every box whose text,
// trimmed, is not empty adds one line, its text without its leading spaces
// (as TrimText counts them) filled with spaces or cut to 35 characters; blank
// boxes add nothing. Empty when every box is blank.
QString JoinTextLines(const QStringList& boxTexts);

// Spreads text over a text-box array, one box per element (upper bound
// size-1) in lines of 35 characters, each filled with spaces to 35. An empty
// text leaves the boxes as they are; otherwise every box is emptied first.
// Mode "D" (exactly) keeps box 0 free for a "//" code line: a text that does
// not begin with "//" then starts in box 1. Lines for which the array has no
// box are dropped (callers limit the text to the boxes' room).
void SplitTextLines(const QString& text, QStringList& boxTexts, const QString& mode);

// A format-D bank name without its "//" code line that needs every one of
// `boxes` boxes: mode "D" would drop its last line, so it goes into the
// boxes line for line (mode "") and the caller says it lacks its code line.
bool BankNameFillsEveryBox(const QString& name, int boxes);

// Reads an amount that may carry a minus sign, in cents: when the text holds
// "-" anywhere, every "-" becomes "0" and the amount read is negated ("12-3"
// is -120300). What remains is read as every amount is (AmountToCentsRounded
// of common/Amounts.h); anything else (an empty text, letters, a "+")
// gives std::nullopt.
std::optional<qint64> ValSigned(const QString& text);

// The file lines named in a read failure, for its message: "第3、7行" or,
// for many, "第3、7、9、12、15行等共8行".
QString DescribeLines(const QList<int>& lines);
