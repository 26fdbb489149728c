#pragma once
// A lock between copies of the program on one file they share (a store file,
// DefaultSet.dat, BankCode.dat, TransFormat.dat). A save takes it around its
// check of the file's stamp, its write and its rename, and nothing else: no
// dialog is shown and no event loop runs while it is held, and it is released
// on every path when the object goes. Between two windows of one copy the
// stamp decides, as it does between copies; the lock only makes the check and
// the rename one step that no other copy can cut in two.
//
// The lock is a file "<name>.lock" beside the shared file. One left behind by a
// process that died is taken over (the lock file names its process).
#include <QString>

#include <memory>

class QLockFile;

class SharedFileLock {
public:
    // How long a save waits for another copy's save to end.
    static constexpr int DefaultWaitMs = 5000;

    enum class Outcome {
        Held,               // this object holds the lock
        Busy,               // another save held it for the whole wait
        FolderNotWritable,  // the lock file cannot be made beside the file
    };

    explicit SharedFileLock(const QString& sharedFile);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    Outcome lock(int waitMs = DefaultWaitMs);
    bool isHeld() const;
    void unlock();

    // The folder the lock file goes in, as the user knows it.
    QString folder() const;
    // What a save that did not get the lock says: BusyFileText() or
    // FolderNotWritableText() for this lock's folder; empty for Held.
    QString refusal(Outcome outcome) const;

private:
    std::unique_ptr<QLockFile> file_;
    QString folder_;
};

// The refusal of a save that could not take the lock within its wait.
QString BusyFileText();

// The refusal of a save whose folder cannot be written (for the file itself or
// for its lock): the folder is the cause, whatever the system calls it.
// `reason` is the system's text, shown after it when not empty.
QString FolderNotWritableText(const QString& folder, const QString& reason = {});
