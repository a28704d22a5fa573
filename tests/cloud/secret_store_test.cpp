#include "emulator_support.h"
#include "plugins/secret_store.h"

#include <gtest/gtest.h>

namespace {

// The system store answers whether or not the machine runs a keychain service
// (test machines usually do not): a value written is either read back or, with
// no keychain, simply not kept. It never ends in a file.
TEST(SystemSecretStore, AnswersWithOrWithoutAKeychain)
{
    auto store = plugins::makeSystemSecretStore();
    const QString key = test::uniqueName(QStringLiteral("talvorin-test-"));
    test::runTask(store->write(key, QStringLiteral("value")));
    const auto read = test::runTask(store->read(key));
    EXPECT_TRUE(!read || *read == QLatin1String("value"));
    test::runTask(store->remove(key));
    EXPECT_EQ(test::runTask(store->read(key)), std::nullopt);
}

TEST(MemorySecretStore, ReadsDoNotConsumeTheValue)
{
    plugins::MemorySecretStore store;
    test::runTask(store.write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), QStringLiteral("v"));
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), QStringLiteral("v"));
    test::runTask(store.remove(QStringLiteral("k")));
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), std::nullopt);
}

} // namespace
