/*
 * Drives the sign-in, registration, forgotten-password and reset-link pages through the router, as
 * a user would. The SignInScreens fixture skips its tests when the service emulators are missing.
 * test::Device acts as a second device that makes accounts or reads stored documents. The tests
 * type into fields found by label and press buttons by text. They then wait up to kCloudWait for
 * the form's error, the location or the app state. The two RegisterScreen tests check the referral
 * code alone and need no emulator.
 */
#include "cloud_app_fixture.h"
#include "repositories/auth_repository.h"
#include "ui/screens/auth/auth_form.h"
#include "ui/screens/auth/forgot_password_screen.h"
#include "ui/screens/auth/register_screen.h"
#include "ui/screens/auth/sign_in_page.h"

namespace {

// Every account is made with this password, and every correct sign-in uses it.
const QString password = QStringLiteral("motdepasse-1");

class SignInScreens : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT(test::servicesEmulatorsMissing()); }

    // An account made on another device, signed out here.
    static QString existingAccount()
    {
        // The account is registered on a separate device, so the app under test starts signed out
        // and must sign in itself.
        test::Device other;
        const QString email = test::uniqueEmail();
        test::runTask(other.providers->authRepository().registerAccount(QStringLiteral("Awa"), email,
                                                                        password, std::nullopt));
        return email;
    }

    static std::optional<QString> errorOf(test::CloudApp& app)
    {
        // Returns nullopt both when the form shows no error and when the current page is not a
        // sign-in page.
        auto* page = qobject_cast<SignInPage*>(app.page());
        return page ? page->form()->error() : std::nullopt;
    }

    static bool errorShows(test::CloudApp& app, const QString& error)
    {
        // Polls until the form shows exactly this error, and fails after kCloudWait.
        return test::waitUntil([&] { return errorOf(app) == error; }, test::kCloudWait);
    }

    // The fields are filled by their labels. Passing an empty code leaves the optional referral
    // field blank.
    static void fillRegistration(QWidget* page, const QString& email, const QString& confirmation,
                                 const QString& code)
    {
        test::typeInto(page, QStringLiteral("Nom"), QStringLiteral("Awa Diallo"));
        test::typeInto(page, QStringLiteral("Email"), email);
        test::typeInto(page, QStringLiteral("Mot de passe"), password);
        test::typeInto(page, QStringLiteral("Confirmer le mot de passe"), confirmation);
        test::typeInto(page, QStringLiteral("Code de parrainage (facultatif)"), code);
    }
};

TEST(RegisterScreen, TheReferralCodeIsTrimmedAndBlanksSendNone)
{
    // Blanks around the code, tabs included, are trimmed away.
    EXPECT_EQ(RegisterScreen::referralCode(QStringLiteral("  AB12CD \t")), QStringLiteral("AB12CD"));
    // A no-break space and a zero-width no-break space count as blanks too, so this input, like
    // the empty one, sends no code.
    EXPECT_EQ(RegisterScreen::referralCode(QString::fromUtf8("\u00A0\uFEFF  ")), std::nullopt);
    EXPECT_EQ(RegisterScreen::referralCode({}), std::nullopt);
}

// A code typed in small letters shows, and goes to the back-end, in capitals.
TEST(RegisterScreen, TheReferralCodeIsTypedInCapitals)
{
    test::TestApp app;
    app.router().go(QStringLiteral("/register"));
    test::TestApp::settle();
    // Lower-case typing shows in capitals in the field itself.
    test::typeInto(app.page(), QStringLiteral("Code de parrainage (facultatif)"), QStringLiteral("twvfcf"));
    for (auto* field : app.page()->findChildren<ui::TextField*>())
        if (field->label() == QStringLiteral("Code de parrainage (facultatif)")) {
            EXPECT_EQ(field->text(), QStringLiteral("TWVFCF"));
        }
}

