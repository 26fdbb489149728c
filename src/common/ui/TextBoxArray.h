#pragma once
// Text-box arrays: the foreign-currency windows hold a long text (a payee
// name, a bank line, a memo) in a group of single-line boxes, one line of 35
// characters each, box 0 first. These forms read and set the boxes and leave
// the rule to the core procedures of common/TextProcs.h.

#include <QList>
#include <QString>

class QLineEdit;

// The boxes' texts joined (JoinTextLines of TextProcs.h). A null entry counts
// as a blank box.
QString JoinTextLines(const QList<QLineEdit*>& boxes);

// Spreads text over the boxes (SplitTextLines of TextProcs.h); an empty text
// leaves them untouched. Null entries are skipped.
void SplitTextLines(const QString& text, const QList<QLineEdit*>& boxes, const QString& mode);
