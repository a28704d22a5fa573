#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace plugins {

// A small store of secrets (the sign-in session). The system's one keeps them
// in the desktop keychain, never in a file; when the machine has no keychain
// service, reads give nothing and writes are dropped.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(const QString& key) = 0;
    virtual QCoro::Task<> write(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<> remove(const QString& key) = 0;
};

// Keeps the secrets in memory only, for the life of the object.
class MemorySecretStore : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override;
    QCoro::Task<> write(const QString& key, const QString& value) override;
    QCoro::Task<> remove(const QString& key) override;

private:
    QHash<QString, QString> _values;
};

// The desktop keychain when the program was built with it, else a memory store.
std::shared_ptr<SecretStore> makeSystemSecretStore();

} // namespace plugins
