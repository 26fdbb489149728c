/*
 * Tests the path a bank list takes from a server's reply to BankCode.dat on disk. The first group
 * hands raw bytes to CheckBankCodeReply and compares the fault and its line; the next compares the
 * addresses built from server settings. The run tests give BankCodeDownload a FakeClient that
 * answers from the event loop, so events must be processed before a result is read, except where
 * the address is invalid. Two tests skip the client and pass a response straight to
 * ApplyBankCodeResponse. Each run test works in its own temporary folder, so none sees another's
 * file.
 */
#include "datastore/BankCodeDownload.h"
#include "datastore/SharedFileWrite.h"
#include "platform/Big5Text.h"
#include "platform/SharedFileLock.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <csignal>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Literals here are UTF-8 but the list is Big5, so the text goes through QString on its way to
// bytes.
QByteArray big5(const char* utf8) { return Big5::encode(U(utf8)); }

// CR LF lines of real-looking branches, no line end after the last, with a
// double-byte character whose two bytes stand on either side of byte 8192.
QByteArray bodyAcrossChunkBoundary()
{
    const QByteArray branch = big5("0040037臺灣銀行營業部") + "\r\n";
    QByteArray body;
    while (body.size() + branch.size() < 8000)
        body += branch;
    // A filler line that puts the first name byte of the next line at 8191.
    const qsizetype fillerNameLength = 8191 - 7 - body.size() - 7 - 2;
    // The branch line is 7 digits, 14 name bytes and 2 for CR LF, 23 in all, so the loop stops at
    // 347 lines or 7981 bytes. The filler name is then 8191 - 7 - 7981 - 7 - 2 = 194 bytes and its
    // line ends at 8184. The next line's code fills 8184 to 8190, which puts the lead byte of 臺 at
    // 8191 and its trail byte at 8192. Changing the text of any line before that name moves the
    // sum, not the boundary.
    body += "0040059" + QByteArray(fillerNameLength, 'B') + "\r\n";
    body += big5("0040071臺灣銀行館前分行") + "\r\n" + big5("9900018Korvane總行營業部");
    return body;
}

// ---- the reply check ----------------------------------------------------------

struct CheckCase {
    const char* name;
    QByteArray body;
    BankListFault fault;
    // Counted from 1; 0 when the list is accepted and also when it is Empty, where no single line
    // is to blame.
    int line;
};

TEST(BankCodeReplyCheck, TellsABankListFromAnythingElse)
{
    const QByteArray good = big5("0040037臺灣銀行營業部");
    const QList<CheckCase> cases = {
        {"CR LF lines, none after the last", good + "\r\n" + good, BankListFault::None, 0},
        {"a final CR LF", good + "\r\n", BankListFault::None, 0},
        {"lone CR line ends", good + "\r" + good + "\r", BankListFault::None, 0},
        {"blank lines between", good + "\r\n\r\n   \r\n" + good, BankListFault::None, 0},
        {"a name of ASCII only", "0040037Korvane", BankListFault::None, 0},
        {"a chunk boundary inside a character", bodyAcrossChunkBoundary(), BankListFault::None, 0},
        {"no byte at all", "", BankListFault::Empty, 0},
        {"only line ends and spaces", "\r\n  \r\n", BankListFault::Empty, 0},
        {"an HTML page", "<html><body>404 Not Found</body></html>", BankListFault::HtmlPage, 1},
        {"an HTML page with LF line ends, after a blank line", "\r\n<html>\n<body>x</body>\n</html>\n", BankListFault::HtmlPage, 2},
        {"a bad line further down", good + "\r\n" + good + "\r\n" + "Error", BankListFault::NotBankLine, 3},
        {"six digits", big5("004003臺灣銀行"), BankListFault::NotBankLine, 1},
        {"a code with no name", "0040037", BankListFault::NotBankLine, 1},
        {"a name of spaces", big5("0040037  　 "), BankListFault::NotBankLine, 1},
        {"a letter in the code", big5("00400A7臺灣銀行"), BankListFault::NotBankLine, 1},
        {"full-width digits", big5("００４００３７臺灣銀行"), BankListFault::NotBankLine, 1},
        {"a leading space", " " + good, BankListFault::NotBankLine, 1},
        {"LF line ends", good + "\n" + good + "\n", BankListFault::None, 0},
        {"a tab in the name", "0040037A\tB", BankListFault::ControlCharacter, 1},
        {"a NUL byte", good + "\r\n" + QByteArray("0040037A\0B", 10), BankListFault::ControlCharacter, 2},
        {"DEL", "0040037A\x7f", BankListFault::ControlCharacter, 1},
        {"a lone lead byte at the end", good + "\xA4", BankListFault::NotBig5, 1},
        {"a lead byte without its trail byte", "0040037\xA4\x20", BankListFault::NotBig5, 1},
        {"UTF-8 text that is no Big5", good + "\r\n" + U("0040037臺灣銀行").toUtf8(), BankListFault::NotBig5, 2},
    };
    for (const CheckCase& c : cases) {
        const BankListCheck check = CheckBankCodeReply(c.body);
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.line, c.line) << c.name;
    }
}

