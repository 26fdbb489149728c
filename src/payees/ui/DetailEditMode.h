#pragma once
// The hand-over between a query window and its payee editor (detail mode).
// The query window calls the editor's BeginDetailEdit with one grid row and
// its Key; the editor opens on that record, shortened to its inputs, and
// when it closes (by its 更新 button or any other way) hands its inputs back
// through this interface. Neither window touches the other's controls.

#include <QStringList>

class QWidget;

class DetailEditHost {
public:
    virtual ~DetailEditHost() = default;
    // The window to hand back to (the editor stops handing back when it goes).
    virtual QWidget* detailHostWindow() = 0;
    // The editor closed: its inputs as the row's field cells (columns 1 up
    // to the Key column), texts as they stand.
    virtual void DetailEditClosed(const QStringList& fieldCells) = 0;
    // The editor closed without handing anything back (an editor that hands
    // back only inputs its 更新 validated, closed another way).
    virtual void DetailEditDiscarded() {}
};
