#pragma once
// Big5 (code page 950) at the file boundary. Inside the program all text is
// QString; bytes appear only here. The codec is ICU's "windows-950": plain
// "cp950" in ICU is IBM's table and differs from what Windows writes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>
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
// The same into `out`, reusing its buffer where no copy of it is shared: for
// a reader that decodes line after line and copies what it keeps.
void decodeInto(QByteArrayView bytes, QString& out, bool* ok = nullptr);
// The same written from `out` on, which must have room for one character a
// byte; returns one past the last character written. *good turns false at a
// byte that is not Big5 and is left as it was otherwise, so a reader can
// decode a line piece by piece into one buffer and ask once.
char16_t* decodeRaw(QByteArrayView bytes, char16_t* out, bool* good);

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

// The Big5 bytes (lead << 8 | trail) of every character of the basic plane
// from U+0080 on, indexed by the character; NoPair where it has none. For a
// writer that checks and encodes each character of a field in one look.
inline constexpr quint16 NoPair = 0xFFFF;
const quint16* pairTable();

// The part of `line` that starts at its 1-based Big5 byte `begin` and is
// `length` bytes long: fewer bytes when the line ends sooner, empty when
// `begin` lies past its end. A double-byte character that the cut splits
// (at either end) yields one Replacement character in its place, so a
// reader can tell a cut field from a clean one.
QString cut(const QString& line, int begin, int length);

// The codec's fast loops, each beside the plain loop it stands for (what the
// test of their equality compares): where a run of ASCII bytes, of ASCII
// characters and of double-byte characters that starts at `i` ends.
namespace detail {
qsizetype asciiByteRunEnd(const char* data, qsizetype i, qsizetype n);
qsizetype plainAsciiByteRunEnd(const char* data, qsizetype i, qsizetype n);
qsizetype asciiRunEnd(const char16_t* u, qsizetype i, qsizetype size);
qsizetype plainAsciiRunEnd(const char16_t* u, qsizetype i, qsizetype size);
qsizetype wideRunEnd(const char16_t* u, qsizetype i, qsizetype size);
qsizetype plainWideRunEnd(const char16_t* u, qsizetype i, qsizetype size);
} // namespace detail

// Cuts many fields out of one line: the byte position of every character is
// counted once, so each cut costs only its own length. Gives exactly what
// cut() gives. The line must outlive the cutter.
class LineCutter {
public:
    explicit LineCutter(const QString& line);
    QString cut(int begin, int length) const;
    // What cut() gives, as a view into the line, when that is a plain slice
    // of it; false when the cut splits a double-byte character (use cut()).
    bool slice(int begin, int length, QStringView* view) const
    {
        // A field within the line's leading single-byte characters (most
        // fields of most lines) is cut here, without a look at the runs.
        if (begin >= 1 && length > 0 && begin <= bytes_) {
            const int last = std::min(begin - 1 + length, bytes_);
            if (last <= plain_) {
                *view = QStringView(line_).sliced(begin - 1, last - (begin - 1));
                return true;
            }
        }
        return sliceRuns(begin, length, view);
    }
    // The line's length in Big5 bytes, as byteLength() counts it.
    int bytes() const { return bytes_; }

private:
    bool sliceRuns(int begin, int length, QStringView* view) const;
    // The character index at byte offset `byte`, -1 inside a character.
    int charAt(int byte) const;

