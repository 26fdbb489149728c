/*
 * Fetches the bank list and overwrites the target file only after the whole reply has passed its
 * checks. The constructor takes the client, address and target; start() sends the request and
 * hands the response to ApplyBankCodeResponse. That function tests transport, then status, then
 * body, and writes last, so a reply refused at an earlier step leaves the file untouched. Each
 * failure becomes an outcome with a short reason for the user.
 */
#include "datastore/BankCodeDownload.h"

#include "common/TextProcs.h"
#include "datastore/SharedFileWrite.h"
#include "platform/Big5Text.h"

#include <utility>

QUrl BankCodeDownloadUrl(const QString& server)
{
    // Strict parsing makes a malformed address invalid, where QUrl's default tolerant mode would
    // try to repair it.
    QUrl url(server.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()
        || !url.userInfo().isEmpty() || !url.query().isEmpty() || !url.fragment().isEmpty())
        return {};
    // setPath() below replaces the whole path, so a server given with a path of its own is refused
    // rather than having that path silently dropped.
    const QString path = url.path();
    if (!path.isEmpty() && path != QLatin1String("/"))
        return {};
    url.setPath(QString::fromLatin1(BankCodeDownloadPath));
    return url;
}

namespace {
bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

constexpr int CodeLength = 7;
} // namespace

BankListCheck CheckBankCodeReply(const QByteArray& body)
{
    const QList<QByteArray> lines = Big5::splitLines(body);
    int bankLines = 0;
    bool content = false;   // a line that is not blank came before
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        bool valid = true;
        const QString text = Big5::decode(lines[i], &valid);
        if (!valid)
            return {BankListFault::NotBig5, number};
        // A bank line starts with a digit, so a reply opening with "<" is a
        // web page (an error or log-in page sent with status 200), whatever
        // its line ends.
        const QString trimmed = text.trimmed();
        // Only the first non-blank line can be taken for a web page; a later line starting with
        // "<" fails the digit test below and is reported as NotBankLine.
        if (!content && trimmed.startsWith(QLatin1Char('<')))
            return {BankListFault::HtmlPage, number};
        content = content || !trimmed.isEmpty();
        // This runs before the blank-line skip, so a line holding nothing but a tab is refused,
        // not passed over.
        for (QChar c : text) {
            if (isControl(c))
                return {BankListFault::ControlCharacter, number};
        }
        // Skipped lines still count in the numbering, so a reported number matches the line's
        // place in the reply.
        if (TrimText(text).isEmpty())
            continue;
        // The length test comes first and keeps text[k] in range. "1234567" fails it for want of a
        // name; "1234567" plus one space passes it but is refused below because the rest is blank.
        bool code = text.size() > CodeLength;
        for (int k = 0; code && k < CodeLength; ++k)
            code = isAsciiDigit(text[k]);
        if (!code || TrimText(text.mid(CodeLength)).isEmpty())
            return {BankListFault::NotBankLine, number};
        ++bankLines;
    }
    if (bankLines == 0)
        return {BankListFault::Empty, 0};
    return {};
}

namespace {

QString failureReason(HttpFailure failure)
{
    // There is no default label, so a compiler that checks enum switches can point out an
    // enumerator added without a text.
    switch (failure) {
    case HttpFailure::Connection: return QStringLiteral("無法連線至伺服器");
    case HttpFailure::Certificate: return QStringLiteral("憑證無法驗證");
    case HttpFailure::TimedOut: return QStringLiteral("逾時");
    case HttpFailure::Interrupted: return QStringLiteral("連線中斷");
    case HttpFailure::TooLarge: return QStringLiteral("伺服器回應過大");
    case HttpFailure::Redirected: return QStringLiteral("伺服器轉址至其他網站");
    case HttpFailure::Other: break;
    }
    return QStringLiteral("連線失敗");
}

QString faultReason(const BankListCheck& check)
{
    switch (check.fault) {
    case BankListFault::None: return {};
    case BankListFault::Empty: return QStringLiteral("伺服器回應無資料");
    case BankListFault::HtmlPage: return QStringLiteral("伺服器回應網頁，不是代號資料");
    case BankListFault::NotBig5: return QStringLiteral("第%1行含有非Big5字元").arg(check.line);
    case BankListFault::ControlCharacter: return QStringLiteral("第%1行含有控制字元").arg(check.line);
    case BankListFault::NotBankLine: return QStringLiteral("第%1行格式不符").arg(check.line);
    }
    return {};
}

} // namespace

BankCodeDownloadResult ApplyBankCodeResponse(const HttpResponse& response, const QString& targetPath)
{
    using Outcome = BankCodeDownloadOutcome;
    if (!response.received)
        return {Outcome::RequestFailed, response.error, failureReason(response.failure)};
    if (response.status < 200 || response.status > 299)
        return {Outcome::BadReply, QStringLiteral("HTTP %1").arg(response.status),
                QStringLiteral("伺服器回應 %1").arg(response.status)};
    // The check only reads the body; the bytes written below are the ones received, with no
    // re-encoding.
    const BankListCheck check = CheckBankCodeReply(response.body);
    if (!check.ok())
        return {Outcome::BadReply, {}, faultReason(check)};
    // The list is replaced whole, whatever it held, but never in the middle
    // of another copy's save of it.
    const SharedWriteResult written = WriteSharedFile(targetPath, response.body, nullptr);
    if (!written.written())
        return {Outcome::WriteFailed, written.text, QStringLiteral("BankCode.dat 無法寫入")};
    return {Outcome::Replaced, {}, {}};
}

BankCodeDownload::BankCodeDownload(std::unique_ptr<HttpClient> client, QUrl url, QString targetPath)
    : url_(std::move(url)), target_(std::move(targetPath)), client_(std::move(client))
{
}

BankCodeDownload::~BankCodeDownload() = default;

void BankCodeDownload::start(Finished finished)
{
    // Stored before get() is called, because the client may answer before get() returns and the
    // callback uses finished_.
    finished_ = std::move(finished);
    // An invalid address, which is what BankCodeDownloadUrl gives for a refused server, ends here
    // without a request. A null client is reported the same way.
    if (!url_.isValid() || !client_) {
        finished_({BankCodeDownloadOutcome::RequestFailed,
                   QStringLiteral("The download address is not an https address"),
                   QStringLiteral("下載網址設定有誤")});
        return;
    }
    client_->get(url_, [this](const HttpResponse& response) {
        finished_(ApplyBankCodeResponse(response, target_));
    });
}
