/*
 * Writes a running row count into a label during long work and lets waiting events run in between.
 */
#include "payees/ui/WorkbookProgress.h"

#include <QCoreApplication>

WorkbookProgress::WorkbookProgress(QLabel* label) : label_(label)
{
    sinceRepaint_.start();
}

QString WorkbookProgress::text(qint64 n)
{
    // Padded with zeros and never cut: 7 gives 第0007筆, 12345 gives 第12345筆.
    return QStringLiteral("第%1筆").arg(n, 4, 10, QLatin1Char('0'));
}

void WorkbookProgress::count(qint64 n)
{
    // The pointer turns null if the label is deleted while events run.
    if (label_)
        label_->setText(text(n));
    if (sinceRepaint_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        sinceRepaint_.restart();
    }
}