    const QString& line_;
    // Bytes before the first character that is not ASCII: there byte offsets
    // are character indexes, so a line of single-byte characters only (the
    // usual one) needs nothing more.
    int plain_ = 0;
    int bytes_ = 0;   // the line's length in Big5 bytes
    // From there on the line as runs in which a byte offset maps to a
    // character index by one rule: ASCII (a byte a character), double-byte
    // characters (two bytes a character; an odd offset lies inside one) and
    // surrogate pairs (one '?' byte for two UTF-16 units). A cut finds its
    // run by bisection. A line holds a few runs however long its Chinese
    // texts and their full-width fill, so they are kept inline: a cutter
    // costs no allocation, and is built with one look at each character.
    enum class Run : quint8 { Ascii, Wide, Pair };
    struct Segment {
        int byte;   // where the run starts, in bytes
        int index;  // and in characters
        Run run;
    };
    QVarLengthArray<Segment, 16> runs_;
    mutable qsizetype hint_ = 0;   // the run the last cut ended in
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
// widen() of one character.
inline char16_t widened(char16_t u)
{
    switch (u) {
    case u' ': return 0x3000;
    case u'"': return 0x201D;    // ”
    case u'\'': return 0x2019;   // ’
    case u'[': return 0x3014;    // 〔
    case u']': return 0x3015;    // 〕
    case u'^': return 0xFE3F;    // ︿
    case u'`': return 0x2035;    // ‵
    default: return u > 0x20 && u < 0x7F ? char16_t(u - 0x21 + 0xFF01) : u;
    }
}

// The reverse of widen() for the full-width ASCII range and U+3000.
QString narrow(const QString& text);

// Index of the first control character of the text (below U+0020, or
// U+007F), or -1. No field of any file may hold one: a CR or LF would split
// a fixed-width line, and a NUL or tab would pass its length check but break
// whatever reads it at the bank.
// Inline: a save asks it of every cell of every record.
inline qsizetype controlCharAt(QStringView text)
{
    const char16_t* const u = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (u[i] < 0x20 || u[i] == 0x7F) return i;
    return -1;
}

// How a control character is named in messages: "換行字元" for CR and LF,
// "定位字元" for a tab, "控制字元(代碼N)" otherwise.
QString controlCharName(QChar c);

// Text quoted in a message with each control character shown by its name
// in ＜＞ (a CR LF as one line break): a file name pasted with its line end
// neither breaks the message nor hides what is wrong with it.
QString shownValue(const QString& text);

// A character as a message quotes it (「%1」): one the user cannot see (a
// blank other than U+0020, a zero-width, format or control character, a
// lone surrogate) as its code point, e.g. "U+00A0"; any other as itself.
// `character` is what canEncode names (a surrogate pair is one character);
// each character of a longer text is shown the same way.
QString shownChar(QStringView character);

// ---- files -------------------------------------------------------------

struct ReadResult {
    bool ok = false;          // false: the file could not be opened or read
    QString error;            // the system's description when !ok
    QStringList lines;        // decoded lines (readLines) or one whole text (readAll)
    QList<int> badLines;      // 1-based numbers of lines holding invalid bytes
};

// Where the line that starts at `from` ends: `at` is the index of its line
// end (bytes.size() when the bytes run out first), `length` the bytes that
// end takes: 2 for CR LF, 1 for a lone CR or a lone LF, 0 when none was found.
// Files edited or sent through other systems arrive with any of the three,
// so every reader splits by this one rule. A CR that is the last byte counts
// as a lone CR: a reader with more bytes to come looks for its LF itself.
struct LineEnd {
    qsizetype at = 0;
    int length = 0;
};
LineEnd findLineEnd(QByteArrayView bytes, qsizetype from);

// Splits bytes into lines at every line end findLineEnd() finds; a final
// line end makes no empty last line.
QList<QByteArray> splitLines(const QByteArray& bytes);
// The same lines as views into `bytes`, for a reader that copies none.
QList<QByteArrayView> splitLineViews(QByteArrayView bytes);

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

// The whole file's bytes; false with the reason in *error when it cannot be
// read.
bool readBytes(const QString& path, QByteArray* bytes, QString* error);

// Decodes the piece of a raw line at 1-based byte `begin`, `length` bytes
// long, splitting it into characters the way decode() does: a byte that is
// not Big5 costs one replacement character and never shifts what follows; a
// character cut by either end becomes one Replacement, as in cut().
QString cutBytes(const QByteArray& line, int begin, int length);

// Reads a whole Big5 file as one text (lines[0]); nothing is split.
ReadResult readAll(const QString& path);

// The one way the program writes a file, whatever it holds (text, a
// workbook, a PDF): the bytes go to a temporary file in the target's folder
// (beside the file a symbolic link names, when the target is one), and
// commit() renames it over the target once every write, the flush and the
// sync to disk have succeeded. A failed write never leaves half a file, or an
// empty one, where a good one was. The target keeps its mode; a new file
// gets the usual one (0666 less the umask).
//
// Where the system allows it the temporary file has no name until just
// before the rename, when it is linked as ".mtsave-XXXXXXXXXXXX.tmp" (twelve
// letters and digits); elsewhere it has that name from the start. Every
// failure removes it; only a process killed between naming it and the rename
// (or, without unnamed files, during the write) leaves it behind, and
// start-up clears such leftovers (removeLeftoverTempFiles). The name is
// short and the program's own, so a target whose name is as long as the
// file system allows can still be replaced, and no user's file is taken for
// a leftover.
//
// Every step returns an empty string on success, else the system's
// description (for a folder where no file can be made, FolderNotWritableText);
// after a failure the file is abandoned and the target is as it was.
class AtomicFile {
public:
    enum class Target {
        Replace,   // the target is replaced whole
        NewOnly,   // the commit fails when the target exists by then
    };
    explicit AtomicFile(const QString& path, Target target = Target::Replace);
    ~AtomicFile();   // abandons the file when it was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    QString open();
    QString write(QByteArrayView bytes);
    // Writes out what is buffered and syncs the file to disk; after it only
    // the rename is left, so a writer replacing several files can have them
    // all ready before it replaces the first. commit() runs it when it has
    // not run.
    QString prepare();
    QString commit();
    // Drops what was written; the target stays as it was.
    void cancel();

private:
    struct State;
    QString fail(int savedErrno);
    std::unique_ptr<State> d_;
};

// Removes from `folder` (not its subfolders) the temporary files AtomicFile
// left behind that were last written at least `minAgeSeconds` ago; a younger
// one may belong to a save under way in another copy of the program. Files
// of any other name are never touched. Failures are ignored.
void removeLeftoverTempFiles(const QString& folder, qint64 minAgeSeconds);

// For tests: while one lives, the flush of every AtomicFile fails as on a
// full disk, so each writer's failure path can be seen without filling one.
class ScopedFlushFailure {
public:
    ScopedFlushFailure();
    ~ScopedFlushFailure();
    ScopedFlushFailure(const ScopedFlushFailure&) = delete;
    ScopedFlushFailure& operator=(const ScopedFlushFailure&) = delete;
};

// For tests: while one lives, AtomicFile names its temporary file from the
// start, as it does where the system has no unnamed files.
class ScopedNamedTempFiles {
public:
    ScopedNamedTempFiles();
    ~ScopedNamedTempFiles();
    ScopedNamedTempFiles(const ScopedNamedTempFiles&) = delete;
    ScopedNamedTempFiles& operator=(const ScopedNamedTempFiles&) = delete;
};

// Replaces `path` whole with `bytes` through an AtomicFile. Returns an empty
// string on success, else the system's description.
QString writeBytesAtomic(const QString& path, const QByteArray& bytes,
                         AtomicFile::Target target = AtomicFile::Target::Replace);

// Appends the Big5 bytes of one line and a CR LF to `out`, as writeLines()
// writes it: the one pass a writer needs to encode and check a line it has
// just built. False when the line holds a control character or a character
// with no Big5 form; `out` then holds no line fit to write.
bool appendLine(QByteArray& out, QStringView line);

// Writes the Big5 bytes of `text` at `to`, which has room for two bytes a
// UTF-16 unit, and returns where they end: a writer that checks its text
// itself encodes it once, straight into its output. A character with no
// Big5 form takes the bytes byteLength() counts for it, as '?', so a line's
// length is still told right; when *firstBad is negative it takes the index
// of the first such character.
char* encodeTo(char* to, QStringView text, qsizetype* firstBad);

// Why writeLines() refuses a line, `lineNo` being its number in the file;
// empty when it takes it.
QString lineFault(QStringView line, int lineNo);

// Writes every line followed by CR LF, atomically. Refuses (returns the
// message, writes nothing) when a line holds a character with no Big5 form
// or a control character: whatever a layout forgot to check, no line ever
// leaves here split or carrying a NUL.
QString writeLines(const QString& path, const QStringList& lines);

} // namespace Big5
