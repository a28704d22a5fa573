#pragma once

#include "cloud/local_http_server.h"
#include "services_support.h"

#include <QTcpSocket>

namespace test {

// The document store's emulator behind a proxy on 127.0.0.1 that can fail,
// stall or keep the requests that read or write a user-state document.
class FirestoreProxy {
public:
    // The next reads of a user-state document answer 500, or get no answer.
    int failReads = 0;
    int stallReads = 0;
    // The next write of a user-state document is kept: the client is told its
    // deadline passed, and the write reaches the store when `deliverHeld` says so.
    bool holdNextPush = false;
    std::optional<HttpRequest> held;

    // Settings that send a device's documents through the proxy; a stalled
    // read fails at the client's deadline.
    plugins::CloudPluginSettings settings() const
    {
        plugins::CloudPluginSettings settings;
        settings.firestore = plugins::FirestoreEndpoints::emulator(_server.url());
        settings.firestoreOptions.timeout = std::chrono::milliseconds(1500);
        return settings;
    }

    // Settings whose document store is out of reach.
    static plugins::CloudPluginSettings offline()
    {
        plugins::CloudPluginSettings settings;
        settings.firestore =
            plugins::FirestoreEndpoints::emulator(QUrl(QStringLiteral("http://127.0.0.1:9")));
        return settings;
    }

    HttpResponse deliverHeld() { return forward(*std::exchange(held, std::nullopt), _emulator); }

    // Sends the request to `to` and waits for the whole reply, whose length the
    // emulator always gives.
    static HttpResponse forward(const HttpRequest& request, const QUrl& to)
    {
        QTcpSocket socket;
        socket.connectToHost(to.host(), quint16(to.port()));
        if (!socket.waitForConnected(-1))
            return {502, {}};
        QByteArray head =
            request.method + ' ' + request.target.toEncoded() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (const QByteArray& name :
             {QByteArrayLiteral("authorization"), QByteArrayLiteral("content-type")}) {
            if (request.headers.contains(name))
                head += name + ": " + request.headers.value(name) + "\r\n";
        }
        head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n\r\n";
        socket.write(head + request.body);
        QByteArray reply;
        for (;;) {
            const qsizetype headerEnd = reply.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QByteArray headers = reply.left(headerEnd).toLower();
                const qsizetype field = headers.indexOf("content-length:");
                const qsizetype length =
                    field < 0 ? 0 : headers.mid(field + 15).split('\r').value(0).trimmed().toLongLong();
                if (reply.size() >= headerEnd + 4 + length)
                    return {reply.mid(9, 3).toInt(), reply.mid(headerEnd + 4, length)};
            }
            if (!socket.waitForReadyRead(-1))
                return {502, {}};
            reply += socket.readAll();
        }
    }

private:
    std::optional<HttpResponse> handle(const HttpRequest& request)
    {
        const bool stateRead =
            request.method == "GET" && request.target.path().endsWith(QLatin1String("/app_state/current"));
        const bool statePush = request.target.path().endsWith(QLatin1String(":commit")) &&
                               request.body.contains("app_state/current");
        if (stateRead && failReads > 0) {
            --failReads;
            return HttpResponse{500, R"({"error":{"code":500,"status":"INTERNAL"}})"};
        }
        if (stateRead && stallReads > 0) {
            --stallReads;
            return std::nullopt;
        }
        if (statePush && holdNextPush) {
            holdNextPush = false;
            held = request;
            return HttpResponse{504, R"({"error":{"code":504,"status":"DEADLINE_EXCEEDED"}})"};
        }
        return forward(request, _emulator);
    }

    QUrl _emulator = plugins::FirestoreEndpoints::fromEnvironment().base;
    LocalHttpServer _server{[this](const HttpRequest& request) { return handle(request); }};
};

} // namespace test
