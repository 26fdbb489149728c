#include "media/common/MediaOpenFlow.h"

#include "media/common/MediaFileRead.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

#include <memory>
#include <utility>

bool MediaOpenFlow::run()
{
    // An open replaces the table: unsaved changes are offered a save first.
    if (!editor_.confirmReplace())
        return false;

    FileDialogRequest request;
    request.filter = layout_.openFilter();
    request.fileName = editor_.dialogFileName();
    request.initialDir = editor_.dialogFolder();
    const std::optional<QString> chosen = dialogs().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    // A stopped open changes nothing of the editor, its dialogs' start neither.
    return readFile(*chosen);
}

bool MediaOpenFlow::readFile(const QString& path)
{
    result_ = MediaOpenResult{};
    if (!QFileInfo::exists(path)) {
        MsgBox(path + QChar(u'\r') + MediaTexts::FileMissing, MsgButtons::OK, MsgIcon::None,
               QStringLiteral("File not found"));
        ShowMediaError({MediaErrorNumber::FileNotFound, MediaErrorSource, QStringLiteral("File not found")});
        return false;
    }
    // The whole file is read before the table is touched: a file that
    // cannot be read leaves the records as they were.
    QByteArray bytes;
    QString error;
    if (!Big5::readBytes(path, &bytes, &error)) {
        ShowMediaError({MediaErrorNumber::FileAccess, MediaErrorSource, error});
        return false;
    }

    // The lines are views into the one buffer, never copies of it.
    const QList<QByteArrayView> lines = Big5::splitLineViews(bytes);
    // The totals are counted as the records are read, each while it is at
    // hand; only an open that completes hands them over.
    std::unique_ptr<MediaRecordCounter> counter = editor_.newCounter();
    MediaLinesRead file = ReadMediaLines(std::span<const QByteArrayView>(lines.constData(), size_t(lines.size())),
                                         layout_, editor_.recordLimit(), counter.get());
    for (const MediaReadMessage& m : file.messages) {
        if (m.kind == MediaReadMessage::Kind::Error)
            ShowMediaError(m.error);
        else
            MsgBox(m.text, MsgButtons::OK, m.icon, m.title);
    }

    result_.fileName = path;
    result_.nextSerial = file.nextSerial;
    result_.complete = file.complete;
    result_.truncated = file.truncated;
    result_.fileValues = file.fileValues;
    // An open that stops part way leaves the editor's records, boxes,
    // caption, file name and change mark as they were.
    if (!file.complete)
        return false;
    editor_.recordTable() = std::move(file.records);
    if (counter && file.recordsCounted == file.nextSerial - 1)
        editor_.takeCounted(std::move(counter), file.recordsCounted);
    editor_.fileOpened(result_);
    const QString opened = layout_.openedMessage(result_.nextSerial - 1);
    if (!opened.isEmpty())
        MsgBox(opened);
    return true;
}
