#include "platform/Big5Text.h"
#include "platform/SharedFileLock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Every way a replacement can end, with and without unnamed temporary files.
enum class Temp { Unnamed, Named };

QStringList allFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat st{};
    stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

mode_t currentUmask()
{
    const mode_t m = umask(0);
    umask(m);
    return m;
}

class AtomicFileTemp : public ::testing::TestWithParam<Temp> {
protected:
    void SetUp() override
    {
        if (GetParam() == Temp::Named) named_.emplace();
    }
    QTemporaryDir dir_;
    std::optional<Big5::ScopedNamedTempFiles> named_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

} // namespace

// What each kind of target looks like after a replacement: the new bytes at
// the file, the link still a link, the mode kept, and no file beside it.
TEST_P(AtomicFileTemp, ReplacesEveryKindOfTarget)
{
    // A name as long as the file system allows: a temporary name made of
    // the target's name and a suffix would not fit.
    const QString longName = QString(251, u'n') + u".dat"_s;
    ASSERT_EQ(QFile::encodeName(longName).size(), 255);
    writeFileBytes(path(longName), "old");
    EXPECT_EQ(Big5::writeBytesAtomic(path(longName), "new"), QString());
    EXPECT_EQ(readFileBytes(path(longName)), "new");
    EXPECT_EQ(allFiles(dir_.path()), QStringList{longName});

    // A symbolic link into another folder: the file it names is replaced,
    // in its own folder, and the link stays.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"real"_s));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"links"_s));
    writeFileBytes(path(u"real/f.dat"_s), "old");
    ASSERT_TRUE(QFile::link(path(u"real/f.dat"_s), path(u"links/f.dat"_s)));
    EXPECT_EQ(Big5::writeBytesAtomic(path(u"links/f.dat"_s), "new"), QString());
    EXPECT_TRUE(QFileInfo(path(u"links/f.dat"_s)).isSymLink());
    EXPECT_EQ(readFileBytes(path(u"real/f.dat"_s)), "new");
    EXPECT_EQ(allFiles(path(u"real"_s)), QStringList{u"f.dat"_s});
    EXPECT_EQ(allFiles(path(u"links"_s)), QStringList{u"f.dat"_s});

    // The mode of the replaced file is kept; a new file gets the usual one.
    for (const mode_t mode : {0600, 0640, 0644, 0660, 0755}) {
        const QString f = path(u"real/m.dat"_s);
        writeFileBytes(f, "old");
        ASSERT_EQ(chmod(QFile::encodeName(f).constData(), mode), 0);
        EXPECT_EQ(Big5::writeBytesAtomic(f, "new"), QString());
        EXPECT_EQ(modeOf(f), mode) << std::oct << mode;
    }
    EXPECT_EQ(Big5::writeBytesAtomic(path(u"real/new.dat"_s), "new"), QString());
    EXPECT_EQ(modeOf(path(u"real/new.dat"_s)), 0666 & ~currentUmask());

    // NewOnly: made when absent, refused when there.
    using T = Big5::AtomicFile::Target;
    EXPECT_EQ(Big5::writeBytesAtomic(path(u"real/once.dat"_s), "first", T::NewOnly), QString());
    EXPECT_EQ(Big5::writeBytesAtomic(path(u"real/once.dat"_s), "second", T::NewOnly),
              QString::fromLocal8Bit(strerror(EEXIST)));
    EXPECT_EQ(readFileBytes(path(u"real/once.dat"_s)), "first");
    EXPECT_EQ(allFiles(path(u"real"_s)),
              (QStringList{u"f.dat"_s, u"m.dat"_s, u"new.dat"_s, u"once.dat"_s}));
}

// The separate flush: a prepared file is whole on the disk, yet the target
// changes only at the commit; a prepared file cancelled, or one whose flush
// fails, leaves nothing.
TEST_P(AtomicFileTemp, APreparedFileReplacesTheTargetOnlyAtItsCommit)
{
    const QString target = path(u"f.dat"_s);
    writeFileBytes(target, "old");
    {
        Big5::AtomicFile file(target);
        ASSERT_EQ(file.open(), QString());
        ASSERT_EQ(file.write("new"), QString());
        ASSERT_EQ(file.prepare(), QString());
        EXPECT_EQ(readFileBytes(target), "old");
        EXPECT_EQ(file.commit(), QString());
        EXPECT_EQ(readFileBytes(target), "new");
    }
    {
        Big5::AtomicFile file(target);
        ASSERT_EQ(file.open(), QString());
        ASSERT_EQ(file.write(QByteArray(200000, 'x')), QString());
        ASSERT_EQ(file.prepare(), QString());
        file.cancel();
    }
    {
        Big5::AtomicFile file(target);
        ASSERT_EQ(file.open(), QString());
        ASSERT_EQ(file.write("lost"), QString());
        const Big5::ScopedFlushFailure full;
        EXPECT_EQ(file.prepare(), QString::fromLocal8Bit(strerror(ENOSPC)));
        EXPECT_FALSE(file.commit().isEmpty());
    }
    EXPECT_EQ(readFileBytes(target), "new");
    EXPECT_EQ(allFiles(dir_.path()), QStringList{u"f.dat"_s});
}

INSTANTIATE_TEST_SUITE_P(Both, AtomicFileTemp, ::testing::Values(Temp::Unnamed, Temp::Named),
                         [](const auto& info) {
                             return std::string(info.param == Temp::Unnamed ? "Unnamed" : "Named");
                         });

// A folder where no file can be made is named as the cause, with the
// system's reason. Root ignores the mode bits: the folder is then made
// immutable, where the file system allows it.
TEST(AtomicFile, AFolderThatCannotBeWrittenIsNamedAsTheCause)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFileBytes(folder + u"/f.dat"_s, "old");
    const QByteArray encoded = QFile::encodeName(folder);
    ASSERT_EQ(chmod(encoded.constData(), 0555), 0);
    int flags = 0;
    bool immutable = false;
    if (access(encoded.constData(), W_OK) == 0) {
        const int fd = open(encoded.constData(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            int on = flags | FS_IMMUTABLE_FL;
            immutable = ioctl(fd, FS_IOC_SETFLAGS, &on) == 0;
        }
        if (fd >= 0) close(fd);
    }
    const bool locked = access(encoded.constData(), W_OK) != 0;
    const QString result = locked ? Big5::writeBytesAtomic(folder + u"/f.dat"_s, "new") : QString();
    if (immutable) {
        const int fd = open(encoded.constData(), O_RDONLY | O_DIRECTORY);
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
        close(fd);
    }
    chmod(encoded.constData(), 0755);
    if (!locked)
        GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_TRUE(result.startsWith(FolderNotWritableText(QDir::toNativeSeparators(folder)) + u'('))
        << result.toStdString();
    EXPECT_EQ(readFileBytes(folder + u"/f.dat"_s), "old");
}

#endif
