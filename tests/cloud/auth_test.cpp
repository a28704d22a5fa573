/*
 * Tests the Firebase authentication plug-in and the token handling it shares with the Firestore
 * and Cloud Functions plug-ins. AuthTest runs against the authentication emulator and is skipped
 * without it; each test gets a fresh in-memory secret store and a unique address. The other tests
 * stand up LocalHttpServer instances, either scripted per test through ScriptedService or
 * deliberately faulty, to pin down error-code mapping, token refresh and retry, session storage
 * and transport failures. errorCodeOf reduces an operation to the code of the AuthError it throws.
 * Auth operations need initializeApp first; without it they fail with "no-app".
 */
#include "emulator_support.h"
#include "local_http_server.h"
#include "platform_error.h"
#include "plugin_registrant.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

namespace {

using platform::AuthError;
using platform::AuthUser;

// An ID token of Google's form that the authentication emulator accepts.
QString fakeGoogleIdToken(const QString& subject, const QString& email, const QString& name)
{
    // Serialises the JSON and encodes it as base64url without '=' padding, the form of a token
    // segment.
    const auto part = [](const nlohmann::json& json) {
        return QByteArray::fromStdString(json.dump())
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    // Builds three dot-separated segments: a header with "alg" set to none, the claims, and an
    // empty signature, hence the trailing '.'.
    return QString::fromLatin1(part({{"alg", "none"}}) + '.' +
                               part({{"sub", subject.toStdString()},
                                     {"email", email.toStdString()},
                                     {"email_verified", true},
                                     {"name", name.toStdString()}}) +
                               '.');
}

// The emulator's own administration interface (no user token needed).
QCoro::Task<int> disableAccount(QString uid)
{
    // Posts to the emulator's accounts:update endpoint on the host named by
    // FIREBASE_AUTH_EMULATOR_HOST, using the emulator's "owner" bearer for administrative calls.
    // It returns the HTTP status so that callers can assert 200 before relying on the disabled
    // account.
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/projects/%2/accounts:update")
                 .arg(qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST"), test::emulatorProject())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer owner");
    const QByteArray body = QByteArray::fromStdString(
        nlohmann::json{{"localId", uid.toStdString()}, {"disableUser", true}}.dump());
    QNetworkReply* reply = network.post(request, body);
    co_await reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    co_return status;
}

// Only AuthError is caught; any other exception escapes and fails the test. "(no error)" makes an
// operation that unexpectedly succeeded visible in the mismatch message.
QString errorCodeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const AuthError& error) {
        return error.code;
    }
    return QStringLiteral("(no error)");
}

class AuthTest : public ::testing::Test {
protected:
    // Skips when the emulators are absent. A fresh secret store per test keeps one test's stored
    // session out of the next, and a unique address avoids clashing with accounts left from
    // earlier runs.
    void SetUp() override
    {
        SKIP_WITHOUT(test::firebaseEmulatorsMissing());
        secrets = std::make_shared<plugins::MemorySecretStore>();
        cloud = test::emulatorPlugins(secrets);
        auth = cloud.auth;
        email = test::uniqueEmail();
    }

    std::shared_ptr<plugins::MemorySecretStore> secrets;
    plugins::CloudPlugins cloud;
    std::shared_ptr<plugins::FirebaseAuth> auth;
    QString email;
    const QString password = QStringLiteral("motdepasse-1");
};

