/*
 * Keeps documents in memory by path, for tests. putDocument and update bump a per-path write
 * count, which serves as the document's version for getVersioned and setIfUnchanged. They also
 * call the live listeners for that path synchronously. set records every write in `writes`, while
 * add and update do not. Tests can inject get and set errors, hold gets, fail listeners or remove
 * documents.
 */
#pragma once

#include "document_store.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace fakes {

// An in-memory document store. Writes reach the live listeners at once; the
// current snapshot is delivered synchronously by `listen`. Failures and a
// held read can be set up to exercise the callers' error paths.
class FakeDocumentStore : public platform::DocumentStore {
public:
    struct Write {
        QString path;
        platform::DocumentData data;
    };

    // Public so tests can seed it directly. Direct edits bypass the write counts and listeners
    // that putDocument maintains.
    QHash<QString, platform::DocumentData> documents;
    QList<Write> writes; // every set, in order
    int getCount = 0;
    std::optional<platform::FirestoreError> getError; // thrown by every get while set
    std::optional<platform::FirestoreError> setError; // thrown by every set while set
    bool holdGets = false;                            // a get waits while this is true

    QCoro::Task<std::optional<platform::DocumentData>> get(const QString& documentPath) override
    {
        // A copy of the path, since the caller's reference may not outlive the suspension below.
        const QString path = documentPath;
        // Counted when the call starts, even when the get is later held or throws.
        ++getCount;
        // Polls every 1 ms, so a running event loop (as runTask provides) is needed for a held get
        // to resume.
        while (holdGets) {
            auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await pause;
        }
        // Checked after the hold, so a test can set the error while a get is waiting.
        if (getError)
            throw *getError;
        const auto it = documents.constFind(path);
        if (it == documents.cend())
            co_return std::nullopt;
        co_return *it;
    }

    QCoro::Task<platform::VersionedDocument> getVersioned(const QString& documentPath) override
    {
        const QString path = documentPath;
        auto getting = get(path);
        std::optional<platform::DocumentData> data = co_await getting;
        // The version is read after the await, so it reflects writes made while the get was held.
        // A missing document gives an empty version.
        co_return platform::VersionedDocument{std::move(data), versionOf(path)};
    }

    QCoro::Task<QString> setIfUnchanged(const QString& documentPath, const platform::DocumentData& data,
                                        const QString& updateTime) override
    {
        // Optimistic check: a document written twice has version "2", so a caller passing "1" gets
        // failed-precondition.
        if (updateTime != versionOf(documentPath))
            throw platform::FirestoreError(QStringLiteral("failed-precondition"));
        // Goes through set, so setError and the `writes` record apply here too.
        auto setting = set(documentPath, data);
        co_await setting;
        // The version after this write, "3" in the example above.
        co_return versionOf(documentPath);
    }

    QCoro::Task<> set(const QString& documentPath, const platform::DocumentData& data) override
    {
        // Thrown before recording, so a failed set leaves no trace in `writes` or `documents`.
        if (setError)
            throw *setError;
        writes.append({documentPath, data});
        putDocument(documentPath, data);
        co_return;
    }

    QCoro::Task<> update(const QString& documentPath, const platform::DocumentData& fields) override
    {
        // Merges into an existing document and throws not-found when there is none. Fields not
        // named keep their values, and the change is not recorded in `writes`.
        const auto it = documents.find(documentPath);
        if (it == documents.end())
            throw platform::FirestoreError(QStringLiteral("not-found"));
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            it->insert(field.key(), field.value());
        ++_writeCounts[documentPath];
        notify(documentPath);
        co_return;
    }

    QCoro::Task<QString> add(const QString& collectionPath, const platform::DocumentData& data) override
    {
        // One counter for all collections: adding to "a" and then to "b" gives "doc1" and then
        // "doc2".
        const QString id = QStringLiteral("doc%1").arg(++_lastId);
        putDocument(collectionPath + QLatin1Char('/') + id, data);
        co_return id;
    }

    std::unique_ptr<platform::Subscription>
    listen(const QString& documentPath, std::function<void(const platform::DocumentSnapshot&)> onSnapshot,
           std::function<void(const platform::FirestoreError&)> onError) override
    {
        auto listener =
            std::make_shared<Listener>(Listener{documentPath, std::move(onSnapshot), std::move(onError)});
        _listeners.append(listener);
        // The current state is delivered at once, with no data when the document is missing.
        listener->onSnapshot(snapshot(documentPath));
        return std::make_unique<Handle>(listener);
    }

    // Test side: change a document as another writer would (listeners hear it).
    void putDocument(const QString& path, const platform::DocumentData& data)
    {
        documents.insert(path, data);
        // Each put advances the version: "1", "2", and so on.
        ++_writeCounts[path];
        notify(path);
    }
    void removeDocument(const QString& path)
    {
        // Removal keeps the write count, so a document put back continues from its old count.
        // While the document is absent its version reads empty.
        documents.remove(path);
        notify(path);
    }
    void failListeners(const QString& path, const platform::FirestoreError& error)
    {
        // Listeners stay subscribed after an error and still hear later writes.
        for (const auto& listener : liveListeners(path))
            listener->onError(error);
    }
    int listenerCount(const QString& path) const { return int(liveListeners(path).size()); }

private:
    struct Listener {
        QString path;
        std::function<void(const platform::DocumentSnapshot&)> onSnapshot;
        std::function<void(const platform::FirestoreError&)> onError;
        bool active = true;
    };
    struct Handle : platform::Subscription {
        explicit Handle(std::shared_ptr<Listener> l)
            : listener(std::move(l))
        {
        }
        ~Handle() override { listener->active = false; }
        std::shared_ptr<Listener> listener;
    };

    platform::DocumentSnapshot snapshot(const QString& path) const
    {
        const auto it = documents.constFind(path);
        return {path, it == documents.cend() ? std::nullopt : std::optional(*it)};
    }
    QList<std::shared_ptr<Listener>> liveListeners(const QString& path) const
    {
        QList<std::shared_ptr<Listener>> out;
        // Inactive entries are never dropped from `_listeners`; they are only filtered out here.
        for (const auto& listener : _listeners) {
            if (listener->active && listener->path == path)
                out.append(listener);
        }
        return out;
    }
    void notify(const QString& path)
    {
        for (const auto& listener : liveListeners(path)) {
            // Checked again because an earlier callback in the same pass may have destroyed this
            // listener's handle.
            if (listener->active)
                listener->onSnapshot(snapshot(path));
        }
    }

    // The time of a document's last write, stood for by the number of writes.
    QString versionOf(const QString& path) const
    {
        return documents.contains(path) ? QString::number(_writeCounts.value(path)) : QString();
    }

    QList<std::shared_ptr<Listener>> _listeners;
    QHash<QString, int> _writeCounts;
    int _lastId = 0;
};

} // namespace fakes
