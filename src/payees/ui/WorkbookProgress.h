#pragma once
// The progress label of the workbook windows: "第" & count in four digits &
// "筆" after every row, the event loop let run so that it repaints and the
// other windows stay responsive. The loop runs at most every 50 ms, so a
// long list is not slowed by a repaint per row.

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

class WorkbookProgress {
public:
    explicit WorkbookProgress(QLabel* label);
    // Shows "第" & n (at least four digits) & "筆".
    void count(qint64 n);

    static QString text(qint64 n);

private:
    QPointer<QLabel> label_;
    QElapsedTimer sinceRepaint_;
};
