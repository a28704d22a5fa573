/*
 * Checks the profile's help, privacy and notification pages. Each page is opened through the
 * router above a first page, its rows are found by title, and they are driven by mouse and
 * keyboard. A fake package-info source and a fake URL launcher are registered on the app so the
 * tests can count version reads and see which addresses were opened. The checks cover one help
 * question open at a time, a version read once per opening with "…" when unreadable, links built
 * on the web host, and notification switches that never reach the app state.
 */
#include "build_settings.h"
#include "screen_fixture.h"
#include "support/fakes/fake_package_info.h"
#include "support/fakes/fake_url_launcher.h"
#include "ui/kit/expansion_row.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_row.h"
#include "ui/kit/switch_row.h"
#include "ui/kit/text.h"
#include "ui/screens/profile/help_screen.h"
#include "ui/screens/profile/notifications_screen.h"
#include "ui/screens/profile/privacy_screen.h"

#include <gtest/gtest.h>

namespace {

// The page at `path`, pushed above a first page as the profile does.
template <typename Screen> Screen* open(test::TestApp& app, const QString& path)
{
    // Going to "/" first and then pushing gives the page a page below it, so its back arrow pops;
    // the cast is null if the route showed another screen.
    app.router().go(QStringLiteral("/"));
    app.router().push(path);
    test::TestApp::settle();
    return qobject_cast<Screen*>(app.page());
}

ui::ListRow* row(QWidget* page, const QString& title)
{
    // Returns the first ListRow whose title matches exactly, or null if none does.
    for (auto* candidate : page->findChildren<ui::ListRow*>())
        if (candidate->title() == title)
            return candidate;
    return nullptr;
}

QList<bool> openQuestions(HelpScreen* page)
{
    QList<bool> open;
    // One flag per expandable question, in child order, true while its body is visible within the
    // page.
    for (auto* question : page->findChildren<ui::ExpansionRow*>())
        open.append(question->body()->isVisibleTo(page));
    return open;
}

TEST(HelpScreen, OneQuestionOpensAtATime)
{
    test::TestApp app;
    auto* page = open<HelpScreen>(app, "/profile/help");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, "Aide et informations"));
    // Four questions, all closed when the page opens.
    EXPECT_EQ(openQuestions(page), (QList<bool>{false, false, false, false}));

    test::click(row(page, "Le contenu est-il officiel ?"));
    EXPECT_EQ(openQuestions(page), (QList<bool>{true, false, false, false}));
    EXPECT_TRUE(test::findText(page,
                               "Non. Cette application propose un support pédagogique basé sur le texte "
                               "KESTRALON, non validé par VARENDA."));
    // Opening another closes the first; from the keyboard as well.
    ui::ListRow* certificate = row(page, "Le certificat est-il un diplôme ?");
    certificate->setFocus();
    // Return on the focused fourth row opens it and closes the one that was open; Space on the
    // same row then closes it, so both keys toggle.
    QTest::keyClick(certificate, Qt::Key_Return);
    EXPECT_EQ(openQuestions(page), (QList<bool>{false, false, false, true}));
    EXPECT_TRUE(test::findText(
        page, "Non, c'est un certificat de réussite interne à l'application, non officiel VARENDA."));
    QTest::keyClick(certificate, Qt::Key_Space);
    EXPECT_EQ(openQuestions(page), (QList<bool>{false, false, false, false}));

    test::click(row(page, "Comment signaler une erreur ?"));
    EXPECT_TRUE(test::findText(page, "Utilisez le menu « Signaler une erreur » sur chaque contenu."));
    test::click(row(page, "Puis-je utiliser l'application sans compte ?"));
    // Opening the second question closes the third, which the previous click opened.
    EXPECT_EQ(openQuestions(page), (QList<bool>{false, true, false, false}));
}

TEST(HelpScreen, TheVersionIsReadOncePerOpeningAndStaysAnEllipsisWhenUnreadable)
{
    test::TestApp app;
    // The fake counts each version read in its reads field.
    auto info = std::make_shared<fakes::FakePackageInfo>("1.2.0", "7");
    app.registry.packageInfo = info;
    auto* page = open<HelpScreen>(app, "/profile/help");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(row(page, "Version")->value(), "1.2.0 (7)");
    EXPECT_EQ(row(page, "Source")->value(), "KESTRALON 2017");
    EXPECT_EQ(row(page, "Statut")->value(), "Non officiel");
    EXPECT_TRUE(test::findText(page, "À propos"));
    // Changing the text scale and opening a question both leave the read count at one; only
    // opening the page again reads once more.
    app.notifier().setTextScalePercent(125);
    test::click(row(page, "Le contenu est-il officiel ?"));
    EXPECT_EQ(info->reads, 1);
    open<HelpScreen>(app, "/profile/help");
    EXPECT_EQ(info->reads, 2);

    // An empty version string and no package-info service at all both leave the value as "…".
    app.registry.packageInfo = std::make_shared<fakes::FakePackageInfo>("", "7");
    page = open<HelpScreen>(app, "/profile/help");
    EXPECT_EQ(row(page, "Version")->value(), "…");
    app.registry.packageInfo.reset();
    page = open<HelpScreen>(app, "/profile/help");
    EXPECT_EQ(row(page, "Version")->value(), "…");
}

