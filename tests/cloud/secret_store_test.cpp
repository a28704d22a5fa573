/*
 * Tests the secret stores: the system store against a real keychain service on a private D-Bus
 * session, and the in-memory store directly. KeychainSession first starts dbus-daemon and sets
 * DBUS_SESSION_BUS_ADDRESS in this process to its address. It then starts gnome-keyring-daemon
 * with a temporary home and runtime directory, and its destructor stops both processes. The system
 * test writes, reads, overwrites, reads back through a second store, then removes a uniquely named
 * key.
 */
#include "emulator_support.h"
#include "plugins/secret_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A D-Bus session of its own with an unlocked keychain service (the desktop's
// secret service, which tools/setup.sh installs), so the system store is
// tested against a real keychain and never touches the user's.
class KeychainSession {
public:
    // Processes stop in list order, keyring before bus, and each gets three seconds after
    // terminate before being killed; the variable is cleared so this process no longer names a bus
    // that is gone.
    ~KeychainSession()
    {
        for (QProcess* process : {&_keyring, &_bus}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
        }
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // Empty when the service runs, else why it does not.
    QString start()
    {
        // --print-address=1 writes the bus address to standard output as one line, which the next
        // lines wait for and read; --nofork keeps the daemon as this QProcess so it can be
        // stopped.
        _bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!_bus.waitForStarted() || !test::waitUntil([&] { return _bus.canReadLine(); }))
            return QStringLiteral("dbus-daemon did not start");
        const QByteArray address = _bus.readLine().trimmed();
        // Set before anything in this process opens the session bus, so
        // QDBusConnection::sessionBus below and the store under test both reach this private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        // The runtime directory is made owner-only, and the home and data variables below point
        // into the temporary directory, so the keychain's files are created there.
        const QString runtime = _home.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));
        environment.insert(QStringLiteral("HOME"), _home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), _home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        _keyring.setProcessEnvironment(environment);
        // --unlock reads the new login keychain's password on standard input.
        _keyring.start(QStringLiteral("gnome-keyring-daemon"),
                       {"--foreground", "--unlock", "--components=secrets"});
        if (!_keyring.waitForStarted())
            return QStringLiteral("gnome-keyring-daemon is missing (tools/setup.sh installs it)");
        // Closing the write channel ends standard input, so the daemon stops reading the password
        // there.
        _keyring.write("test-password");
        _keyring.closeWriteChannel();
        // Readiness is the secrets service name appearing on the bus, polled by waitUntil; on
        // timeout the daemon's standard error explains why.
        const auto serving = [] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                QStringLiteral("org.freedesktop.secrets"));
        };
        if (!test::waitUntil(serving))
            return QStringLiteral("gnome-keyring-daemon did not start: ") +
                   QString::fromLocal8Bit(_keyring.readAllStandardError());
        return {};
    }

private:
    // Removed with the session, after the destructor body has stopped both processes.
    QTemporaryDir _home;
    QProcess _bus;
    QProcess _keyring;
};

TEST(SystemSecretStore, KeepsItsSecretsInTheKeychain)
{
    KeychainSession keychain;
    const QString failure = keychain.start();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    const QString key = test::uniqueName(QStringLiteral("talvorin-test-"));
    auto store = plugins::makeSystemSecretStore();
    test::runTask(store->write(key, QStringLiteral("value")));
    EXPECT_EQ(test::runTask(store->read(key)), QStringLiteral("value"));
    test::runTask(store->write(key, QStringLiteral("newer")));
    // Kept by the keychain, not by the object: another store (the next run) reads it.
    EXPECT_EQ(test::runTask(plugins::makeSystemSecretStore()->read(key)), QStringLiteral("newer"));
    test::runTask(store->remove(key));
    // After remove, a read gives nullopt rather than an empty string.
    EXPECT_EQ(test::runTask(store->read(key)), std::nullopt);
}

TEST(MemorySecretStore, ReadsDoNotConsumeTheValue)
{
    plugins::MemorySecretStore store;
    test::runTask(store.write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), QStringLiteral("v"));
    // The second read still finds the value, so reading does not remove it.
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), QStringLiteral("v"));
    test::runTask(store.remove(QStringLiteral("k")));
    EXPECT_EQ(test::runTask(store.read(QStringLiteral("k"))), std::nullopt);
}

} // namespace
