// What a page shows when a call of a cloud client fails, for each way it can
// fail: always a French sentence, never a code or a service's English text.

#include "services_support.h"

#include "cloud/local_http_server.h"
#include "cloud/oauth_server.h"
#include "repositories/auth_repository.h"
#include "repositories/certification_repository.h"
#include "repositories/content_report_repository.h"
#include "repositories/deletion_request_repository.h"
#include "ui/screens/auth/auth_form.h"
#include "ui/screens/certification/exam_outcome.h"
#include "ui/widgets/build_error_view.h"

namespace {

// How the documents or the functions fail.
enum class Failure { Down, Silent, Garbage, ServerError, Refusal, Missing };

// A back-end on 127.0.0.1: the sign-in service lets one user in; the documents
// and the functions fail as the case says.
struct FailingBackend {
    // Sign-in always goes to the local server, so signIn succeeds in every case; documents and
    // functions go to the same server, or for Down to a closed port. The 300 ms timeouts make a
    // Silent server fail quickly.
    explicit FailingBackend(Failure failure)
        : failure(failure)
    {
        const QUrl failing = failure == Failure::Down
                                 ? QUrl(QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort()))
                                 : server.url();
        plugins::CloudPluginSettings settings;
        settings.auth = plugins::AuthEndpoints::emulator(server.url());
        settings.firestore = plugins::FirestoreEndpoints::emulator(failing);
        settings.functions = plugins::FunctionsEndpoints::emulator(failing);
        settings.firestoreOptions.timeout = std::chrono::milliseconds(300);
        settings.functionsOptions.timeout = std::chrono::milliseconds(300);
        device = std::make_unique<test::Device>(nullptr, nullptr, settings);
    }

    // The two sign-in paths answer as a working service would; every other request fails in the
    // way the case names: no answer, truncated JSON with status 200, an HTML 502, or a JSON 403 or
    // 404 error body.
    std::optional<test::HttpResponse> answer(const test::HttpRequest& request) const
    {
        const QString path = request.target.path();
        if (path.contains(QLatin1String("accounts:signInWithPassword")))
            return test::HttpResponse{
                200,
                R"({"localId":"u1","email":"a@b.fr","idToken":"id","refreshToken":"r","expiresIn":"3600"})"};
        if (path.contains(QLatin1String("identitytoolkit")))
            return test::HttpResponse{200, R"({"users":[{"localId":"u1","email":"a@b.fr"}]})"};
        switch (failure) {
        case Failure::Silent:
            // No response at all, so the client waits until its timeout.
            return std::nullopt;
        case Failure::Garbage:
            return test::HttpResponse{200, R"({"result":)"};
        case Failure::ServerError:
            return test::HttpResponse{502, "<html>Bad Gateway</html>", "text/html"};
        case Failure::Refusal:
            return test::HttpResponse{
                403,
                R"({"error":{"code":403,"message":"Missing or insufficient permissions.","status":"PERMISSION_DENIED"}})"};
        case Failure::Missing:
            return test::HttpResponse{
                404, R"({"error":{"code":404,"message":"no entity to update","status":"NOT_FOUND"}})"};
        case Failure::Down:
            break;
        }
        return std::nullopt;
    }

    void signIn()
    {
        test::runTask(
            device->cloud.auth->signInWithEmailAndPassword(QStringLiteral("a@b.fr"), QStringLiteral("x")));
    }

    const Failure failure;
    // The server is constructed before the constructor body reads its url; its handler reads
    // failure, declared earlier, on each request.
    test::LocalHttpServer server{[this](const test::HttpRequest& request) { return answer(request); }};
    std::unique_ptr<test::Device> device;
};

