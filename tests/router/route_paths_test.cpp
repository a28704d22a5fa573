/*
 * Tests the RoutePaths builders by matching each built location with matchLocation. Each case
 * checks that the route pattern is matched and that the parameter comes back intact, even when it
 * holds slashes, an encoded slash, ?, &, #, a space and a non-ASCII letter.
 */
#include "core/router/route_paths.h"
#include "core/router/route_table.h"

#include <gtest/gtest.h>

namespace {

TEST(RoutePaths, EachBuilderOpensItsRouteWithItsParameter)
{
    // Ids and query values that a plain concatenation would break.
    const QString odd = QStringLiteral("a/b %2F?x=1&y#z é");
    const struct {
        QString location;
        QString pattern;
        // Empty when the route takes no parameter.
        QString parameter; // the path "id" or the query value the route reads
    } cases[] = {
        {RoutePaths::home(), "/", {}},
        {RoutePaths::search(), "/search", {}},
        {RoutePaths::reference(), "/reference", {}},
        {RoutePaths::reference("etats"), "/reference", "etats"},
        {RoutePaths::reference(odd), "/reference", odd},
        {RoutePaths::accounts(), "/reference/accounts", {}},
        {RoutePaths::accounts("group"), "/reference/accounts", "group"},
        {RoutePaths::account(odd), "/reference/comptes/:id", odd},
        {RoutePaths::text(odd), "/reference/textes/:id", odd},
        {RoutePaths::statement(odd), "/reference/etats/:id", odd},
        {RoutePaths::learn(), "/learn", {}},
        {RoutePaths::newSession(), "/learn/session/new", {}},
        {RoutePaths::guidedReading(odd), "/learn/guided/:id", odd},
        {RoutePaths::profile(), "/profile", {}},
        {RoutePaths::progress(), "/profile/progress", {}},
        {RoutePaths::library("favorites"), "/library", "favorites"},
        {RoutePaths::referral(), "/referral", {}},
        {RoutePaths::accountSecurity(), "/profile/account", {}},
        {RoutePaths::accessibility(), "/profile/accessibility", {}},
        {RoutePaths::notifications(), "/profile/notifications", {}},
        {RoutePaths::privacy(), "/profile/privacy", {}},
        {RoutePaths::help(), "/profile/help", {}},
        {RoutePaths::login(), "/login", {}},
        {RoutePaths::login(odd), "/login", odd},
        {RoutePaths::registration(), "/register", {}},
        {RoutePaths::forgotPassword(), "/forgot-password", {}},
    };
    for (const auto& c : cases) {
        const RouteMatch match = matchLocation(c.location);
        EXPECT_EQ(match.pattern(), c.pattern) << c.location.toStdString();
        // Appends the path id and the tab, view and returnTo query values; each case sets at most
        // one of them, so the sum equals that one value or stays empty.
        QString parameter = match.pathParameter(QStringLiteral("id"));
        for (const QString& key : {QStringLiteral("tab"), QStringLiteral("view"), QStringLiteral("returnTo")})
            parameter += match.queryParameter(key).value_or(QString());
        EXPECT_EQ(parameter, c.parameter) << c.location.toStdString();
    }
    // Plain values stay readable, as the screens and their tests write them.
    EXPECT_EQ(RoutePaths::reference("textes"), "/reference?tab=textes");
    EXPECT_EQ(RoutePaths::account("acc-601"), "/reference/comptes/acc-601");
}

} // namespace
