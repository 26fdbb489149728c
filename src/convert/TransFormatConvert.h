#pragma once
// The rule-driven converter: re-lays every line of a fixed-width text file
// by one conversion type. It works on the Big5 bytes of each line, so a
// Chinese character takes two positions; the bytes are copied as they stand
// and never go through text, so a line comes out byte for byte what its
// rules name.
//
// An output line is DestLength blanks; each rule in order copies at most
// OrgBytes bytes from OrgBegin (fewer when the line ends sooner, none when
// OrgBegin lies past its end) to DestBegin on, stopping at the end of the
// record; a later rule overwrites an earlier one. Three things no output
// line ever holds:
//  - half a double-byte character: a run that starts on a trail byte or
//    ends on a lead byte copies a blank for that half, and a character
//    that a later rule or the record's end cut in two becomes blanks;
//  - a control character (below 0x20, or 0x7F) copied from the source;
//  - a byte that is not Big5 (0x80, 0xFF, a lead byte without its trail).
// The last two stop the conversion with a message naming the line.

#include "convert/TransFormat.h"
#include "media/common/MediaError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <optional>
#include <vector>

// A type checked and read into numbers, ready to convert with.
struct TransFormatPlan {
    int DestLength = 0;
    std::vector<TransFormatRule> rules;
};

// The plan of a type, or the reason it cannot drive a conversion: a
// destination length outside 1..999, a rule that is not nine digits, a
// position or count of zero. (Only a hand-edited file holds such types.)
struct TransFormatPlanResult {
    std::optional<TransFormatPlan> plan;
    QString problem;
};
TransFormatPlanResult MakeTransFormatPlan(const TransFormatType& type);

enum class LineFault { None, NotBig5, ControlChar };

struct ConvertedLine {
    QByteArray bytes;                  // DestLength bytes (empty on a fault)
    LineFault fault = LineFault::None;
    int position = 0;                  // 1-based source byte of the fault
};

// One line (without its line end) converted by the plan.
ConvertedLine convertLine(QByteArrayView source, const TransFormatPlan& plan);

// The same, for many lines: keeps its work space between lines.
class TransFormatLineConverter {
public:
    explicit TransFormatLineConverter(TransFormatPlan plan);
    int destLength() const { return plan_.DestLength; }
    // Writes destLength() bytes to `out`; on a fault sets *position.
    LineFault convert(QByteArrayView source, char* out, int* position);

private:
    // Control and Bad are the bytes no output line may hold.
    enum Kind : unsigned char { Single, Lead, Trail, Control, Bad };
    TransFormatPlan plan_;
    std::vector<unsigned char> sourceKind_;
    std::vector<unsigned char> destKind_;
    std::vector<qsizetype> edges_;   // first and last byte each run wrote
    bool mayCutInRecord_ = false;    // runs may overlap or pass the record's end
};

// Reads a device line by line as Big5::splitLines splits a file (CR LF, a
// lone CR or a lone LF ends a line; a final line end makes no empty last
// line), without holding the file: one chunk and the line being read.
class SourceLineReader {
public:
    explicit SourceLineReader(QIODevice& device, qsizetype chunk = 64 * 1024);
    // The next line, or false at the end (or on a read error: see failed()).
    // The line stays valid until the next call.
    bool next(QByteArrayView* line);
    bool failed() const { return failed_; }

private:
    bool fill();
    QIODevice& device_;
    qsizetype chunk_;
    QByteArray buffer_;
    qsizetype pos_ = 0;        // start of the next line
    qsizetype scanned_ = 0;    // bytes before this hold no line end past pos_
    bool eof_ = false;
    bool failed_ = false;
};

namespace TransFormatErrorNumber {
inline constexpr int NoType = 9;          // no conversion type chosen
}

// Converts `source` into `destination` (replacing it, without a question)
// by the type. The destination is written beside and put in place at the
// end, so a conversion that fails leaves the old destination (or none) as
// it was. Refused before anything is opened for writing: a type that cannot
// convert, and a destination that is the source file itself (under any
// name: a link, a relative path). Returns the error for the error box, or
// nothing when every line was written; *lines counts the lines written.
std::optional<MediaError> ConvertTransFormatFile(const QString& source, const QString& destination,
                                                 const TransFormatType* type, qint64* lines = nullptr);