// Returns the exception the task throws, or null when it completes, so the page text functions can
// be given any exception type.
template <typename Task> std::exception_ptr failureOf(Task&& task)
{
    try {
        test::runTask(std::forward<Task>(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

const QString examUnavailable = QStringLiteral("L'examen n'est pas disponible pour le moment.");
const QString examCheckConnection =
    QStringLiteral("L'examen n'est pas disponible pour le moment. Vérifiez votre connexion.");

} // namespace

// The exam page: no back-end, no connection or an unreadable reply ask to
// check the connection; the back-end's own refusals and its time-out do not.
TEST(CloudErrorTexts, ExamPage)
{
    // Refusal and Missing are not exercised on the exam page.
    const struct {
        Failure failure;
        QString shown;
    } cases[] = {
        {Failure::Down, examCheckConnection},
        {Failure::Garbage, examCheckConnection},
        {Failure::Silent, examUnavailable},
        {Failure::ServerError, examUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.failure));
        FailingBackend backend(c.failure);
        backend.signIn();
        CertificationRepository& exams = backend.device->providers->certificationRepository();
        EXPECT_EQ(examErrorMessage(failureOf(exams.startExam(QStringLiteral("Awa")))), c.shown);
        // Starting and submitting must map each failure alike.
        EXPECT_EQ(examErrorMessage(failureOf(exams.submitExam({}, QStringLiteral("a1")))), c.shown);
    }

    // The offline build: clients without a cloud app, or no clients at all.
    auto cloud = plugins::makeCloudPlugins(std::make_shared<plugins::MemorySecretStore>());
    platform::PluginRegistry offline;
    offline.functions = cloud.functions;
    FirebaseCertificationRepository withoutApp(offline);
    EXPECT_EQ(examErrorMessage(failureOf(withoutApp.startExam(QStringLiteral("Awa")))), examCheckConnection);
    platform::PluginRegistry empty;
    FirebaseCertificationRepository withoutClient(empty);
    EXPECT_EQ(examErrorMessage(failureOf(withoutClient.startExam(QStringLiteral("Awa")))),
              examCheckConnection);
}

// The referral page shows the text the redemption returns; a failure that is
// no answer of the back-end must not read as a code applied (no text).
TEST(CloudErrorTexts, ReferralPage)
{
    // Silent and ServerError read as a refused code; Down and Garbage get texts of their own.
    const struct {
        Failure failure;
        std::optional<QString> shown;
    } cases[] = {
        {Failure::Down, QStringLiteral("Le service en ligne ne répond pas. Vérifiez votre connexion.")},
        {Failure::Garbage, QStringLiteral("Le service en ligne a donné une réponse illisible.")},
        {Failure::Silent, QStringLiteral("Code de parrainage invalide.")},
        {Failure::ServerError, QStringLiteral("Code de parrainage invalide.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.failure));
        FailingBackend backend(c.failure);
        backend.signIn();
        EXPECT_EQ(test::runTask(backend.device->notifier().redeemReferralCode(QStringLiteral("ABC234"))),
                  c.shown);
    }
}

// The account page's snack bar: its second line is the error's text.
TEST(CloudErrorTexts, DeletionRequestsAndContentReports)
{
    // Each failure gets its own sentence, the same for withdrawing and submitting a deletion
    // request and for a content report.
    const struct {
        Failure failure;
        QString shown;
    } cases[] = {
        {Failure::Down, QStringLiteral("Le serveur ne répond pas.")},
        {Failure::Silent, QStringLiteral("Le serveur n’a pas répondu à temps.")},
        {Failure::Garbage, QStringLiteral("Le serveur a rencontré une erreur.")},
        {Failure::Refusal, QStringLiteral("Le serveur a refusé l’accès à ces données.")},
        {Failure::Missing, QStringLiteral("Ces données n’existent plus sur le serveur.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.failure));
        FailingBackend backend(c.failure);
        backend.signIn();
        Providers& providers = *backend.device->providers;
        DeletionRequestRepository& requests = providers.deletionRequestRepository();
        EXPECT_EQ(BuildErrorView::describe(failureOf(requests.withdraw())), c.shown);
        // Missing is checked only on the withdrawal.
        if (c.failure != Failure::Missing) {
            EXPECT_EQ(BuildErrorView::describe(failureOf(requests.submit(
                          QStringLiteral("a@b.fr"), QStringLiteral("Awa"), QStringLiteral("")))),
                      c.shown);
        }
        // A content report's failure is not shown (the sheet shows its receipt),
        // but its text is French all the same.
        ContentReport report;
        report.contentType = QStringLiteral("account");
        report.contentId = QStringLiteral("a601");
        report.reportType = QStringLiteral("other");
        // The report carries a type, an id, a reason type and a creation time before submission.
        report.createdAt = Instant::nowLocal();
        if (c.failure != Failure::Missing) {
            EXPECT_EQ(BuildErrorView::describe(failureOf(providers.contentReportRepository().submit(report))),
                      c.shown);
        }
    }
}

// The sign-in pages show the failure's French sentence.
TEST(CloudErrorTexts, SignInPages)
{
    // Every fault of the sign-in service, Offline, Silent, Garbage or ServerError, gives the
    // network sentence, for login and registration alike.
    const QString network = QStringLiteral("Connexion réseau impossible. Vérifiez votre connexion.");
    for (const Failure failure : {Failure::Down, Failure::Silent, Failure::Garbage, Failure::ServerError}) {
        SCOPED_TRACE(int(failure));
        const test::FaultyServer faulty =
            test::makeFaultyServer(failure == Failure::Down      ? test::Fault::Offline
                                   : failure == Failure::Silent  ? test::Fault::Silent
                                   : failure == Failure::Garbage ? test::Fault::Garbage
                                                                 : test::Fault::ServerError);
        plugins::CloudPluginSettings settings;
        settings.auth = plugins::AuthEndpoints::emulator(faulty.url);
        // The client's timeout follows the faulty server's, so the Silent case ends.
        settings.authOptions.timeout = faulty.timeout;
        test::Device device(nullptr, nullptr, settings);
        AuthRepository& auth = device.providers->authRepository();
        EXPECT_EQ(
            authErrorText(failureOf(auth.loginWithEmail(QStringLiteral("a@b.fr"), QStringLiteral("x")))),
            network);
        EXPECT_EQ(authErrorText(failureOf(auth.registerAccount(
                      QStringLiteral("Awa"), QStringLiteral("a@b.fr"), QStringLiteral("x"), std::nullopt))),
                  network);
    }

    // Google's page: refused, or nothing works.
    const struct {
        // Refuse stands for the user declining on the consent page, giving the cancelled sentence;
        // a code whose exchange fails because the token endpoint is a closed port gives the
        // generic Google sentence.
        test::OAuthServer::Answer answer;
        bool tokenEndpointWorks;
        QString shown;
    } google[] = {
        {test::OAuthServer::Answer::Refuse, true, QStringLiteral("Connexion annulée.")},
        {test::OAuthServer::Answer::Code, false, QStringLiteral("Connexion Google impossible. Réessayez.")},
    };
    for (const auto& c : google) {
        test::OAuthServer oauth;
        oauth.answer = c.answer;
        test::FakeBrowser browser;
        auto settings = oauth.settings();
        if (!c.tokenEndpointWorks)
            settings.tokenEndpoint =
                QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(test::closedPort()));
        // The Down backend provides a device whose sign-in server works; its Google sign-in is
        // replaced with desktop sign-in opened through the fake browser.
        FailingBackend backend(Failure::Down);
        backend.device->registry.googleSignIn =
            std::make_shared<plugins::DesktopGoogleSignIn>(browser.opener(), settings);
        EXPECT_EQ(authErrorText(failureOf(backend.device->providers->authRepository().loginWithGoogle())),
                  c.shown);
    }
}
