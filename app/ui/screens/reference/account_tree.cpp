#include "account_tree.h"

#include <QHash>

#include <algorithm>

namespace {

bool hasHeading(const Account& account)
{
    return account.body.toUpper().contains(QStringLiteral("COMPTE ") + account.reference +
                                           QStringLiteral(" :"));
}

bool byReference(const Account* a, const Account* b)
{
    return a->reference < b->reference;
}

} // namespace

QString AccountTree::viewFromKey(const std::optional<QString>& key)
{
    if (key && (*key == classView || *key == groupView))
        return *key;
    return fullView;
}

QList<AccountTreeRow> AccountTree::_buildTree(const QList<Account>& accounts, const QString& view,
                                              const QSet<QString>& expanded)
{
    // 1. One retained passage per number, numbers in the order first seen.
    QHash<QString, qsizetype> slotOf;
    QList<const Account*> retained;
    slotOf.reserve(accounts.size());
    retained.reserve(accounts.size());
    for (const Account& account : accounts) {
        const auto found = slotOf.constFind(account.reference);
        if (found == slotOf.cend()) {
            slotOf.insert(account.reference, retained.size());
            retained.append(&account);
            continue;
        }
        const Account*& kept = retained[*found];
        if (hasHeading(account) && !hasHeading(*kept))
            kept = &account;
    }

    QList<AccountTreeRow> rows;
    if (view == classView || view == groupView) {
        QList<const Account*> picked;
        for (const Account* account : retained)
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

    // 2. Parent: the longest proper prefix that is itself a number; none makes a root.
    QHash<QString, QList<const Account*>> children;
    for (const Account* account : retained) {
        QString parent = account->reference.chopped(account->reference.isEmpty() ? 0 : 1);
        while (!parent.isEmpty() && !slotOf.contains(parent))
            parent.chop(1);
        children[parent].append(account);
    }
    // 3. Code-unit order among siblings.
    for (auto it = children.begin(); it != children.end(); ++it)
        std::sort(it->begin(), it->end(), byReference);

    // 4. Pre-order walk, entering only the open nodes.
    struct Walk {
        const QHash<QString, QList<const Account*>>& children;
        const QSet<QString>& expanded;
        QList<AccountTreeRow>& rows;

        void add(const Account* account)
        {
            // An empty number is the roots' key, never a node's own children.
            const auto kids =
                account->reference.isEmpty() ? children.cend() : children.constFind(account->reference);
            AccountTreeRow row;
            row.account = account;
            row.expandable = kids != children.cend() && !kids->isEmpty();
            row.expanded = expanded.contains(account->reference);
            row.onToggle = AccountToggle::toggle;
            row.canOpen = account->isReal;
            rows.append(row);
            if (row.expandable && row.expanded)
                for (const Account* child : *kids)
                    add(child);
        }
    } walk{children, expanded, rows};
    for (const Account* root : children.value(QString()))
        walk.add(root);
    return rows;
}
