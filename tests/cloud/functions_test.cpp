/*
 * Tests the cloud functions client in three ways. Signed-in users of the Firebase emulators call
 * the test back-end's functions (account set-up, referral codes, the certification exam), and the
 * results are checked both in the replies and in the Firestore documents. A scripted
 * LocalHttpServer shows the wire format of the callable protocol and how each kind of error reply
 * is mapped to a code. Faulty servers show which error each fault ends in. Every failure goes
 * through failureOf, which turns the two exception types into one CallFailure whose `answered`
 * flag tells a back-end answer from a connection error.
 */
#include "emulator_support.h"
#include "local_http_server.h"
#include "platform_error.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;
using platform::FunctionsError;

// The outcome of a failed call: the error's code and optional message, and which of the two
// exception types carried them.
struct CallFailure {
    QString code;
    std::optional<QString> message;
    bool answered; // a FunctionsError: the back-end's answer, or its time-out
};

// Runs the call to its end and returns nullopt when it succeeds, so callers ASSERT_TRUE on the
// result to demand a failure. An exception of any other type is not caught and fails the test.
std::optional<CallFailure> failureOf(plugins::CloudFunctions& functions, const QString& name,
                                     const std::optional<ordered_json>& data)
{
    try {
        test::runTask(functions.call(name, data));
    } catch (const FunctionsError& error) {
        return CallFailure{error.code, error.message, true};
    } catch (const platform::ConnectionError& error) {
        return CallFailure{error.code, error.message, false};
    }
    return std::nullopt;
}

// Signed-in users calling the test back-end's functions.
class FunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT(test::firebaseEmulatorsMissing());
        SKIP_WITHOUT(test::firestoreEmulatorMissing()); // the functions keep their data there
        // Each test gets a fresh client. Until signUp runs, its calls carry no user, which is what
        // ACallWithoutAUserIsRefused relies on.
        cloud = test::emulatorPlugins();
    }

    // Creates a user with a unique email through the client's auth plugin and returns its uid. The
    // client stays signed in, so that client's later function calls act for this user, and its
    // document is `account/<uid>`.
    QString signUp(plugins::CloudPlugins& client)
    {
        const auto user = test::runTask(
            client.auth->createUserWithEmailAndPassword(test::uniqueEmail(), QStringLiteral("motdepasse-1")));
        return user->uid;
    }

    // The per-test client; a test that needs a second user builds another one with
    // emulatorPlugins().
    plugins::CloudPlugins cloud;
};

TEST_F(FunctionsTest, ACallWithoutAUserIsRefused)
{
    // No signUp has run, so the back-end must refuse with `unauthenticated` and its own message.
    const auto failure = failureOf(*cloud.functions, QStringLiteral("ensure_account"), std::nullopt);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, QStringLiteral("unauthenticated"));
    EXPECT_EQ(failure->message, QStringLiteral("Connexion requise."));
}

TEST_F(FunctionsTest, EnsureAccountWritesTheAccountDocumentOnce)
{
    const QString uid = signUp(cloud);
    const ordered_json first =
        test::runTask(cloud.functions->call(QStringLiteral("ensure_account"), std::nullopt));
    // Read back from Firestore rather than trusted from the reply, so the test proves the document
    // was really written.
    const auto account = test::runTask(cloud.firestore->get(QStringLiteral("account/") + uid));
    ASSERT_TRUE(account);
    const QString code = *account->value(QStringLiteral("referral_code")).get<QString>();
    // The referral code is six characters long, and the same code comes back in the function's
    // reply.
    EXPECT_EQ(code.size(), 6);
    EXPECT_EQ(first["referral_code"], code.toStdString());
    EXPECT_EQ(account->value(QStringLiteral("referral_pending_count")), platform::FieldValue(0));
    EXPECT_EQ(account->value(QStringLiteral("referral_qualified_count")), platform::FieldValue(0));
    // Again: nothing changes.
    test::runTask(cloud.functions->call(QStringLiteral("ensure_account"), std::nullopt));
    // Compares the whole document with the first read. A second call that made a new code or reset
    // a counter would make them differ.
    EXPECT_EQ(test::runTask(cloud.firestore->get(QStringLiteral("account/") + uid)), account);
}

