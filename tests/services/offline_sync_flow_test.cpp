/*
 * Checks that answers given on one installation reach the user's cloud copy and the other
 * installation, even when that installation was offline, its first read failed or stalled, its
 * push was held while its window closed, or its keychain was lost. An `Installation` keeps a
 * keychain and preferences across runs, and each run is a fresh `test::Device` built on them. The
 * `TwoMachines` fixture registers on A, signs in on B and restarts machines, reconciling each
 * restart by hand. `inStep` then polls until the local state, the cloud copy and the account
 * document agree and nothing is pending. Most tests loop over two variants and reset both
 * installations on each pass.
 */
#include "app.h"
#include "firestore_proxy.h"
#include "repositories/auth_repository.h"

#include <QMessageBox>
#include <QSet>

namespace {

// Used for registration and every later sign-in; the email, not the password, is what differs
// between accounts.
const QString password = QStringLiteral("motdepasse-1");

// One installation of the program, kept across its runs: its keychain and its
// preferences. Each run is a test::Device made with them.
struct Installation {
    // Swapping in an empty store before `start` gives a run whose session was not kept, while
    // `prefs` still holds the saved state.
    std::shared_ptr<plugins::SecretStore> secrets = std::make_shared<plugins::MemorySecretStore>();
    std::shared_ptr<fakes::FakePreferenceStore> prefs = std::make_shared<fakes::FakePreferenceStore>();

    // Default settings reach the emulator directly; proxy or offline settings apply to this run
    // only, and the installation's stores are shared unchanged.
    std::unique_ptr<test::Device> start(plugins::CloudPluginSettings settings = {})
    {
        return std::make_unique<test::Device>(secrets, prefs, std::move(settings));
    }
};

// Only the keys of the mastery map count, so an exercise recorded as not mastered still counts as
// answered.
QSet<QString> answered(const AppState& state)
{
    QSet<QString> ids;
    for (const MasteryMap::Entry& entry : state.mastery)
        ids.insert(entry.key);
    return ids;
}

// For example, ids("a", 2) gives {"a1", "a2"}, and a count of 0 gives an empty set, which is how
// "B stays idle" is written.
QSet<QString> ids(const char* prefix, int count)
{
    QSet<QString> out;
    for (int i = 1; i <= count; ++i)
        out.insert(QString::fromUtf8(prefix) + QString::number(i));
    return out;
}

// QSet iteration order is unspecified; callers only compare sets, so the order of recording does
// not matter.
void answer(test::Device& device, const QSet<QString>& exercises)
{
    for (const QString& id : exercises)
        device.notifier().recordMastery(id, true);
}

// The same user on two machines, against the emulators. A machine whose
// session was restored reconciles as the root view does at start.
class TwoMachines : public ::testing::Test {
protected:
    // Without the sign-in, document and function emulators, every test here is skipped.
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    // A registers and answers `exercises`; both machines end in step.
    void registerOnA(const QSet<QString>& exercises = {})
    {
        auto run = a.start();
        // Each pass of a looping test registers a new account, so a new email is needed every
        // time.
        email = test::uniqueEmail();
        test::runTask(run->providers->authRepository().registerAccount(QStringLiteral("Awa"), email, password,
                                                                       std::nullopt));
        // Registration leaves the run signed in; `uid` is read from it before the run is
        // destroyed.
        uid = *run->uid();
        answer(*run, exercises);
        ASSERT_TRUE(inStep(*run, exercises));
    }
    void signInOn(Installation& machine)
    {
        auto run = machine.start();
        test::runTask(run->providers->authRepository().loginWithEmail(email, password));
        // B's first sync must have pushed or found nothing to push before this run ends, or the
        // next restart would begin with pending work.
        ASSERT_TRUE(test::waitUntil([&] { return !test::syncPending(*run->prefs); }, test::kCloudWait));
    }
    std::unique_ptr<test::Device> restart(Installation& machine, plugins::CloudPluginSettings settings = {})
    {
        auto run = machine.start(std::move(settings));
        // The keychain kept in the installation must restore the same user.
        EXPECT_EQ(run->uid(), uid);
        // No root view is built here, so the reconciliation the root would start is run directly;
        // a restored session is expected to have a profile.
        test::runTask(run->notifier().reconcileWithCloud(uid, *run->state().profile));
        return run;
    }
    // The machine holds exactly `exercises`, so does the cloud copy, the
    // account document has been heard, and nothing is left to push.
    bool inStep(test::Device& run, const QSet<QString>& exercises)
    {
        // Polls for up to `kCloudWait` (15 s); each check reads the cloud copy through a separate
        // reader `Device`.
        return test::waitUntil(
            [&] {
                const auto copy = test::cloudCopy(uid);
                return answered(run.state()) == exercises && copy && answered(*copy) == exercises &&
                       test::settledAfterSignIn(run, uid);
            },
            test::kCloudWait);
    }

    // Each machine, started again in this order, ends in step with `exercises`.
    void expectEachRestartedInStep(std::initializer_list<Installation*> machines,
                                   const QSet<QString>& exercises)
    {
        // Restart order matters: the first machine reconciles and pushes its pending answers
        // before the next one reads the copy.
        for (Installation* machine : machines) {
            auto run = restart(*machine);
            // The failure message names the machine that fell out of step.
            EXPECT_TRUE(inStep(*run, exercises)) << (machine == &a ? "A" : "B");
        }
    }

