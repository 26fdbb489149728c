/*
 * Gathers the editor's state into a listing input and prints it; the table is lent by pointer, and
 * the sums are those of the last recount.
 */
#include "media/debitcredit/ObtdtaEditorCommands.h"

#include "common/TextProcs.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "media/debitcredit/ObtdtaListing.h"

bool ObtdtaPrint(BatchDcEditor& editor)
{
    ObtdtaListingInput in;
    in.table = &editor.m_RecData;
    in.nextSerial = editor.m_NextSerial;
    in.today = editor.today();
    in.processingDate = editor.fieldText(BatchDcEditor::txtDate);
    in.amountSumD = editor.lblAmountSumD();
    in.amountSumC = editor.lblAmountSumC();
    return PrintObtdtaListing(in, editor.m_HasZeroAmount);
}
