/*
 * Checks that submitting a content report adds a new store document each time, holding exactly the
 * fields of the report's JSON. RecordingStore wraps the device's Firestore client, passes every
 * call through unchanged, and records the full path of each document that add creates. The test
 * then reads the first recorded path back from the real client and compares it with the report.
 */
#include "services_support.h"

#include "data/remote_store/firestore_user_state_store.h"
#include "repositories/content_report_repository.h"

namespace {

// Forwards to the real store and remembers the ids it chose.
class RecordingStore : public platform::DocumentStore {
public:
    explicit RecordingStore(std::shared_ptr<platform::DocumentStore> inner)
        : _inner(std::move(inner))
    {
    }
    // Full paths, collection plus id, in the order the adds completed.
    QStringList added;

    QCoro::Task<std::optional<platform::DocumentData>> get(const QString& path) override
    {
        return _inner->get(path);
    }
    QCoro::Task<platform::VersionedDocument> getVersioned(const QString& path) override
    {
        return _inner->getVersioned(path);
    }
    QCoro::Task<> set(const QString& path, const platform::DocumentData& data) override
    {
        return _inner->set(path, data);
    }
    QCoro::Task<QString> setIfUnchanged(const QString& path, const platform::DocumentData& data,
                                        const QString& updateTime) override
    {
        return _inner->setIfUnchanged(path, data, updateTime);
    }
    QCoro::Task<> update(const QString& path, const platform::DocumentData& data) override
    {
        return _inner->update(path, data);
    }
    QCoro::Task<QString> add(const QString& collection, const platform::DocumentData& data) override
    {
        // The path is appended only after the inner add has returned its id, so an add that throws
        // leaves the list unchanged.
        auto adding = _inner->add(collection, data);
        const QString id = co_await adding;
        added.append(collection + u'/' + id);
        co_return id;
    }
    std::unique_ptr<platform::Subscription>
    listen(const QString& path, std::function<void(const platform::DocumentSnapshot&)> onSnapshot,
           std::function<void(const platform::FirestoreError&)> onError) override
    {
        return _inner->listen(path, std::move(onSnapshot), std::move(onError));
    }

private:
    std::shared_ptr<platform::DocumentStore> _inner;
};

TEST(ContentReportFlow, EachReportIsANewDocumentWithTheRecordsFieldsOnly)
{
    SKIP_WITHOUT(test::servicesEmulatorsMissing());
    test::Device device;
    auto store = std::make_shared<RecordingStore>(device.cloud.firestore);
    FirestoreContentReportRepository reports(store);

    ContentReport report;
    report.contentType = QStringLiteral("account");
    report.contentId = QStringLiteral("acc-512");
    report.reportType = QStringLiteral("text_incorrect");
    report.contentTitle = QStringLiteral("Banques");
    report.createdAt = Instant::local(QDate(2025, 3, 1), 9, 5, 0, 123456);
    test::runTask(reports.submit(report));
    // The same report is submitted twice to show that submit never reuses or overwrites a
    // document.
    test::runTask(reports.submit(report));

    ASSERT_EQ(store->added.size(), 2);
    // Two distinct paths mean submit goes through add with a store-chosen id rather than set on a
    // fixed path.
    EXPECT_NE(store->added[0], store->added[1]);
    EXPECT_TRUE(store->added[0].startsWith(QStringLiteral("content_reports/")));
    const auto stored = test::runTask(device.cloud.firestore->get(store->added[0]));
    ASSERT_TRUE(stored);
    // Equality of the whole document means no field beyond those of toJson is written.
    EXPECT_EQ(*stored, FirestoreUserStateStore::toDocumentData(report.toJson()));
    // The report never sets comment or status, so these values come from toJson's defaults.
    EXPECT_EQ(stored->value(QStringLiteral("comment")), platform::FieldValue(QString()));
    EXPECT_EQ(stored->value(QStringLiteral("status")), platform::FieldValue("received"));
    // The stored document read back through fromJson gives an equal report, so no field, createdAt
    // included, is lost on the round trip.
    EXPECT_EQ(ContentReport::fromJson(platform::FieldValue(*stored).toJson()), report);
}

} // namespace