    Installation a;
    Installation b;
    QString email;
    QString uid;
};

TEST_F(TwoMachines, AnswersGivenOfflineJoinTheCopyWithTheOtherMachinesAnswers)
{
    // With 20, B adds b1..b20 while A's answer is still unpushed, so the merge must keep both
    // sides.
    for (const int othersAnswers : {0, 20}) {
        SCOPED_TRACE(othersAnswers ? "B answers meanwhile" : "B stays idle");
        // Fresh installations keep the previous pass's keychain and pending record out of this
        // pass.
        a = {};
        b = {};
        registerOnA(ids("a", 2));
        signInOn(b);
        {
            // The offline settings point at an unreachable port, so reconciliation fails, the
            // answer stays local, and the sync record marks it pending.
            auto offline = a.start(test::FirestoreProxy::offline());
            test::runTask(offline->notifier().reconcileWithCloud(uid, *offline->state().profile));
            answer(*offline, {QStringLiteral("offline")});
            EXPECT_TRUE(test::syncPending(*a.prefs));
        } // A quits with its answer still to push
        // With 20 answers from B: a1, a2, b1..b20 and "offline", which makes 23 ids.
        const QSet<QString> all =
            ids("a", 2) + ids("b", othersAnswers) + QSet<QString>{QStringLiteral("offline")};
        {
            auto other = restart(b);
            answer(*other, ids("b", othersAnswers));
            // B is checked without "offline" because A has not run since it quit.
            ASSERT_TRUE(inStep(*other, all - QSet<QString>{QStringLiteral("offline")}));
        }
        // A goes first, so its pending answer joins a copy that already holds B's; B must then
        // pick up the union.
        expectEachRestartedInStep({&a, &b}, all);
    }
}

TEST_F(TwoMachines, AFailedFirstReadOnTheSecondMachineLosesNothing)
{
    // A stalled read fails at the proxy settings' 1500 ms client deadline; a failed read returns
    // 500 at once.
    for (const bool stalled : {false, true}) {
        SCOPED_TRACE(stalled ? "the read gets no answer" : "the read fails with 500");
        a = {};
        b = {};
        registerOnA(ids("a", 5));
        {
            test::FirestoreProxy proxy;
            (stalled ? proxy.stallReads : proxy.failReads) = 1;
            auto run = b.start(proxy.settings());
            test::runTask(run->providers->authRepository().loginWithEmail(email, password));
            EXPECT_EQ(run->state().profile->email, email);
            // A failed first read must not make B push its empty state over A's five answers.
            EXPECT_FALSE(test::syncPending(*b.prefs)); // B changed nothing
        }
        // B restarts first so that any overwrite of A's answers would already be in the copy when
        // checked.
        expectEachRestartedInStep({&b, &a}, ids("a", 5));
    }
}

TEST_F(TwoMachines, AMachineClosedDuringAPushLosesNothingOfEitherSide)
{
    for (const bool delivered : {true, false}) {
        SCOPED_TRACE(delivered ? "the push lands after the other machine's" : "the push never lands");
        a = {};
        b = {};
        registerOnA(ids("a", 1));
        signInOn(b);
        // The proxy lives outside the run's block, so it can still deliver the held push after the
        // window is gone.
        test::FirestoreProxy proxy;
        {
            auto run = restart(a, proxy.settings());
            // Waiting until in step ensures that the next push carries the new answer, not an
            // earlier change.
            ASSERT_TRUE(inStep(*run, ids("a", 1))); // no other push is on its way
            // The client is told the commit's deadline passed, so "closing" stays pending in A's
            // preferences.
            proxy.holdNextPush = true;
            answer(*run, {QStringLiteral("closing")});
            ASSERT_TRUE(test::waitUntil([&] { return proxy.held.has_value(); }, test::kCloudWait));
        } // the window is closed while its push is in flight
        {
            // B's 20 answers are committed while A's push is held.
            auto other = restart(b);
            answer(*other, ids("b", 20));
            ASSERT_TRUE(inStep(*other, ids("a", 1) + ids("b", 20)));
        }
        // The held commit reaches the store only after B's commit has landed.
        if (delivered)
            proxy.deliverHeld(); // refused: the copy moved on since
        const QSet<QString> all = ids("a", 1) + ids("b", 20) + QSet<QString>{QStringLiteral("closing")};
        // A goes first, so its still-pending "closing" answer is pushed again and joins B's; all
        // 22 ids must appear on both sides.
        expectEachRestartedInStep({&a, &b}, all);
    }
}

TEST_F(TwoMachines, WithoutAKeychainTheUserIsShownSignedOutAndTheirChangesJoinTheCopyAtSignIn)
{
    registerOnA(ids("a", 2));
    signInOn(b);
    {
        // The preferences still hold A's saved state and profile; only the session is gone.
        a.secrets = std::make_shared<plugins::MemorySecretStore>(); // the session was not kept
        auto run = a.start();
        // The root view hears no signed-in user at start, so it clears the profile and shows the
        // lost-session notice.
        KestralonApp root(*run->providers);
        ASSERT_TRUE(test::waitUntil([&] { return !run->state().profile; }));
        const auto* notice = root.findChild<QMessageBox*>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text(), KestralonApp::lostSessionNotice);
        EXPECT_EQ(answered(run->state()), ids("a", 2)); // the data stays
        answer(*run, {QStringLiteral("signed-out")});
        // The answer given while signed out is marked for a later push.
        EXPECT_TRUE(test::syncPending(*a.prefs));
    }
    {
        auto other = restart(b);
        answer(*other, ids("b", 3));
        ASSERT_TRUE(inStep(*other, ids("a", 2) + ids("b", 3)));
    }
    // A signs in afresh, and its pending answer must merge with the five answers already in the
    // cloud.
    auto run = a.start();
    test::runTask(run->providers->authRepository().loginWithEmail(email, password));
    EXPECT_TRUE(inStep(*run, ids("a", 2) + ids("b", 3) + QSet<QString>{QStringLiteral("signed-out")}));
}

} // namespace
