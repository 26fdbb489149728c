// The bank-code download over the real Qt Network client, against an HTTPS
// server on 127.0.0.1 with certificates made when the tests start.

#include "datastore/BankCodeDownload.h"
#include "datastore/ui/BankCodeDownloadQtClient.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// String literals here are UTF-8, while the lists these tests serve and compare are Big5 bytes, so
// each Chinese literal passes through here before it joins a body.
QByteArray big5(const char* utf8) { return Big5::encode(QString::fromUtf8(utf8)); }

// A throwaway certificate authority, a server certificate it signed for
// 127.0.0.1, and a self-signed certificate for 127.0.0.1 that nobody trusts.
struct TestCertificates {
    QSslCertificate ca;
    QSslCertificate server;
    QSslKey serverKey;
    QSslCertificate stranger;
    QSslKey strangerKey;
    QString error;   // set when they could not be made
};

// Runs one openssl command in `dir` and returns an empty string on success or a text saying what
// went wrong, so callers test for emptiness. The waits are bounded: at most 10 s to start, 60 s to
// finish and 5 s more after a kill.
QString runOpenssl(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    // openssl writes its complaints to standard error; merging the channels lets the readAll()
    // below put them in the returned text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(u"openssl"_s, args);
    if (!p.waitForStarted(10000))
        return u"openssl did not start: "_s + p.errorString();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return u"openssl did not finish"_s;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return u"openssl "_s + args.join(u' ') + u": "_s + QString::fromLocal8Bit(p.readAll());
    return {};
}

// Makes keys and certificates in a temporary folder and loads them into memory, so nothing depends
// on the folder once it is deleted on return. On failure `error` is set and the other fields may
// be null.
TestCertificates makeCertificates()
{
    TestCertificates c;
    QTemporaryDir dir;
    const QString d = dir.path();
    // Shared by the three steps that make a key. -nodes leaves the key files unencrypted, so they
    // can be read back without a passphrase.
    const QStringList ec = {u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s};
    // A client asked for an IP address looks for it in the subjectAltName, not in the CN, so the
    // server certificate needs this extension. It is passed to the signing step as a file.
    writeFileBytes(QDir(d).filePath(u"server.ext"_s),
                   "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    // The order matters: the third step signs server.csr with ca.crt and ca.key, so the first two
    // must have written them. The fourth is independent and signs itself.
    const QList<QStringList> steps = {
        QStringList{u"req"_s, u"-x509"_s} + ec
            + QStringList{u"-keyout"_s, u"ca.key"_s, u"-out"_s, u"ca.crt"_s, u"-days"_s, u"2"_s,
                          u"-subj"_s, u"/CN=Throwaway test CA"_s},
        QStringList{u"req"_s} + ec
            + QStringList{u"-keyout"_s, u"server.key"_s, u"-out"_s, u"server.csr"_s, u"-subj"_s, u"/CN=127.0.0.1"_s},
        QStringList{u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.crt"_s, u"-CAkey"_s,
                    u"ca.key"_s, u"-CAcreateserial"_s, u"-out"_s, u"server.crt"_s, u"-days"_s, u"2"_s,
                    u"-extfile"_s, u"server.ext"_s},
        QStringList{u"req"_s, u"-x509"_s} + ec
            + QStringList{u"-keyout"_s, u"stranger.key"_s, u"-out"_s, u"stranger.crt"_s, u"-days"_s, u"2"_s,
                          u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s},
    };
    for (const QStringList& step : steps) {
        c.error = runOpenssl(d, step);
        // The first failing step ends the work, and its message reaches the caller in `error`.
        if (!c.error.isEmpty())
            return c;
    }
    // A file that holds no readable certificate gives a null one here instead of failing at once;
    // the isNull() check below turns that into an error.
    const auto cert = [&](const char* name) {
        const QList<QSslCertificate> list = QSslCertificate::fromData(readFileBytes(QDir(d).filePath(QLatin1String(name))));
        return list.isEmpty() ? QSslCertificate() : list.first();
    };
    const auto key = [&](const char* name) {
        // The algorithm must be named when a key is loaded, and it has to match the "ec" asked for
        // in the openssl arguments.
        return QSslKey(readFileBytes(QDir(d).filePath(QLatin1String(name))), QSsl::Ec);
    };
    c.ca = cert("ca.crt");
    c.server = cert("server.crt");
    c.serverKey = key("server.key");
    c.stranger = cert("stranger.crt");
    c.strangerKey = key("stranger.key");
    if (c.ca.isNull() || c.server.isNull() || c.serverKey.isNull() || c.stranger.isNull() || c.strangerKey.isNull())
        c.error = u"the certificates made could not be read"_s;
    return c;
}

const TestCertificates& certificates()
{
    // Made on the first call and kept for the rest of the run, so openssl runs for one set however
    // many tests ask. A failure is kept as well, and each later test then reports the same error.
    static const TestCertificates c = makeCertificates();
    return c;
}

// An HTTPS server on 127.0.0.1 that answers each request as told.
class TestServer {
public:
    enum class Mode {
        Answer,         // sends `response` whole, then closes
        CloseMidBody,   // announces the whole body, sends half, closes
        Silent,         // takes the request and never answers
    };

    // Starts listening at once. The lambdas capture `this`, so the object must outlive its
    // connections; each test keeps it on the stack while the download runs.
    TestServer(const QSslCertificate& cert, const QSslKey& key)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(cert);
        tls.setPrivateKey(key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);   // no client certificate
        server_.setSslConfiguration(tls);
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. QSslServer hands out QSslSocket objects, which is what makes the downcast below
        // valid.
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                serve(static_cast<QSslSocket*>(socket));
        });
        // Port 0 lets the system pick a free port, which port() then reports. Tests can therefore
        // run side by side without agreeing on a number.
        listening = server_.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return server_.serverPort(); }
    QString address() const { return u"https://127.0.0.1:%1"_s.arg(port()); }

    // `mode` and `response` are read when a request's head is complete, so a test sets them before
    // it starts the download.
    Mode mode = Mode::Answer;
    QByteArray response;
    bool listening = false;
    QList<QByteArray> requests;   // each request's head, as received

