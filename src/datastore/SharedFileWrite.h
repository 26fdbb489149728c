#pragma once
// The one way a file shared between copies of the program is replaced: the
// five store files, TransFormat.dat, BankCode.dat, DefaultSet.dat. The save
// takes the file's SharedFileLock, checks the writer's stamp, writes the
// bytes atomically (Big5::writeBytesAtomic) and renames them over the file,
// then lets the lock go: no other copy can save between the check and the
// rename, and a save it reports as done is never overwritten unseen. Nothing
// else happens while the lock is held (no dialog, no event loop).
//
// With a stamp the file is replaced only when it still holds what the stamp
// saw (StoreUnchangedSince); the stamp then becomes that of the bytes
// written, never a re-read of the disk, which another copy may already have
// changed. Without one the file is replaced whatever it holds (a download
// that replaces the bank list whole still takes the lock).

#include "datastore/modDataSetProc.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct SharedWriteResult {
    enum class Outcome {
        Written,
        Busy,               // another save held the lock for the whole wait
        FolderNotWritable,  // the lock cannot be made beside the file
        Stale,              // the file no longer holds what the stamp saw
        WriteFailed,        // the atomic write failed; the file is as it was
    };
    Outcome outcome = Outcome::Written;
    // The message to show (BusyFileText(), FolderNotWritableText(),
    // StaleStoreText()); for WriteFailed the system's description, which
    // each writer words as its file's write error.
    QString text;
    bool written() const { return outcome == Outcome::Written; }
};

SharedWriteResult WriteSharedFile(const QString& path, const QByteArray& bytes, StoreStamp* stamp);

// For tests: while one lives, every shared-file save calls `pause` with the
// file's path once it holds the lock and its check has passed, just before
// it writes, so a test can let another save try to cut in.
class ScopedSharedWritePause {
public:
    explicit ScopedSharedWritePause(std::function<void(const QString& path)> pause);
    ~ScopedSharedWritePause();
    ScopedSharedWritePause(const ScopedSharedWritePause&) = delete;
    ScopedSharedWritePause& operator=(const ScopedSharedWritePause&) = delete;
};

// For tests: while one lives, a save waits `waitMs` for another save's lock
// instead of SharedFileLock::DefaultWaitMs.
class ScopedSharedWriteWait {
public:
    explicit ScopedSharedWriteWait(int waitMs);
    ~ScopedSharedWriteWait();
    ScopedSharedWriteWait(const ScopedSharedWriteWait&) = delete;
    ScopedSharedWriteWait& operator=(const ScopedSharedWriteWait&) = delete;

private:
    int previous_;
};
