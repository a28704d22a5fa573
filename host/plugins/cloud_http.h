#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace plugins::cloud {

// The most a reply body may hold. The largest document the store keeps (1 MiB)
// takes a few times that in its typed JSON form; a bigger reply is refused
// before it can fill the memory.
constexpr qint64 maxReplyBytes = 8 * 1024 * 1024;

// The outcome of one HTTP exchange. A reply with any HTTP status counts as a
// reply; only a failure to get one (refused, unreachable, cut, timed out, or a
// body past maxReplyBytes) is a transport failure.
struct HttpReply {
    enum class Failure { None, Unreachable, Timeout, TooLarge };
    Failure failure = Failure::None;
    int status = 0;
    QByteArray body;

    bool ok() const { return failure == Failure::None && status >= 200 && status < 300; }
    // The body as JSON, none when it is not JSON or nests too deep (decodeNetworkJson).
    std::optional<nlohmann::json> json() const;
};

// Sends one request and waits for its reply. TLS verification is Qt's default
// and is never relaxed.
QCoro::Task<HttpReply> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray verb,
                            QByteArray body, std::chrono::milliseconds timeout);

QNetworkRequest jsonRequest(const QUrl& url);

// The emulator address named by an environment variable ("host:port"), as an
// http:// base address. Only loopback hosts are accepted: any other value is
// ignored and the real service is used.
std::optional<QUrl> emulatorBase(const char* variable);

// True for an address that may be spoken to without TLS: a loopback host.
bool isLoopback(const QUrl& url);

QString toQString(const std::string& text);

// The client code of an HTTP status, as the Google APIs' canonical codes
// ("not-found", "unavailable", ...); "unknown" for any other status.
QString codeForHttpStatus(int status);

} // namespace plugins::cloud
