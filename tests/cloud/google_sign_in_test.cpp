/*
 * Tests the desktop Google sign-in flow against a local OAuthServer and a FakeBrowser.
 * authenticate hands the authorisation URL to the opener, waits on a loopback redirect server for
 * the browser to come back with a code, and trades that code at the token endpoint for an ID
 * token. The tests check what the authorisation request carries, a new state and verifier on each
 * attempt, and that the resulting ID token signs in to the emulator. They also check the error
 * code of each refusal or failure, that requests and idle connections from other local programs
 * cannot spoil the redirect, and the closing page the browser is shown.
 */
#include "emulator_support.h"
#include "oauth_server.h"
#include "platform_error.h"
#include "plugins/desktop_google_sign_in.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::GoogleSignInError;
using test::FakeBrowser;
using test::OAuthServer;

// Gives the GoogleSignInError code, or "(no error)" when authenticate succeeds, so one comparison
// can expect either.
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
    // At least 22 characters: in base64url that is at least 132 bits of state.
    EXPECT_GE(oauth.authorisation.queryItemValue(QStringLiteral("state")).size(), 22);
    EXPECT_TRUE(oauth.authorisation.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                    .startsWith(QLatin1String("http://127.0.0.1:")));
    // The desktop client's secret from the settings goes with the code to the token endpoint.
    EXPECT_EQ(oauth.tokenRequest.queryItemValue(QStringLiteral("client_secret")),
              QStringLiteral("desktop-secret"));

    // Each attempt has its own verifier and state.
    const QUrlQuery first = oauth.authorisation;
    test::runTask(signIn.authenticate());
    EXPECT_NE(oauth.authorisation.queryItemValue(QStringLiteral("state")),
              first.queryItemValue(QStringLiteral("state")));
    EXPECT_NE(oauth.authorisation.queryItemValue(QStringLiteral("code_challenge")),
              first.queryItemValue(QStringLiteral("code_challenge")));

    // The part above needs no emulator; only the sign-in with the ID token does.
    SKIP_WITHOUT(test::firebaseEmulatorsMissing());
    auto cloud = test::emulatorPlugins();
    const auto user = test::runTask(cloud.auth->signInWithGoogleIdToken(account.idToken));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, oauth.email);
}

// A 500 ms user time-out makes the vanishing and wrong-state cases end quickly as `canceled`. An
// opener that reports failure gives `sign-in-failed`. In every case the empty token request shows
// that no code was traded.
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
        // Ignored like any stranger's request: the wait goes on to its end.
        {"answer of another attempt", OAuthServer::Answer::WrongState, true, "canceled"},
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

// Raw requests that another local program sends to the redirect server
// before the browser comes back; each is answered and changes nothing.
struct Intruder {
    // The raw bytes to send, one connection each; `answers` collects whatever the server writes
    // back, and `closed` counts connections that ended.
    QList<QByteArray> requests;
    QList<QByteArray> answers;
    int closed = 0;

    // Opens one connection per request, all at once, and returns only when every one has closed,
    // either closed by the server after its answer or closed from this side when the request line
    // is unfinished. The sockets live in the local vector until the wait ends.
    void visit(quint16 port)
    {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (const QByteArray& request : requests) {
            auto& socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
            QTcpSocket* raw = socket.get();
            QObject::connect(raw, &QTcpSocket::readyRead, raw,
                             [this, raw] { answers.append(raw->readAll()); });
            QObject::connect(raw, &QTcpSocket::disconnected, raw, [this] { ++closed; });
            raw->connectToHost(QHostAddress::LocalHost, port);
            raw->write(request);
            // A request line left unfinished is given up: the connection is closed.
            if (!request.endsWith('\n'))
                QObject::connect(raw, &QTcpSocket::bytesWritten, raw, [raw] { raw->disconnectFromHost(); });
        }
        // Blocks the opener until all intrusions are over, so the browser reaches the redirect
        // server only afterwards.
        ASSERT_TRUE(test::waitUntil([&] { return closed == requests.size(); }));
    }
};

