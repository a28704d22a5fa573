#pragma once

#include "cloud_context.h"
#include "document_store.h"

#include <QUrl>

#include <chrono>
#include <memory>

namespace plugins {

// Where Cloud Firestore lives: the real service, or the emulator named by
// FIRESTORE_EMULATOR_HOST (loopback only).
struct FirestoreEndpoints {
    QUrl base; // ends with "/v1/"

    static FirestoreEndpoints production();
    static FirestoreEndpoints emulator(const QUrl& base);
    static FirestoreEndpoints fromEnvironment();
};

struct FirestoreOptions {
    // Live documents are read again at this interval; only changes are reported.
    std::chrono::milliseconds pollInterval{1500};
    std::chrono::milliseconds timeout{30000};
};

// Cloud Firestore over its REST interface (v1). Writes go through a commit, so
// the server-time marker becomes a transform and an update can require the
// document to exist. Live snapshots poll the document; a write made through
// this store makes its listeners look again at once.
class FirestoreDocumentStore : public platform::DocumentStore {
public:
    explicit FirestoreDocumentStore(std::shared_ptr<cloud::CloudContext> context,
                                    FirestoreEndpoints endpoints = FirestoreEndpoints::fromEnvironment(),
                                    FirestoreOptions options = {});
    ~FirestoreDocumentStore() override;

    QCoro::Task<std::optional<platform::DocumentData>> get(const QString& documentPath) override;
    QCoro::Task<platform::VersionedDocument> getVersioned(const QString& documentPath) override;
    QCoro::Task<> set(const QString& documentPath, const platform::DocumentData& data) override;
    QCoro::Task<QString> setIfUnchanged(const QString& documentPath, const platform::DocumentData& data,
                                        const QString& updateTime) override;
    QCoro::Task<> update(const QString& documentPath, const platform::DocumentData& fields) override;
    QCoro::Task<QString> add(const QString& collectionPath, const platform::DocumentData& data) override;
    std::unique_ptr<platform::Subscription>
    listen(const QString& documentPath, std::function<void(const platform::DocumentSnapshot&)> onSnapshot,
           std::function<void(const platform::FirestoreError&)> onError) override;

    struct Core;

private:
    std::shared_ptr<Core> _core;
};

} // namespace plugins