// The listener first receives the current state and then one entry per sign-in or sign-out.
// Changing the display name and reloading add no entry, which is why sign-out makes exactly three.
TEST_F(AuthTest, AccountLifeFromCreationToSignOut)
{
    QList<std::optional<AuthUser>> states;
    auto subscription =
        auth->listenAuthState([&](const std::optional<AuthUser>& user) { states.append(user); });
    ASSERT_TRUE(test::waitUntil([&] { return states.size() == 1; }));
    EXPECT_EQ(states[0], std::nullopt); // the current state first

    const auto created = test::runTask(auth->createUserWithEmailAndPassword(email, password));
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->uid.isEmpty());
    EXPECT_EQ(created->email, email);
    EXPECT_EQ(created->displayName, std::nullopt);
    EXPECT_EQ(auth->currentUser(), created);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1], created);

    test::runTask(auth->updateDisplayName(QStringLiteral("Marie Curie")));
    test::runTask(auth->reload());
    EXPECT_EQ(auth->currentUser()->displayName, QStringLiteral("Marie Curie"));

    test::runTask(auth->signOut());
    EXPECT_EQ(auth->currentUser(), std::nullopt);
    EXPECT_EQ(test::runTask(auth->idToken()), std::nullopt);
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[2], std::nullopt);
    // Sign-out also erases the stored session kept under "firebase-session/" plus the project id.
    EXPECT_EQ(test::runTask(secrets->read(QStringLiteral("firebase-session/") + test::emulatorProject())),
              std::nullopt);

    const auto signedIn = test::runTask(auth->signInWithEmailAndPassword(email, password));
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->uid, created->uid);
    EXPECT_EQ(signedIn->displayName, QStringLiteral("Marie Curie"));
    ASSERT_EQ(states.size(), 4);

    // Dropping the subscription stops notifications, so the later sign-out leaves the count at
    // four.
    subscription.reset();
    test::runTask(auth->signOut());
    EXPECT_EQ(states.size(), 4);
}

// One existing account makes "address taken" fail, and a second account is disabled through the
// emulator's admin call. Signing out first means every case starts with no current user and must
// end that way too.
TEST_F(AuthTest, ServiceRefusalsBecomeClientCodes)
{
    const auto existing = test::runTask(auth->createUserWithEmailAndPassword(email, password));
    const QString disabledEmail = test::uniqueEmail();
    const auto disabled = test::runTask(auth->createUserWithEmailAndPassword(disabledEmail, password));
    ASSERT_EQ(test::runTask(disableAccount(disabled->uid)), 200);
    test::runTask(auth->signOut());

    const struct {
        const char* what;
        std::function<QCoro::Task<std::optional<AuthUser>>()> operation;
        const char* code;
    } cases[] = {
        {"unknown address", [&] { return auth->signInWithEmailAndPassword(test::uniqueEmail(), password); },
         "user-not-found"},
        {"wrong password",
         [&] { return auth->signInWithEmailAndPassword(email, QStringLiteral("autre-1234")); },
         "wrong-password"},
        {"address taken", [&] { return auth->createUserWithEmailAndPassword(email, password); },
         "email-already-in-use"},
        {"short password",
         [&] { return auth->createUserWithEmailAndPassword(test::uniqueEmail(), QStringLiteral("12")); },
         "weak-password"},
        {"not an address",
         [&] { return auth->createUserWithEmailAndPassword(QStringLiteral("pas-une-adresse"), password); },
         "invalid-email"},
        {"disabled account", [&] { return auth->signInWithEmailAndPassword(disabledEmail, password); },
         "user-disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // runTask is wrapped in a lambda so that errorCodeOf catches what it rethrows.
        EXPECT_EQ(errorCodeOf([&] { test::runTask(c.operation()); }), QString::fromLatin1(c.code));
        EXPECT_EQ(auth->currentUser(), std::nullopt);
    }
    // A reset for an unknown address is refused, while one for a known address succeeds.
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth->sendPasswordResetEmail(test::uniqueEmail())); }),
              QStringLiteral("user-not-found"));
    EXPECT_NO_THROW(test::runTask(auth->sendPasswordResetEmail(email)));
    // The account only needs to exist to make its address taken; the variable itself is not read.
    Q_UNUSED(existing);
}

TEST_F(AuthTest, GoogleIdTokenSignsIn)
{
    const QString subject = test::uniqueName(QStringLiteral("google"));
    const auto user = test::runTask(
        auth->signInWithGoogleIdToken(fakeGoogleIdToken(subject, email, QStringLiteral("Gaston Lagaffe"))));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, email);
    EXPECT_EQ(user->displayName, QStringLiteral("Gaston Lagaffe"));
    // The same Google account signs in to the same user.
    test::runTask(auth->signOut());
    // Signing in with the same Google subject gives back the same user id.
    const auto again = test::runTask(
        auth->signInWithGoogleIdToken(fakeGoogleIdToken(subject, email, QStringLiteral("Gaston Lagaffe"))));
    EXPECT_EQ(again->uid, user->uid);
}

