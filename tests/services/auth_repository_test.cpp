/*
 * Tests the repository that signs users in, registers them and signs them out over fake platform
 * clients: the French sentence each failure carries, the order in which a registration calls the
 * platform, and how a platform user becomes a profile. The fixture puts fake auth and Google
 * sign-in clients in a plugin registry, builds a notifier over a fake preference store, and builds
 * the repository over the notifier and the registry. Tests queue an error on a fake through
 * nextError or error, then run the call with test::runTask and read either the failure's text or
 * the notifier's state.
 */
#include "data/local_store/app_state_store.h"
#include "repositories/auth_repository.h"
#include "state/app_state_notifier.h"
#include "support/fakes/fake_auth_client.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_document_store.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_preference_store.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace {

class FakeGoogleSignIn : public platform::GoogleSignIn {
public:
    // Set by a test to make the next authentications fail; reset to let them succeed.
    std::optional<platform::GoogleSignInError> error;
    QCoro::Task<> initialize(const QString&) override { co_return; }
    QCoro::Task<platform::GoogleAccount> authenticate() override
    {
        if (error)
            throw *error;
        co_return platform::GoogleAccount{QStringLiteral("id-token"), std::nullopt, std::nullopt};
    }
};

// The service over fakes, with the back-end not ready: a reconciliation then
// only sets the profile.
class AuthRepositoryTest : public ::testing::Test {
protected:
    AuthRepositoryTest()
    {
        // false gives the not-ready back-end of the fixture comment, so a reconciliation reads no
        // documents and only sets the profile.
        registry.backend = std::make_shared<fakes::FakeBackendApp>(false);
        registry.auth = auth;
        registry.googleSignIn = google;
    }

    // Runs the task to its end and returns the message of the AuthFailure it throws, or nullopt
    // when it completes; any other exception escapes and fails the test. It also checks that
    // what() equals the message, so the text carries no code or prefix.
    template <typename Task> std::optional<QString> failure(Task task)
    {
        try {
            test::runTask(std::move(task));
        } catch (const AuthFailure& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), error.message); // the sentence alone
            return error.message;
        }
        return std::nullopt;
    }

    std::shared_ptr<fakes::FakeAuthClient> auth = std::make_shared<fakes::FakeAuthClient>();
    std::shared_ptr<FakeGoogleSignIn> google = std::make_shared<FakeGoogleSignIn>();
    platform::PluginRegistry registry;
    // The notifier holds the profile the tests read through state(); it is declared before the
    // repository, which is constructed over it.
    AppStateNotifier notifier{std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>()),
                              registry};
    FirebaseAuthRepository repository{notifier, registry};
};

// Each service code maps to its own French sentence; an unknown code gets the generic one, and
// matching is exact, so "Invalid-Email" is unknown too. The service's own text never reaches the
// message.
TEST_F(AuthRepositoryTest, EveryAuthenticationErrorCodeHasItsSentence)
{
    const std::pair<const char*, const char*> table[] = {
        {"invalid-email", "Adresse email invalide."},
        {"user-disabled", "Ce compte a été désactivé."},
        {"user-not-found", "Email ou mot de passe incorrect."},
        {"wrong-password", "Email ou mot de passe incorrect."},
        {"invalid-credential", "Email ou mot de passe incorrect."},
        {"email-already-in-use", "Un compte existe déjà avec cet email."},
        {"weak-password", "Le mot de passe est trop faible (6 caractères minimum)."},
        {"network-request-failed", "Connexion réseau impossible. Vérifiez votre connexion."},
        {"too-many-requests", "Trop de tentatives. Réessayez plus tard."},
        {"operation-not-allowed", "Une erreur est survenue. Réessayez."},
        {"Invalid-Email", "Une erreur est survenue. Réessayez."}, // compared exactly
    };
    for (const auto& [code, message] : table) {
        SCOPED_TRACE(code);
        // Each pass queues the code with an English service text, which the expected sentence must
        // not contain.
        auth->nextError = platform::AuthError(QString::fromUtf8(code), QStringLiteral("service text"));
        EXPECT_EQ(failure(repository.loginWithEmail(QStringLiteral("a@b.fr"), QStringLiteral("x"))),
                  QString::fromUtf8(message));
    }
    // Registration maps the same codes as email login.
    auth->nextError = platform::AuthError(QStringLiteral("weak-password"));
    EXPECT_EQ(failure(repository.registerAccount(QStringLiteral("A"), QStringLiteral("a@b.fr"),
                                                 QStringLiteral("x"), std::nullopt)),
              QString::fromUtf8("Le mot de passe est trop faible (6 caractères minimum)."));
    // A refused registration leaves no profile behind.
    EXPECT_FALSE(notifier.state().profile);
}

