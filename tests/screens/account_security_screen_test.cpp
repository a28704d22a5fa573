/*
 * Tests the account and security screen. Its status texts are checked as plain functions, its
 * signed-out links are followed, and deletion requests are sent through its dialog, with failures
 * shown in a snack bar. A full flow runs against emulated cloud services. The request helper is a
 * template because it serves both a local TestApp and a CloudApp. The AccountSecurityFlow fixture
 * registers a fresh account, reaches the account page by pressing its row on the profile, and
 * keeps the path of that account's deletion document. Tests can then read what the screen stored
 * and write to it from a second device.
 */
#include "cloud_app_fixture.h"
#include "repositories/auth_repository.h"
#include "support/screenshot.h"
#include "ui/kit/snack_bar.h"
#include "ui/screens/profile/account_security_screen.h"
#include "ui/screens/profile/deletion_link.h"
#include "ui/screens/profile/deletion_request_dialog.h"
#include "ui/screens/profile/deletion_status_card.h"

#include <QDate>

using platform::DocumentData;

namespace {

TEST(AccountSecurityScreen, TheStatusTextsByDateAndNote)
{
    // The time of day is ignored: a time shortly after midnight still gives that day's date,
    // formatted day, month, year.
    EXPECT_EQ(DeletionStatusCard::sentLine(QDateTime(QDate(2026, 3, 5), QTime(0, 30))),
              "Demande de suppression envoyée le 05/03/2026.");
    EXPECT_EQ(DeletionStatusCard::sentLine(std::nullopt), "Demande de suppression envoyée.");
    const QString contact = QStringLiteral("Contactez-nous à support@talvorin.app pour en savoir plus.");
    // A missing note and an empty note give the same contact line. Only a non-empty note replaces
    // it, and it is returned unchanged.
    EXPECT_EQ(DeletionStatusCard::refusalDetail(std::nullopt), contact);
    EXPECT_EQ(DeletionStatusCard::refusalDetail(QString()), contact);
    EXPECT_EQ(DeletionStatusCard::refusalDetail(QStringLiteral("Un certificat est en cours.")),
              "Un certificat est en cours.");
}

TEST(AccountSecurityScreen, SignedOutItLeadsToSignInAndRegistrationWithoutReturnTo)
{
    test::TestApp app;
    app.router().go(QStringLiteral("/profile/account"));
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("Aucun compte connecté")));
    EXPECT_FALSE(app.page()->findChild<DeletionLink*>());
    test::click(test::findText<QAbstractButton>(app.page(), QStringLiteral("Se connecter")));
    // The exact location is compared, so a return-to parameter added to the route would fail this
    // check.
    EXPECT_EQ(app.router().currentLocation(), "/login");
    // Pops back to the account page so its second button can be pressed.
    app.router().pop();
    test::click(test::findText<QAbstractButton>(app.page(), QStringLiteral("Créer un compte")));
    EXPECT_EQ(app.router().currentLocation(), "/register");
}

// Opens the account page, asks for the deletion from its dialog and waits
// for the snack bar that answers; the page, or null when a step is missing.
template <typename App> AccountSecurityScreen* requestDeletionAndWaitForTheAnswer(App& app)
{
    app.router().go(QStringLiteral("/profile/account"));
    auto* page = qobject_cast<AccountSecurityScreen*>(app.page());
    if (!page)
        return nullptr;
    // The template keyword is needed because page's findChild is called from inside a template on
    // the dependent App type.
    test::click(page->template findChild<DeletionLink*>());
    auto* dialog = app.root->template findChild<DeletionRequestDialog*>();
    if (!dialog)
        return nullptr;
    test::click(test::findText<QAbstractButton>(dialog, QStringLiteral("Envoyer la demande")));
    // Waits for a snack bar on the page, which appears whether the request succeeds or fails.
    if (!test::waitUntil([&] { return ui::SnackBar::current(page) != nullptr; }))
        return nullptr;
    return page;
}