TEST(HelpScreen, TheSiteRowOpensTheLandingPageAndTheContactRowDoesNothing)
{
    test::TestApp app;
    auto launcher = std::make_shared<fakes::FakeUrlLauncher>();
    app.registry.urlLauncher = launcher;
    auto* page = open<HelpScreen>(app, "/profile/help");
    ASSERT_NE(page, nullptr);

    // The contact row is titled with the support address; clicking it opens nothing, and it takes
    // no keyboard focus.
    ui::ListRow* contact = row(page, QString::fromUtf8(build_settings::supportEmail));
    ASSERT_NE(contact, nullptr);
    test::click(contact);
    EXPECT_TRUE(launcher->opened.isEmpty());
    EXPECT_EQ(contact->focusPolicy(), Qt::NoFocus);

    ui::ListRow* site = row(page, "Site web");
    // The subtitle shows only the host of the landing address, and the click opens a URL with that
    // same host.
    EXPECT_EQ(site->subtitle(), QUrl(QString::fromUtf8(build_settings::landingUrl)).host());
    test::click(site);
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front().host(), QUrl(QString::fromUtf8(build_settings::landingUrl)).host());
    // Opening an external link leaves the route unchanged.
    EXPECT_EQ(app.router().currentLocation(), "/profile/help");

    // The back arrow returns to the page below.
    test::click(page->findChild<ui::IconButton*>());
    EXPECT_EQ(app.router().currentLocation(), "/");
}

TEST(PrivacyScreen, EachLinkOpensItsPageOnTheWebHost)
{
    test::TestApp app;
    auto launcher = std::make_shared<fakes::FakeUrlLauncher>();
    app.registry.urlLauncher = launcher;
    auto* page = open<PrivacyScreen>(app, "/profile/privacy");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, "Confidentialité"));
    EXPECT_TRUE(test::findText(
        page, "Aucune donnée sensible (réponses, notes) n'est collectée à des fins publicitaires."));

    test::click(row(page, "Politique de confidentialité"));
    ui::ListRow* terms = row(page, "Conditions d'utilisation");
    terms->setFocus();
    QTest::keyClick(terms, Qt::Key_Return);
    const QString host = QString::fromUtf8(build_settings::webBaseUrl);
    // Each link appends its path to webBaseUrl, and the order follows the click first, then the
    // key press.
    EXPECT_EQ(launcher->opened, (QList<QUrl>{QUrl(host + "/privacy"), QUrl(host + "/terms")}));
    EXPECT_EQ(app.router().currentLocation(), "/profile/privacy");
}

TEST(NotificationsScreen, SwitchesLiveOnlyWhileThePageIsOpen)
{
    test::TestApp app;
    auto* page = open<NotificationsScreen>(app, "/profile/notifications");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(test::findText(page, "Tout est désactivé par défaut. Aucune publicité push."));
    const auto switches = page->findChildren<ui::SwitchRow*>();
    ASSERT_EQ(switches.size(), 2);
    EXPECT_EQ(switches[0]->title(), "Rappel d'exercice");
    EXPECT_EQ(switches[1]->title(), "Mises à jour importantes");
    EXPECT_FALSE(switches[0]->isChecked() || switches[1]->isChecked());

    // A snapshot of the state before toggling, compared after both switches change, shows the
    // toggles are not stored.
    const AppState before = app.notifier().state();
    test::click(switches[0]);
    switches[1]->setFocus();
    QTest::keyClick(switches[1], Qt::Key_Space);
    EXPECT_TRUE(switches[0]->isChecked() && switches[1]->isChecked());
    EXPECT_EQ(app.notifier().state(), before);

    test::click(page->findChild<ui::IconButton*>());
    EXPECT_EQ(app.router().currentLocation(), "/");
    page = open<NotificationsScreen>(app, "/profile/notifications");
    // A freshly opened page starts with every switch off again.
    for (auto* reopened : page->findChildren<ui::SwitchRow*>())
        EXPECT_FALSE(reopened->isChecked()) << reopened->title().toStdString();
}

} // namespace
