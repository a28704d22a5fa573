/*
 * Unit tests, run with fake auth and document-store clients, for reading a deletion request from a
 * document and for the repository's behaviour signed out and signed in. The table fixes the
 * parsing rules: no document, a missing or unknown status, or a non-text status all give no
 * request. A created_at that is not a Timestamp gives no time, and an admin_note that is not a
 * text throws. The repository reads the signed-in user at each call to pick its document, refuses
 * to submit without one, and delivers its signed-out feed on a later event-loop turn.
 */
#include "repositories/deletion_request_repository.h"
#include "support/fakes/fake_auth_client.h"
#include "support/fakes/fake_document_store.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

using platform::DocumentData;
using platform::FieldValue;
using platform::Timestamp;

namespace {

TEST(DeletionRequestFromJson, StatusTimeAndNote)
{
    // Seconds and nanoseconds. The same instant is expected back in local time.
    const Timestamp created{1740819900, 500000000};
    struct Case {
        const char* name;
        std::optional<DocumentData> data;
        std::optional<DeletionRequest> expected;
    } cases[] = {
        {"no document", std::nullopt, std::nullopt},
        {"pending, no time yet",
         DocumentData{{QStringLiteral("status"), "pending"}, {QStringLiteral("created_at"), nullptr}},
         DeletionRequest{DeletionRequestStatus::pending, std::nullopt, std::nullopt}},
        {"rejected with note and time",
         DocumentData{{QStringLiteral("status"), "rejected"},
                      {QStringLiteral("created_at"), created},
                      {QStringLiteral("admin_note"), "Refus"}},
         DeletionRequest{DeletionRequestStatus::rejected, created.toUtc().toLocalTime(),
                         QStringLiteral("Refus")}},
        {"time as text is no time",
         DocumentData{{QStringLiteral("status"), "completed"}, {QStringLiteral("created_at"), "2025-03-01"}},
         DeletionRequest{DeletionRequestStatus::completed, std::nullopt, std::nullopt}},
        {"withdrawn", DocumentData{{QStringLiteral("status"), "withdrawn"}},
         DeletionRequest{DeletionRequestStatus::withdrawn, std::nullopt, std::nullopt}},
        {"unknown status", DocumentData{{QStringLiteral("status"), "Pending"}}, std::nullopt},
        {"status of another type", DocumentData{{QStringLiteral("status"), 1}}, std::nullopt},
        {"no status", DocumentData{{QStringLiteral("admin_note"), "x"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE puts the case name on any failure inside the loop.
        EXPECT_EQ(DeletionRequest::fromJson(c.data), c.expected);
    }
    // Beyond equality, the time must be in local time, not UTC.
    EXPECT_EQ(DeletionRequest::fromJson(cases[2].data)->createdAt->timeSpec(), Qt::LocalTime);
    EXPECT_THROW(DeletionRequest::fromJson(
                     DocumentData{{QStringLiteral("status"), "pending"}, {QStringLiteral("admin_note"), 3}}),
                 DeletionRequestFormatError);
}

TEST(DeletionRequestSignedOut, NothingIsWrittenAndTheFeedGivesOneNone)
{
    auto firestore = std::make_shared<fakes::FakeDocumentStore>();
    auto auth = std::make_shared<fakes::FakeAuthClient>();
    FirestoreDeletionRequestRepository requests(firestore, auth);

    // Refused before any task exists.
    try {
        auto never = requests.submit(QStringLiteral("a@b.fr"), QStringLiteral("A"), QStringLiteral("r"));
        FAIL() << "submitted without a user";
    } catch (const DeletionRequestError& error) {
        EXPECT_EQ(error.message, QStringLiteral("Connectez-vous pour demander la suppression."));
        EXPECT_EQ(QString::fromUtf8(error.what()), error.message);
    }
    // Signed out, withdraw completes without any write.
    test::runTask(requests.withdraw());
    EXPECT_TRUE(firestore->writes.isEmpty());
    EXPECT_TRUE(firestore->documents.isEmpty());

    QList<std::optional<DeletionRequest>> seen;
    auto feed =
        requests.watchMine([&](const auto& request) { seen.append(request); }, [](std::exception_ptr) {});
    // The feed does not call back during watchMine. Its single nullopt comes on a later turn of
    // the event loop.
    EXPECT_TRUE(seen.isEmpty()); // on the next turn of the event loop
    ASSERT_TRUE(test::waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QList<std::optional<DeletionRequest>>{std::nullopt});

    // A feed dropped before its turn delivers nothing.
    int late = 0;
    auto dropped = requests.watchMine([&](const auto&) { ++late; }, [](std::exception_ptr) {});
    // Releasing the handle before that turn cancels the pending delivery.
    dropped.reset();
    // The condition is never true, so this simply runs the event loop for 50 ms to give a late
    // delivery a chance to show.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(late, 0);
}

TEST(DeletionRequestSignedIn, TheDocumentIsChosenByTheUserSignedInAtEachCall)
{
    auto firestore = std::make_shared<fakes::FakeDocumentStore>();
    auto auth = std::make_shared<fakes::FakeAuthClient>();
    FirestoreDeletionRequestRepository requests(firestore, auth);
    auth->signIn(platform::AuthUser{QStringLiteral("u1"), std::nullopt, std::nullopt});
    test::runTask(requests.submit(QStringLiteral("a@b.fr"), QStringLiteral("A"), QString()));
    auth->signIn(platform::AuthUser{QStringLiteral("u2"), std::nullopt, std::nullopt});
    // No request yet for this user: the update needs the document and fails unchanged.
    EXPECT_THROW(test::runTask(requests.withdraw()), platform::FirestoreError);
    EXPECT_TRUE(firestore->documents.contains(QStringLiteral("deletion_requests/u1")));
    EXPECT_EQ(
        firestore->documents.value(QStringLiteral("deletion_requests/u1")).value(QStringLiteral("status")),
        FieldValue("pending"));
}

} // namespace
