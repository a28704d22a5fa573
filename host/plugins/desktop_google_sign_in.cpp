#include "desktop_google_sign_in.h"

#include "build_settings.h"
#include "cloud_http.h"
#include "network_json.h"
#include "platform_error.h"

#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <memory>

namespace plugins {

using platform::GoogleSignInError;

GoogleOAuthSettings GoogleOAuthSettings::fromBuild()
{
    return {QUrl(QString::fromUtf8(build_settings::googleAuthEndpoint)),
            QUrl(QString::fromUtf8(build_settings::googleTokenEndpoint)),
            QString::fromUtf8(build_settings::googleDesktopClientId),
            QString::fromUtf8(build_settings::googleDesktopClientSecret)};
}

namespace {

QString randomUrlSafe(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Plain HTTP is only for a loopback address; anywhere else it must be TLS.
bool acceptableEndpoint(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && cloud::isLoopback(url);
}

GoogleSignInError failure(const QString& message)
{
    return GoogleSignInError(QStringLiteral("sign-in-failed"), message);
}

// The one-shot server that receives the browser's redirect. Any local
// program can connect to it, so only a GET of "/" carrying this attempt's
// `state` ends the wait; every other request is answered and ignored. A
// connection that sends no request line is closed after a while, and the
// oldest ones make room for newcomers, so idle connections (a browser's
// speculative ones, or a flood) never stand in the way of the redirect.
class RedirectReceiver : public QObject {
    Q_OBJECT
public:
    RedirectReceiver(QString state, const GoogleSignInOptions& options)
        : _state(std::move(state))
        , _options(options)
    {
        connect(&_server, &QTcpServer::newConnection, this, &RedirectReceiver::accept);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { finish(std::nullopt); });
    }

    // The connections go with the server; the one that carried the answer
    // must not end the wait again then.
    ~RedirectReceiver() override { _finished = true; }

    bool listen() { return _server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return _server.serverPort(); }
    void startTimer(std::chrono::milliseconds timeout) { _timer.start(timeout); }
    bool done() const { return _finished; }
    // The redirect's query, none when the user never came back.
    const std::optional<QUrlQuery>& query() const { return _query; }

signals:
    void finished();

private:
    void accept()
    {
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            _waiting.removeAll(nullptr);
            while (_waiting.size() >= _options.maxWaitingConnections)
                drop(_waiting.takeFirst());
            _waiting.append(socket);
            // The request read so far lives and dies with its connection.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket,
                    [this, socket, buffer] { read(*socket, *buffer); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(_options.idleConnectionTimeout, socket, [this, socket] {
                if (_waiting.contains(socket))
                    drop(socket);
            });
        }
    }

    void drop(QTcpSocket* socket)
    {
        _waiting.removeAll(socket);
        if (!socket)
            return;
        socket->abort();
        socket->deleteLater();
    }

    void read(QTcpSocket& socket, QByteArray& buffer)
    {
        buffer += socket.readAll();
        const qsizetype end = buffer.indexOf("\r\n");
        if (end < 0) {
            if (buffer.size() > 16384) {
                buffer.clear();
                drop(&socket);
            }
            return;
        }
        _waiting.removeAll(&socket);
        const QList<QByteArray> requestLine = buffer.left(end).split(' ');
        buffer.clear();
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        const QUrlQuery query(target);
        if (_query || requestLine.value(0) != "GET" || target.path() != QLatin1String("/") ||
            query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != _state) {
            reply(socket, "404 Not Found", QByteArray());
            return;
        }
        // The browser gets its page, whatever the answer (a refusal included),
        // before the wait ends and the server goes.
        _query = query;
        _timer.stop();
        _server.close();
        connect(&socket, &QObject::destroyed, this, [this] { finish(_query); });
        QTimer::singleShot(_options.pageDeliveryTimeout, this, [this] { finish(_query); });
        reply(
            socket, "200 OK",
            QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><meta charset=\"utf-8\"><title>TALVORIN</title>"
                           "<p>Vous pouvez fermer cette fenêtre et revenir à TALVORIN.</p></html>")
                .toUtf8());
    }