TEST_F(AuthTest, SessionIsRestoredAtTheNextStartAndItsTokenRefreshed)
{
    const auto created = test::runTask(auth->createUserWithEmailAndPassword(email, password));
    test::runTask(auth->updateDisplayName(QStringLiteral("Ada")));

    // Only what restoring needs is kept: never the password nor the ID token.
    const auto kept =
        test::runTask(secrets->read(QStringLiteral("firebase-session/") + test::emulatorProject()));
    ASSERT_TRUE(kept);
    const auto keptJson = nlohmann::json::parse(kept->toStdString());
    std::vector<std::string> keys;
    for (const auto& item : keptJson.items())
        keys.push_back(item.key());
    // nlohmann::json keeps object keys sorted, so this checks the exact set of stored fields
    // whatever order they were written in.
    EXPECT_EQ(keys, (std::vector<std::string>{"display_name", "email", "refresh_token", "uid"}));
    EXPECT_FALSE(kept->contains(password));

    // A new program start with the same keychain.
    auto restarted = test::emulatorPlugins(secrets);
    EXPECT_EQ(restarted.auth->currentUser(), (AuthUser{created->uid, email, QStringLiteral("Ada")}));
    QList<std::optional<AuthUser>> states;
    auto subscription = restarted.auth->listenAuthState([&](const auto& user) { states.append(user); });
    ASSERT_TRUE(test::waitUntil([&] { return !states.isEmpty(); }));
    EXPECT_EQ(states[0], restarted.auth->currentUser());

    // The restored session has no ID token yet: asking for one refreshes it,
    // and the service accepts the result.
    const auto token = test::runTask(restarted.auth->idToken());
    ASSERT_TRUE(token);
    EXPECT_NO_THROW(test::runTask(restarted.auth->reload()));
    EXPECT_EQ(restarted.auth->currentUser()->displayName, QStringLiteral("Ada"));
}

TEST_F(AuthTest, DisabledUserLosesTheSessionAtReload)
{
    // Once the account is disabled, reload fails with "user-disabled" and also clears the current
    // user.
    const auto created = test::runTask(auth->createUserWithEmailAndPassword(email, password));
    ASSERT_EQ(test::runTask(disableAccount(created->uid)), 200);
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth->reload()); }), QStringLiteral("user-disabled"));
    EXPECT_EQ(auth->currentUser(), std::nullopt);
}

// Without a project id, initializeApp throws and leaves no default app. A second initializeApp
// with another project is ignored: function URLs still use the first project, in the host form
// region-project.cloudfunctions.net.
TEST(BackendApp, TheDefaultAppIsMadeOnceWithAProject)
{
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(),
                                           {.functions = plugins::FunctionsEndpoints::production()});
    platform::BackendOptions options = test::emulatorOptions();
    options.projectId.clear();
    EXPECT_THROW(test::runTask(cloud.backend->initializeApp(options)), platform::PlatformError);
    EXPECT_FALSE(cloud.backend->hasDefaultApp());

    options.projectId = QStringLiteral("demo-first");
    test::runTask(cloud.backend->initializeApp(options));
    EXPECT_TRUE(cloud.backend->hasDefaultApp());
    options.projectId = QStringLiteral("demo-second");
    test::runTask(cloud.backend->initializeApp(options));
    EXPECT_EQ(cloud.functions->urlOf(QStringLiteral("f")).host(),
              QStringLiteral("us-central1-demo-first.cloudfunctions.net"));
}

