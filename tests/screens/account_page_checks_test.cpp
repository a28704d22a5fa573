// The sign-in and account pages at the window sizes and text sizes a learner
// may use, and from the keyboard alone: opened through the router, focus
// starts on what the page is about, Tab reaches every control in reading
// order with no invisible stop, and keys reach and press the main action.

#include "page_fit.h"
#include "page_keyboard.h"
#include "platform_error.h"
#include "support/fakes/fake_backend_app.h"
#include "support/fakes/fake_functions_client.h"
#include "support/fakes/fake_url_launcher.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text_field.h"
#include "ui/screens/auth/auth_form.h"
#include "ui/screens/auth/forgot_password_screen.h"
#include "ui/screens/auth/sign_in_page.h"
#include "ui/screens/profile/account_security_screen.h"
#include "ui/screens/profile/deletion_link.h"
#include "ui/screens/profile/deletion_request_dialog.h"
#include "ui/screens/profile/deletion_status_card.h"
#include "ui/screens/profile/item_link.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>

#include <gtest/gtest.h>

namespace {

// Clears the profile in the notifier so the page shows its signed-out variant, then settles so the
// check that follows sees the page after the change.
void signOut(test::TestApp& app)
{
    app.notifier().setProfile(std::nullopt);
    test::TestApp::settle();
}

// The cast assumes the current page is a SignInPage. Both /login and /register use this helper, so
// both routes must open one, or the cast gives null and the call crashes. Unlike the other helpers
// it does not settle afterwards.
void showError(test::TestApp& app)
{
    qobject_cast<SignInPage*>(app.page())
        ->form()
        ->setError(QStringLiteral("Un compte existe déjà avec cet email."));
}

// Puts a request straight onto the page's DeletionStatusCard without any back-end. The page must
// hold such a card, since a null findChild result is dereferenced.
void showRequest(test::TestApp& app, const DeletionRequest& request)
{
    app.page()->findChild<DeletionStatusCard*>()->showRequest(request);
    test::TestApp::settle();
}

// The referral page with a friend's code refused by the back-end.
void refuseFriendCode(test::TestApp& app)
{
    // No code typed can succeed: this handler throws a not-found FunctionsError, which the page
    // has to turn into the field's error text.
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    functions->handlers.insert("redeem_referral_code",
                               [](const std::optional<nlohmann::ordered_json>&) -> nlohmann::ordered_json {
                                   throw platform::FunctionsError(
                                       "not-found", QStringLiteral("Ce code de parrainage n’existe pas."));
                               });
    // Both fakes go into the registry before the code is submitted below, so the submit reaches
    // this handler and not a real service.
    app.registry.backend = std::make_shared<fakes::FakeBackendApp>(true);
    app.registry.functions = functions;
    // The first TextField on the page is taken to be the friend's code field.
    auto* field = app.page()->findChild<ui::TextField*>();
    field->editor()->setFocus();
    // Real key events type the code, and Return on the same editor submits it.
    QTest::keyClicks(field->editor(), QStringLiteral("ZZZZZZ"));
    QTest::keyClick(field->editor(), Qt::Key_Return);
    // The refusal comes back asynchronously, so the step waits for a non-empty error text. An
    // ASSERT failing here returns from this helper only, and the fit check still runs.
    ASSERT_TRUE(test::waitUntil([&] { return !field->errorText().isEmpty(); }));
}

// A name and an address typed without a space: nothing to wrap them at.
void signInUnbroken(test::TestApp& app)
{
    // Neither the name nor the address contains a space, so the layout can only fit them by
    // breaking inside the words.
    app.notifier().setProfile(UserProfile{
        QStringLiteral("Jean-Baptiste_Emmanuel_Kouadio_Ndiaye_Yapo_Traoré_Koné_Diallo"),
        QStringLiteral("jean.baptiste.emmanuel.kouadio.ndiaye.yapo@cabinet-expertise-comptable.fr")});
    test::TestApp::settle();
}

// Builds an AppState in which only the referral is set and every other field keeps its default. It
// is passed as the last member of a FitPage entry.
AppState withReferral(const ReferralState& referral)
{
    AppState saved;
    saved.referral = referral;
    return saved;
}

// Each entry gives a case name, the route to open, an optional step that brings the page into the
// state to check, and for referral cases an AppState from withReferral. All entries go to
// expectPagesFit with an empty first argument.
TEST(AccountPageFit, EveryAccountPageShowsEveryTextWhole)
{
    // A fixed send time, so the first pending case shows the dated sent line. The second pending
    // case passes no time to cover the undated line.
    const QDateTime march5(QDate(2026, 3, 5), QTime(10, 0));
    const std::vector<test::FitPage> pages = {
        {"login", "/login", signOut},
        {"login with an error", "/login", showError},
        {"register with an error", "/register", showError},
        {"forgot password", "/forgot-password", {}},
        {"forgot password, sent", "/forgot-password",
         [](test::TestApp& app) {
             // Submits the form with its default field value and waits until the page reports it
             // was sent, so the sent state is the one measured.
             test::click(test::findText<QAbstractButton>(app.page(), QStringLiteral("Envoyer")));
             auto* page = qobject_cast<ForgotPasswordScreen*>(app.page());
             ASSERT_TRUE(test::waitUntil([&] { return page->isSent(); }));
         }},
        {"reset password", "/reset-password", {}},
        {"profile signed out", "/profile", signOut},
        {"profile signed in", "/profile", {}},
        {"profile, unbroken name and address", "/profile", signInUnbroken},
        {"account signed out", "/profile/account", signOut},
        {"account, unbroken address", "/profile/account", signInUnbroken},
        {"account signed in", "/profile/account", {}},
        {"account, pending request", "/profile/account",
         [=](test::TestApp& app) {
             // The lambda copies march5, so the stored callable does not depend on the local
             // outliving it.
             showRequest(app, {DeletionRequestStatus::pending, march5, {}});
         }},
        {"account, pending request without time", "/profile/account",
         [](test::TestApp& app) {
             showRequest(app, {DeletionRequestStatus::pending, {}, {}});
         }},
        {"account, refused with a note", "/profile/account",
         [](test::TestApp& app) {
             // A rejected request with a note: the card shows the note in place of the default
             // refusal detail.
             showRequest(app, {DeletionRequestStatus::rejected,
                               {},
                               QStringLiteral("Un certificat est en cours de délivrance sur ce compte.")});
         }},
        {"account, refused without note", "/profile/account",
         [](test::TestApp& app) {
             // Rejected without a note: this covers the card's fallback detail line.
             showRequest(app, {DeletionRequestStatus::rejected, {}, {}});
         }},
        {"account, deletion dialog", "/profile/account",
         [](test::TestApp& app) { test::click(app.page()->findChild<DeletionLink*>()); }},
        {"accessibility", "/profile/accessibility", {}},
        {"referral signed out", "/referral", signOut},
        {"referral, friends on the way",
         "/referral",
         {},
         withReferral({QStringLiteral("K7P2QX"), 1, 2, false})},
        {"referral, code refused", "/referral", refuseFriendCode,
         withReferral({QStringLiteral("K7P2QX"), 0, 0, false})},
        {"referral, referred", "/referral", {}, withReferral({QStringLiteral("K7P2QX"), 3, 0, true})},
        {"help, a question open", "/profile/help",
         [](test::TestApp& app) {
             // Clicking a question's button opens its answer, so the fit check also measures the
             // expanded answer text.
             test::click(test::findText<QAbstractButton>(
                 app.page(), QStringLiteral("Puis-je utiliser l'application sans compte ?")));
         }},
        {"privacy", "/profile/privacy", {}},
        {"notifications", "/profile/notifications", {}},
    };
    // Every entry above is checked by the shared fit routine.
    test::expectPagesFit({}, pages);
}

// At large text in a low window the dialog's text and field scroll, and its
// actions stay inside its card.
TEST(AccountPageFit, TheDeletionDialogKeepsItsActionsInALowWindow)
{
    // 820×600 is the smaller window size, and 200 % text makes the dialog content taller than the
    // window allows.
    test::TestApp app({820, 600});
    app.notifier().setProfile(UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")});
    app.notifier().setTextScalePercent(200);
    app.router().go(QStringLiteral("/profile/account"));
    // Waits a frame so the page is laid out before the link is clicked.
    test::nextFrame();
    test::click(app.page()->findChild<DeletionLink*>());
    test::nextFrame();
    // The dialog is searched for under the app root rather than the page, so it sits outside the
    // page's widget tree.
    auto* dialog = app.root->findChild<DeletionRequestDialog*>();
    ASSERT_TRUE(dialog);
    // Maps a part's top-left corner into dialog coordinates and keeps its size. This gives
    // rectangles in the same system as cardRect, so the two can be compared directly.
    const auto area = [&](QWidget* part) { return QRect(part->mapTo(dialog, QPoint()), part->size()); };
    auto* text = dialog->findChild<ui::ScrollArea*>();
    ASSERT_TRUE(text);
    // The scrolling text area must lie wholly inside the card even at this text size.
    EXPECT_TRUE(dialog->cardRect().contains(area(text)));
    // Each action button must sit inside the card and must not overlap the scroll area. An overlap
    // would mean the buttons scroll with the text or cover it.
    for (const char* action : {"Annuler", "Envoyer la demande"}) {
        QWidget* button = test::findText<QAbstractButton>(dialog, QString::fromUtf8(action));
        ASSERT_TRUE(button);
        EXPECT_TRUE(dialog->cardRect().contains(area(button))) << action;
        EXPECT_FALSE(area(button).intersects(area(text))) << action;
    }
}

// A name and an address without spaces break inside themselves: the profile
// page keeps its cards, chevrons included, in a small window at large text,
// and the name is read whole.
TEST(AccountPageFit, UnbrokenNameAndAddressKeepTheProfileInTheWindow)
{
    // Same small window and large text as the dialog test, so the unbroken name and address are
    // wider than the room they have.
    test::TestApp app({820, 600});
    signInUnbroken(app);
    app.notifier().setTextScalePercent(200);
    app.router().go(QStringLiteral("/profile"));
    test::nextFrame();
    // The profile set by signInUnbroken is copied out of the state, so the checks compare against
    // exactly the strings shown.
    const UserProfile profile = *app.notifier().state().profile;
    for (const QString& shown : {profile.name, profile.email}) {
        QWidget* label = test::findText(app.page(), shown);
        ASSERT_TRUE(label) << shown.toStdString();
        // The accessible name must be the full string. A label that elides or cuts the text would
        // be read shorter.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), shown);
        // The label's right edge, mapped into root coordinates, must not pass the window's width.
        EXPECT_LE(label->mapTo(app.root.get(), QPoint(label->width(), 0)).x(), app.root->width());
    }
    // Each ItemLink's right edge, where the chevron is drawn, must stay inside the window. At
    // least one link must exist so the loop checks something.
    const QList<ItemLink*> links = app.page()->findChildren<ItemLink*>();
    ASSERT_FALSE(links.isEmpty());
    for (ItemLink* link : links)
        EXPECT_LE(link->mapTo(app.root.get(), QPoint(link->width(), 0)).x(), app.root->width())
            << test::textOf(link).toStdString();
    // Saves a screenshot of this layout.
    test::grabToPng(*app.root, QStringLiteral("profile_unbroken_name_820x600_200"));
}

using AccountPageKeyboard = test::KeyboardPageTest;

// Types into the focused field with real key events.
void type(const QString& text)
{
    // Sends the keys to whichever widget has focus, so the caller must move focus with tabToName
    // first.
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// pageStops lists the Tab stops that follow the current focus, wrapping around and leaving out the
// focused widget itself. Here the Google button holds focus and the list begins at Email.
TEST_F(AccountPageKeyboard, SignInPagesStartOnTheirFirstActionAndSubmitWithEnter)
{
    open("/login");
    EXPECT_EQ(focusName(), "Continuer avec Google");
    EXPECT_EQ(pageStops(), "Email | Mot de passe | Mot de passe oublié ? | Se connecter | Créer un compte");
    ASSERT_TRUE(tabToName("Email"));
    type(QStringLiteral("awa@exemple.fr"));
    ASSERT_TRUE(tabToName("Mot de passe"));
    type(QStringLiteral("motdepasse-1"));
    ASSERT_TRUE(tabToName("Se connecter"));
    // Return on the focused button submits the form with the typed address and password.
    press(Qt::Key_Return);
    // Without a cloud the service refuses at once: the error shows the submit ran.
    auto* login = qobject_cast<SignInPage*>(app.page());
    EXPECT_TRUE(test::waitUntil([&] { return login->form()->error().has_value(); }));

    open("/register");
    EXPECT_EQ(focusName(), "Continuer avec Google");
    EXPECT_EQ(pageStops(), "Nom | Email | Mot de passe | Confirmer le mot de passe | "
                           "Code de parrainage (facultatif) | S'inscrire");
    ASSERT_TRUE(tabToName("Mot de passe"));
    type(QStringLiteral("un"));
    ASSERT_TRUE(tabToName("Confirmer le mot de passe"));
    type(QStringLiteral("deux"));
    ASSERT_TRUE(tabToName("S'inscrire"));
    // The two passwords differ. The mismatch error is checked at once with no wait, so the form
    // refuses before sending anything.
    press(Qt::Key_Return);
    EXPECT_EQ(qobject_cast<SignInPage*>(app.page())->form()->error(),
              QStringLiteral("Les mots de passe ne correspondent pas."));

    open("/reset-password");
    // The reset page starts on its one action, and Return on it leads to the forgot-password
    // route.
    EXPECT_EQ(focusName(), "Redemander un lien");
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/forgot-password");
    // After the route change, focus lands on the email field of the new page.
    EXPECT_EQ(focusName(), "Email");
    EXPECT_EQ(pageStops(), "Envoyer | Retour à la connexion");
    ASSERT_TRUE(tabToName("Envoyer"));
    // Submits with the value already in the field and waits for the sent state.
    press(Qt::Key_Return);
    auto* forgot = qobject_cast<ForgotPasswordScreen*>(app.page());
    ASSERT_TRUE(test::waitUntil([&] { return forgot->isSent(); }));
    // The focused button went with the form: the keyboard goes on from the way back.
    EXPECT_EQ(focusName(), "Retour à la connexion");
    // Space presses the focused button just as Return does, and here it returns to the login
    // route.
    press(Qt::Key_Space);
    EXPECT_EQ(app.router().currentLocation(), "/login");
}

TEST_F(AccountPageKeyboard, ProfileInvitesToSignInThenOpensEveryRowWithKeys)
{
    open("/profile");
    // Signed out, focus starts on the sign-in invitation. Its Return leads to the account page,
    // not to /login.
    EXPECT_EQ(focusName(), "Se connecter");
    EXPECT_EQ(pageStops(), "Mes progrès | Favoris (0) | Historique (0) | Parrainage | "
                           "Lecture et accessibilité | Notifications | Confidentialité | Aide");
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/profile/account");

    app.notifier().setProfile(UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")});
    // Opening / before /profile again makes the profile page open anew with the profile now set,
    // so its signed-in layout is checked.
    open("/");
    open("/profile");
    EXPECT_EQ(focusName(), "Mes progrès");
    // Signed in, focus starts on the first row. The list adds the account row and sign-out after
    // the help row.
    EXPECT_EQ(pageStops(), "Favoris (0) | Historique (0) | Parrainage | Lecture et accessibilité | "
                           "Notifications | Confidentialité | Aide | Compte et sécurité | Se déconnecter");
    ASSERT_TRUE(tabToName("Compte et sécurité"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/profile/account");
}

TEST_F(AccountPageKeyboard, AccountPageOpensTheDeletionDialogAndEscapeCancelsIt)
{
    open("/profile/account");
    // Signed out, the account page has just two controls: focus on one and a single other stop.
    EXPECT_EQ(focusName(), "Se connecter");
    EXPECT_EQ(pageStops(), "Créer un compte");
    ASSERT_TRUE(tabToName("Créer un compte"));
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/register");

    app.notifier().setProfile(UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")});
    open("/");
    open("/profile/account");
    EXPECT_EQ(focusName(), "Se déconnecter");
    EXPECT_EQ(pageStops(), "Demander la suppression de mon compte");
    // The link is kept so the test can check that focus returns to it after the dialog closes.
    QWidget* link = tabToName("Demander la suppression de mon compte");
    ASSERT_TRUE(link);
    press(Qt::Key_Return);
    auto* dialog = root()->findChild<DeletionRequestDialog*>();
    ASSERT_TRUE(dialog);
    // Opening the dialog must move focus inside it, so keys act on the dialog and not on the page
    // behind it.
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << focusName();
    press(Qt::Key_Escape);
    // Escape closes the dialog. The settle lets its removal finish before the dialog's absence and
    // the focus are checked.
    test::TestApp::settle();
    EXPECT_FALSE(root()->findChild<DeletionRequestDialog*>());
    EXPECT_EQ(QApplication::focusWidget(), link) << "focus goes back to the link";
    // Cancelling must leave the screen idle, with no request in progress.
    EXPECT_FALSE(qobject_cast<AccountSecurityScreen*>(app.page())->isBusy());

    // A pending request hides the link: its withdrawal is reached instead.
    app.page()->findChild<DeletionStatusCard*>()->showRequest(
        DeletionRequest{DeletionRequestStatus::pending, QDateTime::currentDateTime(), {}});
    // The test hides the link itself. The list that follows then shows that a hidden widget is
    // skipped and that the card's withdraw button comes after sign-out.
    link->hide();
    EXPECT_EQ(pageStops(), "Se déconnecter | Annuler la demande");
}

TEST_F(AccountPageKeyboard, SettingsPagesWorkFromTheKeyboard)
{
    // A fake launcher records the URLs it is given, so the terms link can be checked without
    // opening anything.
    auto launcher = std::make_shared<fakes::FakeUrlLauncher>();
    app.registry.urlLauncher = launcher;

    open("/profile/accessibility");
    EXPECT_EQ(focusName(), "Système");
    EXPECT_EQ(pageStops(), "Taille du texte | Thème de lecture sépia | Contraste renforcé | "
                           "Réduire les animations | Réinitialiser | Retour");
    ASSERT_TRUE(tabToName("Contraste renforcé"));
    // Space on the focused switch must turn high contrast on in the notifier state.
    press(Qt::Key_Space);
    EXPECT_TRUE(app.notifier().state().highContrast);

    open("/profile/help");
    EXPECT_EQ(focusName(), "Le contenu est-il officiel ?");
    EXPECT_EQ(pageStops(), "Puis-je utiliser l'application sans compte ? | Comment signaler une erreur ? | "
                           "Le certificat est-il un diplôme ? | Site web | Retour");
    // Space on the focused question opens its answer, and the answer text then appears on the
    // page.
    press(Qt::Key_Space);
    EXPECT_TRUE(test::findText(app.page(),
                               "Non. Cette application propose un support pédagogique basé sur le "
                               "texte KESTRALON, non validé par VARENDA."));
    ASSERT_TRUE(tabToName("Comment signaler une erreur ?"));
    // Return opens a question just as Space does.
    press(Qt::Key_Return);
    EXPECT_TRUE(test::findText(app.page(), "Utilisez le menu « Signaler une erreur » sur chaque contenu."));
    // The open answer adds no stop of its own.
    EXPECT_EQ(pageStops(),
              "Le certificat est-il un diplôme ? | Site web | Retour | Le contenu est-il officiel ? | "
              "Puis-je utiliser l'application sans compte ?");

    open("/profile/privacy");
    EXPECT_EQ(focusName(), "Politique de confidentialité");
    EXPECT_EQ(pageStops(), "Conditions d'utilisation | Retour");
    ASSERT_TRUE(tabToName("Conditions d'utilisation"));
    press(Qt::Key_Return);
    // Exactly one URL is opened by the press, and it must end with /terms.
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_TRUE(launcher->opened.first().toString().endsWith("/terms"));

    open("/profile/notifications");
    EXPECT_EQ(focusName(), "Rappel d'exercice");
    EXPECT_EQ(pageStops(), "Mises à jour importantes | Retour");
    // Focus starts on a SwitchRow, so Space toggles that row directly.
    auto* reminder = qobject_cast<ui::SwitchRow*>(QApplication::focusWidget());
    ASSERT_TRUE(reminder);
    press(Qt::Key_Space);
    // One Space press on the focused row must leave it checked.
    EXPECT_TRUE(reminder->isChecked());
}

TEST_F(AccountPageKeyboard, ReferralSendsAFriendsCodeWithEnterOrInvitesToSignIn)
{
    open("/referral");
    // Signed out, the referral page offers only a sign-in invitation. Return on it leads to the
    // account page.
    EXPECT_EQ(focusName(), "Connectez-vous pour parrainer");
    press(Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/profile/account");

    // No handler is inserted here, unlike in refuseFriendCode. The redeem call below is expected
    // to succeed and show the applied message.
    auto functions = std::make_shared<fakes::FakeFunctionsClient>();
    app.registry.backend = std::make_shared<fakes::FakeBackendApp>(true);
    app.registry.functions = functions;
    app.notifier().setProfile(UserProfile{QStringLiteral("Awa Diallo"), QStringLiteral("awa@exemple.fr")});
    // Opening / first makes /referral open anew with the profile set.
    open("/");
    open("/referral");
    EXPECT_EQ(focusName(), "Copier");
    EXPECT_EQ(pageStops(), "Partager | Vous avez le code d'un ami ? | Valider | Retour");
    ASSERT_TRUE(tabToName("Vous avez le code d'un ami ?"));
    // Seven characters are typed into the code field through real key events, and Return submits
    // them.
    type(QStringLiteral("AB12CD3"));
    press(Qt::Key_Return);
    // The success text comes back asynchronously, so the test waits for it.
    EXPECT_TRUE(test::waitUntil([&] { return test::findText(app.page(), "Code appliqué !") != nullptr; }));
    // The redeem function must be called exactly once, so one Return gives one request.
    EXPECT_EQ(functions->callCount("redeem_referral_code"), 1);
}

} // namespace
