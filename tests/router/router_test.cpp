#include "core/router/router.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList locations(const Router& router)
{
    QStringList out;
    for (const RouterPage& page : router.pages())
        out << page.match.location;
    return out;
}

TEST(Router, StartsAtHomeWithNothingToPop)
{
    Router router;
    EXPECT_EQ(locations(router), QStringList{QStringLiteral("/")});
    EXPECT_FALSE(router.canPop());
    EXPECT_EQ(router.currentPage().match.pattern(), QStringLiteral("/"));
}

TEST(Router, GoPushPopAndReplaceMoveThePageStack)
{
    Router router;
    QSignalSpy changes(&router, &Router::pagesChanged);

    router.push(QStringLiteral("/reference?tab=etats"));
    router.push(QStringLiteral("/reference/comptes/a1"));
    EXPECT_EQ(locations(router), (QStringList{"/", "/reference?tab=etats", "/reference/comptes/a1"}));
    EXPECT_TRUE(router.canPop());
    EXPECT_EQ(router.currentPath(), QStringLiteral("/reference/comptes/a1"));

    // A link inside a reader replaces the page it stands on.
    router.replace(QStringLiteral("/reference/comptes/a2"));
    EXPECT_EQ(locations(router), (QStringList{"/", "/reference?tab=etats", "/reference/comptes/a2"}));

    router.pop();
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/reference?tab=etats"));
    EXPECT_EQ(router.currentPath(), QStringLiteral("/reference"));

    // Going leaves exactly one page: no back step from it.
    router.go(QStringLiteral("/learn"));
    EXPECT_EQ(locations(router), QStringList{QStringLiteral("/learn")});
    EXPECT_FALSE(router.canPop());

    router.pop(); // nothing below: nothing happens
    EXPECT_EQ(locations(router), QStringList{QStringLiteral("/learn")});
    EXPECT_EQ(changes.count(), 5);

    // Replacing the only page keeps one page.
    router.replace(QStringLiteral("/learn/session/s/question/1"));
    EXPECT_EQ(locations(router), QStringList{QStringLiteral("/learn/session/s/question/1")});
}

TEST(Router, PagesKeepTheirIdentityAndNewPagesGetNewOnes)
{
    Router router;
    router.push(QStringLiteral("/search"));
    const quint64 below = router.pages()[1].id;
    router.push(QStringLiteral("/search"));
    EXPECT_NE(router.pages()[2].id, below);
    router.pop();
    EXPECT_EQ(router.currentPage().id, below);

    // Going to the one page already shown keeps it (and whatever it holds).
    router.go(QStringLiteral("/learn"));
    const quint64 learn = router.currentPage().id;
    QSignalSpy changes(&router, &Router::pagesChanged);
    router.go(QStringLiteral("/learn"));
    EXPECT_EQ(router.currentPage().id, learn);
    EXPECT_EQ(changes.count(), 0);
    router.go(QStringLiteral("/learn?x=1"));
    EXPECT_NE(router.currentPage().id, learn);

    // Going back to the bottom page drops the pages above and keeps it.
    const quint64 bottom = router.currentPage().id;
    router.push(QStringLiteral("/search"));
    router.push(QStringLiteral("/library"));
    router.go(QStringLiteral("/learn?x=1"));
    EXPECT_EQ(router.pages().size(), 1);
    EXPECT_EQ(router.currentPage().id, bottom);
}

TEST(Router, UnknownPathsStayOnTheStackWithoutARoute)
{
    Router router;
    router.push(QStringLiteral("/nowhere?x=1"));
    EXPECT_FALSE(router.currentPage().match.found());
    EXPECT_EQ(router.currentPath(), QStringLiteral("/nowhere"));
}

} // namespace
