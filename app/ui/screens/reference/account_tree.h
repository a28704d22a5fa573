#pragma once

#include "core/content/account.h"

#include <QList>
#include <QSet>
#include <QString>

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
};

// The chart of accounts as a tree, built afresh from the flat, sorted list of
// the corpus. Widget-free.
struct AccountTree {
    static inline const QString fullView = QStringLiteral("full");
    static inline const QString classView = QStringLiteral("class");
    static inline const QString groupView = QStringLiteral("group");

    // One of the three view keys (exact), else "full".
    static QString viewFromKey(const std::optional<QString>& key);

    // The rows for a view and an expanded set. Passages sharing a number are
    // folded into one (the one whose body carries the account's heading line
    // wins, else the first); a number hangs under its longest proper prefix
    // that is itself a number; siblings sort by code units.
    static QList<AccountTreeRow> _buildTree(const QList<Account>& accounts, const QString& view,
                                            const QSet<QString>& expanded);
};
