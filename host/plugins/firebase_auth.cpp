/*
 * Signs users in against the identity toolkit REST service and keeps one session: a user, a
 * refresh token and a short-lived ID token whose expiry is a monotonic deadline. Every JSON
 * request goes through call(), which maps the service's error messages to platform::AuthError
 * codes. Sign-in, profile updates and reload update the session and save its uid, refresh token
 * and profile in the secret store under a per-project key; restoreSession() reads that back
 * without an ID token. idToken() refreshes the token near expiry, and concurrent callers join one
 * refresh through RefreshGate. Listeners added by listenAuthState() are called through notify()
 * when the session is set, restored or dropped.
 */
#include "firebase_auth.h"

#include "cloud_http.h"
#include "platform_error.h"

#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QUrlQuery>

#include <vector>

namespace plugins {

using cloud::toQString;
using nlohmann::json;

namespace {

// nlohmann::json holds UTF-8 std::string, and QString::toStdString yields UTF-8.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// A missing key, a non-string value and an empty string all give nullopt, so callers test one
// optional for all three.
std::optional<QString> optionalText(const json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    const QString text = toQString(it->get<std::string>());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString text(const json& object, const char* key)
{
    return optionalText(object, key).value_or(QString());
}

// Stands for every failure the service does not name: no reply, a reply that is not a JSON object,
// an error without a message, or an unknown message with a 5xx status.
platform::AuthError networkFailure()
{
    return platform::AuthError(QStringLiteral("network-request-failed"));
}

// Expiry of an ID token from the "expiresIn"/"expires_in" seconds (a text),
// on the monotonic clock: setting the wall clock back or forth changes nothing.
QDeadlineTimer expiryFrom(const json& reply, const char* key)
{
    // Defaults to an hour when the key is missing or unparsable; "3600" as text and 3600 as an
    // integer both give 3600 seconds.
    qint64 seconds = 3600;
    const auto it = reply.find(key);
    if (it != reply.end()) {
        if (it->is_string()) {
            bool ok = false;
            const qint64 parsed = toQString(it->get<std::string>()).toLongLong(&ok);
            if (ok)
                seconds = parsed;
        } else if (it->is_number_integer()) {
            seconds = it->get<qint64>();
        }
    }
    return QDeadlineTimer(std::chrono::seconds(seconds));
}

// Messages after which the kept session can no longer be used.
bool endsSession(const QString& code)
{
    // Only these four codes mean the refresh token or account is gone; any other failure leaves
    // the session in place.
    return code == QLatin1String("user-token-expired") || code == QLatin1String("invalid-user-token") ||
           code == QLatin1String("user-disabled") || code == QLatin1String("user-not-found");
}

} // namespace

AuthEndpoints AuthEndpoints::production()
{
    return {QUrl(QStringLiteral("https://identitytoolkit.googleapis.com/v1/")),
            QUrl(QStringLiteral("https://securetoken.googleapis.com/v1/token"))};
}

AuthEndpoints AuthEndpoints::emulator(const QUrl& base)
{
    const QString root = base.toString(QUrl::StripTrailingSlash);
    return {QUrl(root + QStringLiteral("/identitytoolkit.googleapis.com/v1/")),
            QUrl(root + QStringLiteral("/securetoken.googleapis.com/v1/token"))};
}

AuthEndpoints AuthEndpoints::fromEnvironment()
{
    // The emulator is used only when cloud::emulatorBase gives a base for that variable; otherwise
    // the production endpoints are used.
    if (const auto base = cloud::emulatorBase("FIREBASE_AUTH_EMULATOR_HOST"))
        return emulator(*base);
    return production();
}

// Tells the callers waiting for a token that the running refresh has ended.
class RefreshGate : public QObject {
    Q_OBJECT
signals:
    void finished();
};

// Held by shared_ptr so that subscriptions can keep a weak_ptr to it; nextId only grows, so a
// removed id is not handed out again.
struct FirebaseAuth::Listeners {
    int nextId = 0;
    QMap<int, std::function<void(const std::optional<platform::AuthUser>&)>> callbacks;
};

namespace {

class AuthStateSubscription : public platform::Subscription {
public:
    AuthStateSubscription(std::weak_ptr<void> owner, std::function<void()> remove)
        : _owner(std::move(owner))
        , _remove(std::move(remove))
    {
    }
    ~AuthStateSubscription() override
    {
        // The remover runs only while the listener table still lives; once FirebaseAuth is gone,
        // ending a subscription does nothing.
        if (_owner.lock())
            _remove();
    }

private:
    std::weak_ptr<void> _owner;
    std::function<void()> _remove;
};

} // namespace

FirebaseAuth::FirebaseAuth(std::shared_ptr<cloud::CloudContext> context, std::shared_ptr<SecretStore> secrets,
                           AuthEndpoints endpoints, FirebaseAuthOptions options)
    : _context(std::move(context))
    , _secrets(std::move(secrets))
    , _endpoints(std::move(endpoints))
    , _options(options)
    , _listeners(std::make_shared<Listeners>())
    , _refreshGate(std::make_unique<RefreshGate>())
{
}

FirebaseAuth::~FirebaseAuth() = default;

QString FirebaseAuth::codeForServiceMessage(const QString& message)
{
    // "WEAK_PASSWORD : Password should be at least 6 characters": the code is
    // the part before the colon.
    const QString key = message.section(QLatin1Char(':'), 0, 0).trimmed();
    static const QMap<QString, QString> codes{
        {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("email-already-in-use")},
        {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("user-not-found")},
        {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("wrong-password")},
        {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_IDP_RESPONSE"), QStringLiteral("invalid-credential")},
        {QStringLiteral("INVALID_CREDENTIAL"), QStringLiteral("invalid-credential")},
        {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("weak-password")},
        {QStringLiteral("USER_DISABLED"), QStringLiteral("user-disabled")},
        {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests")},
        {QStringLiteral("INVALID_EMAIL"), QStringLiteral("invalid-email")},
        {QStringLiteral("MISSING_EMAIL"), QStringLiteral("invalid-email")},
        {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("missing-password")},
        {QStringLiteral("OPERATION_NOT_ALLOWED"), QStringLiteral("operation-not-allowed")},
        {QStringLiteral("PASSWORD_LOGIN_DISABLED"), QStringLiteral("operation-not-allowed")},
        {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("user-token-expired")},
        {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("invalid-user-token")},
        {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("invalid-user-token")},
        {QStringLiteral("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"), QStringLiteral("requires-recent-login")},
        {QStringLiteral("FEDERATED_USER_ID_ALREADY_LINKED"), QStringLiteral("credential-already-in-use")},
        {QStringLiteral("NEED_CONFIRMATION"), QStringLiteral("account-exists-with-different-credential")},
        {QStringLiteral("QUOTA_EXCEEDED"), QStringLiteral("quota-exceeded")},
    };
    // Any message not in the table, an empty one included, maps to "internal-error"; call() turns
    // that into network-request-failed when the status is 5xx.
    return codes.value(key, QStringLiteral("internal-error"));
}

void FirebaseAuth::requireApp() const
{
    // Each request checks for a configured app first, since the API key and the session key both
    // come from it.
    if (!_context->app)
        throw platform::AuthError(
            QStringLiteral("no-app"),
            QStringLiteral("Le service en ligne n’est pas disponible dans cette version."));
}

QString FirebaseAuth::sessionKey() const
{
    // The project id in the key keeps sessions of different projects in separate entries.
    return QStringLiteral("firebase-session/") + (_context->app ? _context->app->projectId : QString());
}

QCoro::Task<json> FirebaseAuth::call(const QString& method, json body)
{
    requireApp();
    // Not QUrl::resolved: "accounts:lookup" would read as a scheme.
    QUrl url(_endpoints.identityToolkit.toString() + method);
    // An empty API key adds no query at all.
    if (!_context->app->apiKey.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("key"), _context->app->apiKey);
        url.setQuery(query);
    }
    QNetworkRequest request = cloud::jsonRequest(url);
    const QByteArray payload = QByteArray::fromStdString(body.dump());
    auto sending = cloud::send(_network, request, QByteArrayLiteral("POST"), payload, _options.timeout);
    const cloud::HttpReply reply = co_await sending;
    if (reply.failure != cloud::HttpReply::Failure::None)
        throw networkFailure();
    const auto parsed = reply.json();
    // A reply that is not a JSON object counts as a network failure, even with a 2xx status.
    if (!parsed || !parsed->is_object())
        throw networkFailure();
    // An error reply must carry error.message. For example, "WEAK_PASSWORD : Password should be at
    // least 6 characters" with status 400 becomes AuthError("weak-password", that message), while
    // an unknown message with status 503 becomes network-request-failed.
    if (!reply.ok()) {
        const auto error = parsed->find("error");
        if (error == parsed->end() || !error->is_object() || !optionalText(*error, "message"))
            throw networkFailure();
        const QString message = text(*error, "message");
        const QString code = codeForServiceMessage(message);
        if (code == QLatin1String("internal-error") && reply.status >= 500)
            throw networkFailure();
        throw platform::AuthError(code, message);
    }
    co_return *parsed;
}

void FirebaseAuth::applyTokens(const json& reply, const char* idKey, const char* refreshKey,
                               const char* expiryKey)
{
    // Updates only an existing session, and only the fields the reply carries. A reply without an
    // ID token keeps the old token and expiry, and one without a refresh token keeps the old
    // refresh token. The key names differ between endpoints, hence the parameters.
    if (!_session)
        return;
    if (const auto token = optionalText(reply, idKey)) {
        _session->idToken = *token;
        _session->idTokenExpiry = expiryFrom(reply, expiryKey);
    }
    if (const auto refresh = optionalText(reply, refreshKey))
        _session->refreshToken = *refresh;
}

void FirebaseAuth::applyAccountInfo(const json& lookup)
{
    const auto users = lookup.find("users");
    if (!_session || users == lookup.end() || !users->is_array() || users->empty() ||
        !users->front().is_object())
        return;
    const json& user = users->front();
    // The lookup is applied only when its first user is the session's user, so a reply that
    // arrives after the user changed cannot write over another account's profile.
    if (text(user, "localId") != _session->user.uid)
        return;
    // A field missing from the lookup clears the kept one, so a name removed elsewhere disappears
    // here too.
    _session->user.email = optionalText(user, "email");
    _session->user.displayName = optionalText(user, "displayName");
}

QCoro::Task<std::optional<platform::AuthUser>> FirebaseAuth::signIn(const QString& method, json body)
{
    body["returnSecureToken"] = true;
    auto calling = call(method, std::move(body));
    const json reply = co_await calling;
    // A reply with a success status may still carry errorMessage; it is mapped like an error
    // reply's message.
    if (const auto failure = optionalText(reply, "errorMessage"))
        throw platform::AuthError(codeForServiceMessage(*failure), *failure);
    // needConfirmation maps to "account-exists-with-different-credential".
    if (reply.value("needConfirmation", false))
        throw platform::AuthError(codeForServiceMessage(QStringLiteral("NEED_CONFIRMATION")));
    const QString uid = text(reply, "localId");
    const auto idToken = optionalText(reply, "idToken");
    const auto refreshToken = optionalText(reply, "refreshToken");
    // A reply without the uid or either token signs no one in and returns nullopt, leaving any
    // previous session untouched.
    if (uid.isEmpty() || !idToken || !refreshToken)
        co_return std::nullopt;

    Session session;
    session.user = {uid, optionalText(reply, "email"), optionalText(reply, "displayName")};
    session.refreshToken = *refreshToken;
    session.idToken = *idToken;
    session.idTokenExpiry = expiryFrom(reply, "expiresIn");
    // Set before the lookup, because applyAccountInfo fills only a session whose uid matches.
    _session = session;

    // The sign-in reply is not the whole profile (a new account has no name in
    // it, for instance): read the account once; the reply's data stays if that fails.
    try {
        json lookup{{"idToken", utf8(*idToken)}};
        auto looking = call(QStringLiteral("accounts:lookup"), std::move(lookup));
        const json info = co_await looking;
        applyAccountInfo(info);
    } catch (const platform::AuthError&) {
    }

    // The session is saved before listeners are told. If the save throws, the error leaves the
    // sign-in while the session stays set in memory.
    auto saving = saveSession();
    co_await saving;
    notify();
    co_return currentUser();
}

std::optional<platform::AuthUser> FirebaseAuth::currentUser() const
{
    if (!_session)
        return std::nullopt;
    return _session->user;
}

QCoro::Task<std::optional<platform::AuthUser>>
FirebaseAuth::signInWithEmailAndPassword(const QString& email, const QString& password)
{
    json body{{"email", utf8(email)}, {"password", utf8(password)}};
    auto signing = signIn(QStringLiteral("accounts:signInWithPassword"), std::move(body));
    co_return co_await signing;
}

QCoro::Task<std::optional<platform::AuthUser>>
FirebaseAuth::createUserWithEmailAndPassword(const QString& email, const QString& password)
{
    json body{{"email", utf8(email)}, {"password", utf8(password)}};
    auto signing = signIn(QStringLiteral("accounts:signUp"), std::move(body));
    co_return co_await signing;
}

QCoro::Task<std::optional<platform::AuthUser>> FirebaseAuth::signInWithGoogleIdToken(const QString& idToken)
{
    QUrlQuery credential;
    credential.addQueryItem(QStringLiteral("id_token"),
                            QString::fromLatin1(QUrl::toPercentEncoding(idToken)));
    credential.addQueryItem(QStringLiteral("providerId"), QStringLiteral("google.com"));
    json body{{"postBody", utf8(credential.toString(QUrl::FullyEncoded))},
              {"requestUri", "http://localhost"},
              {"returnIdpCredential", true}};
    auto signing = signIn(QStringLiteral("accounts:signInWithIdp"), std::move(body));
    co_return co_await signing;
}

QCoro::Task<> FirebaseAuth::sendPasswordResetEmail(const QString& email)
{
    json body{{"requestType", "PASSWORD_RESET"}, {"email", utf8(email)}};
    auto calling = call(QStringLiteral("accounts:sendOobCode"), std::move(body));
    co_await calling;
}

QCoro::Task<> FirebaseAuth::signOut()
{
    // With no session, signing out tells no listener.
    if (!_session)
        co_return;
    dropSession();
    notify();
    co_return;
}

void FirebaseAuth::dropSession()
{
    // The removal task from the secret store is started and its result is not awaited; without an
    // app there is no key to remove.
    _session.reset();
    if (_context->app) {
        auto removing = _secrets->remove(sessionKey());
        Q_UNUSED(removing);
    }
}

QCoro::Task<> FirebaseAuth::updateDisplayName(const QString& name)
{
    const QString displayName = name; // the caller's text may be gone after the first wait
    auto fetching = idToken();
    const auto token = co_await fetching;
    // idToken() may refresh first. The uid is kept so that a sign-out or another user's sign-in
    // during the update makes the reply ignored below.
    if (!token || !_session)
        throw platform::AuthError(QStringLiteral("no-current-user"));
    const QString uid = _session->user.uid;
    json body{{"idToken", utf8(*token)}, {"returnSecureToken", true}};
    // An empty name deletes the attribute rather than storing an empty one, and locally it becomes
    // absent.
    if (displayName.isEmpty())
        body["deleteAttribute"] = json::array({"DISPLAY_NAME"});
    else
        body["displayName"] = utf8(displayName);
    auto calling = call(QStringLiteral("accounts:update"), std::move(body));
    const json reply = co_await calling;
    if (!_session || _session->user.uid != uid)
        co_return;
    // returnSecureToken is set, so the reply's fresh tokens replace the session's.
    applyTokens(reply, "idToken", "refreshToken", "expiresIn");
    _session->user.displayName = displayName.isEmpty() ? std::nullopt : std::optional<QString>(displayName);
    auto saving = saveSession();
    co_await saving;
}

QCoro::Task<> FirebaseAuth::reload()
{
    auto fetching = idToken();
    const auto token = co_await fetching;
    if (!token || !_session)
        throw platform::AuthError(QStringLiteral("no-current-user"));
    json body{{"idToken", utf8(*token)}};
    std::optional<json> reply;
    try {
        auto calling = call(QStringLiteral("accounts:lookup"), std::move(body));
        reply = co_await calling;
    } catch (const platform::AuthError& error) {
        // A refusal that ends the session drops it and tells listeners before the error is
        // rethrown; any other error leaves the session.
        if (endsSession(error.code)) {
            dropSession();
            notify();
        }
        throw;
    }
    const auto users = reply->find("users");
    // A lookup with no users means the account is gone: the session is dropped, listeners are
    // told, and "user-not-found" is thrown.
    if (users == reply->end() || !users->is_array() || users->empty()) {
        dropSession();
        notify();
        throw platform::AuthError(QStringLiteral("user-not-found"));
    }
    applyAccountInfo(*reply);
    auto saving = saveSession();
    co_await saving;
}

bool FirebaseAuth::needsFreshIdToken(const std::optional<QString>& refused) const
{
    // True, with a session, when no ID token is held yet (as after restoreSession), when the
    // caller's refused token is still the current one, or when the token expires within
    // refreshMargin. For example, if refreshMargin were five minutes, a token with four minutes
    // left would be refreshed. A refused token that another refresh has already replaced needs
    // nothing.
    return _session && (_session->idToken.isEmpty() || (refused && *refused == _session->idToken) ||
                        _session->idTokenExpiry.remainingTimeAsDuration() <= _options.refreshMargin);
}

QCoro::Task<std::optional<QString>> FirebaseAuth::idToken()
{
    auto fetching = idTokenReplacing(std::nullopt);
    co_return co_await fetching;
}

QCoro::Task<std::optional<QString>> FirebaseAuth::idTokenReplacing(std::optional<QString> refused)
{
    // Callers that need a token while one refresh runs (several live documents
    // at once, or refused together) wait for it instead of starting their own;
    // if it failed, the next one tries again.
    for (int attempt = 0; attempt < 2 && needsFreshIdToken(refused); ++attempt) {
        // At most two passes. A caller that waited checks again and, if that refresh failed to
        // give a fresh token, runs one itself; a caller that waits twice returns whatever token
        // the session then holds.
        if (_refreshing) {
            // Waiters are woken by finished(), which is emitted on success and failure alike; they
            // do not receive the other caller's error, only its effect on the session.
            auto finished = qCoro(_refreshGate.get(), &RefreshGate::finished);
            co_await finished;
            continue;
        }
        _refreshing = true;
        std::exception_ptr failure;
        try {
            auto refreshing = refreshIdToken();
            co_await refreshing;
        } catch (...) {
            failure = std::current_exception();
        }
        // The flag is cleared and the gate signalled before any rethrow, so a failed refresh never
        // leaves later callers waiting for a refresh that will not end.
        _refreshing = false;
        emit _refreshGate->finished();
        if (failure)
            std::rethrow_exception(failure);
    }
    // With no session (never signed in, or dropped during the refresh) no token is given.
    if (!_session)
        co_return std::nullopt;
    // A copy: QCoro moves from an lvalue given to co_return when the types differ.
    const QString token = _session->idToken;
    co_return token;
}

QCoro::Task<> FirebaseAuth::refreshIdToken()
{
    requireApp();
    // Needs a session, which needsFreshIdToken guarantees for callers of idTokenReplacing. The uid
    // and refresh token are copied before the first wait, so the checks after it can tell whether
    // the session changed meanwhile.
    const QString uid = _session->user.uid;
    const QString refreshToken = _session->refreshToken;

    QUrl url = _endpoints.secureToken;
    if (!_context->app->apiKey.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("key"), _context->app->apiKey);
        url.setQuery(query);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray form =
        QByteArrayLiteral("grant_type=refresh_token&refresh_token=") + QUrl::toPercentEncoding(refreshToken);
    auto sending = cloud::send(_network, request, QByteArrayLiteral("POST"), form, _options.timeout);
    const cloud::HttpReply reply = co_await sending;
    if (reply.failure != cloud::HttpReply::Failure::None)
        throw networkFailure();
    const auto parsed = reply.json();
    if (!parsed || !parsed->is_object())
        throw networkFailure();
    if (!reply.ok()) {
        const auto error = parsed->find("error");
        const std::optional<QString> message =
            error != parsed->end() && error->is_object() ? optionalText(*error, "message") : std::nullopt;
        if (!message)
            throw networkFailure();
        const QString code = codeForServiceMessage(*message);
        // The session is dropped only for a refusal that ends it, and only while the same user is
        // still signed in; the error is thrown either way.
        if (endsSession(code) && _session && _session->user.uid == uid) {
            dropSession();
            notify();
        }
        throw platform::AuthError(code, *message);
    }
    // If the user signed out or changed during the request, the reply is discarded.
    if (!_session || _session->user.uid != uid)
        co_return;
    // A success without id_token counts as a network failure and leaves the old token.
    if (!optionalText(*parsed, "id_token"))
        throw networkFailure();
    applyTokens(*parsed, "id_token", "refresh_token", "expires_in");
    // The store keeps the refresh token but no ID token, so it is rewritten only when the service
    // sent a different refresh token.
    if (_session->refreshToken != refreshToken) {
        auto saving = saveSession();
        co_await saving;
    }
}

QCoro::Task<> FirebaseAuth::saveSession()
{
    if (!_session || !_context->app)
        co_return;
    json kept{{"uid", utf8(_session->user.uid)}, {"refresh_token", utf8(_session->refreshToken)}};
    if (_session->user.email)
        kept["email"] = utf8(*_session->user.email);
    if (_session->user.displayName)
        kept["display_name"] = utf8(*_session->user.displayName);
    const QString key = sessionKey();
    const QString value = toQString(kept.dump());
    auto writing = _secrets->write(key, value);
    co_await writing;
}

QCoro::Task<> FirebaseAuth::restoreSession()
{
    // Does nothing when a session exists, and checks again after the read, because a sign-in may
    // finish while the store is being read.
    if (!_context->app || _session)
        co_return;
    const QString key = sessionKey();
    auto reading = _secrets->read(key);
    const std::optional<QString> kept = co_await reading;
    if (!kept || _session)
        co_return;
    const std::string text8 = kept->toStdString();
    // With exceptions off, a parse failure gives a discarded value that is_object() rejects, so a
    // corrupt entry is removed like an incomplete one.
    const json parsed = json::parse(text8, nullptr, false);
    const QString uid = parsed.is_object() ? text(parsed, "uid") : QString();
    const QString refreshToken = parsed.is_object() ? text(parsed, "refresh_token") : QString();
    if (uid.isEmpty() || refreshToken.isEmpty()) {
        auto removing = _secrets->remove(key);
        co_await removing;
        co_return;
    }
    Session session;
    session.user = {uid, optionalText(parsed, "email"), optionalText(parsed, "display_name")};
    session.refreshToken = refreshToken;
    _session = session; // the ID token is fetched when first needed
    notify();
}

void FirebaseAuth::notify()
{
    // Listeners are called from a copy of the table, each only if it is still registered. A
    // callback may therefore subscribe or unsubscribe during the loop; new listeners wait for
    // their own queued first call.
    const auto snapshot = _listeners->callbacks;
    const auto user = currentUser();
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        if (_listeners->callbacks.contains(it.key()))
            it.value()(user);
    }
}

std::unique_ptr<platform::Subscription>
FirebaseAuth::listenAuthState(std::function<void(const std::optional<platform::AuthUser>&)> onChange)
{
    const int id = _listeners->nextId++;
    _listeners->callbacks.insert(id, std::move(onChange));
    // The current state arrives on the next turn of the event loop, so the
    // caller holds its subscription before the first call.
    QMetaObject::invokeMethod(
        &_guard,
        [this, id] {
            // Looked up again when the queued call runs, so a subscription ended before then
            // receives nothing.
            const auto it = _listeners->callbacks.constFind(id);
            if (it != _listeners->callbacks.cend()) {
                // The callback is copied before the call, so it stays alive even if it ends its
                // own subscription.
                const auto callback = it.value();
                callback(currentUser());
            }
        },
        Qt::QueuedConnection);
    // The remover holds only a weak pointer, so ending a subscription after FirebaseAuth is gone
    // touches nothing.
    std::weak_ptr<Listeners> listeners = _listeners;
    return std::make_unique<AuthStateSubscription>(listeners, [listeners, id] {
        if (auto alive = listeners.lock())
            alive->callbacks.remove(id);
    });
}

} // namespace plugins

#include "firebase_auth.moc"
