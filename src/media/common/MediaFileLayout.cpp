/*
 * Supplies the default message texts of the save and open sequences, and header and trailer steps
 * that write nothing unless a layout's writer overrides them.
 */
#include "media/common/MediaFileLayout.h"

QString SaveRefused(const QString& what)
{
    return what + QStringLiteral("，檔案未儲存！");
}

QString SaveRefused(int record, const QString& what)
{
    // The number goes in before `what` is joined on, so a "%1" inside a record's text stays
    // untouched.
    return SaveRefused(QStringLiteral("第%1筆資料的").arg(record) + what);
}

void MediaSaveWriter::headerLines(const QString&, MediaLineSink&, FixedWidth::Refusal*) {}

void MediaSaveWriter::trailerLines(const QString&, int, qint64, MediaLineSink&, FixedWidth::Refusal*) {}

QString MediaFileLayout::columnLabel(int column) const
{
    return QStringLiteral("第%1欄").arg(column);
}

QString MediaFileLayout::skippedMessage(int record) const
{
    return QStringLiteral("第%1筆資料已經被設定刪除！").arg(record);
}

QString MediaFileLayout::savedMessage(int details) const
{
    return QStringLiteral("共%1筆，檔案儲存成功!").arg(details);
}

QString MediaFileLayout::openedMessage(int records) const
{
    return QStringLiteral("共%1筆，檔案開啟成功!").arg(records);
}
