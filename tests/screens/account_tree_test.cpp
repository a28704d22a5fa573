/*
 * Tests how AccountTree::_buildTree turns a flat list of Account records into visible rows for one
 * view and one set of open references. It also tests viewFromKey and the per-graph cache behind
 * AccountTree::of. The helpers build accounts whose depth comes from the reference length.
 * describe flattens rows into "mark reference:id" strings, so each case compares a single list.
 * The cases cover which nodes show when open or closed, parent choice by longest existing prefix,
 * sibling order, which duplicate number is kept, the class and group views, and caching.
 */
#include "ui/screens/reference/account_tree.h"

#include <gtest/gtest.h>

namespace {

// A real account's depth is its reference length minus one: "101" gives 2, and an empty reference
// gives -1. A header (isReal false) always gets depth 0. The title is "Titre " plus the id, so
// every account gets its own title.
Account account(const QString& id, const QString& reference, const QString& body = {}, bool isReal = true)
{
    Account a;
    a.id = id;
    a.reference = reference;
    a.title = QStringLiteral("Titre ") + id;
    a.depth = isReal ? int(reference.size()) - 1 : 0;
    a.isReal = isReal;
    a.body = Utf8Text(body);
    return a;
}

// A class header is a non-real account with id "class-<digit>" whose reference is the digit
// itself, so real accounts such as "10" find it as their prefix parent.
Account classHeader(const QString& digit)
{
    return account(QStringLiteral("class-") + digit, digit, {}, false);
}

// "reference:id" per row, and the open/expandable marks: "+" closed node, "-" open node.
QStringList describe(const QList<AccountTreeRow>& rows)
{
    QStringList out;
    for (const AccountTreeRow& row : rows) {
        // Rows that cannot expand get no mark, so "20:a20" reads as a leaf and "+10:a10" as a
        // closed node with children.
        const QString mark =
            row.expandable ? (row.expanded ? QStringLiteral("-") : QStringLiteral("+")) : QString();
        out << mark + row.account->reference + u':' + row.account->id;
    }
    return out;
}

// With "1" and "2" open, class 1 shows its direct child 10 but not 101, because 10 is closed.
// Class 3 is closed, so a30 stays hidden.
TEST(AccountTree, FirstOpeningShowsClassesWithOneAndTwoOpen)
{
    const QList<Account> accounts = {
        classHeader("1"),     account("a10", "10"), account("a101", "101"), classHeader("2"),
        account("a20", "20"), classHeader("3"),     account("a30", "30"),
    };
    // The expanded set holds references, not ids.
    const auto rows = AccountTree::_buildTree(accounts, AccountTree::fullView, {"1", "2"});
    EXPECT_EQ(describe(rows), (QStringList{"-1:class-1", "+10:a10", "-2:class-2", "20:a20", "+3:class-3"}));
    // A real account without children opens; a header only toggles.
    EXPECT_TRUE(rows[1].canOpen);
    EXPECT_FALSE(rows[0].canOpen);
    // In the full view a header's toggle action is a plain open/close.
    EXPECT_EQ(rows[0].onToggle, AccountToggle::toggle);
}

// Only one row is kept when two accounts share the number 601. The later one replaces the earlier
// one only when its body has the "compte 601" heading and the earlier one's body does not. The
// match ignores case, and the number must not run into another digit: "Compte 6011" does not
// count, and neither does a passing mention of another number.
TEST(AccountTree, DuplicateNumbersKeepThePassageWithItsHeading)
{
    struct Case {
        const char* name;
        QString firstBody;
        QString secondBody;
        QString kept;
    } cases[] = {
        {"second has the heading", "Voir aussi le compte 602.", "Compte 601 : Achats stockés", "b"},
        {"both have it", "COMPTE 601 : A", "Compte 601 : B", "a"},
        {"neither has it", "texte", "autre texte", "a"},
        {"mixed case counts", "texte", "cOmPtE 601 : achats", "b"},
        {"the number must follow", "texte", "Compte 6011 : achats", "a"},
    };
    // Each case opens 6 and 60, so the 601 row and its sibling 602 are both visible. The case name
    // labels any failure.
    for (const Case& c : cases) {
        const QList<Account> accounts = {classHeader("6"), account("a60", "60"),
                                         account("a", "601", c.firstBody), account("b", "601", c.secondBody),
                                         account("a602", "602")};
        const auto rows = AccountTree::_buildTree(accounts, AccountTree::fullView, {"6", "60"});
        EXPECT_EQ(describe(rows), (QStringList{"-6:class-6", "-60:a60", "601:" + c.kept, "602:a602"}))
            << c.name;
    }
}

// A real account numbered "4" takes the class header's place at the same position. It is open
// through "4" and, unlike a header, can open its document. The "class-4" header row disappears.
TEST(AccountTree, RealAccountReplacesItsClassHeaderInPlace)
{
    const QList<Account> accounts = {classHeader("4"), account("real4", "4", "Compte 4 : Tiers"),
                                     account("a40", "40"), classHeader("5")};
    const auto rows = AccountTree::_buildTree(accounts, AccountTree::fullView, {"4"});
    EXPECT_EQ(describe(rows), (QStringList{"-4:real4", "40:a40", "5:class-5"}));
    EXPECT_TRUE(rows[0].canOpen);
}

// The parent is the longest prefix that exists as an account. 6011 hangs under 60 when 60 exists,
// skipping the absent 601. Without 60 it hangs directly under class 6.
TEST(AccountTree, ParentIsTheLongestExistingPrefixAndSiblingsSortByCodeUnits)
{
    const QList<Account> withSixty = {classHeader("6"), account("a60", "60"), account("a6011", "6011")};
    EXPECT_EQ(describe(AccountTree::_buildTree(withSixty, AccountTree::fullView, {"6", "60"})),
              (QStringList{"-6:class-6", "-60:a60", "6011:a6011"}));

    const QList<Account> bare = {classHeader("6"), account("a6011", "6011")};
    EXPECT_EQ(describe(AccountTree::_buildTree(bare, AccountTree::fullView, {"6"})),
              (QStringList{"-6:class-6", "6011:a6011"}));

    // Stored order is by reference; siblings re-sort by code units: 4011 < 402, "10" < "2".
    const QList<Account> forty = {classHeader("4"),         account("a40", "40"), account("a402", "402"),
                                  account("a4011", "4011"), account("x2", "x2"),  account("x10", "x10")};
    // References starting with "x" have no existing prefix, so they are roots. They sort after "4"
    // because 'x' > '4', and "x10" comes before "x2" when compared code unit by code unit.
    EXPECT_EQ(describe(AccountTree::_buildTree(forty, AccountTree::fullView, {"4", "40"})),
              (QStringList{"-4:class-4", "-40:a40", "4011:a4011", "402:a402", "x10:x10", "x2:x2"}));
}

// 601 shows "+" because 6011 is its child, but 6011 itself stays hidden because 601 is not in the
// expanded set.
TEST(AccountTree, ClosedNodesHideTheirSubtreesAndKeepTheirState)
{
    const QList<Account> accounts = {classHeader("6"), account("a60", "60"), account("a601", "601"),
                                     account("a6011", "6011")};
    // 60 stays in the set while 6 is closed: re-opening 6 shows 60 open again.
    EXPECT_EQ(describe(AccountTree::_buildTree(accounts, AccountTree::fullView, {"60"})),
              (QStringList{"+6:class-6"}));
    EXPECT_EQ(describe(AccountTree::_buildTree(accounts, AccountTree::fullView, {"6", "60"})),
              (QStringList{"-6:class-6", "-60:a60", "+601:a601"}));
}

// The class view lists only class headers, marked closed even though "1" and "2" are in the set,
// with the showClass action and no document opening. The group view here lists only the
// two-character accounts, as leaves that can open and have no toggle action.
TEST(AccountTree, ClassAndGroupViews)
{
    const QList<Account> accounts = {classHeader("1"), account("a10", "10"), account("a101", "101"),
                                     classHeader("2"), account("a20", "20"), account("a21", "21")};
    const auto classes = AccountTree::_buildTree(accounts, AccountTree::classView, {"1", "2"});
    EXPECT_EQ(describe(classes), (QStringList{"+1:class-1", "+2:class-2"}));
    EXPECT_EQ(classes[0].onToggle, AccountToggle::showClass);
    EXPECT_FALSE(classes[0].canOpen);

    const auto groups = AccountTree::_buildTree(accounts, AccountTree::groupView, {});
    EXPECT_EQ(describe(groups), (QStringList{"10:a10", "20:a20", "21:a21"}));
    EXPECT_TRUE(groups[0].canOpen);
    EXPECT_EQ(groups[0].onToggle, AccountToggle::none);
}

// Only the exact, case-sensitive keys "group" and "class" choose those views; a missing key, an
// empty key or "Group" all fall back to "full".
TEST(AccountTree, ViewKeyIsExact)
{
    EXPECT_EQ(AccountTree::viewFromKey(std::nullopt), "full");
    EXPECT_EQ(AccountTree::viewFromKey(QStringLiteral("group")), "group");
    EXPECT_EQ(AccountTree::viewFromKey(QStringLiteral("class")), "class");
    EXPECT_EQ(AccountTree::viewFromKey(QStringLiteral("Group")), "full");
    EXPECT_EQ(AccountTree::viewFromKey(QStringLiteral("")), "full");
}

TEST(AccountTree, OddNumbersNeverLoop)
{
    // An empty number is a root whose own key is the roots' list.
    const QList<Account> accounts = {account("empty", ""), classHeader("1")};
    // The empty reference sorts before "1", and the build ends even with "" in the expanded set.
    EXPECT_EQ(describe(AccountTree::_buildTree(accounts, AccountTree::fullView, {"", "1"})),
              (QStringList{":empty", "1:class-1"}));
}

// AccountTree::of returns the same shared pointer for the same graph, so the tree is built once
// per graph. A different graph gets a new tree.
TEST(AccountTree, WorkedOutOncePerGraphAndAfreshForANewOne)
{
    auto graph = std::make_shared<ContentGraph>();
    graph->accounts = {classHeader("1"), account("a10", "10")};
    const std::shared_ptr<const AccountTree> first = AccountTree::of(graph);
    EXPECT_EQ(AccountTree::of(graph), first);
    // rows(view, expanded) on the cached tree gives the same output as _buildTree on the same
    // accounts.
    EXPECT_EQ(describe(first->rows(AccountTree::fullView, {QStringLiteral("1")})),
              QStringList({"-1:class-1", "10:a10"}));

    // A reloaded corpus gets its own tree, pointing into its own accounts.
    auto reloaded = std::make_shared<ContentGraph>();
    reloaded->accounts = {classHeader("2"), account("a20", "20")};
    const std::shared_ptr<const AccountTree> second = AccountTree::of(reloaded);
    EXPECT_NE(second, first);
    EXPECT_EQ(describe(second->rows(AccountTree::fullView, {QStringLiteral("2")})),
              QStringList({"-2:class-2", "20:a20"}));
}

} // namespace
