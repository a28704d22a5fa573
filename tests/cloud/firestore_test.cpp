/*
 * Tests the Firestore document store of the cloud plugins against the local emulator, against
 * scripted local HTTP servers, and through its value encoder and decoder. The FirestoreTest
 * fixture skips or fails each test when the emulator is absent. Otherwise it gives the test a
 * client polling every 100 ms and a fresh random root collection, so concurrent runs never share
 * documents. The emulator tests cover value round trips, whole and partial writes, writes
 * conditional on update time, generated ids, path checks and polling listeners. The fault and
 * reply tests check, with no emulator, that every network or server fault ends as a FirestoreError
 * with the expected code, and check the shape of the requests sent.
 */
#include "emulator_support.h"
#include "local_http_server.h"
#include "platform_error.h"
#include "plugins/firestore_values.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::DocumentData;
using platform::FieldValue;
using platform::FirestoreError;

// Every kind of value the application writes, nested as it nests them.
DocumentData everyKind()
{
    // The same map is nested both inside a list and as a top-level field, so maps must survive at
    // both depths.
    FieldValue::Map record;
    record.insert(QStringLiteral("count"), 3);
    // Non-ASCII letters and typographic quotes check that text survives the round trip byte for
    // byte.
    record.insert(QStringLiteral("note"), QStringLiteral("Écart d’acquisition « 2 »"));
    DocumentData data;
    data.insert(QStringLiteral("text"), QStringLiteral("bonjour"));
    data.insert(QStringLiteral("empty_text"), QStringLiteral(""));
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold; if it passed through a
    // double it would come back as 9007199254740992 and the equality below would fail.
    data.insert(QStringLiteral("integer"), std::int64_t(9007199254740993)); // beyond a double's precision
    data.insert(QStringLiteral("negative"), -42);
    // A whole number held as a double; the test checks it is not read back as an integer.
    data.insert(QStringLiteral("real"), 85.0);
    data.insert(QStringLiteral("fraction"), 0.1);
    data.insert(QStringLiteral("yes"), true);
    data.insert(QStringLiteral("no"), false);
    data.insert(QStringLiteral("nothing"), nullptr);
    // The nonzero nanosecond part checks that sub-second precision is kept.
    data.insert(QStringLiteral("when"), platform::Timestamp{1735689600, 123456000});
    data.insert(QStringLiteral("list"),
                FieldValue::Array{1, QStringLiteral("deux"), 3.5, FieldValue(record)});
    data.insert(QStringLiteral("empty_list"), FieldValue::Array{});
    data.insert(QStringLiteral("record"), record);
    data.insert(QStringLiteral("empty_record"), FieldValue::Map{});
    // Spaces and dots are legal in a plain field key; only field paths need quoting (see
    // quoteFieldName below).
    data.insert(QStringLiteral("field with spaces.and-dots"), 1);
    return data;
}

class FirestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp stops gtest from running the test body, so the body
        // may assume the emulator is there.
        SKIP_WITHOUT(test::firestoreEmulatorMissing());
        plugins::CloudPluginSettings settings;
        // A short interval keeps the listener tests quick, because a remote change is only seen at
        // the next poll.
        settings.firestoreOptions.pollInterval = std::chrono::milliseconds(100);
        cloud = test::emulatorPlugins(nullptr, settings);
        store = cloud.firestore;
        // For example "tests_" followed by a random 64-bit number in base 36; every document a
        // test touches lives under this collection.
        root = test::uniqueName(QStringLiteral("tests_"));
    }

    // path("kinds") names a document directly in the root collection; path("u1/app_state/current")
    // names one in a subcollection, keeping the even segment count a document needs.
    QString path(const QString& tail) const { return root + u'/' + tail; }

    plugins::CloudPlugins cloud;
    std::shared_ptr<plugins::FirestoreDocumentStore> store;
    QString root;
};

