/*
 * Holds the flat rows of the accounts list and reports each change as model signals. setRows
 * compares a whole new list with the current one by account pointer. toggleNode splices one node's
 * descendants in or out using the tree and the already toggled expanded set. data serves each row
 * to the row delegate through its roles.
 */
#include "account_tree_model.h"

#include "ui/widgets/account_row.h"

#include <algorithm>

namespace {
// Rows are matched by account pointer; these fields can change while the row stays, needing only a
// repaint.
bool sameFlags(const AccountTreeRow& a, const AccountTreeRow& b)
{
    return a.expanded == b.expanded && a.expandable == b.expandable && a.onToggle == b.onToggle &&
           a.canOpen == b.canOpen;
}
} // namespace

void AccountTreeModel::setRows(QList<AccountTreeRow> rows)
{
    const qsizetype oldCount = _rows.size();
    const qsizetype newCount = rows.size();
    qsizetype prefix = 0;
    // Finds the common prefix and suffix, with the suffix capped so it never overlaps the prefix.
    // For example, old A B C D and new A B X Y C D give prefix 2 and suffix 2: nothing is removed
    // and two rows are inserted at 2.
    while (prefix < oldCount && prefix < newCount && _rows[prefix].account == rows[prefix].account)
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           _rows[oldCount - 1 - suffix].account == rows[newCount - 1 - suffix].account)
        ++suffix;

    // Rows kept in place whose flags changed (the node that was opened or closed).
    QList<int> changed;
    for (qsizetype i = 0; i < prefix; ++i)
        if (!sameFlags(_rows[i], rows[i]))
            changed.append(int(i));
    // Suffix rows are reported at their new positions, where they sit once the change is made.
    for (qsizetype i = 0; i < suffix; ++i)
        if (!sameFlags(_rows[oldCount - 1 - i], rows[newCount - 1 - i]))
            changed.append(int(newCount - 1 - i));

    const qsizetype removed = oldCount - prefix - suffix;
    const qsizetype inserted = newCount - prefix - suffix;
    if (removed > 0) {
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        _rows.remove(prefix, removed);
        endRemoveRows();
    }
    // After the removal the model holds exactly the prefix and suffix rows, so swapping in the new
    // list inside the insert bracket adds only the middle.
    if (inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        _rows = std::move(rows);
        endInsertRows();
    } else {
        _rows = std::move(rows);
    }
    for (const int row : changed)
        emit dataChanged(index(row), index(row));
}

void AccountTreeModel::toggleNode(int row, const AccountTree& tree, const QSet<QString>& expanded)
{
    if (row < 0 || row >= _rows.size())
        return;
    AccountTreeRow& node = _rows[row];
    // `expanded` already has the node toggled, so membership gives the direction; a row already in
    // that state is left alone.
    const bool opening = expanded.contains(node.account->reference);
    if (node.expanded == opening)
        return;
    const QList<AccountTreeRow> below =
        node.expandable ? tree.rowsBelow(*node.account, expanded) : QList<AccountTreeRow>();
    node.expanded = opening;
    if (!below.isEmpty()) {
        // The node's descendants keep their own state, so what it shows when
        // open is what it showed before it was closed.
        const int first = row + 1;
        const int last = row + int(below.size());
        if (opening) {
            beginInsertRows({}, first, last);
            _rows.insert(first, below.size(), {});
            std::copy(below.begin(), below.end(), _rows.begin() + first);
            endInsertRows();
        } else {
            beginRemoveRows({}, first, last);
            _rows.remove(first, below.size());
            endRemoveRows();
        }
    }
    emit dataChanged(index(row), index(row));
}

int AccountTreeModel::rowOf(const QString& reference) const
{
    for (qsizetype i = 0; i < _rows.size(); ++i)
        if (_rows[i].account->reference == reference)
            return int(i);
    return -1;
}

int AccountTreeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant AccountTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const AccountTreeRow& row = _rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Display and accessible text are the number, a space and the title, e.g. "601 Achats".
        return row.account->reference + u' ' + row.account->title;
    case ui::AccountRowDelegate::AccountRole:
        return QVariant::fromValue(*row.account);
    case ui::AccountRowDelegate::ExpandedRole:
        return row.expanded;
    case ui::AccountRowDelegate::ExpandableRole:
        return row.expandable;
    case ui::AccountRowDelegate::HasOpenRole:
        return row.canOpen;
    case ui::AccountRowDelegate::HasToggleRole:
        return row.onToggle != AccountToggle::none;
    default:
        return {};
    }
}