private:
    // Collects bytes until a whole request head is in, records it and then acts on `mode`. The
    // socket deletes itself on disconnection, which also releases the lambda and the buffer it
    // shares.
    void serve(QSslSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A head may arrive in several pieces. Until the blank line is found the bytes stay in
            // the buffer and the next readyRead tries again.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // The 4 keeps the closing blank line, so even the last header in the recorded head
            // ends in a line break and can be matched as "\r\n...\r\n".
            requests << buffer->left(end + 4);
            buffer->clear();
            switch (mode) {
            case Mode::Answer:
                socket->write(response);
                // disconnectFromHost() sends what is still queued before it closes, so the
                // response is not cut short.
                socket->disconnectFromHost();
                break;
            case Mode::CloseMidBody: {
                // Halves the body but keeps the head whole. With goodList() the head announces
                // 13824 bytes and 6912 follow, so the client can tell that the reply is
                // incomplete.
                const qsizetype headEnd = response.indexOf("\r\n\r\n") + 4;
                socket->write(response.left(headEnd + (response.size() - headEnd) / 2));
                socket->disconnectFromHost();
                break;
            }
            case Mode::Silent:
                break;
            }
        });
    }

    QSslServer server_;
};

// Content-Length is taken from the real body, so an empty body announces 0. Text in `extraHeaders`
// must bring its own "\r\n" after each header, because the next header is joined on directly.
QByteArray httpResponse(const QByteArray& statusLine, const QByteArray& body,
                        const QByteArray& extraHeaders = {})
{
    return statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// Gives 601 lines: 600 of 21 Big5 bytes plus "\r\n" (13800 bytes) and a last one of 24 bytes with
// no line end, 13824 in all. The success test thus also covers a list without a final line break.
QByteArray goodList()
{
    QByteArray body;
    for (int i = 0; i < 600; ++i)
        body += big5("0040037臺灣銀行營業部") + "\r\n";
    return body + big5("9900018Korvane總行營業部");
}

// What a download left behind: `result` stays empty if the callback never came, and `file` is the
// target as read after the wait.
struct DownloadRun {
    std::optional<BankCodeDownloadResult> result;
    QByteArray file;
};

class RealClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with null
        // certificates.
        if (!certificates().error.isEmpty())
            GTEST_FAIL() << certificates().error.toStdString();
        target = folder.file(u"BankCode.dat"_s);
        // The target starts with a known list that differs from goodList(), so a replaced file and
        // an untouched one can be told apart.
        writeFileBytes(target, old);
    }

    // One download of `server` through the real client; waits at most 60 s,
    // the client's own time-out.
    DownloadRun download(const QString& server, BankCodeDownloadQtClient::Options options = trusting())
    {
        // Declared before the download object because the callback writes into it by reference;
        // locals are destroyed in reverse order, so `run` outlives `d`.
        DownloadRun run;
        BankCodeDownload d(std::make_unique<BankCodeDownloadQtClient>(options), BankCodeDownloadUrl(server),
                           target);
        d.start([&run](const BankCodeDownloadResult& r) { run.result = r; });
        // The test server lives in this same thread. qWaitFor keeps the event loop turning, which
        // lets both the client and the server make progress. If the wait fails, the run is still
        // returned and the caller's has_value() check stops there.
        EXPECT_TRUE(QTest::qWaitFor([&run] { return run.result.has_value(); }, 60000));
        run.file = readFileBytes(target);
        return run;
    }

    // Options with the test CA added, without which the client refuses the server's certificate,
    // as the "system store alone" case shows.
    static BankCodeDownloadQtClient::Options trusting()
    {
        BankCodeDownloadQtClient::Options o;
        o.extraCaCertificates = {certificates().ca};
        return o;
    }

    TempProgramFolder folder;
    QString target;
    const QByteArray old = big5("0040037舊的清單\r\n");
};

