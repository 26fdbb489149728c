#pragma once
// What a media file layout supplies the save and open sequences: how the
// records of a table become lines (a header, one detail per record, a
// trailer) and how lines become records again, with the widths it reads.

#include "common/FixedWidthLayout.h"
#include "media/common/MediaEditorLink.h"
#include "media/common/MediaError.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>


// What the save writes back into a record once the file is written: the
// fitted and widened texts, the computed codes.
struct MediaCellChange {
    int row;
    int column;
    QString text;
};

struct MediaSaveBuild {
    QByteArray bytes;             // the whole file in Big5, every line ending in CR LF
    QList<qsizetype> detailStarts; // where each detail line begins in `bytes`
    QList<int> skippedRecords;    // marked deleted, in table order
    int detailCount = 0;
    qint64 totalCents = 0;        // of the details written
    QString refusal;              // when set nothing is written; shown as is
    QString writeFault;           // a line the writer refuses (a control character
                                  // no check caught); reported as the write's failure
    QList<MediaCellChange> changes;
};

// Where the save's writer puts its lines: straight into the file's bytes,
// each line checked as it ends (a width the layout does not write, a
// character with no Big5 form), the first of each kind kept for the save's
// message.
class MediaLineSink {
public:
    MediaLineSink(QByteArray& bytes, FixedWidth::Unit unit, QList<int> widths);
    // The lines that follow are record `record`'s (0: the header or the
    // trailer), as the messages name them.
    void setRecord(int record) { record_ = record; }
    // Starts the next line: its fields go in with FixedWidth::BuildLine.
    FixedWidth::ByteLine& line();
    // A line built as text, encoded once here.
    void add(QStringView line);
    // Ends the open line, if any; drop() takes back what it wrote (a field
    // refused its value).
    void end();
    void drop();

    // Why the lines cannot be written as they are; empty when they can.
    QString refusal() const { return wrongLength_.isEmpty() ? noBig5_ : wrongLength_; }
    // A text line the writer refuses (a control character no check caught).
    const QString& writeFault() const { return writeFault_; }

private:
    void check(qsizetype length, const QString& noBig5);
    QByteArray& bytes_;
    FixedWidth::ByteLine line_;
    bool open_ = false;
    const bool chars_;
    const QList<int> widths_;
    int record_ = 0;
    int lineNo_ = 0;
    QString wrongLength_;
    QString noBig5_;
    QString writeFault_;
};

// How a save that writes nothing ends its message: "…，檔案未儲存！".
QString SaveRefused(const QString& what);
// The same for what record `record` holds: "第N筆資料的…，檔案未儲存！".
QString SaveRefused(int record, const QString& what);

// What the save says when a field of a line refuses a record's value, where
// the layout words it itself. The message is the column's label, the
// record's text quoted where `quote` says, then `text`, after "第N筆資料的";
// an entry without a column (a field of the header or trailer) says `text`
// alone. In `text`, "%1" stands for the field's width and "%2" for half of
// it (the double-byte characters it holds).
struct MediaFieldMessage {
    enum class Quote { None, Cell, TrimmedCell };
    int field;                 // the field's id in the line's layout
    FixedWidth::Refusal::Kind kind = FixedWidth::Refusal::Kind::None;   // None: any reason
    int column = -1;           // the record column the value comes from
    Quote quote = Quote::None;
    QString text;
};

struct MediaLineResult {
    enum class Kind { FileLine, Detail, Skip, Stop, Fail };
    Kind kind = Kind::Detail;
    QMap<QString, QString> fileValues;   // FileLine, Detail: the values it carries
    QStringList record;           // Detail: the row to store
    QString message;              // Skip, Stop: shown in an OK box
    QString title;                // of that box; empty: the default title
    MediaError error;             // Fail: shown in the error box, then stop
};

// How an open reads a file, beyond the widths it takes: what a line of
// another width does, how the open's own messages number a line, and what a
// skipped line takes. Each layout states it once (readPolicy()).
struct MediaReadPolicy {
    // A line of a length acceptsLength() refuses: Stop ends the open with
    // the length message; Skip shows it and the open goes on.
    enum class OtherWidth { Stop, Skip };
    // The number the length message and the message for bytes that are not
    // Big5 give a line. Detail: the detail being read (n; a header or trailer
    // line takes none). Row: the table row the next record takes (lower than
    // n after skipped details). FileLine: its place in the file, header
    // lines included.
    enum class Numbering { Detail, Row, FileLine };

