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
