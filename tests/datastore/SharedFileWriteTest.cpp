// Saves of one shared file by two copies of the program: the lock beside the
// file makes each save's check and rename one step, so a save that says it
// is done is in the file, and the other copy's is refused. The other copy is
// this test program run again (SharedFileChild), on the same program folder.

#include "datastore/SharedFileWrite.h"
#include "datastore/modDataSetProc.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedFileLock.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const ChildFolderVar = "MEDIATOOL_TEST_CHILD_FOLDER";
const char* const ChildTaskVar = "MEDIATOOL_TEST_CHILD_TASK";

Record employee(const QString& code)
{
    return {{u"Group"_s, u"A"_s}, {u"EmpNo"_s, code}, {u"Account"_s, u"1"_s}};
}

QStringList storedCodes()
{
    RecordCollection c;
    ReadEmployeeData(c);
    QStringList codes;
    for (const Record& r : c.records())
        codes << r.value(u"EmpNo"_s);
    return codes;
}

// A line the child prints for its parent, flushed at once.
void tellParent(const QByteArray& line)
{
    std::fputs(("CHILD:" + line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// This test program run again as another copy of the program on `folder`.
// It prints "CHILD:" lines (see SharedFileChild.Run).
struct ChildCopy {
    QProcess process;

    ChildCopy(const QString& folder, const QString& task)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFolderVar), folder);
        env.insert(QString::fromLatin1(ChildTaskVar), task);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(),
                      {u"--gtest_filter=SharedFileChild.Run"_s});
    }
    ~ChildCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Waits for the child's line starting with `start`; the rest of it.
    std::optional<QString> waitForLine(const QByteArray& start, int ms = 30000)
    {
        const QByteArray wanted = "CHILD:" + start;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine().trimmed();
                if (line.startsWith(wanted))
                    return QString::fromUtf8(line.mid(wanted.size()));
            }
            if (!process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
                break;
        }
        return std::nullopt;
    }
};

struct SharedFileWriteTest : testing::Test {
    TempProgramFolder folder;
    QString employees;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(u"DataSet"_s));
        employees = folder.file(u"DataSet/Employee.dat"_s);
        writeFileBytes(employees, {});
        RecordCollection first;
        first.add(employee(u"E01"_s));
        ASSERT_EQ(WriteEmployeeData(first), QString());
    }
};

} // namespace

// The other copy's side; runs only when a test starts it.
TEST(SharedFileChild, Run)
{
    const QString folder = qEnvironmentVariable(ChildFolderVar);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by SharedFileWriteTest as another copy of the program";
    setProgramFolder(folder);
    const QString task = qEnvironmentVariable(ChildTaskVar);
    if (task == u"hold"_s) {
        // Takes the employee file's lock and keeps it until killed.
        SharedFileLock lock(programPath(u"DataSet/Employee.dat"_s));
        ASSERT_EQ(lock.lock(), SharedFileLock::Outcome::Held);
        tellParent("held");
        QThread::sleep(60);
        return;
    }
    // Adds the employee `task` as the editor does: read, add, save.
    RecordCollection c;
    StoreStamp stamp;
    ASSERT_EQ(ReadEmployeeData(c, false, false, &stamp), QString());
    tellParent("read");
    c.add(employee(task));
    tellParent("saved:" + WriteEmployeeData(c, &stamp).toUtf8());
}

