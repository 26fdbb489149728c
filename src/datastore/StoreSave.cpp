#include "datastore/StoreSave.h"

#include "platform/Dialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString StoreMissingQuestion()
{
    return u"資料檔已不存在，是否以本視窗的資料建立新檔？"_s;
}

QString StoreEmptiedQuestion()
{
    return u"資料檔已被清空（可能是其他視窗或程式存檔所致），是否以本視窗的資料覆寫？"_s;
}

bool SaveStoreFile(StoreKind kind, StoreStamp& stamp, const StoreWrite& write)
{
    QString result = write(&stamp);
    if (result.isEmpty())
        return true;

    // A stale refusal may also come from a file deleted or emptied after the
    // write's first look at it: what the file is now decides.
    const QString absent = StoreAbsentText(kind);
    const QFileInfo now(StorePath(kind));
    QString question;
    if (result == absent || (result == StaleStoreText() && !now.exists())) {
        MsgBox(absent);
        question = StoreMissingQuestion();
    } else if (result == StaleStoreText() && now.isFile() && now.size() == 0) {
        question = StoreEmptiedQuestion();
    } else {
        MsgBox(result);
        return false;
    }
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QString(), MsgResult::No) != MsgResult::Yes)
        return false;

    StoreStamp agreed = StoreStamp::MissingOrEmpty();
    result = write(&agreed);
    if (!result.isEmpty()) {
        MsgBox(result);
        return false;
    }
    stamp = agreed;
    return true;
}
