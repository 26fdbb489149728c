/*
 * Replaces a file under its lock, returning at the first step that refuses. The lock object lives
 * until the function returns, so the check, the write and the new stamp all fall under it. Both
 * globals are unsynchronized and apply to every save in the process.
 */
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
    if (const auto got = lock.lock(g_waitMs); got != SharedFileLock::Outcome::Held)
        return {got == SharedFileLock::Outcome::Busy ? Outcome::Busy : Outcome::FolderNotWritable,
                lock.refusal(got)};
    if (stamp && !StoreUnchangedSince(path, *stamp))
        return {Outcome::Stale, StaleStoreText()};
    if (g_pause)
        g_pause(path);
    const QString error = Big5::writeBytesAtomic(path, bytes);
    if (!error.isEmpty())
        return {Outcome::WriteFailed, error};
    // Reached only after a successful write, so a refused or failed save leaves the caller's stamp
    // as it was.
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
    // Clears the hook and restores no earlier one, unlike the wait below.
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
