#pragma once

#include "field_value.h"
#include "platform_error.h"
#include "platform_export.h"
#include "subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

struct DocumentSnapshot {
    QString path;
    std::optional<DocumentData> data; // none when the document does not exist
};

// A document as read with the store's text for the time of its last write,
// which a conditional write requires; empty when the document does not exist.
struct VersionedDocument {
    std::optional<DocumentData> data;
    QString updateTime;
};

// Cloud Firestore. Paths are slash-separated ("users/uid/app_state/current").
// Failures throw FirestoreError.
class TALVORIN_PLATFORM_EXPORT DocumentStore {
public:
    virtual ~DocumentStore() = default;
    // The document's data, none when it does not exist.
    virtual QCoro::Task<std::optional<DocumentData>> get(const QString& documentPath) = 0;
    // The document's data with the time of its last write.
    virtual QCoro::Task<VersionedDocument> getVersioned(const QString& documentPath) = 0;
    // Replaces the whole document.
    virtual QCoro::Task<> set(const QString& documentPath, const DocumentData& data) = 0;
    // Replaces the whole document only while its last write is still the one at
    // `updateTime` (empty: only while it does not exist) and returns the time of
    // this write; otherwise fails with "failed-precondition" and changes nothing,
    // so a write that arrives late never undoes newer ones.
    virtual QCoro::Task<QString> setIfUnchanged(const QString& documentPath, const DocumentData& data,
                                                const QString& updateTime) = 0;
    // Changes the named fields only; fails when the document does not exist.
    virtual QCoro::Task<> update(const QString& documentPath, const DocumentData& fields) = 0;
    // Adds a document with an id chosen by the store and returns that id.
    virtual QCoro::Task<QString> add(const QString& collectionPath, const DocumentData& data) = 0;
    // Live snapshots: the current one first, then one per change.
    virtual std::unique_ptr<Subscription> listen(const QString& documentPath,
                                                 std::function<void(const DocumentSnapshot&)> onSnapshot,
                                                 std::function<void(const FirestoreError&)> onError) = 0;
};

} // namespace platform