    // One answer per connection; whatever the client sends after its request
    // line is not read. The connection closes once the answer is sent.
    static void reply(QTcpSocket& socket, const QByteArray& status, const QByteArray& body)
    {
        QObject::disconnect(&socket, &QTcpSocket::readyRead, nullptr, nullptr);
        socket.write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    // Ends the wait on the next turn of the event loop: the waiting side may
    // then destroy this receiver, which must not happen inside its own signals.
    void finish(std::optional<QUrlQuery> query)
    {
        if (_finished)
            return;
        _finished = true;
        _query = std::move(query);
        _timer.stop();
        _server.close();
        QMetaObject::invokeMethod(this, &RedirectReceiver::finished, Qt::QueuedConnection);
    }

    const QString _state;
    const GoogleSignInOptions _options;
    QTcpServer _server;
    QTimer _timer;
    QList<QPointer<QTcpSocket>> _waiting; // connections yet to send a request line, oldest first
    bool _finished = false;
    std::optional<QUrlQuery> _query;
};

std::optional<QString> claim(const nlohmann::json& claims, const char* key)
{
    const auto it = claims.find(key);
    if (it == claims.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

DesktopGoogleSignIn::DesktopGoogleSignIn(Opener openBrowser, GoogleOAuthSettings settings,
                                         GoogleSignInOptions options)
    : _openBrowser(std::move(openBrowser))
    , _settings(std::move(settings))
    , _options(options)
{
}

QCoro::Task<> DesktopGoogleSignIn::initialize(const QString& serverClientId)
{
    _serverClientId = serverClientId;
    co_return;
}

QCoro::Task<platform::GoogleAccount> DesktopGoogleSignIn::authenticate()
{
    if (_settings.clientId.isEmpty() || !acceptableEndpoint(_settings.authEndpoint) ||
        !acceptableEndpoint(_settings.tokenEndpoint))
        throw failure(QStringLiteral("La connexion Google n’est pas configurée dans cette version."));

    const QString state = randomUrlSafe(24);
    auto receiver = std::make_unique<RedirectReceiver>(state, _options);
    if (!receiver->listen())
        throw failure(QStringLiteral("Aucun port local n’est libre pour le retour de la connexion."));
    const QString redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(receiver->port());
    const QString verifier = randomUrlSafe(48);
    const QString challenge =
        QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));

    QUrl authUrl = _settings.authEndpoint;
    QUrlQuery authQuery(authUrl);
    authQuery.addQueryItem(QStringLiteral("client_id"), _settings.clientId);
    authQuery.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    authQuery.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    authQuery.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    authQuery.addQueryItem(QStringLiteral("code_challenge"), challenge);
    authQuery.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    authQuery.addQueryItem(QStringLiteral("state"), state);
    authQuery.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    authUrl.setQuery(authQuery);

    receiver->startTimer(_options.userTimeout);
    if (!_openBrowser || !_openBrowser(authUrl))
        throw failure(QStringLiteral("Le navigateur n’a pas pu être ouvert."));
    if (!receiver->done()) {
        auto finished = qCoro(receiver.get(), &RedirectReceiver::finished);
        co_await finished;
    }

    const std::optional<QUrlQuery> redirect = receiver->query();
    if (!redirect)
        throw GoogleSignInError(QStringLiteral("canceled"));
    const QString error = redirect->queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    if (error == QLatin1String("access_denied"))
        throw GoogleSignInError(QStringLiteral("canceled"));
    if (!error.isEmpty())
        throw failure(error);
    const QString code = redirect->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        throw failure(QStringLiteral("La réponse de Google ne contient pas de code."));

    QUrlQuery form;
    const auto add = [&form](const QString& key, const QString& value) {
        form.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    add(QStringLiteral("code"), code);
    add(QStringLiteral("client_id"), _settings.clientId);
    if (!_settings.clientSecret.isEmpty())
        add(QStringLiteral("client_secret"), _settings.clientSecret);
    add(QStringLiteral("redirect_uri"), redirectUri);
    add(QStringLiteral("code_verifier"), verifier);
    QNetworkRequest request(_settings.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = form.toString(QUrl::FullyEncoded).toLatin1();
    auto sending = cloud::send(_network, request, QByteArrayLiteral("POST"), body, _options.networkTimeout);
    const cloud::HttpReply reply = co_await sending;
    if (reply.failure != cloud::HttpReply::Failure::None)
        throw GoogleSignInError(QStringLiteral("network-error"));
    const auto parsed = reply.json();
    if (!reply.ok() || !parsed || !parsed->is_object())
        throw failure(QStringLiteral("Google a refusé le code de connexion."));
    const auto idToken = claim(*parsed, "id_token");
    if (!idToken || idToken->isEmpty())
        throw failure(QStringLiteral("Google n’a pas donné de jeton d’identité."));

    // The token's claims are only read for display; the back-end checks the token.
    platform::GoogleAccount account{*idToken, std::nullopt, std::nullopt};
    const QByteArray payload =
        QByteArray::fromBase64(idToken->section(u'.', 1, 1).toLatin1(), QByteArray::Base64UrlEncoding);
    const auto claims = cloud::decodeNetworkJson<nlohmann::json>(payload);
    if (claims && claims->is_object()) {
        account.email = claim(*claims, "email");
        account.displayName = claim(*claims, "name");
    }
    co_return account;
}

} // namespace plugins

#include "desktop_google_sign_in.moc"
