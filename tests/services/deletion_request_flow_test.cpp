/*
 * Runs the account-deletion request against the emulated back-end, as seen through the shared
 * MyDeletionRequest live value. Each test registers a fresh user, and the request document sits at
 * deletion_requests/<uid>. The test submits, withdraws and resubmits through the repository, then
 * writes a decision as a second device would. After each step it checks the stored fields and
 * waits for the live value to reach the matching status. The second test follows the live value
 * across logout, a new sign-in and the release of its last holder.
 */
#include "services_support.h"

#include "repositories/auth_repository.h"
#include "repositories/deletion_request_repository.h"
#include "state/my_deletion_request.h"

using platform::DocumentData;
using platform::FieldValue;

namespace {

class DeletionRequestFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT(test::servicesEmulatorsMissing());
        device = std::make_unique<test::Device>();
        email = test::uniqueEmail();
        test::runTask(device->providers->authRepository().registerAccount(
            QStringLiteral("Awa"), email, QStringLiteral("motdepasse-1"), std::nullopt));
        // The uid is read after registration, so the path belongs to the user just created.
        path = QStringLiteral("deletion_requests/") + *device->uid();
    }

    DeletionRequestRepository& requests() { return device->providers->deletionRequestRepository(); }
    // Dereferences without a check, so it may only be called once the document exists.
    DocumentData stored() { return *test::runTask(device->cloud.firestore->get(path)); }

    // When withTime is true, a snapshot whose createdAt has not arrived yet does not count as
    // seen. This lets later checks rely on the server time being set.
    bool seen(const std::shared_ptr<MyDeletionRequest>& mine, DeletionRequestStatus status,
              bool withTime = true)
    {
        return test::waitUntil(
            [&] {
                // Requires loading to be over and a request to be present before the status is
                // compared.
                return !mine->isLoading() && mine->request() && mine->request()->status == status &&
                       (!withTime || mine->request()->createdAt);
            },
            test::kCloudWait);
    }

    std::unique_ptr<test::Device> device;
    QString email;
    QString path;
};

TEST_F(DeletionRequestFlow, SubmittedSeenPendingWithdrawnThenRejectedFromOutside)
{
    std::shared_ptr<MyDeletionRequest> mine = device->providers->myDeletionRequest();
    EXPECT_EQ(device->providers->myDeletionRequest(), mine); // one live value for every view
    ASSERT_TRUE(test::waitUntil([&] { return !mine->isLoading(); }, test::kCloudWait));
    EXPECT_FALSE(mine->request());

    test::runTask(
        requests().submit(email, QStringLiteral("Awa"), QStringLiteral("  Je n’en ai plus besoin  ")));
    ASSERT_TRUE(seen(mine, DeletionRequestStatus::pending));
    EXPECT_FALSE(mine->request()->adminNote);
    DocumentData doc = stored();
    // Exactly eight fields, so nothing beyond the ones checked below is written.
    EXPECT_EQ(doc.size(), 8);
    EXPECT_EQ(doc.value(QStringLiteral("user_id")), FieldValue(*device->uid()));
    EXPECT_EQ(doc.value(QStringLiteral("email")), FieldValue(email));
    EXPECT_EQ(doc.value(QStringLiteral("name")), FieldValue("Awa"));
    EXPECT_EQ(doc.value(QStringLiteral("reason")), FieldValue(QString::fromUtf8("Je n’en ai plus besoin")));
    EXPECT_EQ(doc.value(QStringLiteral("status")), FieldValue("pending"));
    EXPECT_TRUE(doc.value(QStringLiteral("created_at")).is<platform::Timestamp>());
    EXPECT_EQ(doc.value(QStringLiteral("decided_at")), FieldValue(nullptr));
    EXPECT_EQ(doc.value(QStringLiteral("admin_note")), FieldValue(nullptr));

    test::runTask(requests().withdraw());
    ASSERT_TRUE(seen(mine, DeletionRequestStatus::withdrawn));
    doc = stored();
    EXPECT_TRUE(doc.value(QStringLiteral("decided_at")).is<platform::Timestamp>());
    EXPECT_EQ(doc.value(QStringLiteral("email")), FieldValue(email)); // the rest stays

    // A new request after the withdrawal; then the back office refuses it.
    test::runTask(requests().submit(email, QStringLiteral("Awa"), QStringLiteral("   ")));
    ASSERT_TRUE(seen(mine, DeletionRequestStatus::pending));
    doc = stored();
    EXPECT_EQ(doc.value(QStringLiteral("reason")), FieldValue(nullptr));
    EXPECT_EQ(doc.value(QStringLiteral("decided_at")), FieldValue(nullptr));

    // A second device writes straight to the store, outside the repository, as a back office
    // would.
    test::Device backOffice;
    const DocumentData decision{{QStringLiteral("status"), QStringLiteral("rejected")},
                                {QStringLiteral("admin_note"), QStringLiteral("Un certificat est en cours.")},
                                {QStringLiteral("decided_at"), platform::ServerTimestamp{}}};
    test::runTask(backOffice.cloud.firestore->update(path, decision));
    ASSERT_TRUE(seen(mine, DeletionRequestStatus::rejected));
    EXPECT_EQ(mine->request()->adminNote, QStringLiteral("Un certificat est en cours."));

    // A note that is not a text is an error of the feed; the last request stays.
    const DocumentData badNote{{QStringLiteral("admin_note"), 7}};
    test::runTask(backOffice.cloud.firestore->update(path, badNote));
    ASSERT_TRUE(test::waitUntil([&] { return mine->error() != nullptr; }, test::kCloudWait));
    EXPECT_EQ(mine->request()->status, DeletionRequestStatus::rejected);
}

TEST_F(DeletionRequestFlow, TheLiveValueFollowsTheSignedInUserAndEndsWithItsLastHolder)
{
    test::runTask(requests().submit(email, QStringLiteral("Awa"), QString()));
    std::shared_ptr<MyDeletionRequest> mine = device->providers->myDeletionRequest();
    ASSERT_TRUE(seen(mine, DeletionRequestStatus::pending));

    int restarts = 0;
    // Counts only the changes made while loading, that is, each time the value starts over for a
    // new user.
    QObject::connect(mine.get(), &MyDeletionRequest::changed, [&] { restarts += mine->isLoading() ? 1 : 0; });
    test::runTask(device->providers->authRepository().logout());
    EXPECT_TRUE(test::waitUntil([&] { return !mine->isLoading() && !mine->request(); }, test::kCloudWait));
    // Logging out restarts the value exactly once.
    EXPECT_EQ(restarts, 1);

    // Another user's (absent) request.
    test::runTask(device->providers->authRepository().registerAccount(
        QStringLiteral("Bintou"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
    // The restart for the new user is already counted when registration returns, before any wait.
    EXPECT_EQ(restarts, 2);
    EXPECT_TRUE(test::waitUntil([&] { return !mine->isLoading(); }, test::kCloudWait));
    EXPECT_FALSE(mine->request());

    bool ended = false;
    QObject::connect(mine.get(), &QObject::destroyed, [&] { ended = true; });
    // Dropping the last shared pointer destroys the value at once. The next call then builds a new
    // one, which starts out loading.
    mine.reset();
    EXPECT_TRUE(ended);
    std::shared_ptr<MyDeletionRequest> next = device->providers->myDeletionRequest();
    EXPECT_TRUE(next->isLoading());
}

} // namespace
