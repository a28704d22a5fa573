/*
 * Provides two secret stores behind one interface and picks between them at build time. The memory
 * store answers each call at once from a hash. The keychain store, built only with keychain
 * support, runs one keychain job per call under a fixed service name and waits for it to finish.
 */
#include "secret_store.h"

#ifdef TALVORIN_HAVE_KEYCHAIN
#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>
#endif

namespace plugins {

QCoro::Task<std::optional<QString>> MemorySecretStore::read(const QString& key)
{
    // A missing key reads as no value.
    const auto it = _values.constFind(key);
    if (it == _values.cend())
        co_return std::nullopt;
    const QString value = *it; // co_return must not move out of the hash
    co_return value;
}

QCoro::Task<> MemorySecretStore::write(const QString& key, const QString& value)
{
    // Overwrites any value already held under the key.
    _values.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecretStore::remove(const QString& key)
{
    _values.remove(key);
    co_return;
}

#ifdef TALVORIN_HAVE_KEYCHAIN
namespace {

const QString keychainService = QStringLiteral("TALVORIN");

// Runs one keychain job to its end. The job never falls back to a plain file.
QCoro::Task<bool> runJob(QKeychain::Job* job)
{
    // Auto-delete is off so that the caller's owning pointer keeps the job alive after it
    // finishes, when its result is read.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // The awaiter is made before start so the finished signal is awaited from the moment the job
    // runs.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await finished;
    co_return job->error() == QKeychain::NoError;
}

class KeychainSecretStore : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override
    {
        std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(keychainService));
        job->setKey(key);
        auto running = runJob(job.get());
        const bool ok = co_await running;
        // Any failure, whether a missing entry or an unavailable keychain, reads as no value.
        if (!ok)
            co_return std::nullopt;
        co_return job->textData();
    }

    QCoro::Task<> write(const QString& key, const QString& value) override
    {
        std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(keychainService));
        job->setKey(key);
        job->setTextData(value);
        auto running = runJob(job.get());
        co_await running;
    }

    QCoro::Task<> remove(const QString& key) override
    {
        std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(keychainService));
        job->setKey(key);
        auto running = runJob(job.get());
        co_await running;
    }
};

} // namespace
#endif

std::shared_ptr<SecretStore> makeSystemSecretStore()
{
#ifdef TALVORIN_HAVE_KEYCHAIN
    return std::make_shared<KeychainSecretStore>();
#else
    return std::make_shared<MemorySecretStore>();
#endif
}

} // namespace plugins