// A Google cancellation and any other Google error get two different sentences and never create a
// user; once Google succeeds, a refusal from the auth client is translated like an email login's,
// and a success stores the profile.
TEST_F(AuthRepositoryTest, GoogleSignInCancelledFailedOrExchanged)
{
    google->error = platform::GoogleSignInError(QStringLiteral("canceled"));
    EXPECT_EQ(failure(repository.loginWithGoogle()), QString::fromUtf8("Connexion annulée."));
    google->error = platform::GoogleSignInError(QStringLiteral("network-error"), QStringLiteral("x"));
    EXPECT_EQ(failure(repository.loginWithGoogle()),
              QString::fromUtf8("Connexion Google impossible. Réessayez."));
    EXPECT_FALSE(auth->user);

    google->error.reset();
    auth->nextError = platform::AuthError(QStringLiteral("user-disabled"));
    EXPECT_EQ(failure(repository.loginWithGoogle()), QString::fromUtf8("Ce compte a été désactivé."));

    // A Google user without address or name: both empty.
    const UserProfile profile = test::runTask(repository.loginWithGoogle());
    // The fake auth client derives this uid from the Google id token.
    EXPECT_EQ(auth->user->uid.toStdString(), "google-id-token");
    EXPECT_EQ(profile, (UserProfile{QString(), QString()}));
    EXPECT_EQ(notifier.state().profile, profile);
}

// A failed logout rethrows the platform AuthError itself, not an AuthFailure, and keeps the
// profile; the second logout, with no error queued, succeeds, so a queued error serves one call
// only.
TEST_F(AuthRepositoryTest, AFailedSignOutPropagatesAndLeavesTheStateAlone)
{
    test::runTask(repository.loginWithEmail(QStringLiteral("awa@example.com"), QStringLiteral("x")));
    auth->nextError = platform::AuthError(QStringLiteral("network-request-failed"));
    EXPECT_THROW(test::runTask(repository.logout()), platform::AuthError);
    EXPECT_TRUE(notifier.state().profile);

    test::runTask(repository.logout());
    EXPECT_FALSE(notifier.state().profile);
    EXPECT_FALSE(auth->user);
}

TEST_F(AuthRepositoryTest, ARefusedPasswordResetLooksLikeSuccess)
{
    // The refusal must not throw: the test passes by returning, so a reset request looks the same
    // whether the address exists or not.
    auth->nextError = platform::AuthError(QStringLiteral("user-not-found"));
    test::runTask(repository.requestPasswordReset(QStringLiteral("nobody@example.com")));
}

// Every step of a registration, in the order the platform saw it.
struct StepLog {
    // Shared by the logging fakes and the redemption handler, so one list keeps their calls in the
    // order they happened.
    QStringList steps;
};

// Each override records the call, with its arguments in brackets so that surrounding blanks show,
// and then defers to the base fake.
class LoggingAuthClient : public fakes::FakeAuthClient {
public:
    explicit LoggingAuthClient(StepLog& log)
        : _log(log)
    {
    }
    QCoro::Task<std::optional<platform::AuthUser>>
    createUserWithEmailAndPassword(const QString& email, const QString& password) override
    {
        _log.steps.append(QStringLiteral("create [%1] [%2]").arg(email, password));
        return FakeAuthClient::createUserWithEmailAndPassword(email, password);
    }
    QCoro::Task<> updateDisplayName(const QString& name) override
    {
        _log.steps.append(QStringLiteral("name [%1]").arg(name));
        return FakeAuthClient::updateDisplayName(name);
    }
    QCoro::Task<> reload() override
    {
        _log.steps.append(QStringLiteral("reload"));
        return FakeAuthClient::reload();
    }

private:
    StepLog& _log;
};

// Records each document read by its path, then defers to the base fake.
class LoggingDocumentStore : public fakes::FakeDocumentStore {
public:
    explicit LoggingDocumentStore(StepLog& log)
        : _log(log)
    {
    }
    QCoro::Task<std::optional<platform::DocumentData>> get(const QString& path) override
    {
        _log.steps.append(QStringLiteral("fetch ") + path);
        return FakeDocumentStore::get(path);
    }

private:
    StepLog& _log;
};

