/*
 * Test helpers for HTTP clients. LocalHttpServer listens on a free loopback port. Each readyRead
 * appends to that socket's buffer, and read() parses as many whole requests as the buffer holds,
 * records each, passes it to the handler, and writes back the HttpResponse returned: with a
 * Content-Length, as an endless chunked stream, or not at all. closedPort, Fault and
 * makeFaultyServer build on it to give each client test a server showing one fault, with a
 * time-out to match.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace test {

struct HttpRequest {
    QByteArray method;
    QUrl target;                           // path and query
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// Defaults give a 200 JSON reply. `headers` are added after the content headers.
struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    // A body that never ends: chunks of `body`, sent as fast as the client
    // reads them (stopping, connection left open, after endlessLimit bytes).
    bool endless = false;
};

// 256 MiB, that is 268435456 bytes, after which an endless reply stops sending.
inline constexpr qint64 endlessLimit = 256 * 1024 * 1024;

// A small HTTP/1.1 server on 127.0.0.1 that answers each request with what the
// handler returns; a handler that returns none leaves the request unanswered.
class LocalHttpServer {
public:
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    // Port 0 lets the system choose a free port, which port() and url() then report.
    explicit LocalHttpServer(Handler handler)
        : _handler(std::move(handler))
    {
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] { accept(); });
        _server.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return _server.serverPort(); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }
    const QList<HttpRequest>& requests() const { return _requests; }

private:
    void accept()
    {
        // Drains every pending connection. Each socket is parented to the server, so it is deleted
        // along with it.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            socket->setParent(&_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        }
    }

    // Requests can arrive in pieces or several at once. The buffer is kept across calls, and the
    // loop returns whenever the headers or body are incomplete, leaving the bytes for the next
    // read. For example, with the header end at offset 40 and Content-Length 10, the request is
    // taken only once the buffer holds 54 bytes.
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = _buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            HttpRequest request;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            // Lines are split on '\n', and trimming drops the trailing '\r'. The request line
            // gives the method and target by position.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = QUrl(QString::fromLatin1(first.value(1)));
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                // A line with no name before its colon is skipped; names are stored in lower case.
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            // A request without Content-Length has an empty body.
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            if (buffer.size() < headerEnd + 4 + length)
                return;
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            _requests.append(request);
            const std::optional<HttpResponse> response = _handler(request);
            // The request is still recorded, but the connection is left open with no reply; this
            // is the silent server.
            if (!response)
                continue;
            // The status line always uses the reason phrase "Status"; only the number varies.
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response->status) +
                             " Status\r\nContent-Type: " + response->contentType + "\r\n";
            out += response->endless
                       ? QByteArray("Transfer-Encoding: chunked\r\n")
                       : "Content-Length: " + QByteArray::number(response->body.size()) + "\r\n";
            for (const auto& [name, value] : response->headers)
                out += name + ": " + value + "\r\n";
            if (response->endless) {
                socket->write(out + "\r\n");
                // One chunk is the body's size in hex, CRLF, the body and CRLF; a 64 KiB body
                // gives the size "10000". No final empty chunk is ever sent.
                stream(socket,
                       QByteArray::number(response->body.size(), 16) + "\r\n" + response->body + "\r\n");
                continue;
            }
            socket->write(out + "\r\n" + response->body);
        }
    }

    // Keeps at most four chunks queued, refilling on each bytesWritten. The shared counter is
    // common to every copy of the lambda, so the 256 MiB limit counts all bytes sent on this
    // socket.
    static void stream(QTcpSocket* socket, const QByteArray& chunk)
    {
        auto sent = std::make_shared<qint64>(0);
        const auto more = [socket, chunk, sent] {
            while (socket->bytesToWrite() < 4 * chunk.size() && *sent < endlessLimit) {
                socket->write(chunk);
                *sent += chunk.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    Handler _handler;
    QTcpServer _server;
    // Unparsed bytes for each connection, kept until they form a whole request.
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<HttpRequest> _requests;
};

// A loopback port on which nothing listens.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// The faults every client must survive.
enum class Fault { Offline, Silent, ServerError, Garbage, Oversized, Endless, DeepNesting };

// Also gives the parameterised tests their names; "?" is returned for a value outside the
// enumerators.
inline const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::Offline:
        return "Offline";
    case Fault::Silent:
        return "Silent";
    case Fault::ServerError:
        return "ServerError";
    case Fault::Garbage:
        return "Garbage";
    case Fault::Oversized:
        return "Oversized";
    case Fault::Endless:
        return "Endless";
    case Fault::DeepNesting:
        return "DeepNesting";
    }
    return "?";
}

// Lets GoogleTest print a Fault by its name.
inline void PrintTo(Fault fault, std::ostream* out)
{
    *out << faultName(fault);
}

// A well-formed reply whose document fields and callable result nest `depth`
// maps deep.
inline QByteArray deeplyNestedReply(int depth)
{
    // Each level opens three braces and closes three, so the text stays balanced JSON. Depth 1
    // gives `{"a":{"mapValue":{"fields":{}}}}`, and the same nest is used as both the `fields` and
    // the `result`.
    const QByteArray open = R"({"a":{"mapValue":{"fields":)";
    const QByteArray nested = open.repeated(depth) + "{}" + QByteArray("}}}").repeated(depth);
    return R"({"fields":)" + nested + R"(,"result":)" + nested + "}";
}

// A server that shows the fault (none for a closed port), the address to use,
// and the clients' timeout: short for the silent server, else long enough
// never to be what ends the exchange.
struct FaultyServer {
    // `server` is null for Offline. `timeout` is 300 ms by default, and makeFaultyServer raises it
    // for every other fault.
    std::unique_ptr<LocalHttpServer> server;
    QUrl url;
    std::chrono::milliseconds timeout{300};
};

// Silent keeps the 300 ms time-out so that the time-out is what ends its exchange; every other
// fault gets 20 s. Offline has no server and gets a closed port. Each other fault's handler gives
// the same reply to every request: none, a 500 HTML page, a valid reply padded to 50 MiB, 64 KiB
// of spaces streamed without end, a 20000-level nest, or, for Garbage, JSON cut short.
inline FaultyServer makeFaultyServer(Fault fault)
{
    FaultyServer out;
    if (fault != Fault::Silent)
        out.timeout = std::chrono::seconds(20);
    if (fault == Fault::Offline) {
        out.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        return out;
    }
    out.server =
        std::make_unique<LocalHttpServer>([fault](const HttpRequest&) -> std::optional<HttpResponse> {
            switch (fault) {
            case Fault::Silent:
                return std::nullopt;
            case Fault::ServerError:
                return HttpResponse{500, "<html>Internal Server Error</html>", "text/html"};
            case Fault::Oversized:
                return HttpResponse{200, R"({"fields":{},"result":null,"padding":")" +
                                             QByteArray(50 * 1024 * 1024, 'x') + "\"}"};
            case Fault::Endless: {
                HttpResponse endless{200, QByteArray(64 * 1024, ' ')};
                endless.endless = true;
                return endless;
            }
            case Fault::DeepNesting:
                return HttpResponse{200, deeplyNestedReply(20000)};
            default:
                return HttpResponse{200, "{\"result\": tru", "application/json"};
            }
        });
    out.url = out.server->url();
    return out;
}

} // namespace test
