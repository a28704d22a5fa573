/*
 * Tests, with fakes only, how the root view reacts to sign-in events. The fixture builds a
 * registry from a fake back-end that is ready or not, the shared fake auth and functions clients
 * and a fresh document store. Providers sit on the fixture's preferences, and the root view is
 * built last. Each reconciliation calls `ensure_account`, so the functions fake's call count
 * measures how many reconciliations ran. The tests cover which users are reconciled, how an
 * unready back-end is handled, and when a lost session shows the notice.
 */
#include "app.h"
#include "data/local_store/app_state_store.h"
#include "repositories/auth_repository.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_auth_client.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_document_store.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_preference_store.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <QMessageBox>

namespace {

// The root reconciles once per run, at the first signed-in user it hears of;
// each reconciliation ensures the account, which the fake back-end counts.
class RootListener : public ::testing::Test {
protected:
    // `auth`, `prefs` and `functions` are fixture fields so a test can set them before `start`;
    // the document store is new on every call.
    void start(bool backendReady)
    {
        registry.backend = std::make_shared<fakes::FakeBackendApp>(backendReady);
        registry.auth = auth;
        registry.firestore = std::make_shared<fakes::FakeDocumentStore>();
        registry.functions = functions;
        providers = std::make_unique<Providers>(registry, std::make_shared<AppStateStore>(prefs));
        // The root is built after the providers so that it has them when it starts listening.
        root = std::make_unique<KestralonApp>(*providers);
    }
    int reconciliations() const { return functions->callCount(QStringLiteral("ensure_account")); }
    void settle()
    {
        // The condition never holds, so this waits for its whole 30 ms to let queued events run.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    std::shared_ptr<fakes::FakePreferenceStore> prefs = std::make_shared<fakes::FakePreferenceStore>();
    std::shared_ptr<fakes::FakeAuthClient> auth = std::make_shared<fakes::FakeAuthClient>();
    std::shared_ptr<fakes::FakeFunctionsClient> functions = std::make_shared<fakes::FakeFunctionsClient>();
    platform::PluginRegistry registry;
    std::unique_ptr<Providers> providers;
    std::unique_ptr<KestralonApp> root;
};

TEST_F(RootListener, OnlyTheFirstSignedInUserIsReconciled)
{
    start(true);
    // A null user is heard but nobody is reconciled and no profile appears.
    auth->signIn(std::nullopt);
    settle();
    EXPECT_EQ(reconciliations(), 0);
    EXPECT_FALSE(providers->appStateNotifier().state().profile);

    const platform::AuthUser awa{QStringLiteral("u1"), QStringLiteral("awa@example.com"), std::nullopt};
    auth->signIn(awa);
    ASSERT_TRUE(test::waitUntil([&] { return reconciliations() == 1; }));
    EXPECT_EQ(providers->appStateNotifier().state().profile, profileFromFirebaseUser(awa));

    // Signing out and then signing in as u2 adds no reconciliation, because only the first
    // signed-in user of the run counts.
    auth->signIn(std::nullopt);
    auth->signIn(platform::AuthUser{QStringLiteral("u2"), QStringLiteral("b@example.com"), std::nullopt});
    settle();
    EXPECT_EQ(reconciliations(), 1);
}

TEST_F(RootListener, AUserRestoredAtStartIsReconciledOnce)
{
    // A user set before `start` is treated as a session restored at start.
    auth->user =
        platform::AuthUser{QStringLiteral("u1"), QStringLiteral("awa@example.com"), QStringLiteral("Awa")};
    start(true);
    ASSERT_TRUE(test::waitUntil([&] { return reconciliations() == 1; }));
    EXPECT_EQ(providers->appStateNotifier().state().profile->name, QStringLiteral("Awa"));
    auth->signIn(auth->user); // the same user heard again
    settle();
    EXPECT_EQ(reconciliations(), 1);
}

TEST_F(RootListener, WithoutTheBackEndNobodyIsHeard)
{
    auth->user = platform::AuthUser{QStringLiteral("u1"), QStringLiteral("awa@example.com"), std::nullopt};
    // Even with a restored user, an unready back-end leads to no profile and no reconciliation.
    start(false);
    settle();
    EXPECT_FALSE(providers->appStateNotifier().state().profile);
    EXPECT_EQ(reconciliations(), 0);
}

TEST_F(RootListener, ASessionLostRatherThanEndedShowsNobodySignedInAndSaysWhy)
{
    const platform::AuthUser awa{QStringLiteral("u1"), QStringLiteral("awa@example.com"),
                                 QStringLiteral("Awa")};
    enum class Ending { notRestored, refusedLater, signedOut };
    for (const Ending ending : {Ending::notRestored, Ending::refusedLater, Ending::signedOut}) {
        SCOPED_TRACE(int(ending));
        // The saved state carries Awa's profile, so each run starts as if she were signed in
        // locally.
        AppState saved = AppStateStore::_defaultState();
        saved.profile = profileFromFirebaseUser(awa);
        // These are fresh on each pass so the call count starts at zero; `auth` is reused and only
        // its user is set.
        prefs = std::make_shared<fakes::FakePreferenceStore>();
        functions = std::make_shared<fakes::FakeFunctionsClient>();
        prefs->entries.insert(AppStateStore::entryKey, AppStateStore::encode(saved));
        auth->user = ending == Ending::notRestored ? std::nullopt : std::optional(awa);
        start(true);
        // Auth drops the user without a logout, which counts as a lost session.
        if (ending == Ending::refusedLater) {
            ASSERT_TRUE(test::waitUntil([&] { return reconciliations() == 1; }));
            auth->signIn(std::nullopt);
        }
        if (ending == Ending::signedOut) {
            ASSERT_TRUE(test::waitUntil([&] { return reconciliations() == 1; }));
            // A logout through the repository is an intended ending, so no notice is expected.
            test::runTask(providers->authRepository().logout());
        }
        settle();
        EXPECT_FALSE(providers->appStateNotifier().state().profile);
        const auto* notice = root->findChild<QMessageBox*>();
        EXPECT_EQ(notice != nullptr, ending != Ending::signedOut);
        if (notice) {
            EXPECT_EQ(notice->text(), KestralonApp::lostSessionNotice);
        }
        // The root is reset before the providers it was built from.
        root.reset();
        providers.reset();
    }
}

} // namespace
