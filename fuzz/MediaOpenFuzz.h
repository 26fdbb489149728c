#pragma once
// The body of the media-editor open targets: any bytes as the file 開啟舊檔
// reads in a fresh editor, then a save of what it read, 開啟舊檔 of what was
// saved in another fresh editor, and a second save.
//
// Checked: an open that stops (its return says so) changes nothing of the
// editor; a save either writes only well-formed lines of the layout (Big5,
// CR LF, no control character, the layout's width) or refuses and writes
// nothing, and never fails to write its file; what a save wrote opens again
// (to its end, where the editor reads it whole) with as many records, and
// saves again to the same bytes.

#include "FuzzSupport.h"

#include "media/common/MediaRecordEditor.h"
#include "platform/Big5Text.h"
#include "support/MediaEditorState.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

namespace Fuzz {

// What one target states: its editor, its layout, its settings and what the
// user does around the open and the save. The rest is the same for all.
template <class Editor>
struct MediaOpen {
    const char* target = "";
    QString input{};                    // where the input is written, under folder()
    QString extension = QStringLiteral("txt");  // of the two saved files
    int limit = 20;                     // a small table reaches the record limit with small inputs too
    QString today = QStringLiteral("20261218");
    // The program's files the editor reads its lists from (path under
    // folder(), text), written in Big5 before the first input.
    QList<std::pair<QString, QString>> tables{};
    LineRule rule{};                    // every line a save writes
    // When not empty: the lengths, in characters, a written line may have.
    QList<qsizetype> characters{};
    QStringList inputs{};               // the save's answers to its input boxes (the weight)
    // Before FormOpen: what the window is given when it is shown.
    std::function<void(Editor&)> beforeOpen{};
    // After the open: the boxes an open leaves empty (it stopped early, or
    // the file has no record to take them from), filled in as the user
    // would before saving; `today` is the editor's date.
    std::function<void(Editor&, const QString& today)> fillIn{};
    // The save is the window's 存檔 (SaveFile: the refresh, then the save),
    // which tells nothing back: it saved when the file is there, and a file
    // written by a save that did not complete shows as unsaved changes.
    bool savesByCommand = false;
    // The editor's open reports whether it read the file to its end; what a
    // save wrote must then open whole.
    bool reportsWhole = true;
    // A reopen may take fewer records than were saved (a line the open takes
    // unchecked the reopen skips): then the saves are compared only when it
    // took them all.
    bool reopenMaySkip = false;
};

namespace detail {

template <class Editor>
bool mediaOpen(const MediaOpen<Editor>& media, Editor& ed, const QString& path)
{
    dialogs().reset();
    ed.setSettings(media.limit, media.today);
    if (media.beforeOpen) media.beforeOpen(ed);
    ed.FormOpen();
    dialogs().opens.push_back(path);
    const MediaEditorState before = MediaEditorState::of(ed);
    const bool complete = ed.OpenMediaFile();
    if (!complete) {
        const QStringList changed = MediaEditorState::of(ed).changesSince(before);
        if (!changed.isEmpty())
            fail(media.target, QStringLiteral("an open that stopped changed the editor's ")
                                   + changed.join(QStringLiteral(", ")));
    }
    if (media.fillIn) media.fillIn(ed, media.today);
    return complete;
}

// The save to `path`, then the check of what it wrote; true when it wrote.
template <class Editor>
bool mediaSave(const MediaOpen<Editor>& media, Editor& ed, const QString& path)
{
    remove(path);
    dialogs().reset();
    for (const QString& answer : media.inputs)
        dialogs().inputs.push_back(answer);
    dialogs().saves.push_back(path);
    bool saved = false;
    if (media.savesByCommand) {
        ed.SaveFile();
        saved = exists(path);
        if (saved && ed.m_IsDirty)
            fail(media.target, QStringLiteral("a file was written but the save did not complete"));
    } else {
        saved = ed.SaveMediaFile();
        if (!saved && exists(path))
            fail(media.target, QStringLiteral("a save that did not complete wrote a file"));
    }
    for (const QString& box : dialogs().shown)
        if (box.startsWith(QStringLiteral("Error # 75")))
            fail(media.target, QStringLiteral("the save could not write its file: ") + box);
    if (!saved)
        return false;
    const QByteArray bytes = readBytes(path);
    const QString fault = lineFault(bytes, media.rule);
    if (!fault.isEmpty())
        fail(media.target, QStringLiteral("the save wrote a malformed file: ") + fault);
    if (!media.characters.isEmpty())
        for (const QByteArray& line : Big5::splitLines(bytes)) {
            const qsizetype n = Big5::decode(line).size();
            if (!media.characters.contains(n))
                fail(media.target, QStringLiteral("the save wrote a line of %1 characters").arg(n));
        }
    return true;
}

} // namespace detail

// Sets `field` to `text` when the open left it empty.
inline void fillEmpty(MediaRecordEditor& ed, int field, const QString& text)
{
    if (ed.fieldText(field).isEmpty())
        ed.setFieldText(field, text);
}

template <class Editor>
int mediaOpenInput(const MediaOpen<Editor>& media, const uint8_t* data, size_t size)
{
    static const bool ready = [&media] {
        dialogs();
        for (const auto& [path, text] : media.tables)
            writeBig5(file(path), text);
        QDir().mkpath(file(QStringLiteral("save")));
        return true;
    }();
    (void)ready;
    const QString input = file(media.input);
    const QString first = file(QStringLiteral("save/first.") + media.extension);
    const QString second = file(QStringLiteral("save/second.") + media.extension);
    writeInput(input, data, size);
    const auto shown = [] { return dialogs().shown.join(QStringLiteral(" | ")); };

    Editor ed;
    detail::mediaOpen(media, ed, input);
    if (!detail::mediaSave(media, ed, first))
        return 0;

    Editor again;
    if (!detail::mediaOpen(media, again, first) && media.reportsWhole)
        fail(media.target, QStringLiteral("what the save wrote does not open: ") + shown());
    const bool whole = again.m_NextSerial == ed.m_NextSerial;
    if (!whole && !media.reopenMaySkip)
        fail(media.target, QStringLiteral("%1 records saved, %2 opened again: ")
                               .arg(ed.m_NextSerial - 1).arg(again.m_NextSerial - 1) + shown());
    if (!detail::mediaSave(media, again, second))
        fail(media.target, QStringLiteral("what the save wrote cannot be saved again: ") + shown());
    if (whole && readBytes(first) != readBytes(second))
        fail(media.target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}

} // namespace Fuzz
