/*
 * Carries the print command from the editor to the listing: the table goes by pointer, the box
 * texts as they stand, since the listing does its own trimming and formatting.
 */
#include "media/authorization/AuthEditorCommands.h"

#include "media/authorization/AuthEditor.h"
#include "media/authorization/AuthListing.h"

bool AuthPrint(AuthEditor& editor)
{
    AuthListingInput in;
    in.table = &editor.m_RecData;
    in.nextSerial = editor.m_NextSerial;
    in.today = editor.today();
    in.date = editor.fieldText(AuthEditor::txtDate);
    in.entrustId = editor.fieldText(AuthEditor::txtEntrustID);
    in.txItem = editor.fieldText(AuthEditor::cboTxItem);
    in.batchNo = editor.fieldText(AuthEditor::txtBatchNo);
    return PrintAuthListing(in);
}