TEST(AccountSecurityScreen, AFailedRequestShowsTheSnackBarAndLeavesThePageAsItWas)
{
    // A profile in the state but nobody signed in to the service: the request fails at once.
    test::TestApp app;
    // The profile is set only in the notifier. The request fails before it reaches any store.
    app.notifier().setProfile(UserProfile{QStringLiteral("Awa"), QStringLiteral("awa@x.fr")});
    auto* page = requestDeletionAndWaitForTheAnswer(app);
    ASSERT_NE(page, nullptr);
    // The snack bar text is failureText, a newline, then the reason for the failure.
    EXPECT_EQ(ui::SnackBar::current(page)->text(),
              AccountSecurityScreen::failureText +
                  QStringLiteral("\nConnectez-vous pour demander la suppression."));
    // After the failure the screen is idle again and the link stays shown, so a new request can be
    // made.
    EXPECT_FALSE(page->isBusy());
    EXPECT_TRUE(page->findChild<DeletionLink*>()->isVisible());
}

// The document store out of reach: the snack bar's second line says so in
// French, not with the store's code.
TEST(AccountSecurityScreen, WithTheStoreDownTheSnackBarSaysSoInFrench)
{
    // Skipped when the emulators are not available.
    SKIP_WITHOUT(test::firebaseEmulatorsMissing());
    plugins::CloudPluginSettings settings;
    // The document store is pointed at a closed port, so it is unreachable while sign-in still
    // works.
    settings.firestore = plugins::FirestoreEndpoints::emulator(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(test::closedPort())));
    test::CloudApp app({1280, 820}, settings);
    // An account is registered first so the request gets past the sign-in check and fails only at
    // the store.
    test::runTask(app.providers->authRepository().registerAccount(
        QStringLiteral("Awa"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
    auto* page = requestDeletionAndWaitForTheAnswer(app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui::SnackBar::current(page)->text(),
              AccountSecurityScreen::failureText + QStringLiteral("\nLe serveur ne répond pas."));
}

class AccountSecurityFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT(test::servicesEmulatorsMissing());
        app = std::make_unique<test::CloudApp>();
        test::runTask(app->providers->authRepository().registerAccount(
            QStringLiteral("Awa"), email, QStringLiteral("motdepasse-1"), std::nullopt));
        // The deletion document is keyed by the signed-in user's id, so each run's fresh account
        // has its own document.
        path = QStringLiteral("deletion_requests/") + *app->uid();
        app->router().go(QStringLiteral("/profile"));
        // Pressing the profile row pushes the account page on top of the profile. The sign-out
        // test relies on this when it expects two pages.
        test::press(app->page(), QStringLiteral("Compte et sécurité"));
        // Stays null if the press did not open the account page. Each test asserts on it first.
        page = qobject_cast<AccountSecurityScreen*>(app->page());
    }

    // Looked up on every call because the link's visibility changes during the flow.
    DeletionLink* link() { return page->findChild<DeletionLink*>(); }
    DeletionRequestDialog* openDialog()
    {
        test::click(link());
        return app->root->findChild<DeletionRequestDialog*>();
    }
    // Waits up to the cloud timeout, since the card updates only after the store answers.
    bool cardShows(const QString& text)
    {
        return test::waitUntil([&] { return test::findText(page, text) != nullptr; }, test::kCloudWait);
    }
    // Reads the deletion document. An empty result means nothing was stored.
    std::optional<DocumentData> stored() { return test::runTask(app->cloud.firestore->get(path)); }

    // A unique address for each fixture, so the registered accounts never collide between tests or
    // runs.
    QString email = test::uniqueEmail();
    std::unique_ptr<test::CloudApp> app;
    QString path;
    AccountSecurityScreen* page = nullptr;
};