TEST_F(SharedFileWriteTest, ASaveThatSaysDoneIsInTheFileAndTheOtherCopysIsRefused)
{
    RecordCollection mine;
    StoreStamp stamp;
    ASSERT_EQ(ReadEmployeeData(mine, false, false, &stamp), QString());
    mine.add(employee(u"E02"_s));

    // Between this save's check and its rename another copy reads the same
    // file, adds E03 and saves: it must wait for this save and then see that
    // the file changed under it.
    std::optional<QString> childSaved;
    ChildCopy child(folder.path(), u"E03"_s);
    QString mineSaved;
    {
        const ScopedSharedWritePause pause([&](const QString&) {
            ASSERT_TRUE(child.waitForLine("read").has_value());
            childSaved = child.waitForLine("saved:", 1500);
        });
        mineSaved = WriteEmployeeData(mine, &stamp);
    }
    if (!childSaved)
        childSaved = child.waitForLine("saved:");
    ASSERT_TRUE(childSaved.has_value());

    EXPECT_EQ(mineSaved, QString());
    EXPECT_EQ(*childSaved, StaleStoreText());
    EXPECT_EQ(storedCodes(), (QStringList{u"E01"_s, u"E02"_s}));
    // The stamp is of the bytes this save wrote: the next save goes through.
    mine.add(employee(u"E04"_s));
    EXPECT_EQ(WriteEmployeeData(mine, &stamp), QString());
}

TEST_F(SharedFileWriteTest, ASaveThatCannotTakeTheLockWritesNothing)
{
    // Each of the five writers goes through the lock.
    using Write = std::function<QString(StoreStamp*)>;
    const RecordCollection none;
    const struct {
        const char* file;
        Write write;
    } writers[] = {
        {"Company.dat", [&](StoreStamp* s) { return WriteCompanyData(none, s); }},
        {"Employee.dat", [&](StoreStamp* s) { return WriteEmployeeData(none, s); }},
        {"Customer.dat", [&](StoreStamp* s) { return WriteCustomerData(none, s); }},
        {"FCust.dat", [&](StoreStamp* s) { return WriteFCustData(none, s); }},
        {"FeeAmt.dat", [&](StoreStamp* s) { return WriteFeeAmtData(none, s); }},
    };
    const ScopedSharedWriteWait shortWait(100);
    for (const auto& w : writers) {
        SCOPED_TRACE(w.file);
        const QString path = folder.file(u"DataSet/"_s + QString::fromLatin1(w.file));
        writeFileBytes(path, "   \r\n");
        StoreStamp stamp = StoreStampOfFile(path);
        {
            SharedFileLock other(path);
            ASSERT_EQ(other.lock(), SharedFileLock::Outcome::Held);
            EXPECT_EQ(w.write(&stamp), BusyFileText());
            EXPECT_EQ(w.write(nullptr), BusyFileText());
            EXPECT_EQ(readFileBytes(path), "   \r\n");
        }
        EXPECT_EQ(w.write(&stamp), QString());
        EXPECT_EQ(readFileBytes(path), QByteArray());
    }
}

TEST_F(SharedFileWriteTest, ALockLeftByACopyThatDiedIsTakenOver)
{
    ChildCopy child(folder.path(), u"hold"_s);
    ASSERT_TRUE(child.waitForLine("held").has_value());
    child.process.kill();   // as a crash would: the lock file stays
    ASSERT_TRUE(child.process.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(employees + u".lock"_s));

    RecordCollection c;
    StoreStamp stamp;
    ASSERT_EQ(ReadEmployeeData(c, false, false, &stamp), QString());
    c.add(employee(u"E02"_s));
    const ScopedSharedWriteWait shortWait(2000);
    EXPECT_EQ(WriteEmployeeData(c, &stamp), QString());
    EXPECT_EQ(storedCodes(), (QStringList{u"E01"_s, u"E02"_s}));
    EXPECT_FALSE(QFileInfo::exists(employees + u".lock"_s));
}

TEST_F(SharedFileWriteTest, ALockThatCannotBeMadeNamesTheFolder)
{
    // A file where the folder should be: no lock, and no file, can be made in it.
    const QString notAFolder = folder.file(u"NotAFolder"_s);
    writeFileBytes(notAFolder, "x");
    const SharedWriteResult r = WriteSharedFile(notAFolder + u"/BankCode.dat"_s, "0040037A", nullptr);
    EXPECT_EQ(r.outcome, SharedWriteResult::Outcome::FolderNotWritable);
    EXPECT_EQ(r.text, FolderNotWritableText(QDir::toNativeSeparators(notAFolder)));
}