TEST_F(FirestoreTest, GetOfAMissingDocumentGivesNone)
{
    // A missing document is an empty optional, not an error.
    EXPECT_EQ(test::runTask(store->get(path(QStringLiteral("missing")))), std::nullopt);
}

TEST_F(FirestoreTest, EveryValueKindComesBackAsWritten)
{
    const QString doc = path(QStringLiteral("kinds"));
    const DocumentData data = everyKind();
    test::runTask(store->set(doc, data));
    const auto read = test::runTask(store->get(doc));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, data);
    // Checks the kind explicitly, so the test does not rely on equality alone to tell an integer
    // from a double.
    EXPECT_TRUE(read->value(QStringLiteral("real")).is<double>());
    EXPECT_TRUE(read->value(QStringLiteral("integer")).is<std::int64_t>());
}

TEST_F(FirestoreTest, SetReplacesTheWholeDocument)
{
    const QString doc = path(QStringLiteral("u1/app_state/current"));
    test::runTask(store->set(doc, DocumentData{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}));
    // The second set omits "a", so "a" must disappear, not be kept from the first write.
    test::runTask(store->set(doc, DocumentData{{QStringLiteral("b"), 3}}));
    EXPECT_EQ(test::runTask(store->get(doc)), (DocumentData{{QStringLiteral("b"), 3}}));
}

TEST_F(FirestoreTest, AConditionalSetWritesOnlyOverTheVersionItWasGiven)
{
    const QString doc = path(QStringLiteral("u1/app_state/current"));
    const DocumentData first{{QStringLiteral("n"), 1}};
    // An empty version means "only if the document does not exist yet"; the call returns the
    // update time of the new version.
    const QString created = test::runTask(store->setIfUnchanged(doc, first, QString()));
    EXPECT_EQ(test::runTask(store->getVersioned(doc)).updateTime, created);
    const QString replaced =
        test::runTask(store->setIfUnchanged(doc, DocumentData{{QStringLiteral("n"), 2}}, created));

    // A write made on an older view of the document: as new, or over the first version.
    for (const QString& stale : {QString(), created}) {
        SCOPED_TRACE(stale.isEmpty() ? "as new" : "over the first version");
        // Both stale versions must be refused with failed-precondition.
        try {
            test::runTask(store->setIfUnchanged(doc, first, stale));
            FAIL() << "a stale write succeeded";
        } catch (const FirestoreError& error) {
            EXPECT_EQ(error.code, QStringLiteral("failed-precondition"));
        }
        // Reading after each refused attempt shows it left the data and the update time of the
        // second write untouched.
        const platform::VersionedDocument read = test::runTask(store->getVersioned(doc));
        EXPECT_EQ(read.data, (DocumentData{{QStringLiteral("n"), 2}}));
        EXPECT_EQ(read.updateTime, replaced);
    }
}

TEST_F(FirestoreTest, UpdateChangesOnlyTheNamedFieldsAndNeedsTheDocument)
{
    const QString doc = path(QStringLiteral("request"));
    test::runTask(store->set(doc, DocumentData{{QStringLiteral("status"), QStringLiteral("pending")},
                                               {QStringLiteral("email"), QStringLiteral("a@b.fr")},
                                               {QStringLiteral("decided_at"), nullptr}}));
    // A ServerTimestamp is a placeholder that the server replaces with its own time, here
    // overwriting a null field.
    test::runTask(
        store->update(doc, DocumentData{{QStringLiteral("status"), QStringLiteral("withdrawn")},
                                        {QStringLiteral("decided_at"), platform::ServerTimestamp{}}}));
    const auto read = test::runTask(store->get(doc));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(QStringLiteral("status")), FieldValue(QStringLiteral("withdrawn")));
    EXPECT_EQ(read->value(QStringLiteral("email")), FieldValue(QStringLiteral("a@b.fr")));
    const FieldValue decidedAt = read->value(QStringLiteral("decided_at"));
    const auto* decided = decidedAt.get<platform::Timestamp>();
    ASSERT_NE(decided, nullptr);
    // The 120 s margin allows for clock skew between the emulator and the test process.
    EXPECT_LT(std::abs(decided->toUtc().secsTo(QDateTime::currentDateTimeUtc())), 120);

    try {
        // update needs an existing document: it must fail with not-found and, as checked next,
        // must not create it.
        test::runTask(store->update(path(QStringLiteral("absent")), DocumentData{{QStringLiteral("x"), 1}}));
        FAIL() << "an update of a missing document succeeded";
    } catch (const FirestoreError& error) {
        EXPECT_EQ(error.code, QStringLiteral("not-found"));
    }
    EXPECT_EQ(test::runTask(store->get(path(QStringLiteral("absent")))), std::nullopt);
}