// A registration trims the name, the address and the referral code but not the password, then runs
// create, name, reload, the state read and the redemption in that order. A refused code fails the
// call last, with the function's own text, yet the user stays signed in and reconciled.
TEST(Registration, RunsItsStepsInOrderAndFailsLastOnARefusedCode)
{
    StepLog log;
    auto auth = std::make_shared<LoggingAuthClient>(log);
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    // The redemption records the code it received, then refuses it with a not-found error and a
    // French text.
    functions->handlers.insert(
        QStringLiteral("redeem_referral_code"),
        [&](const std::optional<nlohmann::ordered_json>& data) -> nlohmann::ordered_json {
            log.steps.append(QStringLiteral("redeem [%1]")
                                 .arg(QString::fromStdString((*data)["code"].get<std::string>())));
            throw platform::FunctionsError(QStringLiteral("not-found"), QStringLiteral("Code inconnu."));
        });
    platform::PluginRegistry registry;
    // true makes the back-end ready, so the reconciliation reads the user's state document, whose
    // path holds the fake's uid ("uid-" then the address).
    registry.backend = std::make_shared<fakes::FakeBackendApp>(true);
    registry.auth = auth;
    registry.firestore = std::make_shared<LoggingDocumentStore>(log);
    registry.functions = functions;
    AppStateNotifier notifier(std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>()),
                              registry);
    FirebaseAuthRepository repository(notifier, registry);

    try {
        test::runTask(repository.registerAccount(QStringLiteral(" Awa "), QStringLiteral(" awa@x.fr "),
                                                 QStringLiteral(" pass "), QStringLiteral(" abC123 ")));
        FAIL() << "a refused code was accepted";
    } catch (const AuthFailure& failure) {
        EXPECT_EQ(failure.message, QStringLiteral("Code inconnu."));
    }
    // The password keeps its blanks while the other fields are trimmed.
    EXPECT_EQ(log.steps, (QStringList{QStringLiteral("create [awa@x.fr] [ pass ]"),
                                      QStringLiteral("name [Awa]"), QStringLiteral("reload"),
                                      QStringLiteral("fetch users/uid-awa@x.fr/app_state/current"),
                                      QStringLiteral("redeem [abC123]")}));
    // Signed in and reconciled all the same.
    EXPECT_TRUE(auth->user);
    EXPECT_EQ(notifier.state().profile, (UserProfile{QStringLiteral("Awa"), QStringLiteral("awa@x.fr")}));

    // A code of blanks is not redeemed.
    log.steps.clear();
    // Signs the fake out so the second registration starts afresh.
    auth->user.reset();
    test::runTask(repository.registerAccount(QString(), QStringLiteral("b@x.fr"), QStringLiteral("p"),
                                             QStringLiteral("   ")));
    // With an empty name there is neither a name step nor a reload, and a code of blanks is not
    // redeemed.
    EXPECT_EQ(log.steps, (QStringList{QStringLiteral("create [b@x.fr] [p]"),
                                      QStringLiteral("fetch users/uid-b@x.fr/app_state/current")}));
}

// The name is the trimmed display name when it is not blank, otherwise the address up to its first
// "@" ("a@b@c" gives "a", "@x.fr" an empty name, an address without "@" itself); the address
// passes unchanged and a missing one gives an empty text.
TEST(ProfileFromFirebaseUser, NameFromDisplayNameElseAddress)
{
    struct Case {
        std::optional<QString> email;
        std::optional<QString> displayName;
        UserProfile expected;
    } cases[] = {
        {QStringLiteral("awa@x.fr"),
         QStringLiteral("  Awa D.  "),
         {QStringLiteral("Awa D."), QStringLiteral("awa@x.fr")}},
        {QString::fromUtf8("Élodie.Martin@x.fr"),
         QStringLiteral("   "),
         {QString::fromUtf8("Élodie.Martin"), QString::fromUtf8("Élodie.Martin@x.fr")}},
        {QStringLiteral("a@b@c"), std::nullopt, {QStringLiteral("a"), QStringLiteral("a@b@c")}},
        {QStringLiteral("@x.fr"), std::nullopt, {QString(), QStringLiteral("@x.fr")}},
        {QStringLiteral("sans-arobase"),
         std::nullopt,
         {QStringLiteral("sans-arobase"), QStringLiteral("sans-arobase")}},
        {std::nullopt, std::nullopt, {QString(), QString()}},
        {std::nullopt, QStringLiteral("Awa"), {QStringLiteral("Awa"), QString()}},
    };
    for (const Case& c : cases) {
        const UserProfile profile =
            profileFromFirebaseUser(platform::AuthUser{QStringLiteral("u"), c.email, c.displayName});
        EXPECT_EQ(profile.name, c.expected.name);
        EXPECT_EQ(profile.email, c.expected.email);
    }
}

} // namespace