// The file must end up byte for byte equal to the body sent, and one request must have been
// enough. The port belongs in the Host header because it is not the default for HTTPS.
TEST_F(RealClientTest, AGoodReplyReplacesTheFileAfterOneExactRequest)
{
    TestServer server(certificates().server, certificates().serverKey);
    ASSERT_TRUE(server.listening);
    const QByteArray body = goodList();
    server.response = httpResponse("HTTP/1.1 200 OK", body);
    const DownloadRun run = download(server.address());
    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->outcome, BankCodeDownloadOutcome::Replaced) << run.result->detail.toStdString();
    EXPECT_EQ(run.file, body);
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests.first();
    EXPECT_TRUE(head.startsWith("GET /ebank/RemitBankID_DownLoad.asp HTTP/1.1\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"))
        << head.toStdString();
    EXPECT_FALSE(head.contains("Content-Length")) << head.toStdString();
}

// What one failing download is expected to produce; `name` labels the case in the test output.
struct FailureCase {
    const char* name;
    BankCodeDownloadOutcome outcome;
    int requests;         // how many requests the server should see; -1: not checked
    const char* reason;   // the line the window adds under its failure sentence
};

// Each block builds its own server, so request counts start at zero, but all share one target
// file. A case that changed the file would make the later checks fail too.
TEST_F(RealClientTest, EveryFailureEndsAndLeavesTheFileAlone)
{
    using O = BankCodeDownloadOutcome;
    const QByteArray body = goodList();
    const QByteArray html = "<html><body>Not here</body></html>";
    const auto check = [&](const FailureCase& c, const DownloadRun& run, const TestServer* server) {
        SCOPED_TRACE(c.name);
        // Inside a lambda an ASSERT returns from the lambda alone, so the remaining cases still
        // run.
        ASSERT_TRUE(run.result.has_value());
        EXPECT_EQ(run.result->outcome, c.outcome) << run.result->detail.toStdString();
        EXPECT_EQ(run.result->reason, QString::fromUtf8(c.reason)) << run.result->detail.toStdString();
        EXPECT_EQ(run.file, old);
        // The folder must hold the target and nothing else, hidden files included, so a failed
        // download may not leave a partial file beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"BankCode.dat"_s});
        if (server && c.requests >= 0) {
            EXPECT_EQ(server->requests.size(), c.requests);
        }
    };

    {   // A certificate from an authority the client was not given.
        TestServer server(certificates().stranger, certificates().strangerKey);
        server.response = httpResponse("HTTP/1.1 200 OK", body);
        check({"a certificate nobody vouches for", O::RequestFailed, 0, "憑證無法驗證"}, download(server.address()), &server);
    }
    {   // Our authority, but only the system's trust store on the client side.
        TestServer server(certificates().server, certificates().serverKey);
        server.response = httpResponse("HTTP/1.1 200 OK", body);
        check({"the system store alone", O::RequestFailed, 0, "憑證無法驗證"},
              download(server.address(), BankCodeDownloadQtClient::Options{}), &server);
    }
    {   // Nothing listens on the port.
        // Listening for a moment and closing again yields a port number that was free just now.
        // There is no server object, so the request count is not checked.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        check({"a closed port", O::RequestFailed, 0, "無法連線至伺服器"}, download(u"https://127.0.0.1:%1"_s.arg(port)), nullptr);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        server.mode = TestServer::Mode::CloseMidBody;
        server.response = httpResponse("HTTP/1.1 200 OK", body);
        check({"a server that closes mid-body", O::RequestFailed, 1, "連線中斷"}, download(server.address()), &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        server.mode = TestServer::Mode::Silent;
        BankCodeDownloadQtClient::Options quick = trusting();
        // Far below the 60 s that download() waits, so the client's own time-out ends this case.
        quick.timeout = 2s;
        // On a busy machine the time-out may strike before the request is
        // through; either way the wait ends.
        check({"a server that never answers", O::RequestFailed, -1, "逾時"}, download(server.address(), quick), &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        server.response = httpResponse("HTTP/1.1 500 Internal Server Error", html);
        check({"500 with a page", O::BadReply, 1, "伺服器回應 500"}, download(server.address()), &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        // The status is a success here, so the page has to be recognised by something other than
        // the status code.
        server.response = httpResponse("HTTP/1.1 200 OK", html);
        check({"200 with a page", O::BadReply, 1, "伺服器回應網頁，不是代號資料"}, download(server.address()),
              &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        server.response = httpResponse("HTTP/1.1 200 OK", {});
        check({"200 with no body", O::BadReply, 1, "伺服器回應無資料"}, download(server.address()), &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        QByteArray twelve;
        for (int i = 0; i < 11; ++i) twelve += big5("0040037臺灣銀行營業部") + "\r\n";
        server.response = httpResponse("HTTP/1.1 200 OK", twelve + "0040037");
        check({"a twelfth line without a name", O::BadReply, 1, "第12行格式不符"}, download(server.address()),
              &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        server.response = httpResponse("HTTP/1.1 404 Not Found", html);
        check({"404 with a page", O::BadReply, 1, "伺服器回應 404"}, download(server.address()), &server);
    }
    {   // Same server and port under another name: another host.
        // A count of one request shows that the redirect was not followed, as the target is this
        // same server and would have recorded a second.
        TestServer server(certificates().server, certificates().serverKey);
        server.response = httpResponse(
            "HTTP/1.1 302 Found", {},
            "Location: https://localhost:" + QByteArray::number(server.port()) + "/ebank/RemitBankID_DownLoad.asp\r\n");
        check({"a redirect to another host", O::RequestFailed, 1, "伺服器轉址至其他網站"}, download(server.address()), &server);
    }
    {
        TestServer server(certificates().server, certificates().serverKey);
        BankCodeDownloadQtClient::Options small = trusting();
        // The good list's 13824 bytes are well over 1000, so a reply that would otherwise be
        // accepted fails on size alone.
        small.maxBodyBytes = 1000;
        server.response = httpResponse("HTTP/1.1 200 OK", body);
        check({"a body over the limit", O::RequestFailed, 1, "伺服器回應過大"}, download(server.address(), small), &server);
    }
}

} // namespace