TEST_F(AccountSecurityFlow, ARequestIsSentSeenPendingWithdrawnThenRejectedFromOutside)
{
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, email));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Fournisseurs : Email")));
    EXPECT_FALSE(page->findChild<DeletionStatusCard*>()->isVisible());

    // Closing the dialog by "Annuler" or by Escape sends nothing.
    DeletionRequestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    test::click(test::findText<QAbstractButton>(dialog, QStringLiteral("Annuler")));
    // A short wait lets the cancelled dialog go before the next one opens.
    QTest::qWait(1);
    dialog = openDialog();
    QTest::keyClick(dialog->reason()->editor(), Qt::Key_Escape);
    QTest::qWait(300);
    EXPECT_FALSE(page->isBusy());
    // Neither way of closing may write a document or leave the screen busy.
    EXPECT_FALSE(stored());

    // The reason stops at 1000 characters.
    dialog = openDialog();
    dialog->reason()->editor()->setFocus();
    // 1500 characters are typed and only 1000 are kept. The field is then cleared for the real
    // reason.
    QTest::keyClicks(dialog->reason()->editor(), QString(1500, u'a'));
    EXPECT_EQ(dialog->reason()->text().size(), 1000);
    dialog->reason()->setText(QString());
    QTest::keyClicks(dialog->reason()->editor(), QStringLiteral("Je n'en ai plus besoin"));
    test::click(test::findText<QAbstractButton>(dialog, QStringLiteral("Envoyer la demande")));
    // The expected line uses today's date in the same format as sentLine, so it assumes the
    // request is stamped on the day the test runs.
    const QString sent = QStringLiteral("Demande de suppression envoyée le ") +
                         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + u'.';
    ASSERT_TRUE(cardShows(sent));
    test::grabToPng(*app->root, QStringLiteral("account_pending_1280_light_100"));
    // While a request is pending, the link to ask again is hidden.
    EXPECT_FALSE(link()->isVisible());
    EXPECT_EQ(stored()->value(QStringLiteral("reason")),
              platform::FieldValue(QStringLiteral("Je n'en ai plus besoin")));

    test::press(page, QStringLiteral("Annuler la demande"));
    ASSERT_TRUE(test::waitUntil([&] { return link()->isVisible(); }, test::kCloudWait));
    EXPECT_FALSE(page->findChild<DeletionStatusCard*>()->isVisible());
    // Withdrawing keeps the document and marks its status as withdrawn, and the link returns.
    EXPECT_EQ(stored()->value(QStringLiteral("status")), platform::FieldValue(QStringLiteral("withdrawn")));

    // Sent again with an empty reason; the back office refuses it, with then without a note.
    test::click(test::findText<QAbstractButton>(openDialog(), QStringLiteral("Envoyer la demande")));
    ASSERT_TRUE(cardShows(sent));
    // An empty reason is stored as a null field, not as an empty string.
    EXPECT_EQ(stored()->value(QStringLiteral("reason")), platform::FieldValue(nullptr));
    // A second device writes the refusal straight to the store, and the card must pick up the
    // change by itself.
    test::Device backOffice;
    test::runTask(backOffice.cloud.firestore->update(
        path, {{QStringLiteral("status"), QStringLiteral("rejected")},
               {QStringLiteral("admin_note"), QStringLiteral("Un certificat est en cours.")}}));
    ASSERT_TRUE(cardShows(QStringLiteral("Un certificat est en cours.")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Demande de suppression refusée")));
    test::grabToPng(*app->root, QStringLiteral("account_rejected_1280_light_100"));
    EXPECT_TRUE(link()->isVisible());
    // Clearing the note makes the card fall back to the default refusal detail.
    test::runTask(backOffice.cloud.firestore->update(path, {{QStringLiteral("admin_note"), QString()}}));
    ASSERT_TRUE(cardShows(DeletionStatusCard::refusalDetail(std::nullopt)));
}

TEST_F(AccountSecurityFlow, SigningOutGoesHomeThoughThePageWasPushed)
{
    ASSERT_NE(page, nullptr);
    // Two pages means the account page was pushed on top of the profile.
    EXPECT_EQ(app->router().pages().size(), 2);
    test::press(page, QStringLiteral("Se déconnecter"));
    ASSERT_TRUE(app->reaches(QStringLiteral("/")));
    // Signing out replaces the whole stack with the home page and clears the profile from the
    // state.
    EXPECT_EQ(app->router().pages().size(), 1);
    EXPECT_FALSE(app->state().profile);
}

} // namespace
