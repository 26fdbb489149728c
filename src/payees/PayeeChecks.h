#pragma once
// Small checks and texts the payee windows share (and the smart remittance
// and foreign-currency payee windows may share later).

#include <QString>

// The runtime's general numeric test: the whole text, blanks (spaces and
// U+3000) around it allowed, is a number: an optional sign, digits with at
// most one decimal point (at least one digit), an optional exponent (E or e,
// optional sign, digits). Digits are ASCII only; an empty text fails.
bool IsNumericText(const QString& text);

// True when the text holds a control character (below U+0020, or U+007F).
bool HasControlChar(const QString& text);

// Checks the characters of one input before they go into a record the store
// writes in a fixed-width line. Empty text when the text may be stored;
// otherwise the message, naming the field by its caption:
//   a control character       "<caption>不可含有控制字元!!"
//   singleByte, not ASCII     "<caption>限輸入半形字元!!"
//   not in code page 950      "<caption>含有無法存檔的字元「X」!!"
QString CheckFieldChars(const QString& caption, const QString& text, bool singleByte);

// "應用程式錯誤(" & number & "-" & description & ")".
QString ApplicationErrorText(int number, const QString& description);

// A store file that failed to read is not saved over: the text a save shows
// instead of writing.
QString UnreadFileSaveRefusedText();