TEST_F(FirestoreTest, AddStoresUnderANewIdWithServerTimeNestedInAMap)
{
    const QString collection = path(QStringLiteral("u1/content_reports"));
    const DocumentData report{
        {QStringLiteral("reason"), QStringLiteral("Erreur")},
        {QStringLiteral("meta"),
         FieldValue::Map{{QStringLiteral("at"), platform::ServerTimestamp{}}, {QStringLiteral("n"), 1}}}};
    // add picks the document id; the test expects a 20-character id, different on each call.
    const QString first = test::runTask(store->add(collection, report));
    const QString second = test::runTask(store->add(collection, report));
    EXPECT_EQ(first.size(), 20);
    EXPECT_NE(first, second);
    // The returned id, appended to the collection path, names the new document.
    const auto read = test::runTask(store->get(collection + u'/' + first));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(QStringLiteral("reason")), FieldValue(QStringLiteral("Erreur")));
    const FieldValue metaValue = read->value(QStringLiteral("meta"));
    const auto* meta = metaValue.get<FieldValue::Map>();
    ASSERT_NE(meta, nullptr);
    // A server time nested in a map is still filled in and read back as a Timestamp.
    EXPECT_TRUE(meta->value(QStringLiteral("at")).is<platform::Timestamp>());
    EXPECT_EQ(meta->value(QStringLiteral("n")), FieldValue(1));
}

TEST_F(FirestoreTest, ServerTimeInsideAListIsRefused)
{
    const DocumentData data{{QStringLiteral("list"), FieldValue::Array{platform::ServerTimestamp{}}}};
    try {
        // A server time inside an array must make the write fail with invalid-argument.
        test::runTask(store->set(path(QStringLiteral("doc")), data));
        FAIL() << "a server time inside a list was sent";
    } catch (const FirestoreError& error) {
        EXPECT_EQ(error.code, QStringLiteral("invalid-argument"));
    }
}

