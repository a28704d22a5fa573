/*
 * Tests the profile screen: how the avatar letter is taken from a name, live counts and sign-in
 * blocks driven by notifier state, navigation from each row, and sign-out. Most tests run a
 * TestApp. The sign-out test runs a CloudApp against service emulators and skips when they are
 * missing.
 */
#include "cloud_app_fixture.h"
#include "repositories/auth_repository.h"
#include "ui/screens/profile/profile_avatar.h"
#include "ui/screens/profile/profile_screen.h"

namespace {

TEST(ProfileScreen, TheAvatarTakesTheFirstCharacterUpperCased)
{
    // Each case pairs a name with its expected letter: empty gives "?", a leading space is kept,
    // and accents keep their upper-case form.
    const struct {
        QString name;
        QString letter;
    } cases[] = {
        {"", "?"},
        {"élodie Martin", "É"},
        {"Zoé", "Z"},
        {" ana", " "}, // the name as stored, untrimmed
        {QString::fromUtf8("𝒜lice"), QString::fromUtf8("𝒜")},
    };
    // The script letter is one code point made of two UTF-16 units, and both come back, not half
    // of it.
    for (const auto& c : cases)
        EXPECT_EQ(ProfileAvatar::letterOf(c.name), c.letter) << c.name.toStdString();
}

TEST(ProfileScreen, CountsFollowTheStateAndTheSignedOutFormInvitesToSignIn)
{
    test::TestApp app;
    app.router().go(QStringLiteral("/profile"));
    QWidget* page = app.page();
    ASSERT_TRUE(qobject_cast<ProfileScreen*>(page));
    // Three favourites are added while the page is open; the count updates without reopening.
    for (const char* id : {"401", "512", "601"})
        app.notifier().toggleFavorite(QStringLiteral("account"), QString::fromLatin1(id), QStringLiteral("C"),
                                      {});
    EXPECT_TRUE(test::findText(page, QStringLiteral("Favoris (3)")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Historique (0)")));

    EXPECT_TRUE(test::findText(page, QStringLiteral("Continuez avec un compte")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Se connecter")));
    EXPECT_FALSE(test::findText(page, QStringLiteral("Compte et sécurité")));
    EXPECT_FALSE(test::findText(page, QStringLiteral("Se déconnecter")));

    // Setting a profile on the open page swaps the sign-in invitation for account rows and the
    // email.
    app.notifier().setProfile(UserProfile{QStringLiteral("camille"), QStringLiteral("c@x.fr")});
    EXPECT_FALSE(test::findText(page, QStringLiteral("Se connecter")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Compte et sécurité")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("Se déconnecter")));
    EXPECT_TRUE(test::findText(page, QStringLiteral("c@x.fr")));
    // The avatar letter is the upper-cased first character of the profile name.
    EXPECT_EQ(page->findChild<ProfileAvatar*>()->letter(), "C");
}

TEST(ProfileScreen, EveryRowPushesItsPage)
{
    const struct {
        QString row;
        QString target;
    } rows[] = {
        {"Mes progrès", "/profile/progress"},
        {"Favoris (0)", "/library?tab=favorites"},
        {"Historique (0)", "/library?tab=history"},
        {"Parrainage", "/referral"},
        {"Lecture et accessibilité", "/profile/accessibility"},
        {"Notifications", "/profile/notifications"},
        {"Confidentialité", "/profile/privacy"},
        {"Aide", "/profile/help"},
        {"Compte et sécurité", "/profile/account"},
    };
    test::TestApp app;
    app.notifier().setProfile(UserProfile{QStringLiteral("Camille"), QStringLiteral("c@x.fr")});
    for (const auto& row : rows) {
        // Each row starts from /profile, so a click adds exactly one page and the stack holds two.
        app.router().go(QStringLiteral("/profile"));
        QAbstractButton* link = test::findText<QAbstractButton>(app.page(), row.row);
        ASSERT_NE(link, nullptr) << row.row.toStdString();
        test::click(link);
        EXPECT_EQ(app.router().currentLocation(), row.target);
        EXPECT_EQ(app.router().pages().size(), 2);
    }
    // The avatar of the app bar and keys on a row reach the same pages.
    app.router().go(QStringLiteral("/"));
    // Only visible app-bar avatars are clicked, since more than one widget may carry the name.
    for (QWidget* avatar : app.root->findChildren<QWidget*>(QStringLiteral("appBarAvatar")))
        if (avatar->isVisible())
            test::click(avatar);
    EXPECT_EQ(app.router().currentLocation(), "/profile");
    QAbstractButton* help = test::findText<QAbstractButton>(app.page(), QStringLiteral("Aide"));
    // Return on a focused row acts like a click.
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_EQ(app.router().currentLocation(), "/profile/help");
}

TEST(ProfileScreen, SigningOutLandsHomeWithNothingBelow)
{
    SKIP_WITHOUT(test::servicesEmulatorsMissing());
    test::CloudApp app;
    // Registering signs in; runTask waits for the task to finish.
    test::runTask(app.providers->authRepository().registerAccount(
        QStringLiteral("Awa"), test::uniqueEmail(), QStringLiteral("motdepasse-1"), std::nullopt));
    // go then push leaves two pages, so sign-out must clear the stack down to one.
    app.router().go(QStringLiteral("/reference"));
    app.router().push(QStringLiteral("/profile"));
    test::press(app.page(), QStringLiteral("Se déconnecter"));
    ASSERT_TRUE(app.reaches(QStringLiteral("/")));
    EXPECT_EQ(app.router().pages().size(), 1);
    EXPECT_FALSE(app.state().profile);
    EXPECT_FALSE(app.cloud.auth->currentUser());
}

} // namespace