    OtherWidth otherWidth = OtherWidth::Stop;
    Numbering numbering = Numbering::Detail;
    // Whether a skipped line takes a number: true, the line after it is
    // numbered one further (n); false, it keeps the skipped line's number, so
    // n and row stay equal and the messages number the records stored.
    bool skipsAdvanceNumber = true;
    // Whether a skipped line counts toward the record limit like a detail.
    bool skipsCountTowardLimit = true;
    // The title of the length message's box; empty: the default title.
    // (Initialised, so that a policy written with designated initializers
    // may leave it out without a warning.)
    QString lengthTitle = {};
};

// The lines of one save, built by the shared loop (BuildMediaFile) with the
// weight (empty when the layout has none) into `out`, changing nothing in
// the table. The save owns its writer for exactly that save: what a save
// takes once (file-level values, dates, the user code) is the writer's, so
// two saves never share it. A value that its field refuses leaves the
// reason in *refusal and the save stops there.
class MediaSaveWriter {
public:
    explicit MediaSaveWriter(MediaEditorLink& editor) : editor_(editor) {}
    virtual ~MediaSaveWriter() = default;
    virtual void headerLines(const QString& weight, MediaLineSink& out, FixedWidth::Refusal* refusal);
    // The line of record `record` (never a marked one): what the save writes
    // back into the record goes to *changes, the amount the trailer adds up
    // to *amountCents.
    virtual void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                            qint64* amountCents, FixedWidth::Refusal* refusal) = 0;
    virtual void trailerLines(const QString& weight, int details, qint64 totalCents, MediaLineSink& out,
                              FixedWidth::Refusal* refusal);

protected:
    MediaEditorLink& editor_;
};

class MediaFileLayout {
public:
    virtual ~MediaFileLayout() = default;
    // The width, in lineUnit(), of every line the save writes.
    virtual int lineWidth() const = 0;
    // What the widths count: Big5 bytes, or characters for a layout in which
    // a Chinese character takes one position (and two bytes).
    virtual FixedWidth::Unit lineUnit() const { return FixedWidth::Unit::Big5Bytes; }
    // The widths a saved line may take; a layout that writes records read
    // from an older, shorter line back in that line lists both.
    virtual QList<int> writeWidths() const { return {lineWidth()}; }
    // The widths an open reads; a line of another width stops the open with
    // lengthMessage() or is skipped with it, as readPolicy() says.
    virtual QList<int> readWidths() const { return {lineWidth()}; }
    // Whether the open reads a line of `length` (in lineUnit()); by default
    // when it is one of readWidths(). A layout that ignores what stands past
    // its last field accepts longer lines too.
    virtual bool acceptsLength(int length) const { return readWidths().contains(length); }
    // The rest of how the open reads this layout's files.
    virtual MediaReadPolicy readPolicy() const { return {}; }
    // Digits of the serial the line numbers its record with; 0 when the
    // line carries none that limits the count. The editor then takes no
    // record past the last number those digits hold.
    virtual int serialDigits() const { return 0; }
    virtual int columns() const = 0;
    virtual QString saveFilter() const = 0;
    virtual QString openFilter() const = 0;
    virtual bool usesWeight() const = 0;
    // Where, in Big5 bytes from 1, each two-digit check code that carries the
    // weight stands in a detail line. The save builds its lines with weight
    // "00" before it asks for the weight, then adds the weight to these
    // digits: a weight changes nothing else in a line.
    virtual QList<int> weightedCodeStarts() const { return {}; }
    // The rules across fields and the business rules (totals, dates, codes,
    // what a record must hold); empty when they hold, else the message. What
    // one field holds is its table's to check, as the lines are built.
    virtual QString checkBeforeSave(MediaEditorLink& editor) const = 0;

    // The writer of one save's lines, made by BuildMediaFile before the
    // first line of each save.
    virtual std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const = 0;
    // The save's messages for refused fields that the layout words itself;
    // any other refusal says the field's caption "無法放入欄位".
    virtual QList<MediaFieldMessage> fieldMessages() const { return {}; }

    // Reads one line of an accepted width: lineNo is its place in the file,
    // n the number of the detail being read, row the table row a detail
    // goes to. What the lines before it left: `previous`, the record read
    // last (empty before the first), whose texts a record that holds the
    // same may share; `earlier`, the values they carried (the fileValues of
    // every header, trailer and detail result so far, a later value of a
    // name replacing an earlier one).
    virtual MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                                     const QMap<QString, QString>& earlier) const = 0;

    // The name of a record column in messages ("存摺備註").
    virtual QString columnLabel(int column) const;

    // Texts; the current-layout editors share these. An empty saved or
    // opened message shows no box.
    // The message for a line of a length the open does not read, numbered
    // as readPolicy() numbers lines.
    virtual QString lengthMessage(int number) const = 0;
    virtual QString skippedMessage(int record) const;
    virtual QString savedMessage(int details) const;
    virtual QString openedMessage(int records) const;
};

