#pragma once
// Big5 (code page 950) at the file boundary. Inside the program all text is
// QString; bytes appear only here. The codec is ICU's "windows-950": plain
// "cp950" in ICU is IBM's table and differs from what Windows writes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVarLengthArray>
#include <vector>

namespace Big5 {

// Replacement character produced for bytes that are not Big5 (a lone lead
// byte, a pair outside the table) and for half of a double-byte character
// cut off by a byte-position cut. Readers look for it to report the line.
inline constexpr char16_t Replacement = u'\uFFFD';

// Encodes text as Big5. Sets *ok to false (and writes '?' for the
// offending characters) when some character has no Big5 form; callers that
// write files check canEncode() first, so a '?' never reaches a file.
QByteArray encode(const QString& text, bool* ok = nullptr);

// Decodes Big5 bytes; invalid sequences become Replacement. *ok tells
// whether every byte was valid.
QString decode(const QByteArray& bytes, bool* ok = nullptr);

// Number of bytes the text takes in Big5: ASCII one, everything else two
// (a BMP character with no Big5 form counts two; such text is refused
// before it reaches a file).
int byteLength(const QString& text);

// Bytes of a single character in Big5 (1 or 2).
int charByteLength(QChar c);

// True when every character has a Big5 form. Otherwise false, with the
// first character that has none (a surrogate pair counts as one) in
// *firstBad and its index in *index.
bool canEncode(const QString& text, QString* firstBad = nullptr, int* index = nullptr);

// The part of `line` that starts at its 1-based Big5 byte `begin` and is
// `length` bytes long: fewer bytes when the line ends sooner, empty when
// `begin` lies past its end. A double-byte character that the cut splits
// (at either end) yields one Replacement character in its place, so a
// reader can tell a cut field from a clean one.
QString cut(const QString& line, int begin, int length);

// Cuts many fields out of one line: the byte position of every character is
// counted once, so each cut costs only its own length. Gives exactly what
// cut() gives. The line must outlive the cutter.
class LineCutter {
public:
    explicit LineCutter(const QString& line);
    QString cut(int begin, int length) const;
    // What cut() gives, as a view into the line, when that is a plain slice
    // of it; false when the cut splits a double-byte character (use cut()).
    bool slice(int begin, int length, QStringView* view) const;

private:
    const QString& line_;
    // A line of single-byte characters only (the usual one) needs no table:
    // its byte offsets are its character indexes.
    bool singleByte_ = true;
    // byte offset -> character index, -1 inside a character; kept inline
    // for the line widths of the media files, so a cutter costs no allocation.
    QVarLengthArray<int, 512> charAt_;
};

// First characters of `text` that fit in `bytes` Big5 bytes; a double-byte
// character that would straddle the limit is left out.
QString leftBytes(const QString& text, int bytes);

// Widens every character to its full-width form: ASCII letters, digits and
// punctuation to U+FF01..U+FF5E, the space to the ideographic space U+3000.
// Six ASCII characters have no full-width form in code page 950 and map to
// look-alikes: " to ” , ' to ’ , [ to 〔 , ] to 〕 , ^ to ︿ , ` to ‵ .
// Characters that are already double-byte are left as they are.
QString widen(const QString& text);

// The reverse of widen() for the full-width ASCII range and U+3000.
QString narrow(const QString& text);

// Index of the first control character of the text (below U+0020, or
// U+007F), or -1. No field of any file may hold one: a CR or LF would split
// a fixed-width line, and a NUL or tab would pass its length check but break
// whatever reads it at the bank.
qsizetype controlCharAt(QStringView text);

// How a control character is named in messages: "換行字元" for CR and LF,
// "定位字元" for a tab, "控制字元(代碼N)" otherwise.
QString controlCharName(QChar c);

// ---- files -------------------------------------------------------------

struct ReadResult {
    bool ok = false;          // false: the file could not be opened or read
    QString error;            // the system's description when !ok
    QStringList lines;        // decoded lines (readLines) or one whole text (readAll)
    QList<int> badLines;      // 1-based numbers of lines holding invalid bytes
};

// Splits bytes into lines: CR LF or a lone CR ends a line; a lone LF stays in
// the line; a final line end makes no empty last line.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Reads a whole Big5 file as lines (splitLines, then decode each line).
ReadResult readLines(const QString& path);

// The lines of a file as bytes (splitLines), for readers that cut fields by
// byte position before decoding, so that a byte that is not Big5 spoils only
// its own field.
struct RawReadResult {
    bool ok = false;
    QString error;            // the system's description when !ok
    QList<QByteArray> lines;
};
// `bytes`, when given, receives the file's bytes the lines were split from.
RawReadResult readRawLines(const QString& path, QByteArray* bytes = nullptr);

// Decodes the piece of a raw line at 1-based byte `begin`, `length` bytes
// long, splitting it into characters the way decode() does: a byte that is
// not Big5 costs one replacement character and never shifts what follows; a
// character cut by either end becomes one Replacement, as in cut().
QString cutBytes(const QByteArray& line, int begin, int length);

// Reads a whole Big5 file as one text (lines[0]); nothing is split.
ReadResult readAll(const QString& path);

// Replaces `path` whole: writes the bytes to a temporary file beside it and
// renames that over the target, so a failed write never leaves half a file.
// Returns an empty string on success, else the system's description.
QString writeBytesAtomic(const QString& path, const QByteArray& bytes);

// Writes every line followed by CR LF, atomically. Refuses (returns the
// message, writes nothing) when a line holds a character with no Big5 form
// or a control character: whatever a layout forgot to check, no line ever
// leaves here split or carrying a NUL.
QString writeLines(const QString& path, const QStringList& lines);

} // namespace Big5
