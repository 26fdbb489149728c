#pragma once
// The totals line of the batch debit/credit windows, new layout and old: the
// debits' count and sum in blue, then the credits' in red.

#include "media/common/ui/MediaEditorView.h"
#include "media/debitcredit/DebitCreditEditor.h"

QList<MediaEditorLayout::Total> DebitCreditTotals(const DebitCreditEditor* editor);