// The cloud plug-ins come from their own library, loaded at the first cloud
// call; their answers and errors reach the caller as they are.
TEST(HostRegistrant, RegistersTheCloudPlugins)
{
    // The registry is filled with every cloud plug-in but no app is initialised, so a sign-in
    // fails with "no-app". The /proc/self/maps check shows the cloud library was loaded, but it
    // only runs where that file exists.
    platform::PluginRegistry registry;
    registerGeneratedPlugins(registry);
    EXPECT_TRUE(registry.firestore && registry.functions && registry.auth && registry.backend &&
                registry.googleSignIn);
    EXPECT_FALSE(
        registry.backend->hasDefaultApp()); // the application initialises it when a project is configured
    EXPECT_EQ(registry.auth->currentUser(), std::nullopt);
    EXPECT_EQ(errorCodeOf([&] {
                  test::runTask(registry.auth->signInWithEmailAndPassword(QStringLiteral("a@b.fr"),
                                                                          QStringLiteral("x")));
              }),
              QStringLiteral("no-app"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) // Linux
        EXPECT_TRUE(maps.readAll().contains("libTalvorinCloud"));
    EXPECT_FALSE(registry.backend->hasDefaultApp());
}

TEST(AuthWithoutApp, OperationsNeedTheDefaultApp)
{
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>());
    EXPECT_FALSE(cloud.backend->hasDefaultApp());
    EXPECT_EQ(errorCodeOf([&] {
                  test::runTask(
                      cloud.auth->signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
              }),
              QStringLiteral("no-app"));
    EXPECT_EQ(cloud.auth->currentUser(), std::nullopt);
}

// A scripted sign-in service: what it answers is up to each test.
struct ScriptedService {
    // Each test sets `answer`, and the server forwards every request to it.
    std::function<test::HttpResponse(const test::HttpRequest&)> answer;
    // Members are initialised in declaration order, so the server is listening before the
    // constructor reads server.url(). They are destroyed in reverse order, so the plug-ins go
    // before the server.
    test::LocalHttpServer server{
        [this](const test::HttpRequest& request) -> std::optional<test::HttpResponse> {
            return answer(request);
        }};
    plugins::CloudPlugins cloud;
    std::shared_ptr<plugins::MemorySecretStore> secrets = std::make_shared<plugins::MemorySecretStore>();

    ScriptedService()
    {
        plugins::CloudPluginSettings settings;
        settings.auth = plugins::AuthEndpoints::emulator(server.url());
        // A short timeout keeps the scripted cases quick when an answer never comes.
        settings.authOptions.timeout = std::chrono::milliseconds(300);
        cloud = plugins::makeCloudPlugins(secrets, settings);
        // Initialising the app here keeps operations from failing with "no-app" before they reach
        // the scripted service.
        test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    }
};

// Builds the service's error body; only its "message" field decides the client code.
test::HttpResponse refusal(const std::string& message, int status = 400)
{
    return {status, QByteArray::fromStdString(nlohmann::json{
                        {"error", {{"code", status}, {"message", message}, {"status", "INVALID_ARGUMENT"}}}}
                                                  .dump())};
}

// A message is matched on its leading token, so "WEAK_PASSWORD : …" still maps. An unknown message
// becomes "internal-error". error.message keeps the service's full text.
TEST(AuthServiceMessages, EachMessageHasItsCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"EMAIL_EXISTS", "email-already-in-use"},
        {"EMAIL_NOT_FOUND", "user-not-found"},
        {"INVALID_PASSWORD", "wrong-password"},
        {"INVALID_LOGIN_CREDENTIALS", "invalid-credential"},
        {"WEAK_PASSWORD : Password should be at least 6 characters", "weak-password"},
        {"USER_DISABLED", "user-disabled"},
        {"TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled",
         "too-many-requests"},
        {"INVALID_EMAIL", "invalid-email"},
        {"SOMETHING_NEW", "internal-error"},
    };
    ScriptedService service;
    for (const auto& [message, code] : cases) {
        SCOPED_TRACE(message);
        // Copies the current message into the lambda so that each answer does not depend on the
        // loop's binding.
        service.answer = [message = message](const test::HttpRequest&) { return refusal(message); };
        try {
            test::runTask(service.cloud.auth->signInWithEmailAndPassword(QStringLiteral("a@b.fr"),
                                                                         QStringLiteral("x")));
            ADD_FAILURE() << "no error";
        } catch (const AuthError& error) {
            EXPECT_EQ(error.code, QString::fromLatin1(code));
            EXPECT_EQ(error.message, QString::fromLatin1(message));
        }
    }
}

