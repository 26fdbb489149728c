#pragma once
// The bank-code download's HTTP client over Qt Network.
//
// The server's certificate is verified against the system's trust store;
// there is no way to skip that. A caller may add certificate authorities of
// its own (the tests' throwaway one) through Options, for this client only.
// A redirect is followed only to the same scheme, host and port. The whole
// request has a time-out, after which it fails; a body larger than the limit
// fails too, so that no server can keep the download waiting or growing.

#include "datastore/BankCodeDownload.h"

#include <QList>
#include <QPointer>
#include <QSslCertificate>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class BankCodeDownloadQtClient : public HttpClient {
public:
    struct Options {
        std::chrono::milliseconds timeout{60000};
        qint64 maxBodyBytes = 16 * 1024 * 1024;
        // Trusted besides the system's certificate authorities.
        QList<QSslCertificate> extraCaCertificates;
    };

    BankCodeDownloadQtClient();
    explicit BankCodeDownloadQtClient(Options options);
    ~BankCodeDownloadQtClient() override;

    void get(const QUrl& url, Done done) override;

private:
    void finish(const HttpResponse& response);
    void abandon();

    Options options_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::unique_ptr<QTimer> deadline_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    QString abortReason_;   // set when we cut the request short ourselves
    HttpFailure abortFailure_ = HttpFailure::Other;
    Done done_;
    quint64 serial_ = 0;    // which request a queued answer belongs to
};
