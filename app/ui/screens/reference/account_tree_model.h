#pragma once

#include "account_tree.h"

#include <QAbstractListModel>

// The rows of the accounts tree for a list view painted by AccountRowDelegate.
// A new set of rows is applied as the smallest change (rows kept at both ends,
// the middle replaced), so the view keeps its scroll position; opening or
// closing a node inserts or removes only the rows below it.
class AccountTreeModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<AccountTreeRow> rows);
    // Opens or closes the node at `row` of the full view of `tree`, whose
    // rows these are; `expanded` is the set with that node toggled.
    void toggleNode(int row, const AccountTree& tree, const QSet<QString>& expanded);
    const QList<AccountTreeRow>& rows() const { return _rows; }
    // The row showing a number, or -1.
    int rowOf(const QString& reference) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<AccountTreeRow> _rows;
};
