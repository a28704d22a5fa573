#pragma once

#include "document_store.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// The cloud copy of the user state: users/{uid}/app_state/current, replaced
// whole on every push.
class FirestoreUserStateStore {
public:
    explicit FirestoreUserStateStore(std::shared_ptr<platform::DocumentStore> firestore);

    // The copy with the store's text for the time of its last write, which a
    // conditional push requires; empty when there is no copy.
    struct VersionedCopy {
        std::optional<nlohmann::ordered_json> data;
        QString version;
    };

    // Replaces the document with the object (a plain set, not a merge).
    QCoro::Task<> push(QString uid, nlohmann::ordered_json data);
    // Replaces the document with the fields already converted (see
    // toDocumentData) only while its last write is still `version`, and returns
    // the version written; otherwise fails with "failed-precondition".
    QCoro::Task<QString> pushIfUnchanged(QString uid, platform::DocumentData data, QString version);
    // The document's data, or none when it does not exist; read failures reach the caller.
    QCoro::Task<std::optional<nlohmann::ordered_json>> fetch(QString uid);
    // The same with its version.
    QCoro::Task<VersionedCopy> fetchVersioned(QString uid);

    static QString _doc(const QString& uid);
    // Typed fields of a JSON object: integers stay integers, reals doubles,
    // objects maps. Throws std::invalid_argument when `object` is not an object.
    static platform::DocumentData toDocumentData(const nlohmann::ordered_json& object);

private:
    std::shared_ptr<platform::DocumentStore> _firestore;
};
