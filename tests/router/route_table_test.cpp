/*
 * Checks the route table through matchLocation, using a parameterized list of locations. Each
 * entry gives the pattern the location should resolve to, or none, and the path and query
 * parameters it should yield. Further tests check the table's size and order, the split of path
 * from query, parseQuestionIndex and AppRoutes::isFullFocus. Parameter hashes are copied into
 * ordered maps so that expectations compare without regard to hash order.
 */
#include "core/router/app_routes.h"
#include "core/router/route_table.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Params = std::map<QString, QString>;

// Builds the map from the hash's key-value iterator range, so equal contents give equal maps
// whatever order the hash iterates in, and gtest prints them sorted on failure.
Params toMap(const QHash<QString, QString>& hash)
{
    return Params(hash.keyValueBegin(), hash.keyValueEnd());
}

struct MatchCase {
    const char* location;
    const char* pattern; // nullptr: no route
    // Expected path parameters, keyed by the name after the colon in the pattern: {"id",
    // "acc-512"} for "/reference/comptes/:id".
    Params path;
    // Expected query parameters, holding only the keys the route reads:
    // "/register?returnTo=/profile&x=1" expects returnTo alone, and "/search?q=..." expects none.
    Params query;
};

// gtest calls this to print a parameter, so a failure names the location that failed.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.location;
}

class RouteMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(RouteMatching, ResolvesThePatternAndItsParameters)
{
    const MatchCase& c = GetParam();
    const RouteMatch match = matchLocation(QString::fromUtf8(c.location));
    // A null pattern expects no route; on failure the pattern that did match is streamed into the
    // message.
    if (!c.pattern) {
        EXPECT_FALSE(match.found()) << match.pattern().toStdString();
        return;
    }
    // ASSERT rather than EXPECT, so the pattern and parameters are not compared after a failed
    // match.
    ASSERT_TRUE(match.found());
    EXPECT_EQ(match.pattern(), QString::fromUtf8(c.pattern));
    EXPECT_EQ(toMap(match.pathParameters), c.path);
    EXPECT_EQ(toMap(match.queryParameters), c.query);
}

// Notable rows: the empty location resolves to "/"; "/learn/" matches "/learn", yet
// "/reference/etats/" and "/reference/comptes//x" find no route; "a%20b%2Fc" decodes to "a b/c"
// inside one segment, so the encoded slash does not split the path;
// "/learn/session/new/question/3" takes "new" as sessionId; matching is case-sensitive, as
// "/Learn" shows.
const MatchCase matchCases[] = {
    {"/", "/", {}, {}},
    {"", "/", {}, {}},
    {"/search", "/search", {}, {}},
    {"/reference", "/reference", {}, {}},
    {"/reference?tab=etats", "/reference", {}, {{"tab", "etats"}}},
    {"/reference?tab=", "/reference", {}, {{"tab", ""}}},
    {"/reference?tab", "/reference", {}, {{"tab", ""}}},
    // Decoded, last value wins, fragment ignored, keys the route does not read dropped.
    {"/reference?tab=a&tab=textes&view=full#top", "/reference", {}, {{"tab", "textes"}}},
    {"/reference/accounts?view=class", "/reference/accounts", {}, {{"view", "class"}}},
    {"/reference/comptes/acc-512", "/reference/comptes/:id", {{"id", "acc-512"}}, {}},
    {"/reference/comptes/a%20b%2Fc", "/reference/comptes/:id", {{"id", "a b/c"}}, {}},
    {"/reference/textes/t1", "/reference/textes/:id", {{"id", "t1"}}, {}},
    {"/reference/etats/bilan", "/reference/etats/:id", {{"id", "bilan"}}, {}},
    {"/learn", "/learn", {}, {}},
    {"/learn/", "/learn", {}, {}},
    {"/learn/session/new", "/learn/session/new", {}, {}},
    {"/learn/session/new?mode=errors", "/learn/session/new", {}, {{"mode", "errors"}}},
    {"/learn/session/s-1/question/0",
     "/learn/session/:sessionId/question/:n",
     {{"n", "0"}, {"sessionId", "s-1"}},
     {}},
    {"/learn/session/new/question/3",
     "/learn/session/:sessionId/question/:n",
     {{"n", "3"}, {"sessionId", "new"}},
     {}},
    {"/learn/results/s-1", "/learn/results/:sessionId", {{"sessionId", "s-1"}}, {}},
    {"/learn/guided", "/learn/guided", {}, {}},
    {"/learn/guided/g7", "/learn/guided/:id", {{"id", "g7"}}, {}},
    {"/learn/certification", "/learn/certification", {}, {}},
    {"/learn/certification/exam", "/learn/certification/exam", {}, {}},
    {"/learn/certification/certificate/c1", "/learn/certification/certificate/:id", {{"id", "c1"}}, {}},
    {"/learn/certification/certificate-preview", "/learn/certification/certificate-preview", {}, {}},
    {"/profile", "/profile", {}, {}},
    {"/profile/progress", "/profile/progress", {}, {}},
    {"/profile/account", "/profile/account", {}, {}},
    {"/profile/accessibility", "/profile/accessibility", {}, {}},
    {"/profile/privacy", "/profile/privacy", {}, {}},
    {"/profile/help", "/profile/help", {}, {}},
    {"/profile/notifications", "/profile/notifications", {}, {}},
    {"/library", "/library", {}, {}},
    {"/library?tab=history", "/library", {}, {{"tab", "history"}}},
    // "+" is a space in a value; an encoded plus stays a plus.
    {"/library?tab=mes+favoris", "/library", {}, {{"tab", "mes favoris"}}},
    {"/login?returnTo=%2Fsearch%3Fq%3D1%2B1", "/login", {}, {{"returnTo", "/search?q=1+1"}}},
    {"/referral", "/referral", {}, {}},
    {"/login", "/login", {}, {}},
    {"/login?returnTo=%2Flearn%2Fcertification", "/login", {}, {{"returnTo", "/learn/certification"}}},
    {"/register?returnTo=/profile&x=1", "/register", {}, {{"returnTo", "/profile"}}},
    {"/search?q=caisse+et+banque", "/search", {}, {}},
    {"/forgot-password", "/forgot-password", {}, {}},
    {"/reset-password", "/reset-password", {}, {}},
    // Not in the table.
    {"/nowhere", nullptr, {}, {}},
    {"/Learn", nullptr, {}, {}},
    {"learn", nullptr, {}, {}},
    {"/reference/comptes", nullptr, {}, {}},
    {"/reference/etats/", nullptr, {}, {}},
    {"/reference/comptes//x", nullptr, {}, {}},
    {"/learn/session/s-1/question", nullptr, {}, {}},
    {"/learn/session/s-1/question/0/extra", nullptr, {}, {}},
    {"/profile/unknown", nullptr, {}, {}},
};

