#pragma once
// The bank-code download: one HTTPS GET of the bank's published list of banks
// and branches, checked whole, then stored over BankCode.dat byte for byte.
//
// The request goes through HttpClient, a small interface: the program gives
// the Qt Network client (datastore/ui/BankCodeDownloadQtClient.h), tests give
// a fake one. Nothing here touches the network or a widget.
//
// A reply replaces the file only when it is a 2xx response whose body is a
// bank list (CheckBankCodeReply); anything else is a failure and the old file
// stays as it was. The replacement is atomic: a failed write leaves the old
// file whole.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// Why no whole HTTP response arrived.
enum class HttpFailure {
    Connection,    // no connection could be made
    Certificate,   // the server's certificate could not be verified
    TimedOut,      // the request's time limit passed
    Interrupted,   // the connection closed part-way through
    TooLarge,      // the body grew past the client's limit
    Redirected,    // a redirect to another scheme, host or port
    Other,
};

// What came back from one GET.
struct HttpResponse {
    // False when no whole HTTP response arrived: no connection, a TLS
    // failure, a time-out, a connection closed part-way through the body.
    bool received = false;
    QString error;        // the description when !received
    int status = 0;       // HTTP status code when received
    QByteArray body;      // the body as it arrived (already de-compressed)
    HttpFailure failure = HttpFailure::Connection;   // when !received
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Starts one GET of `url`, with no body and no header of the program's
    // own. `done` is called exactly once, from the event loop or before get()
    // returns. Destroying the client abandons the request: `done` is then
    // never called.
    virtual void get(const QUrl& url, Done done) = 0;
};

// The path of the list on the server.
inline constexpr char BankCodeDownloadPath[] = "/ebank/RemitBankID_DownLoad.asp";

// `server` (scheme, host and port, as the build setting holds it) joined
// with the path. An invalid QUrl when the server is not an https address.
QUrl BankCodeDownloadUrl(const QString& server = QStringLiteral(MEDIATOOL_BANKCODE_SERVER));

// ---- the reply check --------------------------------------------------------

enum class BankListFault {
    None,
    Empty,             // no byte, or no line that names a bank
    HtmlPage,          // the first line that is not blank starts with "<": a web page
    NotBig5,           // a line holds bytes that are not code page 950
    ControlCharacter,  // a line holds a character below U+0020 or U+007F
                       // (a lone LF, a tab, a NUL...)
    NotBankLine,       // a non-blank line is not 7 digits followed by a name
};

struct BankListCheck {
    BankListFault fault = BankListFault::None;
    int line = 0;      // 1-based number of the offending line, 0 for Empty
    bool ok() const { return fault == BankListFault::None; }
};

// Tells whether `body` can stand as BankCode.dat: lines ended by CR LF or a
// lone CR (the last may have no end), every line valid Big5 with no control
// character, every line that is not blank (after trimming spaces and
// ideographic spaces) seven ASCII digits then a name that is not blank, and
// at least one such line; a reply whose first non-blank line starts with "<"
// is told apart as a web page. Takes any bytes; a pure function.
BankListCheck CheckBankCodeReply(const QByteArray& body);

// ---- one download -----------------------------------------------------------

enum class BankCodeDownloadOutcome {
    Replaced,        // the file now holds the reply body
    RequestFailed,   // no whole response (HttpResponse::received false)
    BadReply,        // not 2xx, or the body is no bank list
    WriteFailed,     // the file could not be replaced (or another save of it
                     // held it too long); it is unchanged
};

struct BankCodeDownloadResult {
    BankCodeDownloadOutcome outcome = BankCodeDownloadOutcome::RequestFailed;
    // The system's description (RequestFailed, WriteFailed), or for a write
    // that could not take the file's lock the program's own refusal.
    QString detail;
    // Why it failed, in a few words for the user ("伺服器回應 500",
    // "第12行格式不符", "憑證無法驗證", "逾時"...); empty when replaced.
    QString reason;
};

// Checks one response and, when it is good, replaces `targetPath` with its
// body atomically.
BankCodeDownloadResult ApplyBankCodeResponse(const HttpResponse& response,
                                             const QString& targetPath);

// One download over a client: start() sends the GET, checks the reply and
// replaces the target. Destroying the object abandons a download still
// running (the target is not touched and `finished` is not called).
class BankCodeDownload {
public:
    using Finished = std::function<void(const BankCodeDownloadResult&)>;

    BankCodeDownload(std::unique_ptr<HttpClient> client, QUrl url, QString targetPath);
    ~BankCodeDownload();

    // `finished` is called exactly once, possibly before start() returns
    // (a client that answers at once, an invalid address). Call once. The
    // object must outlive the call of `finished`: let go of it afterwards.
    void start(Finished finished);

private:
    QUrl url_;
    QString target_;
    Finished finished_;
    std::unique_ptr<HttpClient> client_;   // last: goes first, taking its callback
};