TEST_F(FunctionsTest, RedeemingAFriendsCodeReachesBothAccountDocuments)
{
    // A second, independent client and user, whose code this test's user will redeem.
    auto friendClient = test::emulatorPlugins();
    const QString friendUid = signUp(friendClient);
    const ordered_json friendAccount =
        test::runTask(friendClient.functions->call(QStringLiteral("ensure_account"), std::nullopt));
    // Kept as JSON so it goes straight into the redeem payload below.
    const ordered_json code = friendAccount["referral_code"];

    const QString uid = signUp(cloud);
    test::runTask(cloud.functions->call(QStringLiteral("ensure_account"), std::nullopt));

    // The account document is followed live, as the application does.
    QList<platform::DocumentSnapshot> snapshots;
    // Every snapshot is recorded. The first is the document as it stands, and the wait for exactly
    // one makes sure it has arrived before anything is redeemed, so the second snapshot can only
    // be the redeem's change.
    auto subscription = cloud.firestore->listen(
        QStringLiteral("account/") + uid, [&](const auto& snapshot) { snapshots.append(snapshot); }, {});
    ASSERT_TRUE(test::waitUntil([&] { return snapshots.size() == 1; }));
    EXPECT_FALSE(snapshots[0].data->contains(QStringLiteral("referred_by")));

    // Bad inputs: an unknown code, an empty code and a missing `code` field. If one of them wrote
    // to the account, an extra snapshot would arrive, and the later wait for exactly two snapshots
    // would not be met.
    const auto failures = std::vector<std::pair<ordered_json, const char*>>{
        {ordered_json{{"code", "ZZZZZZ"}}, "not-found"},
        {ordered_json{{"code", ""}}, "invalid-argument"},
        {ordered_json::object(), "invalid-argument"},
    };
    for (const auto& [data, expected] : failures) {
        SCOPED_TRACE(data.dump());
        const auto failure = failureOf(*cloud.functions, QStringLiteral("redeem_referral_code"), data);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, QString::fromLatin1(expected));
        EXPECT_TRUE(failure->message); // the back-end's own text reaches the caller
    }

    // A good redeem replies `{"ok": true}`. It sets `referred_by` to the friend's uid on this
    // user's document, seen through the listener, and moves the friend's pending count from 0 to
    // 1.
    const ordered_json redeemed = test::runTask(
        cloud.functions->call(QStringLiteral("redeem_referral_code"), ordered_json{{"code", code}}));
    EXPECT_EQ(redeemed, (ordered_json{{"ok", true}}));
    ASSERT_TRUE(test::waitUntil([&] { return snapshots.size() == 2; }));
    EXPECT_EQ(snapshots[1].data->value(QStringLiteral("referred_by")), platform::FieldValue(friendUid));
    const auto friendDoc = test::runTask(cloud.firestore->get(QStringLiteral("account/") + friendUid));
    EXPECT_EQ(friendDoc->value(QStringLiteral("referral_pending_count")), platform::FieldValue(1));

    // The same valid code a second time is refused with `failed-precondition`: a user can redeem
    // only once.
    const auto twice =
        failureOf(*cloud.functions, QStringLiteral("redeem_referral_code"), ordered_json{{"code", code}});
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->code, QStringLiteral("failed-precondition"));
    EXPECT_EQ(twice->message, QStringLiteral("Un code de parrainage a déjà été utilisé."));
}

