#include "services_support.h"

#include "data/remote_store/firestore_user_state_store.h"
#include "repositories/auth_repository.h"

namespace {

// One installation of the program run three times: online to register, with
// the document store out of reach, then online again.
class OfflineSyncFlow : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    // The document store on a closed port.
    static plugins::CloudPluginSettings offline()
    {
        plugins::CloudPluginSettings settings;
        settings.firestore =
            plugins::FirestoreEndpoints::emulator(QUrl(QStringLiteral("http://127.0.0.1:9")));
        return settings;
    }

    // What the root view does at start for the restored user.
    static void reconcile(test::Device& device)
    {
        ASSERT_TRUE(device.uid().has_value());
        test::runTask(device.notifier().reconcileWithCloud(*device.uid(), *device.state().profile));
    }

    std::shared_ptr<plugins::SecretStore> secrets = std::make_shared<plugins::MemorySecretStore>();
    std::shared_ptr<fakes::FakePreferenceStore> prefs = std::make_shared<fakes::FakePreferenceStore>();
};

TEST_F(OfflineSyncFlow, PractiseOfflineThenStartOnlineKeepsTheChangesOrElseAdoptsTheCloudCopy)
{
    for (const bool practised : {true, false}) {
        SCOPED_TRACE(practised ? "practised offline" : "no change offline");
        secrets = std::make_shared<plugins::MemorySecretStore>();
        prefs = std::make_shared<fakes::FakePreferenceStore>();
        QString uid;
        {
            test::Device first(secrets, prefs);
            test::runTask(first.providers->authRepository().registerAccount(
                QStringLiteral("Awa"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
            uid = *first.uid();
            // Quit once in step: nothing is left to push.
            ASSERT_TRUE(
                test::waitUntil([&] { return test::settledAfterSignIn(first, uid); }, test::kCloudWait));
        }
        // Meanwhile another device of the same user adds a favourite to the copy.
        {
            test::Device other;
            FirestoreUserStateStore remote(other.cloud.firestore);
            AppState copy = *test::cloudCopy(uid);
            copy.favorites.append(Favorite{QStringLiteral("account"), QStringLiteral("401"), {}, {}});
            test::runTask(remote.push(uid, copy.toJson()));
        }
        {
            test::Device offline(secrets, prefs, OfflineSyncFlow::offline());
            reconcile(offline);
            if (practised)
                offline.notifier().recordMastery(QStringLiteral("e1"), true);
        } // quit

        test::Device online(secrets, prefs);
        reconcile(online);
        const bool hasMastery = online.state().mastery.find(QStringLiteral("e1")) != nullptr;
        EXPECT_EQ(hasMastery, practised);
        EXPECT_EQ(online.state().favorites.size(), practised ? 0 : 1);
        EXPECT_TRUE(test::waitUntil(
            [&] {
                const auto copy = test::cloudCopy(uid);
                return copy && (copy->mastery.find(QStringLiteral("e1")) != nullptr) == practised;
            },
            test::kCloudWait));
    }
}

} // namespace
