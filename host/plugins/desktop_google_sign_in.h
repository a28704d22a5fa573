#pragma once

#include "google_sign_in.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <functional>

namespace plugins {

struct GoogleOAuthSettings {
    QUrl authEndpoint;
    QUrl tokenEndpoint;
    QString clientId;
    QString clientSecret;

    // The build's settings.
    static GoogleOAuthSettings fromBuild();
};

struct GoogleSignInOptions {
    // How long the user has to finish in the browser before the flow counts as abandoned.
    std::chrono::milliseconds userTimeout{std::chrono::minutes(5)};
    std::chrono::milliseconds networkTimeout{30000};
    // A local connection that sends no request line within this time is closed.
    std::chrono::milliseconds idleConnectionTimeout{5000};
    // The most connections kept waiting for their request line; a newcomer
    // closes the oldest.
    qsizetype maxWaitingConnections = 16;
    // How long the browser's last page may take to leave before the flow goes on.
    std::chrono::milliseconds pageDeliveryTimeout{2000};
};

// Google sign-in for a desktop program: the system browser shows Google's page,
// which sends the user back to a one-shot server on 127.0.0.1; the code is
// exchanged with PKCE (S256) and a checked `state`. The result is the ID token.
class DesktopGoogleSignIn : public platform::GoogleSignIn {
public:
    using Opener = std::function<bool(const QUrl&)>;

    DesktopGoogleSignIn(Opener openBrowser, GoogleOAuthSettings settings = GoogleOAuthSettings::fromBuild(),
                        GoogleSignInOptions options = {});

    QCoro::Task<> initialize(const QString& serverClientId) override;
    QCoro::Task<platform::GoogleAccount> authenticate() override;

private:
    Opener _openBrowser;
    GoogleOAuthSettings _settings;
    GoogleSignInOptions _options;
    QString _serverClientId;
    QNetworkAccessManager _network;
};

} // namespace plugins