// Full exam path. Starting gives an attempt id, four questions and a future expiry. Submitting
// marks it passed with a certificate. Resubmitting is refused. A second attempt with no answers
// fails without a certificate. A blank name and an unknown function are refused.
TEST_F(FunctionsTest, CertificationExamFromStartToCertificate)
{
    signUp(cloud);
    const ordered_json session = test::runTask(cloud.functions->call(
        QStringLiteral("start_certification_exam"), ordered_json{{"holder_name", "Marie Curie"}}));
    ASSERT_TRUE(session["attempt_id"].is_string());
    ASSERT_EQ(session["questions"].size(), 4u);
    EXPECT_EQ(session["questions"][0]["id"], "q1");
    EXPECT_TRUE(session["questions"][0]["options"].is_array());
    // `expires_at` is read as ISO 8601 with milliseconds; the test needs only that it lies after
    // the current UTC time.
    const QDateTime expiresAt =
        QDateTime::fromString(QString::fromStdString(session["expires_at"]), Qt::ISODateWithMs);
    EXPECT_GT(expiresAt, QDateTime::currentDateTimeUtc());

    // Three right answers out of four: 75 %, passed.
    const ordered_json result = test::runTask(
        cloud.functions->call(QStringLiteral("submit_certification_exam"),
                              ordered_json{{"attempt_id", session["attempt_id"]},
                                           {"answers", {{"q1", 0}, {"q2", 1}, {"q3", 2}, {"q4", 0}}}}));
    EXPECT_EQ(result["status"], "reussi");
    EXPECT_EQ(result["score_percent"], 75);
    EXPECT_EQ(result["certificate"]["holder_name"], "Marie Curie");
    EXPECT_EQ(result["certificate"]["status"], "emis");

    // An attempt already submitted cannot be submitted again, whatever the answers.
    const auto again =
        failureOf(*cloud.functions, QStringLiteral("submit_certification_exam"),
                  ordered_json{{"attempt_id", session["attempt_id"]}, {"answers", ordered_json::object()}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, QStringLiteral("failed-precondition"));

    const ordered_json other = test::runTask(cloud.functions->call(
        QStringLiteral("start_certification_exam"), ordered_json{{"holder_name", "Marie Curie"}}));
    // An empty answers object scores no right answers, so this fresh attempt fails.
    const ordered_json failed = test::runTask(cloud.functions->call(
        QStringLiteral("submit_certification_exam"),
        ordered_json{{"attempt_id", other["attempt_id"]}, {"answers", ordered_json::object()}}));
    EXPECT_EQ(failed["status"], "echec");
    EXPECT_TRUE(failed["certificate"].is_null());

    // A name made only of spaces counts as no name.
    const auto noName = failureOf(*cloud.functions, QStringLiteral("start_certification_exam"),
                                  ordered_json{{"holder_name", "  "}});
    ASSERT_TRUE(noName);
    EXPECT_EQ(noName->code, QStringLiteral("invalid-argument"));
    const auto unknown = failureOf(*cloud.functions, QStringLiteral("no_such_function"), std::nullopt);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code, QStringLiteral("not-found"));
}

// The callable protocol as a scripted server speaks it.
TEST(FunctionsProtocol, RequestAndRepliesOfTheCallableProtocol)
{
    // The reply for every request. The handler copies `next` each time it is called, so setting it
    // before a call scripts that exchange.
    test::HttpResponse next;
    test::LocalHttpServer server(
        [&](const test::HttpRequest&) -> std::optional<test::HttpResponse> { return next; });
    plugins::CloudPluginSettings settings;
    // The emulator form of the endpoints, aimed at the local server; it builds paths as
    // `/<project>/us-central1/<name>`, as checked below.
    settings.functions = plugins::FunctionsEndpoints::emulator(server.url());
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    // Gives the project id that goes into the function's URL path.
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    auto& functions = *cloud.functions;

    // The Int64Value wrapper carries 9007199254740993, one more than 2^53, which a double cannot
    // hold. The expected result below is the exact integer, so the client must decode the
    // wrapper's string rather than go through a double. The list shows that plain values pass
    // through unchanged.
    next = {
        200,
        R"({"result":{"n":{"@type":"type.googleapis.com/google.protobuf.Int64Value","value":"9007199254740993"},"list":[1.5,"x"]}})"};
    const ordered_json result = test::runTask(
        functions.call(QStringLiteral("start_certification_exam"), ordered_json{{"holder_name", "Ada"}}));
    EXPECT_EQ(result, (ordered_json{{"n", 9007199254740993LL}, {"list", {1.5, "x"}}}));
    // The request as sent: a POST to the function's path, the argument wrapped as `{"data": ...}`,
    // and no authorization header because this client has no user.
    const test::HttpRequest& sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target.path(),
              QStringLiteral("/%1/us-central1/start_certification_exam").arg(test::emulatorProject()));
    EXPECT_EQ(sent.body, R"({"data":{"holder_name":"Ada"}})");
    EXPECT_FALSE(sent.headers.contains("authorization")); // nobody signed in

    test::runTask(functions.call(QStringLiteral("ensure_account"), std::nullopt));
    // A call with no argument still sends the `data` key, with null.
    EXPECT_EQ(server.requests().last().body, R"({"data":null})");

    // Error replies and the code each must give. The status string becomes a lower-case code with
    // hyphens. A message is kept only when present and non-empty. A body that is not JSON falls
    // back on the HTTP status (404 gives `not-found`). All four are answers of the back-end.
    const struct {
        test::HttpResponse reply;
        const char* code;
        std::optional<QString> message;
    } failures[] = {
        {{400, R"({"error":{"message":"Code de parrainage invalide.","status":"INVALID_ARGUMENT"}})"},
         "invalid-argument",
         QStringLiteral("Code de parrainage invalide.")},
        {{400, R"({"error":{"status":"FAILED_PRECONDITION"}})"}, "failed-precondition", std::nullopt},
        {{500, R"({"error":{"message":"","status":"INTERNAL"}})"}, "internal", std::nullopt},
        {{404, "Not found", "text/plain"}, "not-found", std::nullopt},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.reply.body.toStdString());
        next = f.reply;
        const auto failure =
            failureOf(functions, QStringLiteral("redeem_referral_code"), ordered_json{{"code", "x"}});
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, QString::fromLatin1(f.code));
        EXPECT_EQ(failure->message, f.message);
        EXPECT_TRUE(failure->answered);
    }
    // A reply outside the protocol is no answer of the back-end.
    for (const QByteArray& body : {QByteArray(R"({"nothing":1})"), QByteArray("[1,2]")}) {
        SCOPED_TRACE(body.toStdString());
        // A 200 with no `result` key, or a JSON array in place of an object, ends in
        // `malformed-reply` as a connection error.
        next = {200, body};
        const auto failure =
            failureOf(functions, QStringLiteral("redeem_referral_code"), ordered_json{{"code", "x"}});
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, QStringLiteral("malformed-reply"));
        EXPECT_FALSE(failure->answered);
    }
}