// With an hour left, the sign-in token is handed out as is. A 60-second lifetime counts as about
// to expire, so the next idToken() refreshes it. The service's new refresh token is stored, but
// never the ID token.
TEST(AuthTokens, IdTokenIsRefreshedBeforeExpiryAndTheNewRefreshTokenKept)
{
    ScriptedService service;
    QString expiresIn = QStringLiteral("3600");
    int refreshes = 0;
    service.answer = [&](const test::HttpRequest& request) -> test::HttpResponse {
        const QString path = request.target.path();
        if (path.endsWith(QLatin1String("accounts:signInWithPassword")))
            return {200, QByteArray::fromStdString(nlohmann::json{{"localId", "u1"},
                                                                  {"email", "a@b.fr"},
                                                                  {"idToken", "id-1"},
                                                                  {"refreshToken", "refresh-1"},
                                                                  {"expiresIn", expiresIn.toStdString()}}
                                                       .dump())};
        if (path.endsWith(QLatin1String("accounts:lookup")))
            return {200, R"({"users":[{"localId":"u1","email":"a@b.fr","displayName":"Ada"}]})"};
        if (path.endsWith(QLatin1String("/token"))) {
            ++refreshes;
            // The refresh is form-encoded with the stored refresh token, and the API key goes in
            // the query string.
            EXPECT_EQ(request.body, QByteArrayLiteral("grant_type=refresh_token&refresh_token=refresh-1"));
            EXPECT_EQ(request.target.query(), QStringLiteral("key=test-api-key"));
            return {200,
                    R"({"id_token":"id-2","refresh_token":"refresh-2","expires_in":"3600","user_id":"u1"})"};
        }
        return {404, "{}"};
    };
    auto& auth = *service.cloud.auth;
    test::runTask(auth.signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
    EXPECT_EQ(auth.currentUser()->displayName, QStringLiteral("Ada"));
    EXPECT_EQ(test::runTask(auth.idToken()), QStringLiteral("id-1")); // an hour left: kept
    EXPECT_EQ(refreshes, 0);

    expiresIn = QStringLiteral("60"); // a token about to expire
    test::runTask(auth.signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
    // Two callers at once share one refresh.
    auto first = auth.idToken();
    auto second = auth.idToken();
    EXPECT_EQ(test::runTask(std::move(first)), QStringLiteral("id-2"));
    EXPECT_EQ(test::runTask(std::move(second)), QStringLiteral("id-2"));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(test::runTask(auth.idToken()), QStringLiteral("id-2")); // fresh now
    EXPECT_EQ(refreshes, 1);
    const auto kept =
        test::runTask(service.secrets->read(QStringLiteral("firebase-session/") + test::emulatorProject()));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->contains(QLatin1String("refresh-2")));
    EXPECT_FALSE(kept->contains(QLatin1String("id-2")));
}

TEST(AuthTokens, ARefusedRefreshSignsTheUserOut)
{
    // A ten-second token makes idToken() refresh. The refused refresh surfaces as
    // "user-token-expired", clears the current user and notifies listeners with an empty state.
    // Every other request is refused as well.
    ScriptedService service;
    service.answer = [&](const test::HttpRequest& request) -> test::HttpResponse {
        if (request.target.path().endsWith(QLatin1String("accounts:signInWithPassword")))
            return {200, R"({"localId":"u1","idToken":"id-1","refreshToken":"refresh-1","expiresIn":"10"})"};
        if (request.target.path().endsWith(QLatin1String("/token")))
            return refusal("TOKEN_EXPIRED");
        return refusal("INVALID_ID_TOKEN");
    };
    auto& auth = *service.cloud.auth;
    test::runTask(auth.signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
    QList<std::optional<AuthUser>> states;
    auto subscription = auth.listenAuthState([&](const auto& user) { states.append(user); });
    ASSERT_TRUE(test::waitUntil([&] { return states.size() == 1; }));
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth.idToken()); }), QStringLiteral("user-token-expired"));
    EXPECT_EQ(auth.currentUser(), std::nullopt);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1], std::nullopt);
}

