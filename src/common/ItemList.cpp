#include "common/ItemList.h"

#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

QStringList LoadItemList(const QString& fileName, QList<int>* badLines)
{
    if (badLines) badLines->clear();
    const QString path = programPath(fileName);
    if (!QFileInfo::exists(path)) {
        MsgBox(fileName + QStringLiteral("檔案不存在，請洽資訊處人員!"), MsgButtons::OK,
               MsgIcon::Warning, QStringLiteral("警告..."));
        return {};
    }
    const Big5::ReadResult r = Big5::readAll(path);
    if (badLines) *badLines = r.badLines;
    if (!r.ok || r.lines.isEmpty() || r.lines[0].isEmpty())
        return {};
    return r.lines[0].split(QLatin1Char(';'));
}
