/*
 * Lets an open replace unsaved records on any answer but Yes; after Yes, only a completed save
 * does.
 */
#include "media/common/MediaEditorLink.h"

#include "media/common/MediaError.h"
#include "platform/Dialogs.h"

bool MediaEditorLink::confirmReplace()
{
    if (!isDirty())
        return true;
    if (MsgBox(MediaTexts::DirtyQuestion, MsgButtons::YesNo, MsgIcon::None, QString(), MsgResult::Yes)
        != MsgResult::Yes)
        return true;
    return saveChanges();
}

