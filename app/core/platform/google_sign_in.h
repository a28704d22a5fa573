#pragma once

#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace platform {

struct GoogleAccount {
    QString idToken;
    std::optional<QString> email;
    std::optional<QString> displayName;
};

// Interactive Google sign-in. `authenticate` throws GoogleSignInError, whose
// code "canceled" means the user closed or refused the flow.
class TALVORIN_PLATFORM_EXPORT GoogleSignIn {
public:
    virtual ~GoogleSignIn() = default;
    virtual QCoro::Task<> initialize(const QString& serverClientId) = 0;
    virtual QCoro::Task<GoogleAccount> authenticate() = 0;
};

} // namespace platform
