#pragma once
// Everything of a media editor that an open may change (the table to its
// limit, the edit fields, the list page, the counters, the buttons, the
// caption, the file name, where the file dialogs start and the change mark),
// taken whole, so that a test or a fuzz target can say that an open which
// stopped changed none of it.
// Header only: the fuzz targets use it too.

#include "media/common/MediaRecordEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

struct MediaEditorState {
    QList<QStringList> rows;      // rows 1..limit
    QList<QStringList> fields;    // text, selected item and items of each edit field
    QStringList page;             // the list cells
    int nextSerial = 0;
    int topRow = 0;
    int selRow = 0;
    bool dirty = false;
    QString caption;
    QString fileName;
    QString dialogFileName;
    QString dialogFolder;
    QString serial;
    RecordButtons buttons;
    int highlight = 0;
    bool deleteShown = false;

    static MediaEditorState of(const MediaRecordEditor& e)
    {
        MediaEditorState s;
        for (int r = 1; r <= e.m_RecData.limit(); ++r) s.rows << e.m_RecData.row(r);
        for (int f = 0; f < e.fieldCount(); ++f)
            s.fields << (QStringList{e.fieldText(f), QString::number(e.fieldIndex(f))} + e.fieldItems(f));
        // pageCell() is empty past the editor's list columns
        for (int row = 0; row < MediaRecordEditor::PageRows; ++row)
            for (int c = 0; c < 32; ++c) s.page << e.pageCell(c, row);
        s.nextSerial = e.m_NextSerial;
        s.topRow = e.m_TopRow;
        s.selRow = e.m_SelRow;
        s.dirty = e.m_IsDirty;
        s.caption = e.caption();
        s.fileName = e.fileName();
        s.dialogFileName = e.dialogFileName();
        s.dialogFolder = e.dialogFolder();
        s.serial = e.serialCaption();
        s.buttons = e.buttons();
        s.highlight = e.highlightRow();
        s.deleteShown = e.deleteMarkShown();
        return s;
    }

    // What differs from `before`, by name; empty when nothing does.
    QStringList changesSince(const MediaEditorState& before) const
    {
        QStringList out;
        const auto check = [&out](bool same, const char* what) {
            if (!same) out << QString::fromLatin1(what);
        };
        check(rows == before.rows, "table");
        check(fields == before.fields, "edit fields");
        check(page == before.page, "list page");
        check(nextSerial == before.nextSerial, "record count");
        check(topRow == before.topRow && selRow == before.selRow, "list position");
        check(dirty == before.dirty, "change mark");
        check(caption == before.caption, "caption");
        check(fileName == before.fileName, "file name");
        check(dialogFileName == before.dialogFileName && dialogFolder == before.dialogFolder, "file dialogs");
        check(serial == before.serial && buttons == before.buttons && highlight == before.highlight
                  && deleteShown == before.deleteShown,
              "buttons and labels");
        return out;
    }
};
