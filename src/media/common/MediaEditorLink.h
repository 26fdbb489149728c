#pragma once
// What a media editor lends the save and open sequences: its table, its
// file-level values and the steps after a save or an open. The record editor
// supplies it for every editor (MediaRecordEditor::SaveMediaFile).

#include "media/common/MediaRecordTable.h"

#include <QMap>
#include <QString>

#include <memory>


struct MediaOpenResult {
    QString fileName;        // the path opened
    int nextSerial = 1;      // one past the last record stored
    bool complete = false;   // read to the end (or to the record limit)
    bool truncated = false;  // records of the file lay past the record limit
    // The values the file's header and trailer lines carry, by name (the
    // data type; the authorization header's four); a later line's value of
    // a name replaces an earlier one's.
    QMap<QString, QString> fileValues;
};

class MediaEditorLink {
public:
    virtual ~MediaEditorLink() = default;
    virtual MediaRecordTable& recordTable() = 0;
    virtual int nextSerial() const = 0;
    // The most records the table takes.
    virtual int recordLimit() const = 0;
    virtual bool isDirty() const = 0;
    // A file-level value held by a control of the window, by name (the
    // layout knows which names it reads).
    virtual QString fileLevelValue(const QString& name) const = 0;
    // Where the window's file dialogs start: the file they propose (its
    // path; empty: none), and with none proposed, the folder they open in
    // (empty: the dialog's own choice). The editor keeps them; an open or a
    // save tells it through fileOpened() and fileSaved().
    virtual QString dialogFileName() const = 0;
    virtual QString dialogFolder() const = 0;
    // The window's own save command, run when an open would replace unsaved
    // changes and the user wants them saved; true when the file was written.
    virtual bool saveChanges() = 0;
    // Before an open replaces the table: with unsaved changes, the window's
    // save question ("您的資料已經變更，是否要存檔？", Yes the default); Yes runs
    // saveChanges(). True when the table may be replaced: nothing unsaved,
    // the answer No, or a completed save.
    virtual bool confirmReplace();
    // A fresh counter of the editor's totals, for an open to count the
    // records into as it reads them; null when the editor counts its totals
    // itself after the open.
    virtual std::unique_ptr<MediaRecordCounter> newCounter() { return nullptr; }
    // Just before fileOpened: `counter`, a counter of newCounter(), holds
    // rows 1..records of recordTable() as the open put them there. An open
    // that stops part way hands over nothing.
    virtual void takeCounted(std::unique_ptr<MediaRecordCounter> counter, int records)
    {
        (void)counter;
        (void)records;
    }
    // After a complete save: clear the dirty flag, set the title.
    virtual void fileSaved(const QString& path) = 0;
    // After an open read the file to its end (or to the limit) and put its
    // records into recordTable(): set the counters, the file-level controls,
    // the selection and the title, redraw. A stopped open calls nothing.
    virtual void fileOpened(const MediaOpenResult& result) = 0;
};

