#include "content_report_sender.h"

#include "document_store.h"
#include "field_value.h"
#include "platform_error.h"
#include "state/providers.h"

namespace {

QCoro::Task<> addReport(std::shared_ptr<platform::DocumentStore> store, ContentReport report)
{
    if (!store)
        throw platform::FirestoreError(QStringLiteral("unavailable"));
    const platform::FieldValue value = platform::FieldValue::fromJson(report.toJson());
    const platform::DocumentData data = *value.get<platform::DocumentData>();
    const QString collection = QStringLiteral("content_reports");
    co_await store->add(collection, data);
}

} // namespace

ui::ContentReportSender contentReportSender(Providers& providers)
{
    std::shared_ptr<platform::DocumentStore> store = providers.platform().firestore;
    return [store](ContentReport report) { return addReport(store, std::move(report)); };
}
