/*
 * Hands each report to the content-report repository, looked up through a guarded pointer when the
 * report is sent, and awaits the submission.
 */
#include "content_report_sender.h"

#include "repositories/content_report_repository.h"
#include "state/providers.h"

#include <QPointer>

#include <stdexcept>

namespace {

QCoro::Task<> submitReport(QPointer<Providers> providers, ContentReport report)
{
    // If the providers are gone by send time, the task fails with this error.
    if (!providers)
        throw std::runtime_error("no content-report service");
    ContentReportRepository& repository = providers->contentReportRepository();
    auto sending = repository.submit(std::move(report));
    co_await sending;
}

} // namespace

ui::ContentReportSender contentReportSender(Providers& providers)
{
    QPointer<Providers> held(&providers);
    return [held](ContentReport report) { return submitReport(held, std::move(report)); };
}
