/*
 * Stores each content report as a new document in the report collection. It fails with
 * ConnectionError "no-app" when no document store was given.
 */
#include "content_report_repository.h"

#include "data/remote_store/firestore_user_state_store.h"
#include "platform_error.h"

FirestoreContentReportRepository::FirestoreContentReportRepository(
    std::shared_ptr<platform::DocumentStore> firestore)
    : _firestore(std::move(firestore))
{
}

QCoro::Task<> FirestoreContentReportRepository::submit(ContentReport report)
{
    if (!_firestore)
        throw platform::ConnectionError(QStringLiteral("no-app"));
    // The coroutine frame keeps its own owner of the store across the await.
    const std::shared_ptr<platform::DocumentStore> firestore = _firestore;
    const platform::DocumentData fields = FirestoreUserStateStore::toDocumentData(report.toJson());
    const QString path = collection;
    auto adding = firestore->add(path, fields);
    co_await adding;
}