TEST_F(SignInScreens, RegisteringFromTheAccountPageWithoutACodeEndsHomeSignedIn)
{
    test::CloudApp app;
    // Signing in from the account page first leads to /profile/account, then on to registration.
    app.router().go(QStringLiteral("/profile"));
    test::press(app.page(), QStringLiteral("Se connecter"));
    ASSERT_EQ(app.router().currentLocation(), "/profile/account");
    test::press(app.page(), QStringLiteral("Créer un compte"));
    ASSERT_EQ(app.router().currentLocation(), "/register");

    // A confirmation that differs by a trailing blank is refused before anything is sent.
    const QString email = test::uniqueEmail();
    fillRegistration(app.page(), email, password + u' ', {});
    test::press(app.page(), QStringLiteral("S'inscrire"));
    EXPECT_EQ(errorOf(app), QStringLiteral("Les mots de passe ne correspondent pas."));
    // The mismatch is caught on the page: it never turns busy and no user is created.
    EXPECT_FALSE(qobject_cast<SignInPage*>(app.page())->isBusy());
    EXPECT_FALSE(app.cloud.auth->currentUser());

    // The fourth text field, the confirmation in fill order, loses its trailing blank, which makes
    // it match the password.
    QTest::keyClick(app.page()->findChildren<ui::TextField*>()[3]->editor(), Qt::Key_Backspace);
    // Enter in a field submits nothing.
    QTest::keyClick(app.page()->findChildren<ui::TextField*>()[3]->editor(), Qt::Key_Return);
    EXPECT_FALSE(qobject_cast<SignInPage*>(app.page())->isBusy());
    auto* signUp = test::findText<QAbstractButton>(app.page(), QStringLiteral("S'inscrire"));
    test::click(signUp);
    EXPECT_FALSE(signUp->isEnabled()); // busy: a second press does nothing
    EXPECT_EQ(errorOf(app), std::nullopt);
    ASSERT_TRUE(app.reaches(QStringLiteral("/")));
    // Home replaces the whole stack, so only one page remains after registering.
    EXPECT_EQ(app.router().pages().size(), 1);
    EXPECT_EQ(app.state().profile, (UserProfile{QStringLiteral("Awa Diallo"), email}));
}

TEST_F(SignInScreens, ARefusedCodeKeepsTheAccountAndThePageAnAcceptedOneIsRedeemed)
{
    test::CloudApp app;
    app.router().go(QStringLiteral("/register"));
    fillRegistration(app.page(), test::uniqueEmail(), password, QStringLiteral("zzzzzz"));
    test::press(app.page(), QStringLiteral("S'inscrire"));
    // The unknown code is refused after the account is made, so the profile exists but the page
    // stays on registration.
    ASSERT_TRUE(errorShows(app, QString::fromUtf8("Ce code de parrainage n’existe pas.")));
    EXPECT_EQ(app.router().currentLocation(), "/register");
    EXPECT_TRUE(app.state().profile);
    // The button is enabled again, so the user can correct the code and retry.
    EXPECT_TRUE(test::findText<QAbstractButton>(app.page(), QStringLiteral("S'inscrire"))->isEnabled());

    // The friend's code, typed with blanks around it.
    test::Device friendDevice;
    test::runTask(friendDevice.providers->authRepository().registerAccount(
        QStringLiteral("Ami"), test::uniqueEmail(), password, std::nullopt));
    QString code;
    // The friend's referral code appears in their account document only some time after
    // registering, so the document is read again until the field holds a non-empty text.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto account = test::runTask(
                friendDevice.cloud.firestore->get(QStringLiteral("account/") + *friendDevice.uid()));
            const platform::FieldValue field =
                account ? account->value(QStringLiteral("referral_code")) : platform::FieldValue();
            const QString* stored = field.get<QString>();
            code = stored ? *stored : QString();
            return !code.isEmpty();
        },
        test::kCloudWait));
    test::CloudApp referred;
    // returnTo decodes to /reference, where a successful registration must end.
    referred.router().go(QStringLiteral("/register?returnTo=%2Freference"));
    fillRegistration(referred.page(), test::uniqueEmail(), password,
                     QStringLiteral("  ") + code + QStringLiteral(" "));
    test::press(referred.page(), QStringLiteral("S'inscrire"));
    ASSERT_TRUE(referred.reaches(QStringLiteral("/reference")));
    // The referred flag is set asynchronously after arrival, hence the wait.
    EXPECT_TRUE(test::waitUntil([&] { return referred.state().referral.hasBeenReferred; }, test::kCloudWait));
}