// A token the client still counts as valid (its lifetime is measured on the
// monotonic clock) may be refused all the same: the service has its own view
// of time, or revoked it. The documents and the functions then refresh the
// token once, try once more, and never loop.
TEST(AuthTokens, ACallRefusedAsUnauthenticatedRefreshesTheTokenOnceAndRetries)
{
    // Each refresh hands out the next token, id-2 then id-3 then id-4, so the counts below show
    // which attempt carried which token.
    int refreshes = 0;
    QString accepted = QStringLiteral("Bearer id-2"); // the token the services take
    const auto refused = [] {
        return test::HttpResponse{401,
                                  R"({"error":{"code":401,"message":"expired","status":"UNAUTHENTICATED"}})"};
    };
    test::LocalHttpServer server([&](const test::HttpRequest& request) -> std::optional<test::HttpResponse> {
        const QString path = request.target.path();
        if (path.endsWith(QLatin1String("accounts:signInWithPassword")))
            return test::HttpResponse{
                200, R"({"localId":"u1","idToken":"id-1","refreshToken":"refresh-1","expiresIn":"3600"})"};
        if (path.endsWith(QLatin1String("accounts:lookup")))
            return test::HttpResponse{200, R"({"users":[{"localId":"u1"}]})"};
        if (path.endsWith(QLatin1String("/token"))) {
            ++refreshes;
            return test::HttpResponse{200, QByteArray::fromStdString(nlohmann::json{
                                               {"id_token", "id-" + std::to_string(refreshes + 1)},
                                               {"refresh_token", "refresh-1"},
                                               {"expires_in", "3600"}}.dump())};
        }
        // Document and function requests are refused unless they carry the accepted bearer; the
        // sign-in, lookup and token paths above are always answered.
        if (request.headers.value("authorization") != accepted.toUtf8())
            return refused();
        if (path.contains(QLatin1String("/documents/")))
            return test::HttpResponse{200, R"({"fields":{"n":{"integerValue":"7"}},"updateTime":"t"})"};
        return test::HttpResponse{200, R"({"result":{"ok":true}})"};
    });
    plugins::CloudPluginSettings settings;
    settings.auth = plugins::AuthEndpoints::emulator(server.url());
    settings.firestore = plugins::FirestoreEndpoints::emulator(server.url());
    settings.functions = plugins::FunctionsEndpoints::emulator(server.url());
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    test::runTask(cloud.auth->signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
    // Counts every recorded request that carried the given bearer, whatever its path.
    const auto requestsWith = [&](const char* token) {
        return std::count_if(server.requests().begin(), server.requests().end(), [&](const auto& request) {
            return request.headers.value("authorization") == QByteArray("Bearer ") + token;
        });
    };

    // Two reads refused together share one refresh; each is sent once more.
    auto first = cloud.firestore->get(QStringLiteral("users/u1"));
    auto second = cloud.firestore->get(QStringLiteral("users/u2"));
    EXPECT_EQ(test::runTask(std::move(first))->value(QStringLiteral("n")), platform::FieldValue(7));
    EXPECT_TRUE(test::runTask(std::move(second)));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(requestsWith("id-1"), 2);
    EXPECT_EQ(requestsWith("id-2"), 2);
    // The refreshed token serves the next calls, the functions' too.
    EXPECT_EQ(test::runTask(cloud.functions->call(QStringLiteral("ensure_account"), std::nullopt)),
              (nlohmann::ordered_json{{"ok", true}}));
    EXPECT_EQ(refreshes, 1);

    // Refused again with the new token: one refresh, one retry, then the refusal.
    accepted = QStringLiteral("Bearer none");
    try {
        test::runTask(cloud.functions->call(QStringLiteral("ensure_account"), std::nullopt));
        ADD_FAILURE() << "no error";
    } catch (const platform::FunctionsError& error) {
        EXPECT_EQ(error.code, QStringLiteral("unauthenticated"));
    }
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(requestsWith("id-2"), 4);
    EXPECT_EQ(requestsWith("id-3"), 1);
    try {
        test::runTask(cloud.firestore->get(QStringLiteral("users/u1")));
        ADD_FAILURE() << "no error";
    } catch (const platform::FirestoreError& error) {
        EXPECT_EQ(error.code, QStringLiteral("unauthenticated"));
    }
    EXPECT_EQ(refreshes, 3);
}

// Transport faults end in "network-request-failed" for every operation, and
// never in a crash or a hang.
class AuthFaultTest : public ::testing::TestWithParam<test::Fault> {};

// Each fault server supplies its own URL and timeout. Every operation must end in
// "network-request-failed" and leave no current user.
TEST_P(AuthFaultTest, EndsInNetworkRequestFailed)
{
    auto faulty = test::makeFaultyServer(GetParam());
    plugins::CloudPluginSettings settings;
    settings.auth = plugins::AuthEndpoints::emulator(faulty.url);
    settings.authOptions.timeout = faulty.timeout;
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    auto& auth = *cloud.auth;
    const QString email = QStringLiteral("a@b.fr");
    const QString password = QStringLiteral("secret-1");
    const QString network = QStringLiteral("network-request-failed");
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth.signInWithEmailAndPassword(email, password)); }), network);
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth.createUserWithEmailAndPassword(email, password)); }),
              network);
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth.signInWithGoogleIdToken(QStringLiteral("x.y.z"))); }),
              network);
    EXPECT_EQ(errorCodeOf([&] { test::runTask(auth.sendPasswordResetEmail(email)); }), network);
    EXPECT_EQ(auth.currentUser(), std::nullopt);
}