// Guards against a check so strict that it would refuse the very list the program comes with.
TEST(BankCodeReplyCheck, TheShippedListPasses)
{
    EXPECT_TRUE(CheckBankCodeReply(readFileBytes(shippedDataPath(u"BankCode.dat"_s))).ok());
}

TEST(BankCodeReplyCheck, TakesAnyBytesWithoutFailing)
{
    const auto visible = [](int c) { return c > 0x20 && c < 0x7F; };   // printable ASCII, not blank
    const auto leadByte = [](int c) { return c >= 0x81 && c <= 0xFE; };
    for (int b = 0; b < 256; ++b) {
        // A name of one byte: accepted exactly when it is a printable ASCII
        // character; a blank, a control character, a line end, a lone lead
        // byte or a byte with no character is a fault on line 1.
        const BankListCheck one = CheckBankCodeReply(QByteArray("0040037") + char(b));
        EXPECT_EQ(one.ok(), visible(b)) << b;
        EXPECT_EQ(one.line, visible(b) ? 0 : 1) << b;

        // Two bytes: any fault is on line 1 (a line end among them leaves
        // nothing or a blank after it). Two printable characters, or one and
        // a line end, pass; a first byte that is neither printable nor the
        // start of a double-byte character fails whatever follows.
        for (int t = 0; t < 256; t += 7) {
            const BankListCheck two = CheckBankCodeReply(QByteArray("0040037") + char(b) + char(t));
            EXPECT_EQ(two.line, two.ok() ? 0 : 1) << b << " " << t;
            // A blank may start a name as long as something visible follows, so it counts as
            // printable here although it fails as the only byte. For a lead byte nothing is
            // claimed about acceptance, since that depends on whether the pair is a Big5
            // character; such pairs are held only to the line rule above.
            const bool printable = visible(b) || b == ' ';
            if (printable && (visible(t) || (visible(b) && (t == ' ' || t == '\r'))))
                EXPECT_TRUE(two.ok()) << b << " " << t;
            if (!printable && !leadByte(b))
                EXPECT_FALSE(two.ok()) << b << " " << t;
        }
    }
}

// ---- the address ----------------------------------------------------------------

TEST(BankCodeDownloadAddress, IsTheServerSettingWithThePath)
{
    // A server setting may end in a slash without doubling it in the result. Any other path, a
    // user name, a query, a missing host or a scheme other than https makes the address invalid,
    // as the list of bad settings shows.
    EXPECT_EQ(BankCodeDownloadUrl(u"https://ebank.korvane.example:8443"_s).toString(),
              u"https://ebank.korvane.example:8443/ebank/RemitBankID_DownLoad.asp"_s);
    EXPECT_EQ(BankCodeDownloadUrl(u"https://127.0.0.1:4711/"_s).toString(),
              u"https://127.0.0.1:4711/ebank/RemitBankID_DownLoad.asp"_s);
    EXPECT_TRUE(BankCodeDownloadUrl().isValid()) << MEDIATOOL_BANKCODE_SERVER;
    for (const QString& bad : {u"http://ebank.korvane.example"_s, u"ftp://host"_s, u""_s,
                               u"ebank.korvane.example"_s, u"https://"_s, u"https://host/other"_s,
                               u"https://user@host"_s, u"https://host/?a=1"_s})
        EXPECT_FALSE(BankCodeDownloadUrl(bad).isValid()) << bad.toStdString();
}

// ---- one download over a fake client ----------------------------------------------

