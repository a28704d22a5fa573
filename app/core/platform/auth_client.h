#pragma once

#include "platform_export.h"
#include "subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

struct AuthUser {
    QString uid;
    std::optional<QString> email;
    std::optional<QString> displayName;
    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

// Firebase Authentication. Every operation throws AuthError with the client
// code ("invalid-email", "user-disabled", "user-not-found", "wrong-password",
// "invalid-credential", "email-already-in-use", "weak-password",
// "network-request-failed", "too-many-requests", ...).
class TALVORIN_PLATFORM_EXPORT AuthClient {
public:
    virtual ~AuthClient() = default;

    virtual std::optional<AuthUser> currentUser() const = 0;

    // The sign-in operations return the signed-in user (none when the service gave none).
    virtual QCoro::Task<std::optional<AuthUser>> signInWithEmailAndPassword(const QString& email,
                                                                            const QString& password) = 0;
    virtual QCoro::Task<std::optional<AuthUser>> createUserWithEmailAndPassword(const QString& email,
                                                                                const QString& password) = 0;
    virtual QCoro::Task<std::optional<AuthUser>> signInWithGoogleIdToken(const QString& idToken) = 0;
    virtual QCoro::Task<> sendPasswordResetEmail(const QString& email) = 0;
    virtual QCoro::Task<> signOut() = 0;
    virtual QCoro::Task<> updateDisplayName(const QString& displayName) = 0;
    virtual QCoro::Task<> reload() = 0;

    // A fresh ID token of the current user (refreshed before expiry), none when signed out.
    virtual QCoro::Task<std::optional<QString>> idToken() = 0;

    // Sign-in state changes. The current state is delivered first (a user
    // restored at start included), then every change.
    virtual std::unique_ptr<Subscription>
    listenAuthState(std::function<void(const std::optional<AuthUser>&)> onChange) = 0;
};

} // namespace platform
