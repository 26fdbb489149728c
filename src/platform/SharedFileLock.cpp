#include "platform/SharedFileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::StringLiterals;

SharedFileLock::SharedFileLock(const QString& sharedFile)
{
    const QFileInfo info(sharedFile);
    folder_ = QDir::toNativeSeparators(info.absolutePath());
    file_ = std::make_unique<QLockFile>(info.absoluteFilePath() + u".lock"_s);
    // Only a dead owner makes a lock stale: a slow save on a slow disk is
    // still a save, and its lock is never broken by age.
    file_->setStaleLockTime(0);
}

SharedFileLock::~SharedFileLock() = default;

SharedFileLock::Outcome SharedFileLock::lock(int waitMs)
{
    if (file_->isLocked())
        return Outcome::Held;
    if (file_->tryLock(waitMs))
        return Outcome::Held;
    switch (file_->error()) {
    case QLockFile::LockFailedError:
        return Outcome::Busy;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
    case QLockFile::NoError:
        break;
    }
    return Outcome::FolderNotWritable;
}

bool SharedFileLock::isHeld() const
{
    return file_->isLocked();
}

void SharedFileLock::unlock()
{
    if (file_->isLocked())
        file_->unlock();
}

QString SharedFileLock::folder() const
{
    return folder_;
}

QString SharedFileLock::refusal(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Held: return {};
    case Outcome::Busy: return BusyFileText();
    case Outcome::FolderNotWritable: break;
    }
    return FolderNotWritableText(folder_);
}

QString BusyFileText()
{
    return u"資料檔正由其他視窗或程式存檔中，未存檔！請稍後再存檔。"_s;
}

QString FolderNotWritableText(const QString& folder, const QString& reason)
{
    QString text = u"資料夾「"_s + folder + u"」無法寫入，未存檔！"_s;
    if (!reason.isEmpty())
        text += u'(' + reason + u')';
    return text;
}