TEST_F(SignInScreens, AWrongPasswordShowsItsMessageThenSigningInGoesToReturnTo)
{
    const QString email = existingAccount();
    test::CloudApp app;
    // returnTo decodes to /reference?tab=etats, so the query must survive the round trip through
    // sign-in.
    app.router().go(QStringLiteral("/login?returnTo=%2Freference%3Ftab%3Detats"));
    test::typeInto(app.page(), QStringLiteral("Email"), email);
    test::typeInto(app.page(), QStringLiteral("Mot de passe"), QStringLiteral("pas-le-bon"));
    test::press(app.page(), QStringLiteral("Se connecter"));
    ASSERT_TRUE(errorShows(app, QStringLiteral("Email ou mot de passe incorrect.")));
    EXPECT_TRUE(test::findText<QAbstractButton>(app.page(), QStringLiteral("Se connecter"))->isEnabled());

    auto* passwordField = app.page()->findChildren<ui::TextField*>()[1];
    // The wrong password stays hidden: ten bullets for its ten characters.
    EXPECT_EQ(passwordField->lineEdit()->displayText(), QString(10, QChar(0x2022))); // "pas-le-bon" hidden
    passwordField->editor()->setFocus();
    // Ctrl+A selects the old text, so the typed password replaces it.
    QTest::keyClick(passwordField->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(passwordField->editor(), password);
    // By keys: Tab to the button, Space presses it; the old error goes at once.
    QWidget* signIn = test::findText<QAbstractButton>(app.page(), QStringLiteral("Se connecter"));
    // At most ten Tabs are pressed, so a focus loop that never reaches the button ends the test
    // instead of hanging.
    for (int step = 0; step < 10 && QApplication::focusWidget() != signIn; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), signIn);
    QTest::keyClick(signIn, Qt::Key_Space);
    // The old error is cleared at the moment of the press, before any answer comes back.
    EXPECT_EQ(errorOf(app), std::nullopt);
    ASSERT_TRUE(app.reaches(QStringLiteral("/reference?tab=etats")));
    EXPECT_EQ(app.router().pages().size(), 1);
    EXPECT_EQ(app.state().profile->email, email);
}

TEST_F(SignInScreens, ASignInEndingAfterItsPageClosedMovesNowhere)
{
    const QString email = existingAccount();
    test::CloudApp app;
    app.router().go(QStringLiteral("/login"));
    test::typeInto(app.page(), QStringLiteral("Email"), email);
    test::typeInto(app.page(), QStringLiteral("Mot de passe"), password);
    test::press(app.page(), QStringLiteral("Se connecter"));
    // The page is left while the sign-in is still pending.
    app.router().go(QStringLiteral("/reference"));
    ASSERT_TRUE(test::waitUntil([&] { return app.state().profile.has_value(); }, test::kCloudWait));
    // After the sign-in lands, a short pause gives any late navigation time to happen before the
    // location is checked.
    QTest::qWait(50);
    EXPECT_EQ(app.router().currentLocation(), "/reference");
}