// Answers every GET with the response it was given, from the event loop (as
// the network does), and records the addresses asked for.
class FakeClient : public HttpClient {
public:
    FakeClient(HttpResponse response, QStringList* asked) : response_(std::move(response)), asked_(asked) {}
    // Clears the flag that the queued answer shares, so an answer still waiting in the event loop
    // finds its client gone and does not call back.
    ~FakeClient() override { *alive_ = false; }
    void get(const QUrl& url, Done done) override
    {
        *asked_ << url.toString();
        // The lambda holds copies of the flag, the response and the callback and never touches
        // this object, because it may run after the client is destroyed.
        QTimer::singleShot(0, [alive = alive_, response = response_, done = std::move(done)] {
            if (*alive)
                done(response);
        });
    }

private:
    HttpResponse response_;
    // Not owned: the list must outlive the client, so the tests declare it before the download.
    QStringList* asked_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

HttpResponse reply(int status, QByteArray body)
{
    HttpResponse r;
    r.received = true;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpResponse transportFailure(const QString& error)
{
    HttpResponse r;
    r.error = error;
    return r;
}

#ifdef Q_OS_LINUX
// Makes a folder read-only for the life of the object, even for root (who
// ignores the mode bits): the immutable flag where the file system and the
// process allow it. Where neither holds, a file-size limit makes the write
// fail part-way instead, which the replacement must survive just the same.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder)
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // For an ordinary user the mode bits are enough and nothing more needs to be undone than
        // the permissions.
        if (access(path(), W_OK) != 0)
            return;
        if (setImmutable(true)) {
            immutable_ = true;
            return;
        }
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = 4096;
        // Going over the file-size limit raises SIGXFSZ, which by default ends the process;
        // ignored, it lets the write fail with an error instead. The limit of 4096 bytes lies
        // below the 8233 bytes of the good list, so that write cannot finish.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        limited_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~ReadOnlyFolder()
    {
        // The limit goes back before the signal handler, so no write meets the low limit with the
        // default action in place. The immutable flag has to go before the permissions, since an
        // immutable folder refuses a change of mode.
        if (limited_) {
            setrlimit(RLIMIT_FSIZE, &saved_);
            signal(SIGXFSZ, oldHandler_);
        }
        if (immutable_)
            setImmutable(false);
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    const char* path() const { return encoded_.constData(); }
    bool setImmutable(bool on) const
    {
        const int fd = open(path(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        // The present flags are read first so that only the immutable bit changes and the folder's
        // other flags survive.
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    QString folder_;
    // Built from folder_, so it must stay declared after it: members are initialised in order of
    // declaration.
    QByteArray encoded_ = QFile::encodeName(folder_);
    bool immutable_ = false;
    bool limited_ = false;
    rlimit saved_{};
    sighandler_t oldHandler_ = nullptr;
};
#endif

struct DownloadCase {
    const char* name;
    HttpResponse response;
    BankCodeDownloadOutcome outcome;
    const char* reason;   // the line the window adds under its failure sentence
    bool readOnlyFolder = false;
};

// Eleven bank lines, so that a twelfth is line 12.
QByteArray elevenLines()
{
    QByteArray out;
    for (int i = 0; i < 11; ++i) out += "0040037A\r\n";
    return out;
}

TEST(BankCodeDownloadRun, ReplacesTheFileOnlyWithAGoodReply)
{
    const QByteArray good = bodyAcrossChunkBoundary();
    // Checks that the sample still straddles the boundary. The cast matters where char is signed,
    // as a lead byte would otherwise compare as negative. Taking 8193 bytes includes the trail
    // byte at 8192, so the decoded text must end in the whole character.
    ASSERT_GE(uchar(good[8191]), 0x81);   // the lead byte before the boundary
    ASSERT_TRUE(Big5::decode(good.left(8193)).endsWith(U("臺")));
    const QByteArray html = "<html><head><title>Error</title></head><body>Sorry</body></html>\r\n";
    using O = BankCodeDownloadOutcome;
    const QList<DownloadCase> cases = {
        {"a good list", reply(200, good), O::Replaced, ""},
        {"an empty body", reply(200, {}), O::BadReply, "伺服器回應無資料"},
        {"blank lines only", reply(200, "  \r\n\r\n"), O::BadReply, "伺服器回應無資料"},
        {"404 with an HTML page", reply(404, html), O::BadReply, "伺服器回應 404"},
        {"500 with an HTML page", reply(500, html), O::BadReply, "伺服器回應 500"},
        {"a list under a 3xx status", reply(302, good), O::BadReply, "伺服器回應 302"},
        {"200 with an HTML page", reply(200, html), O::BadReply, "伺服器回應網頁，不是代號資料"},
        {"an HTML page after blank lines", reply(200, "\r\n  <!DOCTYPE html>"), O::BadReply,
         "伺服器回應網頁，不是代號資料"},
        {"a line that is no bank line", reply(200, elevenLines() + "<!-- end -->"), O::BadReply,
         "第12行格式不符"},
        {"a line that is not Big5", reply(200, "0040037A\r\n00400\x80\x80\r\n"), O::BadReply,
         "第2行含有非Big5字元"},
        {"a line with a tab", reply(200, "0040037A\tB"), O::BadReply, "第1行含有控制字元"},
        {"no connection", transportFailure(u"Connection refused"_s), O::RequestFailed, "無法連線至伺服器"},
        {"a good list, the folder read-only", reply(200, good), O::WriteFailed, "BankCode.dat 無法寫入", true},
    };
    const QByteArray old = big5("0040037舊的清單\r\n");
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        const QString target = folder.file(u"BankCode.dat"_s);
        writeFileBytes(target, old);
#ifdef Q_OS_LINUX
        // Declared after folder, so it is destroyed first and the folder is writable again when
        // its own clean-up runs, even if the body is left early.
        std::optional<ReadOnlyFolder> readOnly;
        if (c.readOnlyFolder)
            readOnly.emplace(folder.path());
#else
        if (c.readOnlyFolder)
            continue;
#endif
        QStringList asked;
        BankCodeDownload download(std::make_unique<FakeClient>(c.response, &asked),
                                  BankCodeDownloadUrl(u"https://bank.example:443"_s), target);
        std::optional<BankCodeDownloadResult> result;
        int calls = 0;
        download.start([&](const BankCodeDownloadResult& r) { result = r; ++calls; });
        const QDeadlineTimer deadline(5000);
        while (!result && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // One more round after the result has arrived gives a second callback the chance to show
        // up in calls.
        QCoreApplication::processEvents();
#ifdef Q_OS_LINUX
        // Lifted before the first assertion and before the file is read back.
        readOnly.reset();
#endif
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(asked, QStringList{u"https://bank.example:443/ebank/RemitBankID_DownLoad.asp"_s});
        EXPECT_EQ(result->outcome, c.outcome);
        EXPECT_EQ(result->reason, QString::fromUtf8(c.reason));
        // Failure must leave the old list byte for byte, not empty or half written.
        EXPECT_EQ(readFileBytes(target), c.outcome == O::Replaced ? good : old);
        // Nothing is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"BankCode.dat"_s});
        if (c.outcome == O::RequestFailed || c.outcome == O::WriteFailed) {
            EXPECT_FALSE(result->detail.isEmpty());
        }
    }
}

TEST(BankCodeDownloadRun, AGoodListCreatesAMissingFile)
{
    TempProgramFolder folder;
    const QString target = folder.file(u"BankCode.dat"_s);
    // Applied without a client or event loop. The bytes are stored as received, so no line end is
    // added after the only line.
    const BankCodeDownloadResult r = ApplyBankCodeResponse(reply(200, "0040037A"), target);
    EXPECT_EQ(r.outcome, BankCodeDownloadOutcome::Replaced);
    EXPECT_EQ(readFileBytes(target), QByteArray("0040037A"));
}

TEST(BankCodeDownloadRun, AnInvalidAddressFailsAtOnceWithoutARequest)
{
    TempProgramFolder folder;
    QStringList asked;
    BankCodeDownload download(std::make_unique<FakeClient>(reply(200, "0040037A"), &asked), QUrl(),
                              folder.file(u"BankCode.dat"_s));
    std::optional<BankCodeDownloadResult> result;
    // No events are processed here: the callback has to run inside start() itself, and the empty
    // list of addresses shows that the client was not asked.
    download.start([&](const BankCodeDownloadResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, BankCodeDownloadOutcome::RequestFailed);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(BankCodeDownloadRun, AnAbandonedDownloadNeitherWritesNorCallsBack)
{
    TempProgramFolder folder;
    const QString target = folder.file(u"BankCode.dat"_s);
    writeFileBytes(target, "0040037Old");
    QStringList asked;
    bool called = false;
    {
        // The request goes out inside start(), hence the one recorded address, but its answer is
        // still queued when the block ends. Leaving the block destroys the download, and the
        // events processed afterwards are where a late answer would write or call back.
        BankCodeDownload download(std::make_unique<FakeClient>(reply(200, "0040037New"), &asked),
                                  BankCodeDownloadUrl(u"https://bank.example"_s), target);
        download.start([&](const BankCodeDownloadResult&) { called = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(readFileBytes(target), QByteArray("0040037Old"));
}

} // namespace

// The lock stays held for the whole call, so waiting cannot succeed and the result is a failed
// write with the busy text, although the reply itself is good. The old list must still be there.
TEST(BankCodeDownloadRun, AGoodListWaitsForAnotherCopysSaveOfTheList)
{
    TempProgramFolder folder;
    const QString target = folder.file(u"BankCode.dat"_s);
    writeFileBytes(target, "0040037OLD");
    const ScopedSharedWriteWait shortWait(100);
    SharedFileLock other(target);
    ASSERT_EQ(other.lock(), SharedFileLock::Outcome::Held);
    const BankCodeDownloadResult r = ApplyBankCodeResponse(reply(200, "0040037A"), target);
    EXPECT_EQ(r.outcome, BankCodeDownloadOutcome::WriteFailed);
    EXPECT_EQ(r.detail, BusyFileText());
    EXPECT_EQ(readFileBytes(target), QByteArray("0040037OLD"));
}