// Three unfinished request lines, then a favicon request, a forged state, a missing state and a
// POST. The four complete requests must each get a 404. The real browser then still delivers its
// code: the code traded is `the-code`, never `stolen`.
TEST(GoogleSignIn, OtherLocalProgramsCannotSpoilTheRedirect)
{
    OAuthServer oauth;
    FakeBrowser browser;
    Intruder intruder;
    // Unfinished request lines first: the server must not keep them for the
    // connections that come after.
    intruder.requests = {
        "GET /?code=stolen&sta",
        "GET /?code=stolen&sta",
        "GET /?code=stolen&sta",
        "GET /favicon.ico HTTP/1.1\r\n\r\n",
        "GET /?code=stolen&state=forged HTTP/1.1\r\n\r\n",
        "GET /?code=stolen HTTP/1.1\r\n\r\n",
        "POST /?code=stolen HTTP/1.1\r\n\r\n",
    };
    // Wraps the real opener: it reads the loopback port from `redirect_uri`, lets the intruder in
    // first, and then opens the browser.
    auto opener = browser.opener();
    plugins::DesktopGoogleSignIn signIn(
        [&](const QUrl& url) {
            const QUrl redirect(
                QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            intruder.visit(quint16(redirect.port()));
            return opener(url);
        },
        oauth.settings(), {.userTimeout = std::chrono::seconds(10)});
    const platform::GoogleAccount account = test::runTask(signIn.authenticate());
    EXPECT_EQ(account.email, oauth.email);
    EXPECT_EQ(oauth.tokenRequest.queryItemValue(QStringLiteral("code")), QStringLiteral("the-code"));
    // Four answers, one per complete request; the unfinished ones get none.
    ASSERT_EQ(intruder.answers.size(), 4);
    for (const QByteArray& answer : intruder.answers)
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.toStdString();
}

// Whatever the user answers on Google's page, the browser shows ours after it.
TEST(GoogleSignIn, TheBrowserGetsTheClosingPageAfterARefusalToo)
{
    // Whether the user refuses or grants, the browser must end on one page with the closing text.
    for (const OAuthServer::Answer answer : {OAuthServer::Answer::Refuse, OAuthServer::Answer::Code}) {
        OAuthServer oauth;
        oauth.answer = answer;
        FakeBrowser browser;
        plugins::DesktopGoogleSignIn signIn(browser.opener(), oauth.settings());
        const QString code = failureCode(signIn);
        EXPECT_EQ(code, answer == OAuthServer::Answer::Refuse ? "canceled" : "(no error)");
        // The browser's page can arrive after authenticate has returned, hence the wait.
        ASSERT_TRUE(test::waitUntil([&] { return browser.pages.size() == 1; }));
        EXPECT_TRUE(QString::fromUtf8(browser.pages[0])
                        .contains(QStringLiteral("Vous pouvez fermer cette fenêtre et revenir à TALVORIN.")))
            << browser.pages[0].toStdString();
    }
}

// Local connections that never send a request: a few are kept for a while,
// then closed; a flood makes the oldest give way. The redirect still gets in.
TEST(GoogleSignIn, IdleLocalConnectionsAreClosedAndCannotBlockTheRedirect)
{
    // Three connections with a 200 ms idle time-out all close before the browser is opened. With
    // 40 connections and a five-minute time-out, 40 − 16 = 24 are closed, so 16 stay open and the
    // redirect still gets through beside them.
    const struct {
        const char* what;
        int connections;
        std::chrono::milliseconds idleTimeout;
        int closedBeforeTheBrowser;
    } cases[] = {
        {"a few idle connections time out", 3, std::chrono::milliseconds(200), 3},
        {"a flood makes room", 40, std::chrono::minutes(5), 40 - 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OAuthServer oauth;
        FakeBrowser browser;
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        int closed = 0;
        auto opener = browser.opener();
        plugins::DesktopGoogleSignIn signIn(
            [&](const QUrl& url) {
                const QUrl redirect(
                    QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
                for (int i = 0; i < c.connections; ++i) {
                    QTcpSocket* socket = idle.emplace_back(std::make_unique<QTcpSocket>()).get();
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [&closed] { ++closed; });
                    socket->connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
                }
                // Waits before opening the browser, so the redirect arrives while the remaining
                // idle connections are still held.
                EXPECT_TRUE(test::waitUntil([&] { return closed == c.closedBeforeTheBrowser; }));
                return opener(url);
            },
            oauth.settings(), {.idleConnectionTimeout = c.idleTimeout});
        const platform::GoogleAccount account = test::runTask(signIn.authenticate());
        EXPECT_EQ(account.email, oauth.email);
    }
}

// A token endpoint that answers 404 gives `sign-in-failed`. One on a port where nothing listens
// gives `network-error`.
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

// Plain HTTP to a token endpoint that is not on loopback is refused, and so is an empty client id.
// Both are refused before any browser is opened, since `browser.opened`, shared by both, stays
// empty.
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
