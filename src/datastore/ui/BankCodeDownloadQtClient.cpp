/*
 * Runs one HTTP GET at a time over Qt Network and hands its outcome to a callback as an
 * HttpResponse. get() drops the request before it, then starts the new one and a deadline timer;
 * the reply's signals gather the body and, at the end, sort the outcome into a received response,
 * a cut made by this client or a network failure. The answer goes through the event loop with the
 * request's serial number, so one overtaken by a newer get() is discarded. Both reply handlers
 * share the body, the abort reason and the callback, and so first check that their reply is still
 * the current one.
 */
#include "datastore/ui/BankCodeDownloadQtClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <utility>

namespace {
// Errors that come with a whole HTTP response (a 4xx or 5xx status): the
// status decides. Every other error means no whole response arrived.
bool isHttpStatusError(QNetworkReply::NetworkError e)
{
    // Relies on Qt numbering its errors in groups: a 404 arrives as ContentNotFoundError, which
    // lies between the first two bounds.
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
           || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// What the user is told of an error that left no whole response.
HttpFailure failureOf(QNetworkReply::NetworkError e)
{
    // A request this client aborts itself is not looked up here: the finished handler takes
    // abortReason_ first.
    switch (e) {
    case QNetworkReply::SslHandshakeFailedError: return HttpFailure::Certificate;
    case QNetworkReply::TimeoutError: return HttpFailure::TimedOut;
    case QNetworkReply::RemoteHostClosedError: return HttpFailure::Interrupted;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError: return HttpFailure::Redirected;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return HttpFailure::Connection;
    default: return HttpFailure::Other;
    }
}
} // namespace

BankCodeDownloadQtClient::BankCodeDownloadQtClient() : BankCodeDownloadQtClient(Options{}) {}

BankCodeDownloadQtClient::BankCodeDownloadQtClient(Options options)
    : options_(std::move(options)),
      manager_(std::make_unique<QNetworkAccessManager>()),
      deadline_(std::make_unique<QTimer>())
{
    deadline_->setSingleShot(true);
    QObject::connect(deadline_.get(), &QTimer::timeout, manager_.get(), [this] {
        if (reply_) {
            // The reason must be set before abort(), which runs the finished handler within the
            // call, and that handler reads it.
            abortReason_ = QStringLiteral("The request timed out");
            abortFailure_ = HttpFailure::TimedOut;
            reply_->abort();   // finishes the reply at once
        }
    });
}

BankCodeDownloadQtClient::~BankCodeDownloadQtClient()
{
    abandon();
}

void BankCodeDownloadQtClient::abandon()
{
    // The callback and reply_ are cleared and the signals cut before abort(), because abort()
    // emits finished at once and the handler would otherwise queue an answer for a request nobody
    // waits for.
    deadline_->stop();
    done_ = nullptr;
    if (QNetworkReply* reply = reply_.data()) {
        reply_.clear();
        reply->disconnect(manager_.get());
        reply->abort();
        reply->deleteLater();
    }
}

void BankCodeDownloadQtClient::get(const QUrl& url, Done done)
{
    abandon();
    // An answer already queued for the request before still carries the old number and is dropped
    // when it arrives.
    ++serial_;
    done_ = std::move(done);
    body_.clear();
    abortReason_.clear();
    abortFailure_ = HttpFailure::Other;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // setCaCertificates() replaces the whole list, so the system's authorities are put in again
    // beside the extra ones.
    if (!options_.extraCaCertificates.isEmpty())
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates()
                              + options_.extraCaCertificates);
    request.setSslConfiguration(tls);

    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::readyRead, manager_.get(), [this, reply] {
        if (reply != reply_)
            return;
        body_ += reply->readAll();
        // A body of exactly maxBodyBytes passes; with the default limit, byte 16777217 ends the
        // request.
        if (body_.size() > options_.maxBodyBytes) {
            abortReason_ = QStringLiteral("The reply is larger than %1 bytes")
                               .arg(options_.maxBodyBytes);
            abortFailure_ = HttpFailure::TooLarge;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, manager_.get(), [this, reply] {
        if (reply != reply_)
            return;
        deadline_->stop();
        reply_.clear();
        reply->deleteLater();

        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        // Tested before the status, since a request cut for its size may already have a valid
        // status and part of a body.
        if (!abortReason_.isEmpty()) {
            response.error = abortReason_;
            response.failure = abortFailure_;
        } else if ((error == QNetworkReply::NoError || isHttpStatusError(error)) && status.isValid()) {
            // An HTTP error page counts as received: a 404 comes back with status 404 and its
            // body, and failure is left alone.
            response.received = true;
            response.status = status.toInt();
            response.body = body_ + reply->readAll();
        } else {
            response.error = reply->errorString();
            response.failure = failureOf(error);
        }
        body_.clear();
        // Told from the event loop, never from inside Qt Network's own
        // signals: the caller may show a modal box or start again.
        QMetaObject::invokeMethod(
            manager_.get(),
            [this, serial = serial_, response = std::move(response)] {
                if (serial == serial_)
                    finish(response);
            },
            Qt::QueuedConnection);
    });
    deadline_->start(options_.timeout);
}

void BankCodeDownloadQtClient::finish(const HttpResponse& response)
{
    // Nothing of this object is touched after `done` runs.
    const Done done = std::exchange(done_, nullptr);
    // An empty callback is allowed; the answer then goes nowhere.
    if (done)
        done(response);
}
