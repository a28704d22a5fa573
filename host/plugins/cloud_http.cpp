/*
 * Holds the HTTP plumbing the cloud clients share. send starts one request on the caller's
 * QNetworkAccessManager and races it against a single deadline and a size cap. It folds the
 * outcome into an HttpReply that keeps transport failures apart from answered statuses. The other
 * helpers build JSON requests, take a loopback emulator address from the environment and map HTTP
 * statuses to canonical error codes.
 */
#include "cloud_http.h"

#include "network_json.h"

#include <QCoro/QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkReply>
#include <QTimer>

namespace plugins::cloud {

std::optional<nlohmann::json> HttpReply::json() const
{
    return decodeNetworkJson<nlohmann::json>(body);
}

QCoro::Task<HttpReply> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray verb,
                            QByteArray body, std::chrono::milliseconds timeout)
{
    // GET goes through get, so no body is sent; every other verb, POST included, goes through
    // sendCustomRequest with the body.
    QNetworkReply* reply =
        verb == "GET" ? network.get(request) : network.sendCustomRequest(request, verb, body);
    // One deadline for the whole exchange, so a server that trickles bytes
    // cannot hold the caller longer than the timeout either.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // timedOut lives in the coroutine frame, which outlasts the co_await below, so the lambda may
    // write to it whenever the timer fires first.
    QObject::connect(&deadline, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeout);
    // The announced length is checked as soon as it is known, the bytes as they come.
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, &tooLarge](qint64 received, qint64 announced) {
                         // Either count past maxReplyBytes aborts; e.g. an announced 10 MiB is
                         // refused at once, while a reply of unknown length (announced -1) is cut
                         // once the received bytes pass the cap.
                         if (received > maxReplyBytes || announced > maxReplyBytes) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    co_await reply;
    deadline.stop();

    HttpReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // The flags are checked first because both aborts end the reply as cancelled; only they tell
    // which failure it was.
    if (tooLarge) {
        result.failure = HttpReply::Failure::TooLarge;
    } else if (timedOut || error == QNetworkReply::TimeoutError) {
        result.failure = HttpReply::Failure::Timeout;
    } else if (status.isValid() && error != QNetworkReply::OperationCanceledError) {
        result.status = status.toInt();
        result.body = reply->readAll();
    } else {
        result.failure = HttpReply::Failure::Unreachable;
    }
    // The body has already been copied into result, and the reply is freed on a later turn of the
    // event loop.
    reply->deleteLater();
    co_return result;
}

QNetworkRequest jsonRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QUrl> emulatorBase(const char* variable)
{
    const QString value = qEnvironmentVariable(variable).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    const QUrl url(QStringLiteral("http://") + value);
    if (!url.isValid() || url.port() <= 0 || !isLoopback(url) || !url.path().isEmpty())
        return std::nullopt;
    // The base is rebuilt from host and port alone, so any user info in the value is dropped.
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(url.host());
    base.setPort(url.port());
    return base;
}

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

QString codeForHttpStatus(int status)
{
    // A status not listed, e.g. 502 or 418, gives "unknown".
    switch (status) {
    case 200:
        return QStringLiteral("ok");
    case 400:
        return QStringLiteral("invalid-argument");
    case 401:
        return QStringLiteral("unauthenticated");
    case 403:
        return QStringLiteral("permission-denied");
    case 404:
        return QStringLiteral("not-found");
    case 409:
        return QStringLiteral("aborted");
    case 429:
        return QStringLiteral("resource-exhausted");
    case 499:
        return QStringLiteral("cancelled");
    case 500:
        return QStringLiteral("internal");
    case 501:
        return QStringLiteral("unimplemented");
    case 503:
        return QStringLiteral("unavailable");
    case 504:
        return QStringLiteral("deadline-exceeded");
    default:
        return QStringLiteral("unknown");
    }
}

} // namespace plugins::cloud
