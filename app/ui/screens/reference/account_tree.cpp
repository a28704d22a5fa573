/*
 * Derives the accounts tree once from the corpus list, then turns it into flat rows on demand. The
 * constructor folds passages that share a number, hangs each kept passage under its nearest
 * existing prefix and sorts every child list. rows and rowsBelow walk that structure, and `of`
 * caches one tree for the latest graph. Every row points into the account list given to the
 * constructor.
 */
#include "account_tree.h"

#include <algorithm>

namespace {

// Only the body is upper-cased, not the number: 601 matches a body containing "Compte 601 :
// Achats", but a number with lower-case letters never matches.
bool hasHeading(const Account& account)
{
    return account.body.toString().toUpper().contains(QStringLiteral("COMPTE ") + account.reference +
                                                      QStringLiteral(" :"));
}

bool byReference(const Account* a, const Account* b)
{
    return a->reference < b->reference;
}

const QList<const Account*> noChildren;

} // namespace

QString AccountTree::viewFromKey(const std::optional<QString>& key)
{
    // The comparison is exact, so "Class" or an absent key gives the full view.
    if (key && (*key == classView || *key == groupView))
        return *key;
    return fullView;
}

AccountTree::AccountTree(const QList<Account>& accounts)
{
    // 1. One retained passage per number, numbers in the order first seen.
    QHash<QString, qsizetype> slotOf;
    slotOf.reserve(accounts.size());
    _retained.reserve(accounts.size());
    for (const Account& account : accounts) {
        const auto found = slotOf.constFind(account.reference);
        if (found == slotOf.cend()) {
            slotOf.insert(account.reference, _retained.size());
            _retained.append(&account);
            continue;
        }
        const Account*& kept = _retained[*found];
        // A later passage takes the slot only when it has the heading and the kept one lacks it,
        // so among several headed passages the first stays.
        if (hasHeading(account) && !hasHeading(*kept))
            kept = &account;
    }

    // 2. Parent: the longest proper prefix that is itself a number; none makes a root.
    for (const Account* account : std::as_const(_retained)) {
        // Drops the last code unit, then keeps chopping until a known number is left. For example,
        // 6011 with 601 and 60 absent but 6 present hangs under 6. An empty parent makes a root,
        // and an empty number also lands among the roots.
        QString parent = account->reference.chopped(account->reference.isEmpty() ? 0 : 1);
        while (!parent.isEmpty() && !slotOf.contains(parent))
            parent.chop(1);
        _children[parent].append(account);
    }
    // 3. Code-unit order among siblings.
    for (auto it = _children.begin(); it != _children.end(); ++it)
        std::sort(it->begin(), it->end(), byReference);
}

std::shared_ptr<const AccountTree> AccountTree::of(const std::shared_ptr<const ContentGraph>& graph)
{
    // Only the latest graph is kept; its tree goes with it, never pointing
    // into a corpus that is gone.
    static std::weak_ptr<const ContentGraph> cachedGraph;
    static std::shared_ptr<const AccountTree> cachedTree;
    // Rebuilds when the cached graph has expired or a different graph is passed; the same live
    // graph reuses the tree.
    if (cachedGraph.lock() != graph) {
        cachedTree.reset();
        cachedTree = std::make_shared<const AccountTree>(graph->accounts);
        cachedGraph = graph;
    }
    return cachedTree;
}

QList<AccountTreeRow> AccountTree::_buildTree(const QList<Account>& accounts, const QString& view,
                                              const QSet<QString>& expanded)
{
    // Builds a throwaway tree, so the rows point into `accounts`, which must outlive them.
    return AccountTree(accounts).rows(view, expanded);
}

const QList<const Account*>& AccountTree::childrenOf(const Account& account) const
{
    // An empty number is the roots' key, never a node's own children.
    if (account.reference.isEmpty())
        return noChildren;
    const auto kids = _children.constFind(account.reference);
    return kids == _children.cend() ? noChildren : *kids;
}

QList<AccountTreeRow> AccountTree::rows(const QString& view, const QSet<QString>& expanded) const
{
    QList<AccountTreeRow> rows;
    if (view == classView || view == groupView) {
        QList<const Account*> picked;
        // The class view takes depth-0 passages and the group view takes numbers two code units
        // long, whatever their depth; both take only retained passages, so no number shows twice.
        for (const Account* account : _retained)
            if (view == classView ? account->depth == 0 : account->reference.size() == 2)
                picked.append(account);
        std::sort(picked.begin(), picked.end(), byReference);
        rows.reserve(picked.size());
        for (const Account* account : picked) {
            AccountTreeRow row;
            row.account = account;
            if (view == classView) {
                row.expandable = true;
                row.onToggle = AccountToggle::showClass;
            } else {
                row.canOpen = true;
            }
            rows.append(row);
        }
        return rows;
    }

    // 4. Pre-order walk, entering only the open nodes.
    for (const Account* root : _children.value(QString()))
        addNode(root, expanded, rows);
    return rows;
}

QList<AccountTreeRow> AccountTree::rowsBelow(const Account& node, const QSet<QString>& expanded) const
{
    QList<AccountTreeRow> rows;
    for (const Account* child : childrenOf(node))
        addNode(child, expanded, rows);
    return rows;
}

void AccountTree::addNode(const Account* account, const QSet<QString>& expanded,
                          QList<AccountTreeRow>& rows) const
{
    AccountTreeRow row;
    row.account = account;
    // Only a node with children is expandable, so an expanded number on a leaf adds no rows.
    row.expandable = !childrenOf(*account).isEmpty();
    row.expanded = expanded.contains(account->reference);
    row.onToggle = AccountToggle::toggle;
    row.canOpen = account->isReal;
    rows.append(row);
    // Descendants of a closed node add no rows, yet their numbers stay in the expanded set.
    if (row.expandable && row.expanded)
        for (const Account* child : childrenOf(*account))
            addNode(child, expanded, rows);
}
