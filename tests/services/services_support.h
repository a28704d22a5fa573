#pragma once

#include "cloud/emulator_support.h"
#include "data/local_store/app_state_store.h"
#include "data/remote_store/firestore_user_state_store.h"
#include "platform_error.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace test {

// One installation of the program against the emulators: its own cloud
// clients (and so its own signed-in user), its own preferences, and the
// providers every screen reaches the services through.
struct Device {
    // `secrets` and `prefs` given: a later run of the same installation.
    explicit Device(std::shared_ptr<plugins::SecretStore> secrets = nullptr,
                    std::shared_ptr<fakes::FakePreferenceStore> keptPrefs = nullptr,
                    plugins::CloudPluginSettings settings = {})
    {
        if (keptPrefs)
            prefs = std::move(keptPrefs);
        settings.firestoreOptions.pollInterval = std::chrono::milliseconds(100);
        cloud = emulatorPlugins(std::move(secrets), settings);
        registry.backend = cloud.backend;
        registry.auth = cloud.auth;
        registry.firestore = cloud.firestore;
        registry.functions = cloud.functions;
        providers = std::make_unique<Providers>(registry, std::make_shared<AppStateStore>(prefs));
    }

    AppStateNotifier& notifier() { return providers->appStateNotifier(); }
    const AppState& state() { return notifier().state(); }
    std::optional<QString> uid() const
    {
        const auto user = cloud.auth->currentUser();
        return user ? std::optional(user->uid) : std::nullopt;
    }

    plugins::CloudPlugins cloud;
    platform::PluginRegistry registry;
    std::shared_ptr<fakes::FakePreferenceStore> prefs = std::make_shared<fakes::FakePreferenceStore>();
    std::unique_ptr<Providers> providers;
};

// Every emulator the services use: sign-in, documents and functions.
inline std::optional<QString> servicesEmulatorsMissing()
{
    if (auto why = firebaseEmulatorsMissing())
        return why;
    return firestoreEmulatorMissing();
}

// The message of the exception a task ends with, or none when it completes.
template <typename Error, typename Task> std::optional<QString> failureText(Task&& task)
{
    try {
        runTask(std::forward<Task>(task));
    } catch (const Error& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

constexpr auto kCloudWait = std::chrono::milliseconds(15000);

// The referral code the back-end gave the device's user, once its account
// document reached the state (a fresh state holds a code made locally).
inline QString referralCodeOf(Device& device)
{
    const QString path = QStringLiteral("account/") + *device.uid();
    QString code;
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto account = runTask(device.cloud.firestore->get(path));
            const platform::FieldValue field =
                account ? account->value(QStringLiteral("referral_code")) : platform::FieldValue();
            const QString* stored = field.get<QString>();
            code = stored ? *stored : QString();
            return !code.isEmpty() && device.state().referral.code == code;
        },
        kCloudWait));
    return code;
}

// The user's cloud copy as the emulator holds it.
inline std::optional<AppState> cloudCopy(const QString& uid)
{
    Device reader;
    FirestoreUserStateStore remote(reader.cloud.firestore);
    const auto json = runTask(remote.fetch(uid));
    return json ? std::optional(AppState::fromJson(*json)) : std::nullopt;
}

// Whether the installation keeps changes that the user's cloud copy lacks.
inline bool syncPending(const fakes::FakePreferenceStore& prefs)
{
    return CloudSyncRecord::decode(prefs.entries.value(AppStateStore::syncKey).toUtf8()).pending;
}

// The account document's referral code reached the state and its cloud copy,
// and nothing is left to push: no push is pending or due after a sign-in.
inline bool settledAfterSignIn(Device& device, const QString& uid)
{
    const auto document = runTask(device.cloud.firestore->get(QStringLiteral("account/") + uid));
    const platform::FieldValue field =
        document ? document->value(QStringLiteral("referral_code")) : platform::FieldValue();
    const QString* code = field.get<QString>();
    const auto copy = cloudCopy(uid);
    return code && device.state().referral.code == *code && copy && copy->referral.code == *code &&
           !syncPending(*device.prefs);
}

} // namespace test