TEST_F(FirestoreTest, PathsThatWouldChangeTheAddressAreRefused)
{
    // In order: a collection rather than a document, a ".." segment, an empty segment, an odd
    // segment count, and an empty path; each must be refused for both reads and writes.
    for (const QString& bad : {QStringLiteral("users"), QStringLiteral("users/../account/x"),
                               QStringLiteral("users//x"), QStringLiteral("a/b/c"), QStringLiteral("")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(test::runTask(store->get(bad)), FirestoreError);
        EXPECT_THROW(test::runTask(store->set(bad, DocumentData{})), FirestoreError);
    }
    // add needs a collection path, and "a/b" has the even segment count of a document.
    EXPECT_THROW(test::runTask(store->add(QStringLiteral("a/b"), DocumentData{})), FirestoreError);
    // Any other character is part of the id, not of the address.
    const QString odd = path(QStringLiteral("id with spaces ?#%é"));
    // The space, '?', '#', '%' and 'é' are escaped as part of the id, so the document written is
    // the one read back.
    test::runTask(store->set(odd, DocumentData{{QStringLiteral("ok"), true}}));
    EXPECT_EQ(test::runTask(store->get(odd)), (DocumentData{{QStringLiteral("ok"), true}}));
}

TEST_F(FirestoreTest, SnapshotsComeFirstThenOnlyOnChange)
{
    const QString doc = path(QStringLiteral("account"));
    QList<platform::DocumentSnapshot> seen;
    int errors = 0;
    // The callbacks capture seen and errors by reference; subscription is declared after them, so
    // it is destroyed first and never calls into dead locals.
    auto subscription = store->listen(
        doc, [&](const platform::DocumentSnapshot& snapshot) { seen.append(snapshot); },
        [&](const FirestoreError&) { ++errors; });
    // The first snapshot comes even for a missing document, with empty data.
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0].path, doc);
    EXPECT_FALSE(seen[0].data); // missing at first

    // A write by another client is seen by polling.
    auto other = test::emulatorPlugins();
    // A second, independent set of plugins plays the other client, so the change reaches the
    // listener only through polling.
    test::runTask(
        other.firestore->set(doc, DocumentData{{QStringLiteral("referral_code"), QStringLiteral("ABC234")}}));
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1].data, (DocumentData{{QStringLiteral("referral_code"), QStringLiteral("ABC234")}}));

    // Several polls of an unchanged document report nothing.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(500));
    // About five polls at 100 ms have passed with no change, and no snapshot was added.
    EXPECT_EQ(seen.size(), 2);

    test::runTask(store->update(doc, DocumentData{{QStringLiteral("referral_pending_count"), 1}}));
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[2].data->value(QStringLiteral("referral_pending_count")), FieldValue(1));
    EXPECT_EQ(errors, 0);

    // Once the subscription is gone nothing more arrives.
    subscription.reset();
    // Written after the subscription was destroyed; the 400 ms wait spans about four polls that
    // must not report it.
    test::runTask(other.firestore->set(doc, DocumentData{}));
    test::waitUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(FirestoreTest, AStoreWithoutTheDefaultAppRefusesToWork)
{
    // initializeApp is never called, so even a well-formed path must fail with
    // failed-precondition.
    auto bare = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>());
    try {
        test::runTask(bare.firestore->get(QStringLiteral("a/b")));
        FAIL();
    } catch (const FirestoreError& error) {
        EXPECT_EQ(error.code, QStringLiteral("failed-precondition"));
    }
}

// Faults of the network and of the server: each ends in an error, never a
// crash or a hang, for a read, a write and a live document alike.
// The expected code as a string, so that the test's name shows it rather than an address.
class FirestoreFaultTest : public ::testing::TestWithParam<std::pair<test::Fault, std::string>> {};

TEST_P(FirestoreFaultTest, EndsInTheExpectedError)
{
    const auto [fault, code] = GetParam();
    // The faulty server supplies both its URL and the timeout to use, so the Silent fault ends in
    // a deadline instead of a hang.
    auto faulty = test::makeFaultyServer(fault);
    plugins::CloudPluginSettings settings;
    settings.firestore = plugins::FirestoreEndpoints::emulator(faulty.url);
    settings.firestoreOptions.timeout = faulty.timeout;
    settings.firestoreOptions.pollInterval = std::chrono::milliseconds(100);
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));

    // ADD_FAILURE is non-fatal, so after one operation fails the check, the remaining operations
    // are still tried. The task is taken by value and moved into runTask.
    const auto expectCode = [&](auto task) {
        try {
            test::runTask(std::move(task));
            ADD_FAILURE() << "no error";
        } catch (const FirestoreError& error) {
            EXPECT_EQ(error.code, QString::fromStdString(code));
        }
    };
    expectCode(cloud.firestore->get(QStringLiteral("users/u1")));
    expectCode(cloud.firestore->set(QStringLiteral("users/u1"), DocumentData{{QStringLiteral("a"), 1}}));
    expectCode(cloud.firestore->add(QStringLiteral("content_reports"), DocumentData{}));

    QList<FirestoreError> errors;
    int snapshots = 0;
    auto subscription = cloud.firestore->listen(
        QStringLiteral("account/u1"), [&](const platform::DocumentSnapshot&) { ++snapshots; },
        [&](const FirestoreError& error) { errors.append(error); });
    // The listener must turn the fault into an error callback.
    ASSERT_TRUE(test::waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors[0].code, QString::fromStdString(code));
    // A lasting outage is reported once, not at every poll.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(snapshots, 0);
}