TEST(FunctionsProtocol, AddressesOfTheRealServiceAndOfTheEmulator)
{
    auto real = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(),
                                          {.functions = plugins::FunctionsEndpoints::production()});
    test::runTask(real.backend->initializeApp(test::emulatorOptions()));
    EXPECT_EQ(real.functions->urlOf(QStringLiteral("ensure_account")).toString(),
              QStringLiteral("https://us-central1-%1.cloudfunctions.net/ensure_account")
                  .arg(test::emulatorProject()));
    EXPECT_EQ(
        real.functions->urlOf(QStringLiteral("a/../b")).toString(QUrl::FullyEncoded),
        QStringLiteral("https://us-central1-%1.cloudfunctions.net/a%2F..%2Fb").arg(test::emulatorProject()));
}

// One row of the fault table: the fault to inject, the code it must give, and whether that error
// is a FunctionsError.
struct ExpectedFailure {
    test::Fault fault;
    const char* code;
    bool answered;
};

// Printed in the test's name: the same text on every run.
void PrintTo(const ExpectedFailure& expected, std::ostream* out)
{
    *out << test::faultName(expected.fault) << " gives " << expected.code;
}

class FunctionsFaultTest : public ::testing::TestWithParam<ExpectedFailure> {};

// Only an HTTP answer and the time-out are the back-end's errors; no
// connection or a reply outside the protocol are connection errors.
TEST_P(FunctionsFaultTest, EndsInTheExpectedError)
{
    const auto [fault, code, answered] = GetParam();
    auto faulty = test::makeFaultyServer(fault);
    plugins::CloudPluginSettings settings;
    settings.functions = plugins::FunctionsEndpoints::emulator(faulty.url);
    // Short only for the silent server, so that only that case ends in a time-out.
    settings.functionsOptions.timeout = faulty.timeout;
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>(), settings);
    test::runTask(cloud.backend->initializeApp(test::emulatorOptions()));
    const auto failure = failureOf(*cloud.functions, QStringLiteral("ensure_account"), std::nullopt);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, QString::fromLatin1(code));
    EXPECT_EQ(failure->answered, answered);
}

// Offline ends in `unavailable` as a connection error. Silent times out with `deadline-exceeded`
// and ServerError's HTML 500 maps to `internal`, both counted as back-end answers. Truncated JSON,
// a 50 MiB body, an endless chunked body and 20000-level nesting each end in `malformed-reply`.
// The name generator makes each fault's name the test's name.
INSTANTIATE_TEST_SUITE_P(Faults, FunctionsFaultTest,
                         ::testing::Values(ExpectedFailure{test::Fault::Offline, "unavailable", false},
                                           ExpectedFailure{test::Fault::Silent, "deadline-exceeded", true},
                                           ExpectedFailure{test::Fault::ServerError, "internal", true},
                                           ExpectedFailure{test::Fault::Garbage, "malformed-reply", false},
                                           ExpectedFailure{test::Fault::Oversized, "malformed-reply", false},
                                           ExpectedFailure{test::Fault::Endless, "malformed-reply", false},
                                           ExpectedFailure{test::Fault::DeepNesting, "malformed-reply",
                                                           false}),
                         [](const auto& info) { return std::string(test::faultName(info.param.fault)); });

} // namespace
