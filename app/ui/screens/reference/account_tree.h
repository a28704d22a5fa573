#pragma once

#include "core/content/account.h"
#include "core/content/content_graph.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// What a tap on a row of the accounts tree does besides opening the account.
enum class AccountToggle {
    none,
    // Opens or closes the node in the full tree.
    toggle,
    // Switches to the full tree with only this class open.
    showClass,
};

// One row of the accounts tree, pointing into the corpus it was built from.
struct AccountTreeRow {
    const Account* account = nullptr;
    bool expanded = false;
    bool expandable = false;
    AccountToggle onToggle = AccountToggle::none;
    // Opening leads to the account's page.
    bool canOpen = false;

    bool operator==(const AccountTreeRow&) const = default;
};

// The chart of accounts as a tree over the flat, sorted list of the corpus.
// Passages sharing a number are folded into one (the one whose body carries
// the account's heading line wins, else the first); a number hangs under its
// longest proper prefix that is itself a number; siblings sort by code units.
// That structure is worked out once per list of accounts, so that opening or
// closing a node only walks what it shows. Widget-free.
class AccountTree {
public:
    static inline const QString fullView = QStringLiteral("full");
    static inline const QString classView = QStringLiteral("class");
    static inline const QString groupView = QStringLiteral("group");

    // One of the three view keys (exact), else "full".
    static QString viewFromKey(const std::optional<QString>& key);

    // The accounts must outlive the tree: the rows point into them.
    explicit AccountTree(const QList<Account>& accounts);

    // The tree of a graph's accounts, worked out once per graph: every
    // accounts page opened on the same corpus shares it. UI thread only.
    static std::shared_ptr<const AccountTree> of(const std::shared_ptr<const ContentGraph>& graph);

    // The rows for a view and an expanded set.
    QList<AccountTreeRow> rows(const QString& view, const QSet<QString>& expanded) const;
    // The rows the full view shows under `node` when it is open: its children
    // and, under each open one, theirs.
    QList<AccountTreeRow> rowsBelow(const Account& node, const QSet<QString>& expanded) const;

    // The rows built afresh from the accounts, structure included.
    static QList<AccountTreeRow> _buildTree(const QList<Account>& accounts, const QString& view,
                                            const QSet<QString>& expanded);

private:
    // A node's row, then, when it is open, the rows below it.
    void addNode(const Account* account, const QSet<QString>& expanded, QList<AccountTreeRow>& rows) const;
    // The sorted children of a number; empty for a leaf.
    const QList<const Account*>& childrenOf(const Account& account) const;

    // One passage per number, in the order numbers are first seen.
    QList<const Account*> _retained;
    // Children by parent number, each list sorted; "" holds the roots.
    QHash<QString, QList<const Account*>> _children;
};
