#pragma once

#include "platform_export.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace platform {

// Failure of a platform call. `code` is the client's short code (for instance
// "network-request-failed", "not-found", "unavailable", "canceled"); `message`
// is the service's own text, when it gave one.
class TALVORIN_PLATFORM_EXPORT PlatformError : public std::runtime_error {
public:
    PlatformError(QString code, std::optional<QString> message = std::nullopt)
        : std::runtime_error((message ? *message : code).toStdString())
        , code(std::move(code))
        , message(std::move(message))
    {
    }
    QString code;
    std::optional<QString> message;
};

// Firebase Authentication failure; codes as the sign-in service translates them.
class TALVORIN_PLATFORM_EXPORT AuthError : public PlatformError {
    using PlatformError::PlatformError;
};

// Cloud Firestore failure.
class TALVORIN_PLATFORM_EXPORT FirestoreError : public PlatformError {
    using PlatformError::PlatformError;
};

// Failure of a callable function: the code is the callable status in lower case
// ("invalid-argument", "internal", "deadline-exceeded", ...), the message the
// back-end's, if any.
class TALVORIN_PLATFORM_EXPORT FunctionsError : public PlatformError {
    using PlatformError::PlatformError;
};

// No usable answer from a cloud service: no cloud app, no network, a refused
// or cut connection, or a reply that does not follow the service's protocol
// ("no-app", "unavailable", "malformed-reply"). Unlike the errors above it is
// no answer of the service to the request. Its message is a French sentence
// for the user.
class TALVORIN_PLATFORM_EXPORT ConnectionError : public PlatformError {
public:
    explicit ConnectionError(QString code)
        : PlatformError(code, sentenceFor(code))
    {
    }

private:
    static QString sentenceFor(const QString& code)
    {
        if (code == QLatin1String("no-app"))
            return QStringLiteral("Le service en ligne n’est pas disponible dans cette version.");
        if (code == QLatin1String("malformed-reply"))
            return QStringLiteral("Le service en ligne a donné une réponse illisible.");
        return QStringLiteral("Le service en ligne ne répond pas. Vérifiez votre connexion.");
    }
};

// Failure of the interactive Google sign-in. The code "canceled" means the user
// closed or refused the flow.
class TALVORIN_PLATFORM_EXPORT GoogleSignInError : public PlatformError {
    using PlatformError::PlatformError;

public:
    bool isCancellation() const { return code == QStringLiteral("canceled"); }
};

} // namespace platform
