/*
 * Builds the totals line as a list of captions and figures, where each figure carries a function
 * that reads the editor.
 */
#include "media/debitcredit/ui/DebitCreditTotals.h"

// The functions keep the bare pointer and read the labels when called, not now, so the editor must
// outlive the list.
QList<MediaEditorLayout::Total> DebitCreditTotals(const DebitCreditEditor* s)
{
    using Total = MediaEditorLayout::Total;
    const QColor Blue(0, 0, 255);
    const QColor Red(255, 0, 0);
    return {
        Total::caption(QStringLiteral("借方："), Blue),
        Total::count(QStringLiteral("lblCountD"), Blue, [s] { return s->lblCountD(); }),
        Total::caption(QStringLiteral("筆 金額："), Blue),
        Total::amount(QStringLiteral("lblAmountSumD"), Blue, [s] { return s->lblAmountSumD(); }),
        Total::gap(),
        Total::caption(QStringLiteral("貸方："), Red),
        Total::count(QStringLiteral("lblCountC"), Red, [s] { return s->lblCountC(); }),
        Total::caption(QStringLiteral("筆 金額："), Red),
        Total::amount(QStringLiteral("lblAmountSumC"), Red, [s] { return s->lblAmountSumC(); }),
    };
}
