#pragma once

#include "auth_client.h"
#include "cloud_context.h"
#include "secret_store.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace plugins {

class RefreshGate;

// Where the sign-in service lives: the real one, or the emulator named by
// FIREBASE_AUTH_EMULATOR_HOST (loopback only).
struct AuthEndpoints {
    QUrl identityToolkit; // ends with "/v1/"
    QUrl secureToken;     // the token-refresh address

    static AuthEndpoints production();
    static AuthEndpoints emulator(const QUrl& base);
    static AuthEndpoints fromEnvironment();
};

struct FirebaseAuthOptions {
    // The ID token is refreshed when it has less than this left to live.
    std::chrono::seconds refreshMargin{300};
    std::chrono::milliseconds timeout{30000};
};

// Firebase Authentication over its REST interface (Identity Toolkit v1 and the
// secure-token service). The session (refresh token and user) is kept in the
// secret store and restored when the default app is initialised.
class FirebaseAuth : public platform::AuthClient {
public:
    FirebaseAuth(std::shared_ptr<cloud::CloudContext> context, std::shared_ptr<SecretStore> secrets,
                 AuthEndpoints endpoints = AuthEndpoints::fromEnvironment(),
                 FirebaseAuthOptions options = {});
    ~FirebaseAuth() override;

    std::optional<platform::AuthUser> currentUser() const override;
    QCoro::Task<std::optional<platform::AuthUser>>
    signInWithEmailAndPassword(const QString& email, const QString& password) override;
    QCoro::Task<std::optional<platform::AuthUser>>
    createUserWithEmailAndPassword(const QString& email, const QString& password) override;
    QCoro::Task<std::optional<platform::AuthUser>> signInWithGoogleIdToken(const QString& idToken) override;
    QCoro::Task<> sendPasswordResetEmail(const QString& email) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<> updateDisplayName(const QString& displayName) override;
    QCoro::Task<> reload() override;
    QCoro::Task<std::optional<QString>> idToken() override;
    // The ID token as idToken() gives it, refreshed first when it is `refused`,
    // the token a service has just refused (unless replaced meanwhile).
    QCoro::Task<std::optional<QString>> idTokenReplacing(std::optional<QString> refused);
    std::unique_ptr<platform::Subscription>
    listenAuthState(std::function<void(const std::optional<platform::AuthUser>&)> onChange) override;

    // Reads the kept session, if any; the default app must exist.
    QCoro::Task<> restoreSession();

    // The client code for the service's error message ("EMAIL_EXISTS" → "email-already-in-use").
    static QString codeForServiceMessage(const QString& message);

private:
    struct Session {
        platform::AuthUser user;
        QString refreshToken;
        QString idToken;
        QDeadlineTimer idTokenExpiry;
    };
    struct Listeners;

    QCoro::Task<nlohmann::json> call(const QString& method, nlohmann::json body);
    QCoro::Task<std::optional<platform::AuthUser>> signIn(const QString& method, nlohmann::json body);
    QCoro::Task<> refreshIdToken();
    bool needsFreshIdToken(const std::optional<QString>& refused) const;
    QCoro::Task<> saveSession();
    void applyTokens(const nlohmann::json& reply, const char* idKey, const char* refreshKey,
                     const char* expiryKey);
    void applyAccountInfo(const nlohmann::json& lookup);
    void dropSession();
    void notify();
    void requireApp() const;
    QString sessionKey() const;

    std::shared_ptr<cloud::CloudContext> _context;
    std::shared_ptr<SecretStore> _secrets;
    AuthEndpoints _endpoints;
    FirebaseAuthOptions _options;
    QNetworkAccessManager _network;
    std::optional<Session> _session;
    std::shared_ptr<Listeners> _listeners;
    std::unique_ptr<RefreshGate> _refreshGate;
    bool _refreshing = false;
    QObject _guard;
};

} // namespace plugins