TEST(FirestoreReplies, OnlyTheStoresOwnNotFoundMeansAMissingDocument)
{
    test::HttpResponse next;
    // The server answers every request with whatever next holds at that moment, so each step below
    // scripts the following reply.
    test::LocalHttpServer server(
        [&](const test::HttpRequest&) -> std::optional<test::HttpResponse> { return next; });
    auto cloud =
        plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(),
                                  {.firestore = plugins::FirestoreEndpoints::emulator(server.url())});
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    const QString doc = QStringLiteral("users/u1");

    // A JSON 404 with the NOT_FOUND status is the service saying the document is missing, so get
    // gives an empty optional.
    next = {404, R"({"error":{"code":404,"message":"no entity","status":"NOT_FOUND"}})"};
    EXPECT_EQ(test::runTask(cloud.firestore->get(doc)), std::nullopt);
    // The request goes to the "(default)" database of the project chosen by emulatorProject, with
    // the document path appended unchanged.
    EXPECT_EQ(server.requests().last().target.path(),
              QStringLiteral("/v1/projects/%1/databases/(default)/documents/users/u1")
                  .arg(test::emulatorProject()));

    // A 404 without that JSON body, such as an HTML page, is treated as a failure, not a missing
    // document.
    next = {404, "<html>Not Found</html>", "text/html"};
    EXPECT_THROW(test::runTask(cloud.firestore->get(doc)), FirestoreError);

    // A 403 must map to permission-denied, with the French message set for that code.
    next = {
        403,
        R"({"error":{"code":403,"message":"Missing or insufficient permissions.","status":"PERMISSION_DENIED"}})"};
    try {
        test::runTask(cloud.firestore->set(doc, DocumentData{}));
        FAIL();
    } catch (const FirestoreError& error) {
        EXPECT_EQ(error.code, QStringLiteral("permission-denied"));
        // The user reads a French sentence for the code, not the service's English.
        EXPECT_EQ(error.message, QStringLiteral("Le serveur a refusé l’accès à ces données."));
    }
    // The write went as one commit replacing the whole document.
    const auto commit = nlohmann::json::parse(server.requests().last().body.toStdString());
    // set goes to the commit endpoint. Without updateMask the write replaces every field, and
    // without currentDocument it has no existence precondition.
    EXPECT_TRUE(server.requests().last().target.path().endsWith(QLatin1String("/documents:commit")));
    EXPECT_FALSE(commit["writes"][0].contains("updateMask"));
    EXPECT_FALSE(commit["writes"][0].contains("currentDocument"));
}

TEST(FirestoreReplies, ALiveDocumentComesBackAfterAnOutage)
{
    // While down, each poll gets a 503; clearing the flag makes the next poll return a document.
    bool down = true;
    test::LocalHttpServer server([&](const test::HttpRequest&) -> std::optional<test::HttpResponse> {
        if (down)
            return test::HttpResponse{503,
                                      R"({"error":{"code":503,"message":"down","status":"UNAVAILABLE"}})"};
        return test::HttpResponse{200, R"({"name":"x","fields":{"referral_code":{"stringValue":"ABC234"}}})"};
    });
    plugins::CloudPluginSettings settings;
    settings.firestore = plugins::FirestoreEndpoints::emulator(server.url());
    settings.firestoreOptions.pollInterval = std::chrono::milliseconds(50);
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));

    QStringList events;
    auto subscription = cloud.firestore->listen(
        QStringLiteral("account/u1"),
        [&](const platform::DocumentSnapshot& snapshot) {
            // The scripted document always has referral_code, so dereferencing data and the string
            // is sound here.
            events.append(*snapshot.data->value(QStringLiteral("referral_code")).get<QString>());
        },
        [&](const FirestoreError& error) { events.append(error.code); });
    // Waiting for at least four requests means several polls failed, yet only one error event may
    // have been recorded.
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() >= 4; }));
    EXPECT_EQ(events, QStringList{QStringLiteral("unavailable")});
    down = false;
    // After recovery the listener delivers the document without being recreated.
    ASSERT_TRUE(test::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (QStringList{QStringLiteral("unavailable"), QStringLiteral("ABC234")}));
}

