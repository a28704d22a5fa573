#pragma once

#include "auth_client.h"
#include "data/models/app_state.h"
#include "platform_error.h"
#include "plugin_registry.h"
#include "signed_in_user_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

// A sign-in failure the user should read: its text is the French sentence alone.
class AuthFailure : public std::runtime_error {
public:
    explicit AuthFailure(QString message)
        : std::runtime_error(message.toStdString())
        , message(std::move(message))
    {
    }
    QString message;
};

// The sign-in service. Every successful sign-in reconciles the user state
// with its cloud copy before it completes, so a screen that moves on finds
// the reconciled state.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<UserProfile> loginWithEmail(QString email, QString password) = 0;
    // Creates the account; a refused referral code fails after the account
    // exists, is signed in and reconciled.
    virtual QCoro::Task<UserProfile> registerAccount(QString name, QString email, QString password,
                                                     std::optional<QString> referralCode) = 0;
    virtual QCoro::Task<UserProfile> loginWithGoogle() = 0;
    // Completes normally whatever the sign-in service answers.
    virtual QCoro::Task<> requestPasswordReset(QString email) = 0;
    virtual QCoro::Task<> logout() = 0;
};

// The sign-in service over the platform's authentication client and Google
// sign-in, both taken from the registry at each use.
class FirebaseAuthRepository : public AuthRepository {
public:
    FirebaseAuthRepository(SignedInUserState& userState, platform::PluginRegistry& registry);

    QCoro::Task<UserProfile> loginWithEmail(QString email, QString password) override;
    QCoro::Task<UserProfile> registerAccount(QString name, QString email, QString password,
                                             std::optional<QString> referralCode) override;
    QCoro::Task<UserProfile> loginWithGoogle() override;
    QCoro::Task<> requestPasswordReset(QString email) override;
    QCoro::Task<> logout() override;

private:
    platform::AuthClient& _auth() const;
    QCoro::Task<UserProfile> _login(QString email, QString password);
    QCoro::Task<UserProfile> _register(QString name, QString email, QString password,
                                       std::optional<QString> referralCode);
    QCoro::Task<UserProfile> _google();
    QCoro::Task<UserProfile> _exchangeForFirebaseCredential(platform::GoogleAccount account);
    static QString _messageFor(const platform::AuthError& error);

    SignedInUserState& _userState;
    platform::PluginRegistry& _registry;
};

// The one way a profile is made from a signed-in user: the trimmed display
// name, else the part of the address before its first "@", else the address.
UserProfile profileFromFirebaseUser(const platform::AuthUser& user);
