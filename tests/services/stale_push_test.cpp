#include "services_support.h"

#include "cloud/local_http_server.h"
#include "repositories/auth_repository.h"

#include <QTcpSocket>

namespace {

// Sends the request to `to` and waits for the whole reply, whose length the
// emulator always gives.
test::HttpResponse forward(const test::HttpRequest& request, const QUrl& to)
{
    QTcpSocket socket;
    socket.connectToHost(to.host(), quint16(to.port()));
    if (!socket.waitForConnected(-1))
        return {502, {}};
    QByteArray head = request.method + ' ' + request.target.toEncoded() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const QByteArray& name : {QByteArrayLiteral("authorization"), QByteArrayLiteral("content-type")}) {
        if (request.headers.contains(name))
            head += name + ": " + request.headers.value(name) + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n\r\n";
    socket.write(head + request.body);
    QByteArray reply;
    for (;;) {
        const qsizetype headerEnd = reply.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            const QByteArray headers = reply.left(headerEnd).toLower();
            const qsizetype field = headers.indexOf("content-length:");
            const qsizetype length =
                field < 0 ? 0 : headers.mid(field + 15).split('\r').value(0).trimmed().toLongLong();
            if (reply.size() >= headerEnd + 4 + length)
                return {reply.mid(9, 3).toInt(), reply.mid(headerEnd + 4, length)};
        }
        if (!socket.waitForReadyRead(-1))
            return {502, {}};
        reply += socket.readAll();
    }
}

// The document store's emulator behind a proxy that can keep one write of the
// user state: the client is told its deadline passed, and the write reaches
// the store only when the test delivers it.
class StalePush : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    QUrl emulator = plugins::FirestoreEndpoints::fromEnvironment().base;
    bool holdNextPush = false;
    std::optional<test::HttpRequest> held;
    test::LocalHttpServer proxy{
        [this](const test::HttpRequest& request) -> std::optional<test::HttpResponse> {
            if (holdNextPush && request.target.path().endsWith(QLatin1String(":commit")) &&
                request.body.contains("app_state/current")) {
                holdNextPush = false;
                held = request;
                return test::HttpResponse{504, R"({"error":{"code":504,"status":"DEADLINE_EXCEEDED"}})"};
            }
            return forward(request, emulator);
        }};

    plugins::CloudPluginSettings throughProxy() const
    {
        plugins::CloudPluginSettings settings;
        settings.firestore = plugins::FirestoreEndpoints::emulator(proxy.url());
        return settings;
    }

    static bool hasMastery(const AppState& state, const QStringList& exercises)
    {
        return std::all_of(exercises.cbegin(), exercises.cend(),
                           [&](const QString& id) { return state.mastery.find(id) != nullptr; });
    }

    // The cloud copy holds these exercises and nothing is left to push.
    static bool inStep(test::Device& device, const QString& uid, const QStringList& exercises)
    {
        const auto copy = test::cloudCopy(uid);
        return copy && hasMastery(*copy, exercises) && !test::syncPending(*device.prefs);
    }
};

TEST_F(StalePush, AWriteAbandonedAtItsDeadlineNeverRollsTheCopyBackAndARefusedPushReadsTheCopyAgain)
{
    for (const bool lateAfterNewerPushes : {true, false}) {
        SCOPED_TRACE(lateAfterNewerPushes ? "arrives after two newer pushes"
                                          : "arrives before the next push");
        test::Device device(nullptr, nullptr, throughProxy());
        test::runTask(device.providers->authRepository().registerAccount(
            QStringLiteral("Awa"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
        const QString uid = *device.uid();
        ASSERT_TRUE(test::waitUntil([&] { return test::settledAfterSignIn(device, uid); }, test::kCloudWait));

        holdNextPush = true;
        device.notifier().recordMastery(QStringLiteral("e1"), true);
        ASSERT_TRUE(test::waitUntil([&] { return held.has_value(); }, test::kCloudWait));
        if (lateAfterNewerPushes) {
            device.notifier().recordMastery(QStringLiteral("e2"), true);
            ASSERT_TRUE(test::waitUntil([&] { return inStep(device, uid, {"e1", "e2"}); }, test::kCloudWait));
            device.notifier().recordMastery(QStringLiteral("e3"), true);
            ASSERT_TRUE(test::waitUntil(
                [&] {
                    return inStep(device, uid, {"e1", "e2", "e3"});
                },
                test::kCloudWait));
        }
        forward(*std::exchange(held, std::nullopt), emulator);
        if (lateAfterNewerPushes) {
            EXPECT_TRUE(hasMastery(*test::cloudCopy(uid), {"e1", "e2", "e3"}));
        } else {
            device.notifier().recordMastery(QStringLiteral("e2"), true);
            EXPECT_TRUE(test::waitUntil([&] { return inStep(device, uid, {"e1", "e2"}); }, test::kCloudWait));
        }
    }
}

} // namespace
