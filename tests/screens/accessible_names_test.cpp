// Every control a user can reach with Tab on the main pages has a name that
// assistive technologies read: its text, or an accessible name of its own.

#include "page_fit.h"
#include "practice_fixture.h"
#include "support/keyboard_walk.h"

#include "core/certificate/certification.h"
#include "ui/screens/search/search_screen.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct NamedPage {
    std::string name;
    QString location;
    // Brings the page into the state to check, once it is shown.
    std::function<void(test::TestApp&)> prepare = {};
};

// Opens each page and lists the controls under the window without a name:
// the page's own, and the shell's around it.
void expectEveryControlNamed(test::TestApp& app, const std::vector<NamedPage>& pages)
{
    for (const NamedPage& page : pages) {
        SCOPED_TRACE(page.name);
        app.router().go(page.location);
        test::nextFrame();
        if (page.prepare)
            page.prepare(app);
        test::nextFrame();
        ASSERT_EQ(app.router().currentLocation(), page.location);
        const QStringList unnamed = test::unnamedControls(app.root.get());
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u", ").toStdString();
    }
}

TEST(AccessibleNames, EveryControlOfTheMainPagesIsNamed)
{
    test::TestApp app;
    ASSERT_TRUE(app.waitForCorpus());
    app.notifier().setProfile(UserProfile{QStringLiteral("Léa Martin"), QStringLiteral("l@x.fr")});
    app.notifier().toggleFavorite(QStringLiteral("account"), QStringLiteral("acc-101"),
                                  QStringLiteral("Capital social"), QStringLiteral("101"));
    app.notifier().addHistory(QStringLiteral("account"), QStringLiteral("acc-101"),
                              QStringLiteral("Capital social"), QStringLiteral("101"));
    Certificate certificate;
    certificate.id = QStringLiteral("CERT-1");
    certificate.holderName = QStringLiteral("Léa Martin");
    certificate.curriculumVersion = QStringLiteral("2026.1");
    certificate.scorePercent = 82.5;
    certificate.issuedAt = Instant::nowLocal();
    app.notifier().recordIssuedCertificate(certificate);

    const std::vector<NamedPage> pages = {
        {"home", "/"},
        {"learn hub", "/learn"},
        {"guided readings", "/learn/guided"},
        {"guided reading", "/learn/guided/lg-01"},
        {"session setup", "/learn/session/new"},
        {"search", "/search",
         [](test::TestApp& app) {
             QTest::keyClicks(qobject_cast<SearchScreen*>(app.page())->field(), QStringLiteral("capital"));
         }},
        {"reference hub", "/reference"},
        {"statements", "/reference?tab=etats"},
        {"texts", "/reference?tab=textes"},
        {"accounts tree", "/reference/accounts"},
        {"account", "/reference/comptes/acc-401"},
        {"text", "/reference/textes/avant-propos"},
        {"favourites", "/library"},
        {"history", "/library?tab=history"},
        {"profile", "/profile"},
        {"accessibility", "/profile/accessibility"},
        {"certificate", "/learn/certification/certificate/CERT-1"},
        {"certification", "/learn/certification"},
        {"progress", "/profile/progress"},
        {"statement", "/reference/etats/etat-bilan"},
        {"account security", "/profile/account"},
        {"help", "/profile/help"},
        {"notifications", "/profile/notifications"},
        {"referral", "/referral"},
        {"sign-in", "/login"},
        {"registration", "/register"},
        {"forgotten password", "/forgot-password"},
    };
    expectEveryControlNamed(app, pages);

    // The question page of each exercise type, on a corpus that holds one of each.
    test::QuestionApp q;
    q.start(test::everyType);
    std::vector<NamedPage> questions;
    for (int n = 0; n < test::everyType.size(); ++n)
        questions.push_back({test::everyType[n].toStdString(),
                             QStringLiteral("/learn/session/s1/question/%1").arg(n), [n](test::TestApp& app) {
                                 // Half the answer given, so that both groups of the ordering show.
                                 if (test::everyType[n] == u"order")
                                     test::click(
                                         app.page()->findChild<QWidget*>(QStringLiteral("orderRemaining")));
                             }});
    questions.push_back(
        {"correction", QStringLiteral("/learn/session/s1/question/0"), [](test::TestApp& app) {
             test::answer(app.page(), test::everyType[0]);
             test::click(test::questionAction(app.page()));
         }});
    expectEveryControlNamed(q.app, questions);
}

} // namespace
