#pragma once
// Field fitting and text procedures shared by every window. Widths count
// characters, not bytes: a writer that fills a Big5 byte width with Chinese
// text widens it first and passes half the width with the fill "　".

#include <QString>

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
