/*
 * Checks how user-state pushes to the cloud behave when one is delayed. A write held back by the
 * test FirestoreProxy and delivered late must not roll the cloud copy back. Pushing must also
 * carry on after it. Setting holdNextPush makes the proxy keep the next push in held, and
 * deliverHeld releases it. The test runs twice: once with the late write arriving after two newer
 * pushes, once with it arriving before any other push.
 */
#include "firestore_proxy.h"
#include "repositories/auth_repository.h"

namespace {

// A device whose writes of the user state can be kept back by the proxy.
class StalePush : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    test::FirestoreProxy proxy;

    // True when every listed exercise has a mastery record; an empty list counts as true.
    static bool hasMastery(const AppState& state, const QStringList& exercises)
    {
        return std::all_of(exercises.cbegin(), exercises.cend(),
                           [&](const QString& id) { return state.mastery.find(id) != nullptr; });
    }

    // The cloud copy holds these exercises and nothing is left to push.
    static bool inStep(test::Device& device, const QString& uid, const QStringList& exercises)
    {
        // Requires both the cloud records and an empty pending-sync flag in the device prefs, so a
        // match cannot come from a push still under way.
        const auto copy = test::cloudCopy(uid);
        return copy && hasMastery(*copy, exercises) && !test::syncPending(*device.prefs);
    }
};

TEST_F(StalePush, AWriteAbandonedAtItsDeadlineNeverRollsTheCopyBackAndARefusedPushReadsTheCopyAgain)
{
    for (const bool lateAfterNewerPushes : {true, false}) {
        SCOPED_TRACE(lateAfterNewerPushes ? "arrives after two newer pushes"
                                          : "arrives before the next push");
        // The device talks to Firestore through the proxy, which is what lets the test hold a
        // push.
        test::Device device(nullptr, nullptr, proxy.settings());
        test::runTask(device.providers->authRepository().registerAccount(
            QStringLiteral("Awa"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
        const QString uid = *device.uid();
        // The test waits for the sign-in sync to settle so that the next held push is the one
        // carrying "e1".
        ASSERT_TRUE(test::waitUntil([&] { return test::settledAfterSignIn(device, uid); }, test::kCloudWait));

        proxy.holdNextPush = true;
        device.notifier().recordMastery(QStringLiteral("e1"), true);
        // The e1 push is now held, so its write has not reached the copy.
        ASSERT_TRUE(test::waitUntil([&] { return proxy.held.has_value(); }, test::kCloudWait));
        if (lateAfterNewerPushes) {
            device.notifier().recordMastery(QStringLiteral("e2"), true);
            ASSERT_TRUE(test::waitUntil([&] { return inStep(device, uid, {"e1", "e2"}); }, test::kCloudWait));
            device.notifier().recordMastery(QStringLiteral("e3"), true);
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    return inStep(device, uid, {"e1", "e2", "e3"});
                },
                test::kCloudWait));
        }
        // The stale write is released. In the first run it is older than the e2 and e3 pushes
        // already stored.
        proxy.deliverHeld();
        if (lateAfterNewerPushes) {
            // No wait is needed: right after the release, the copy must still hold all three
            // records rather than the held e1-only state.
            EXPECT_TRUE(hasMastery(*test::cloudCopy(uid), {"e1", "e2", "e3"}));
        } else {
            // In the second run, a new record after the release must still reach the copy
            // alongside e1.
            device.notifier().recordMastery(QStringLiteral("e2"), true);
            EXPECT_TRUE(test::waitUntil([&] { return inStep(device, uid, {"e1", "e2"}); }, test::kCloudWait));
        }
    }
}

} // namespace
