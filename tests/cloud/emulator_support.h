#pragma once

#include "backend_app.h"
#include "plugins/cloud_plugins.h"
#include "support/task_runner.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace test {

inline QString emulatorProject()
{
    const QString project = qEnvironmentVariable("TALVORIN_EMULATOR_PROJECT");
    return project.isEmpty() ? QStringLiteral("demo-talvorin") : project;
}

inline platform::BackendOptions emulatorOptions()
{
    platform::BackendOptions options;
    options.apiKey = QStringLiteral("test-api-key");
    options.projectId = emulatorProject();
    return options;
}

// Why the emulators of a service are not there (tools/emulators/emulators.sh
// says it when it starts), none when they are.
inline std::optional<QString> firestoreEmulatorMissing()
{
    if (!qEnvironmentVariableIsEmpty("FIRESTORE_EMULATOR_HOST"))
        return std::nullopt;
    const QString why = qEnvironmentVariable("TALVORIN_FIRESTORE_EMULATOR_MISSING");
    return why.isEmpty()
               ? QStringLiteral("FIRESTORE_EMULATOR_HOST is not set (run the tests with tools/test.sh)")
               : why;
}

inline std::optional<QString> firebaseEmulatorsMissing()
{
    if (!qEnvironmentVariableIsEmpty("FIREBASE_AUTH_EMULATOR_HOST") &&
        !qEnvironmentVariableIsEmpty("FUNCTIONS_EMULATOR_HOST"))
        return std::nullopt;
    const QString why = qEnvironmentVariable("TALVORIN_FIREBASE_EMULATORS_MISSING");
    return why.isEmpty()
               ? QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST is not set (run the tests with tools/test.sh)")
               : why;
}

// A name no other test (or test run) uses, as tests run side by side.
inline QString uniqueName(const QString& prefix)
{
    return prefix + QString::number(QRandomGenerator::global()->generate64(), 36);
}

inline QString uniqueEmail()
{
    return uniqueName(QStringLiteral("user")) + QStringLiteral("@example.com");
}

// Cloud clients pointed at the emulators, with the default app initialised.
inline plugins::CloudPlugins emulatorPlugins(std::shared_ptr<plugins::SecretStore> secrets = nullptr,
                                             plugins::CloudPluginSettings settings = {})
{
    if (!secrets)
        secrets = std::make_shared<plugins::MemorySecretStore>();
    auto cloud = plugins::makeCloudPlugins(std::move(secrets), std::move(settings));
    runTask(cloud.backend->initializeApp(emulatorOptions()));
    return cloud;
}

// Under tools/test.sh and CI a missing emulator fails the test; only a
// developer running one binary by hand sees it skipped.
inline bool emulatorsRequired()
{
    return !qEnvironmentVariableIsEmpty("TALVORIN_REQUIRE_EMULATORS") ||
           qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace test

#define SKIP_WITHOUT(missing)                                                                                \
    do {                                                                                                     \
        if (const auto why = (missing)) {                                                                    \
            if (test::emulatorsRequired())                                                                   \
                FAIL() << "the local emulators are required: " << why->toStdString();                        \
            GTEST_SKIP() << why->toStdString();                                                              \
        }                                                                                                    \
    } while (false)
