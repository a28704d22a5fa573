#include "emulator_support.h"
#include "oauth_server.h"
#include "platform_error.h"
#include "plugins/desktop_google_sign_in.h"

#include <gtest/gtest.h>

namespace {

using platform::GoogleSignInError;
using test::FakeBrowser;
using test::OAuthServer;

QString failureCode(plugins::DesktopGoogleSignIn& signIn)
{
    try {
        test::runTask(signIn.authenticate());
    } catch (const GoogleSignInError& error) {
        return error.code;
    }
    return QStringLiteral("(no error)");
}

TEST(GoogleSignIn, BrowserFlowGivesAnIdTokenThatSignsIn)
{
    OAuthServer oauth;
    FakeBrowser browser;
    plugins::DesktopGoogleSignIn signIn(browser.opener(), oauth.settings());
    test::runTask(signIn.initialize(QStringLiteral("server-client")));
    const platform::GoogleAccount account = test::runTask(signIn.authenticate());
    EXPECT_EQ(account.email, oauth.email);
    EXPECT_EQ(account.displayName, QStringLiteral("Gaston Lagaffe"));

    // What went to the authorisation page: PKCE with S256, a state, our loopback.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(oauth.authorisation.queryItemValue(QStringLiteral("code_challenge_method")),
              QStringLiteral("S256"));
    EXPECT_EQ(oauth.authorisation.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(oauth.authorisation.queryItemValue(QStringLiteral("client_id")),
              QStringLiteral("desktop-client"));
    EXPECT_GE(oauth.authorisation.queryItemValue(QStringLiteral("state")).size(), 22);
    EXPECT_TRUE(oauth.authorisation.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .startsWith(QLatin1String("http://127.0.0.1:")));
    EXPECT_EQ(oauth.tokenRequest.queryItemValue(QStringLiteral("client_secret")),
              QStringLiteral("desktop-secret"));

    // Each attempt has its own verifier and state.
    const QUrlQuery first = oauth.authorisation;
    test::runTask(signIn.authenticate());
    EXPECT_NE(oauth.authorisation.queryItemValue(QStringLiteral("state")),
              first.queryItemValue(QStringLiteral("state")));
    EXPECT_NE(oauth.authorisation.queryItemValue(QStringLiteral("code_challenge")),
              first.queryItemValue(QStringLiteral("code_challenge")));

    if (test::firebaseEmulatorsMissing())
        return;
    auto cloud = test::emulatorPlugins();
    const auto user = test::runTask(cloud.auth->signInWithGoogleIdToken(account.idToken));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, oauth.email);
}

TEST(GoogleSignIn, RefusalsAndFailuresHaveTheirCodes)
{
    const struct {
        const char* what;
        OAuthServer::Answer answer;
        bool browserWorks;
        const char* code;
    } cases[] = {
        {"user refuses", OAuthServer::Answer::Refuse, true, "canceled"},
        {"user never comes back", OAuthServer::Answer::Vanish, true, "canceled"},
        {"answer of another attempt", OAuthServer::Answer::WrongState, true, "sign-in-failed"},
        {"no browser", OAuthServer::Answer::Code, false, "sign-in-failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OAuthServer oauth;
        oauth.answer = c.answer;
        FakeBrowser browser;
        browser.works = c.browserWorks;
        plugins::DesktopGoogleSignIn signIn(browser.opener(), oauth.settings(),
                                            {.userTimeout = std::chrono::milliseconds(500)});
        EXPECT_EQ(failureCode(signIn), QString::fromLatin1(c.code));
        EXPECT_TRUE(oauth.tokenRequest.isEmpty()); // no code was traded
    }
}

TEST(GoogleSignIn, TokenEndpointFailures)
{
    OAuthServer oauth;
    FakeBrowser browser;
    auto settings = oauth.settings();
    settings.tokenEndpoint = QUrl(oauth.server.url().toString() + QStringLiteral("/elsewhere")); // refuses
    plugins::DesktopGoogleSignIn refused(browser.opener(), settings);
    EXPECT_EQ(failureCode(refused), QStringLiteral("sign-in-failed"));

    settings.tokenEndpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(test::closedPort()));
    plugins::DesktopGoogleSignIn offline(browser.opener(), settings);
    EXPECT_EQ(failureCode(offline), QStringLiteral("network-error"));
}

TEST(GoogleSignIn, PlainHttpOnlyToLoopbackAndAClientIdIsNeeded)
{
    OAuthServer oauth;
    FakeBrowser browser;
    auto remote = oauth.settings();
    remote.tokenEndpoint = QUrl(QStringLiteral("http://oauth.example.com/token"));
    plugins::DesktopGoogleSignIn insecure(browser.opener(), remote);
    EXPECT_EQ(failureCode(insecure), QStringLiteral("sign-in-failed"));

    auto unnamed = oauth.settings();
    unnamed.clientId.clear();
    plugins::DesktopGoogleSignIn unconfigured(browser.opener(), unnamed);
    EXPECT_EQ(failureCode(unconfigured), QStringLiteral("sign-in-failed"));
    EXPECT_TRUE(browser.opened.isEmpty());
}

} // namespace
