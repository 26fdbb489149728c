#include "datastore/SharedFileWrite.h"

#include "platform/Big5Text.h"
#include "platform/SharedFileLock.h"

#include <utility>

namespace {
std::function<void(const QString&)> g_pause;
int g_waitMs = SharedFileLock::DefaultWaitMs;
} // namespace

SharedWriteResult WriteSharedFile(const QString& path, const QByteArray& bytes, StoreStamp* stamp)
{
    using Outcome = SharedWriteResult::Outcome;
    SharedFileLock lock(path);
    switch (lock.lock(g_waitMs)) {
    case SharedFileLock::Outcome::Held:
        break;
    case SharedFileLock::Outcome::Busy:
        return {Outcome::Busy, BusyFileText()};
    case SharedFileLock::Outcome::FolderNotWritable:
        return {Outcome::FolderNotWritable, FolderNotWritableText(lock.folder())};
    }
    if (stamp && !StoreUnchangedSince(path, *stamp))
        return {Outcome::Stale, StaleStoreText()};
    if (g_pause)
        g_pause(path);
    const QString error = Big5::writeBytesAtomic(path, bytes);
    if (!error.isEmpty())
        return {Outcome::WriteFailed, error};
    if (stamp)
        *stamp = StoreStampOfBytes(bytes);
    return {};
}

ScopedSharedWritePause::ScopedSharedWritePause(std::function<void(const QString&)> pause)
{
    g_pause = std::move(pause);
}

ScopedSharedWritePause::~ScopedSharedWritePause()
{
    g_pause = nullptr;
}

ScopedSharedWriteWait::ScopedSharedWriteWait(int waitMs) : previous_(g_waitMs)
{
    g_waitMs = waitMs;
}

ScopedSharedWriteWait::~ScopedSharedWriteWait()
{
    g_waitMs = previous_;
}