TEST_F(SignInScreens, TheLoginPageLeadsToRegistrationWithoutReturnToAndToTheForgottenPassword)
{
    test::CloudApp app;
    app.router().go(QStringLiteral("/login?returnTo=%2Freference"));
    test::press(app.page(), QStringLiteral("Créer un compte"));
    EXPECT_EQ(app.router().currentLocation(), "/register");
    // The registration page receives no returnTo, even though the login page had one.
    EXPECT_EQ(qobject_cast<SignInPage*>(app.page())->returnTo(), std::nullopt);
    // Pops back to the login page before following the forgotten-password link.
    app.router().pop();
    test::press(app.page(), QStringLiteral("Mot de passe oublié ?"));
    EXPECT_EQ(app.router().currentLocation(), "/forgot-password");
    // Back pops to the page below it.
    test::press(app.page(), QStringLiteral("Retour à la connexion"));
    // The login page below is restored with its original query, and the stack holds one page.
    EXPECT_EQ(app.router().currentLocation(), "/login?returnTo=%2Freference");
    EXPECT_EQ(app.router().pages().size(), 1);
}

TEST_F(SignInScreens, AResetRequestEndsOnTheNeutralTextWhateverTheAddress)
{
    const QString known = existingAccount();
    // A known address, an unknown address, an empty one and a malformed one must all end on the
    // same text. So the outcome never reveals whether an account exists.
    for (const QString& email : {known, test::uniqueEmail(), QString(), QStringLiteral("pas une adresse")}) {
        SCOPED_TRACE(email.toStdString());
        test::CloudApp app;
        app.router().go(QStringLiteral("/forgot-password"));
        auto* page = qobject_cast<ForgotPasswordScreen*>(app.page());
        ASSERT_NE(page, nullptr);
        test::typeInto(page, QStringLiteral("Email"), email);
        test::press(page, QStringLiteral("Envoyer"));
        ASSERT_TRUE(test::waitUntil([&] { return page->isSent(); }, test::kCloudWait));
        // Only the neutral sent text remains visible in the form.
        EXPECT_EQ(test::visibleTexts(page->findChild<AuthForm*>()),
                  QStringList{ForgotPasswordScreen::sentText});
    }
    // Opened directly, nothing lies below: back goes to the sign-in page.
    test::CloudApp app;
    app.router().go(QStringLiteral("/forgot-password"));
    test::press(app.page(), QStringLiteral("Retour à la connexion"));
    EXPECT_EQ(app.router().currentLocation(), "/login");
}

TEST_F(SignInScreens, TheInvalidLinkPageAsksForANewOne)
{
    test::CloudApp app;
    // Opened without any link parameters, the page shows the invalid-link message.
    app.router().go(QStringLiteral("/reset-password"));
    EXPECT_TRUE(
        test::findText(app.page(), QStringLiteral("Ce lien de réinitialisation est invalide ou a expiré.")));
    test::press(app.page(), QStringLiteral("Redemander un lien"));
    EXPECT_EQ(app.router().currentLocation(), "/forgot-password");
}

TEST_F(SignInScreens, GoogleSignsInToReturnToOrShowsTheCancellationOnEitherPage)
{
    test::CloudApp app;
    // The same app is reused: a refused consent must show the cancellation on both pages and leave
    // the location unchanged.
    app.oauth.answer = test::OAuthServer::Answer::Refuse;
    for (const QString& location : {QStringLiteral("/login"), QStringLiteral("/register")}) {
        app.router().go(location);
        test::press(app.page(), QStringLiteral("Continuer avec Google"));
        ASSERT_TRUE(errorShows(app, QStringLiteral("Connexion annulée."))) << location.toStdString();
        EXPECT_EQ(app.router().currentLocation(), location);
    }
    // With a code granted, the sign-in follows returnTo to the profile. The email and display name
    // there come from the fake OAuth server.
    app.oauth.answer = test::OAuthServer::Answer::Code;
    app.router().go(QStringLiteral("/login?returnTo=%2Fprofile"));
    test::press(app.page(), QStringLiteral("Continuer avec Google"));
    ASSERT_TRUE(app.reaches(QStringLiteral("/profile")));
    EXPECT_EQ(app.state().profile->email, app.oauth.email);
    EXPECT_TRUE(test::findText(app.page(), QStringLiteral("Gaston Lagaffe")));
}

} // namespace
