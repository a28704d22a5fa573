/*
 * Stands in for the sign-in service, holding at most one current user in the public `user`. Every
 * sign-in operation except idToken first throws the one-shot `nextError` if one is set. Otherwise
 * the operation sets or clears `user` through signIn, which calls every listener that is still
 * subscribed. Generated uids are a fixed prefix plus the email or token, so tests can predict
 * them. A subscriber hears the current user at once and then each change, until its handle is
 * destroyed.
 */
#pragma once

#include "auth_client.h"
#include "platform_error.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace fakes {

// A sign-in client with one optional current user. `signIn` (test side) and
// the sign-in operations change it and tell the listeners.
class FakeAuthClient : public platform::AuthClient {
public:
    std::optional<platform::AuthUser> user;
    std::optional<platform::AuthError> nextError; // thrown (once) by the next operation

    std::optional<platform::AuthUser> currentUser() const override { return user; }

    QCoro::Task<std::optional<platform::AuthUser>> signInWithEmailAndPassword(const QString& email,
                                                                              const QString&) override
    {
        // Checked before any change, so an injected failure leaves the user and listeners
        // untouched; the exception reaches whoever awaits the task.
        throwPending();
        signIn(platform::AuthUser{QStringLiteral("uid-") + email, email, std::nullopt});
        // A copy: QCoro moves a returned member out.
        std::optional<platform::AuthUser> signedIn = user;
        co_return signedIn;
    }
    QCoro::Task<std::optional<platform::AuthUser>> createUserWithEmailAndPassword(const QString& email,
                                                                                  const QString&) override
    {
        throwPending();
        signIn(platform::AuthUser{QStringLiteral("uid-") + email, email, std::nullopt});
        std::optional<platform::AuthUser> signedIn = user;
        co_return signedIn;
    }
    QCoro::Task<std::optional<platform::AuthUser>> signInWithGoogleIdToken(const QString& idToken) override
    {
        throwPending();
        // Token "t" gives uid "google-t", with no email and no display name.
        signIn(platform::AuthUser{QStringLiteral("google-") + idToken, std::nullopt, std::nullopt});
        std::optional<platform::AuthUser> signedIn = user;
        co_return signedIn;
    }
    QCoro::Task<> sendPasswordResetEmail(const QString&) override
    {
        throwPending();
        co_return;
    }
    QCoro::Task<> signOut() override
    {
        throwPending();
        // Signing out tells each listener about an empty user.
        signIn(std::nullopt);
        co_return;
    }
    QCoro::Task<> updateDisplayName(const QString& displayName) override
    {
        throwPending();
        // Without a current user the new name is dropped and no listener is called.
        if (user)
            user->displayName = displayName;
        co_return;
    }
    QCoro::Task<> reload() override
    {
        throwPending();
        co_return;
    }
    QCoro::Task<std::optional<QString>> idToken() override
    {
        // This call never throws `nextError`, so a pending error waits for the next other
        // operation. A user with uid "u" gets "token-u".
        co_return user ? std::optional(QStringLiteral("token-") + user->uid) : std::nullopt;
    }

    std::unique_ptr<platform::Subscription>
    listenAuthState(std::function<void(const std::optional<platform::AuthUser>&)> onChange) override
    {
        // Shared by the list and the returned handle, so the handle's destructor can switch this
        // entry off. Entries are never removed from `_listeners`.
        auto listener = std::make_shared<Listener>(Listener{std::move(onChange)});
        _listeners.append(listener);
        // Synchronous: the callback runs before listenAuthState returns.
        listener->onChange(user);
        return std::make_unique<Handle>(listener);
    }

    // Test side: change the current user and tell the listeners.
    void signIn(const std::optional<platform::AuthUser>& newUser)
    {
        user = newUser;
        // Iterates over a copy, so a callback that subscribes again does not change the list being
        // walked.
        const auto listeners = _listeners;
        for (const auto& listener : listeners) {
            // Checked for each listener in turn, because an earlier callback may have destroyed a
            // later listener's handle.
            if (listener->active)
                listener->onChange(user);
        }
    }

private:
    struct Listener {
        std::function<void(const std::optional<platform::AuthUser>&)> onChange;
        bool active = true;
    };
    struct Handle : platform::Subscription {
        explicit Handle(std::shared_ptr<Listener> l)
            : listener(std::move(l))
        {
        }
        ~Handle() override { listener->active = false; }
        std::shared_ptr<Listener> listener;
    };

    // One-shot: the error is cleared before the throw, so only the next operation fails.
    void throwPending()
    {
        if (nextError) {
            const platform::AuthError error = *nextError;
            nextError.reset();
            throw error;
        }
    }

    QList<std::shared_ptr<Listener>> _listeners;
};

} // namespace fakes
