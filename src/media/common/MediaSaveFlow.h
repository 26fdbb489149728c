#pragma once
// The save sequence of the media editors, as a controller over Dialogs:
// the checks and the build before anything is asked, the weight, the file
// dialog and its question, the atomic write, the write-back.

#include "media/common/MediaFileLayout.h"

#include <optional>


// Asks for the customer's two-digit weight ("請輸入兩位權數", default "00").
// Anything but exactly two ASCII digits (cancelling included) shows
// "您沒有輸入兩位權數！" and gives nullopt.
std::optional<QString> CheckWeight();


// The save's message for a field of record `record` (0: the header or the
// trailer) that refused its value: the layout's own wording of it where
// fieldMessages() has one, else "「caption」無法放入欄位".
QString FieldRefusalMessage(const MediaFileLayout& layout, const MediaRecordTable* table, int record,
                            const FixedWidth::Refusal& refusal);

// The same for a file-level value that only the details carry: checked
// against field `field` of `line` before any line is built, since a file
// without records has no line to refuse it. Empty when it fits.
QString FileValueRefusal(const MediaFileLayout& layout, const FixedWidth::Layout& line, int field,
                         const QString& value);

// The whole file from the table, each line encoded and checked as it is
// built: header lines, one detail line per record not marked deleted
// (marked ones listed as skipped), trailer lines with the count and the
// total. Changes nothing in the table. What cannot be written sets the
// refusal, first met first in this order: a control character in any column
// of a record to be written, a value that its field refuses (naming its
// record and field, FieldRefusalMessage), a line of a width the layout does
// not write, a character with no Big5 form.
MediaSaveBuild BuildMediaFile(MediaEditorLink& editor, const MediaFileLayout& layout,
                              const QString& weight);

// Adds `weight` to the check codes of every detail line of a build made with
// weight "00": the same bytes as a build with that weight.
void ApplyWeight(MediaSaveBuild& build, const MediaFileLayout& layout, const QString& weight);

class MediaSaveFlow {
public:
    MediaSaveFlow(MediaEditorLink& editor, const MediaFileLayout& layout)
        : editor_(editor), layout_(layout) {}
    // The whole save; true when the file was written.
    bool run();

private:
    MediaEditorLink& editor_;
    const MediaFileLayout& layout_;
};

