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

    // Replaces the document with the object (a plain set, not a merge).
    QCoro::Task<> push(QString uid, nlohmann::ordered_json data);
    // The same with the fields already converted (see toDocumentData).
    QCoro::Task<> pushDocument(QString uid, platform::DocumentData data);
    // The document's data, or none when it does not exist; read failures reach the caller.
    QCoro::Task<std::optional<nlohmann::ordered_json>> fetch(QString uid);

    static QString _doc(const QString& uid);
    // Typed fields of a JSON object: integers stay integers, reals doubles,
    // objects maps. Throws std::invalid_argument when `object` is not an object.
    static platform::DocumentData toDocumentData(const nlohmann::ordered_json& object);

private:
    std::shared_ptr<platform::DocumentStore> _firestore;
};
