#pragma once

#include "data/models/favorite.h"
#include "document_store.h"

#include <QCoro/QCoroTask>

#include <memory>

// Where users' reports of errors in the content go.
class ContentReportRepository {
public:
    virtual ~ContentReportRepository() = default;
    // Completes once the store has accepted the report; fails with the store's error.
    virtual QCoro::Task<> submit(ContentReport report) = 0;
};

// One new document per report in "content_reports", holding the record's
// JSON form and nothing else (no user id).
class FirestoreContentReportRepository : public ContentReportRepository {
public:
    static inline const QString collection = QStringLiteral("content_reports");

    explicit FirestoreContentReportRepository(std::shared_ptr<platform::DocumentStore> firestore);
    QCoro::Task<> submit(ContentReport report) override;

private:
    std::shared_ptr<platform::DocumentStore> _firestore;
};
