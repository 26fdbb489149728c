#include "common/ui/TextBoxArray.h"

#include "common/TextProcs.h"

#include <QLineEdit>

namespace {
QStringList textsOf(const QList<QLineEdit*>& boxes)
{
    QStringList texts;
    texts.reserve(boxes.size());
    for (const QLineEdit* box : boxes)
        texts << (box ? box->text() : QString());
    return texts;
}
} // namespace

QString JoinTextLines(const QList<QLineEdit*>& boxes)
{
    return JoinTextLines(textsOf(boxes));
}

void SplitTextLines(const QString& text, const QList<QLineEdit*>& boxes, const QString& mode)
{
    if (text.isEmpty())
        return;
    QStringList texts = textsOf(boxes);
    SplitTextLines(text, texts, mode);
    // Every box is emptied first, then the lines are written, so a box's
    // change handler sees the same sequence whatever the box held before.
    for (QLineEdit* box : boxes)
        if (box) box->clear();
    for (qsizetype i = 0; i < boxes.size(); ++i)
        if (boxes[i] && !texts[i].isEmpty())
            boxes[i]->setText(texts[i]);
}