// Names each instance after its fault, so failures read as, for example, the Offline case rather
// than a number.
INSTANTIATE_TEST_SUITE_P(Faults, AuthFaultTest,
                         ::testing::Values(test::Fault::Offline, test::Fault::Silent,
                                           test::Fault::ServerError, test::Fault::Garbage,
                                           test::Fault::Oversized, test::Fault::Endless,
                                           test::Fault::DeepNesting),
                         [](const auto& info) { return std::string(test::faultName(info.param)); });

// Only loopback hosts with an explicit port and no path are used as the emulator. Anything else
// falls back to the real service: a private-network address, a public name, a host with no port,
// or a path that climbs directories.
TEST(AuthEndpoints, OnlyLoopbackEmulatorsAreAccepted)
{
    const struct {
        const char* value;
        const char* base; // "" when the real service is used
    } cases[] = {
        {"127.0.0.1:9099", "http://127.0.0.1:9099/identitytoolkit.googleapis.com/v1/"},
        {"localhost:9099", "http://localhost:9099/identitytoolkit.googleapis.com/v1/"},
        {"[::1]:9099", "http://[::1]:9099/identitytoolkit.googleapis.com/v1/"},
        {"10.0.0.5:9099", ""},
        {"emulator.example.com:9099", ""},
        {"127.0.0.1", ""},
        {"127.0.0.1:9099/../x", ""},
    };
    const QByteArray saved = qgetenv("FIREBASE_AUTH_EMULATOR_HOST");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("FIREBASE_AUTH_EMULATOR_HOST", c.value);
        const auto endpoints = plugins::AuthEndpoints::fromEnvironment();
        // An empty base in the table means the real service's URL is expected.
        const QString expected = *c.base ? QString::fromLatin1(c.base)
                                         : QStringLiteral("https://identitytoolkit.googleapis.com/v1/");
        EXPECT_EQ(endpoints.identityToolkit.toString(), expected);
    }
    qputenv("FIREBASE_AUTH_EMULATOR_HOST", saved);
}

} // namespace
