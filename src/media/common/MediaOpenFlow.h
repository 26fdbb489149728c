#pragma once
// The open sequence of the media editors, as a controller over Dialogs: the
// save question, the file dialog, the whole file read (ReadMediaLines) into
// a table of its own, the messages of that read shown, and the table swapped
// into the editor. An open is all or nothing: one that stops at a line shows
// its messages and changes nothing of the editor.

#include "media/common/MediaFileLayout.h"

class MediaOpenFlow {
public:
    MediaOpenFlow(MediaEditorLink& editor, const MediaFileLayout& layout)
        : editor_(editor), layout_(layout) {}
    // The whole open; true when a file was read to its end (or the limit).
    bool run();
    // The same, for a path already chosen (no dialog, no save question).
    bool readFile(const QString& path);
    // What the last readFile() gave the editor.
    const MediaOpenResult& result() const { return result_; }

private:
    MediaEditorLink& editor_;
    const MediaFileLayout& layout_;
    MediaOpenResult result_;
};