// Each fault is paired with its expected code. The name generator uses faultName, so each test is
// named after its fault rather than after the raw parameter bytes.
INSTANTIATE_TEST_SUITE_P(Faults, FirestoreFaultTest,
                         ::testing::Values(std::pair{test::Fault::Offline, "unavailable"},
                                           std::pair{test::Fault::Silent, "deadline-exceeded"},
                                           std::pair{test::Fault::ServerError, "internal"},
                                           std::pair{test::Fault::Garbage, "internal"},
                                           std::pair{test::Fault::Oversized, "internal"},
                                           std::pair{test::Fault::Endless, "internal"},
                                           std::pair{test::Fault::DeepNesting, "internal"}),
                         [](const auto& info) { return std::string(test::faultName(info.param.first)); });

TEST(FirestoreValues, WireFormOfEachKind)
{
    using plugins::firestore::encodeValue;
    // Integers are sent as decimal strings, which keeps full 64-bit precision in JSON.
    EXPECT_EQ(encodeValue(std::int64_t(-7)).dump(), R"({"integerValue":"-7"})");
    EXPECT_EQ(encodeValue(85.0).dump(), R"({"doubleValue":85.0})");
    // JSON has no infinity, so non-finite doubles are sent as strings.
    EXPECT_EQ(encodeValue(std::numeric_limits<double>::infinity()).dump(), R"({"doubleValue":"Infinity"})");
    EXPECT_EQ(encodeValue(nullptr).dump(), R"({"nullValue":null})");
    // Timestamps carry nine fractional digits, so 5 ns survives exactly.
    EXPECT_EQ(encodeValue(platform::Timestamp{0, 5}).dump(),
              R"({"timestampValue":"1970-01-01T00:00:00.000000005Z"})");
    EXPECT_EQ(encodeValue(FieldValue::Array{}).dump(), R"({"arrayValue":{"values":[]}})");
    // A field name is wrapped in backticks, an inner backtick is escaped with a backslash, and the
    // dot stays literal instead of splitting the path.
    EXPECT_EQ(plugins::firestore::quoteFieldName(QStringLiteral("a`b.c")), QStringLiteral("`a\\`b.c`"));

    // What the service may send back besides what we write.
    using plugins::firestore::decodeValue;
    // A decoded integer string becomes an integer value equal to FieldValue(12).
    EXPECT_EQ(decodeValue(nlohmann::json::parse(R"({"integerValue":"12"})")), FieldValue(12));
    EXPECT_TRUE(std::isnan(*decodeValue(nlohmann::json::parse(R"({"doubleValue":"NaN"})")).get<double>()));
    // The +01:00 offset is removed to give UTC seconds, and ".5" becomes 500000000 nanoseconds.
    EXPECT_EQ(decodeValue(nlohmann::json::parse(R"({"timestampValue":"2025-03-01T10:00:00.5+01:00"})")),
              FieldValue(platform::Timestamp{1740819600, 500000000}));
    // An arrayValue with no "values" key decodes as an empty list.
    EXPECT_EQ(decodeValue(nlohmann::json::parse(R"({"arrayValue":{}})")), FieldValue(FieldValue::Array{}));
    // A malformed integer and an unknown value kind both throw FirestoreError rather than decoding
    // as some default.
    EXPECT_THROW(decodeValue(nlohmann::json::parse(R"({"integerValue":"x"})")), FirestoreError);
    EXPECT_THROW(decodeValue(nlohmann::json::parse(R"({"unknownValue":1})")), FirestoreError);
}

} // namespace