// Makes one test per entry of matchCases, under the prefix Table.
INSTANTIATE_TEST_SUITE_P(Table, RouteMatching, testing::ValuesIn(matchCases));

// Pins the count and the order that matters: "/learn/session/new" at index 8 stands before the
// parameterized question route at index 9.
TEST(RouteTable, HoldsTheThirtyRoutesInOrder)
{
    const auto& table = routeTable();
    ASSERT_EQ(table.size(), 30u);
    EXPECT_EQ(table.front().pattern, QStringLiteral("/"));
    EXPECT_EQ(table[8].pattern, QStringLiteral("/learn/session/new"));
    EXPECT_EQ(table[9].pattern, QStringLiteral("/learn/session/:sessionId/question/:n"));
    EXPECT_EQ(table.back().pattern, QStringLiteral("/reset-password"));
    // No pattern shadows another: each pattern, taken as a path, matches itself.
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(matchLocation(table[i].pattern).routeIndex, int(i)) << table[i].pattern.toStdString();
}

// The path field excludes the query and fragment even when no route matches ("/nowhere?x=1#f"
// gives "/nowhere"). An absent key yields an empty optional, and decoded bytes are read as UTF-8,
// so "%C3%A9" becomes "é".
TEST(RouteMatch, KeepsTheQueryOutOfThePath)
{
    EXPECT_EQ(matchLocation(QStringLiteral("/reference?tab=textes")).path, QStringLiteral("/reference"));
    EXPECT_EQ(matchLocation(QStringLiteral("/nowhere?x=1#f")).path, QStringLiteral("/nowhere"));
    const RouteMatch login = matchLocation(QStringLiteral("/login"));
    EXPECT_FALSE(login.queryParameter(QStringLiteral("returnTo")).has_value());
    const RouteMatch decoded = matchLocation(QStringLiteral("/login?returnTo=%2Freference%3Ftab%3Detats"));
    EXPECT_EQ(decoded.queryParameter(QStringLiteral("returnTo")), QStringLiteral("/reference?tab=etats"));
    const RouteMatch accented = matchLocation(QStringLiteral("/reference?tab=%C3%A9tats"));
    EXPECT_EQ(accented.queryParameter(QStringLiteral("tab")), QStringLiteral("états"));
}

// Accepts an optional sign followed by ASCII decimal digits, with leading zeros allowed ("007" is
// 7). Whitespace, a lone sign, other bases, non-ASCII digits and "99999999999", which exceeds the
// largest int 2147483647, all give no value.
TEST(QuestionIndex, ReadsSignedDecimalDigitsOnly)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"12", 12},
        {"007", 7},
        {"+3", 3},
        {"-1", -1},
        {"", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"5\n", std::nullopt},
        {"un", std::nullopt},
        {"+", std::nullopt},
        {"99999999999", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // Arabic-Indic digit three
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseQuestionIndex(QString::fromUtf8(text)), expected) << text;
}

// The session setup, "/learn/session", each question, the certification exam and the three reader
// detail pages count as full focus. Hubs, lists, results, certificates, the profile pages, the
// sign-in pages and "/reference/comptes" without an id do not.
TEST(AppRoutes, FullFocusPaths)
{
    const char* fullFocus[] = {
        "/learn/session/new",
        "/learn/session",
        "/learn/session/s-1/question/0",
        "/learn/session/s-1/question/9",
        "/learn/certification/exam",
        "/reference/comptes/acc-1",
        "/reference/textes/t1",
        "/reference/etats/bilan",
        "/learn/guided/g1",
    };
    for (const char* path : fullFocus)
        EXPECT_TRUE(AppRoutes::isFullFocus(QString::fromUtf8(path))) << path;

    const char* notFullFocus[] = {
        "/",
        "/learn",
        "/learn/guided",
        "/learn/results/s-1",
        "/learn/certification",
        "/learn/certification/certificate/c1",
        "/learn/certification/certificate-preview",
        "/reference",
        "/reference/accounts",
        "/reference/comptes",
        "/search",
        "/profile",
        "/profile/progress",
        "/profile/account",
        "/profile/accessibility",
        "/profile/privacy",
        "/profile/help",
        "/profile/notifications",
        "/library",
        "/referral",
        "/login",
        "/register",
        "/forgot-password",
        "/reset-password",
    };
    for (const char* path : notFullFocus)
        EXPECT_FALSE(AppRoutes::isFullFocus(QString::fromUtf8(path))) << path;
}

} // namespace
