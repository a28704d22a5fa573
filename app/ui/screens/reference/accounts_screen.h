#pragma once

#include "account_tree.h"
#include "core/content/content_graph.h"
#include "ui/kit/row_list_view.h"
#include "ui/kit/themed.h"
#include "ui/scaffold/page.h"

#include <QAbstractButton>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class AccountTreeModel;
class Providers;

// One button of the view selector: the current view sits on the primary
// container colour.
class AccountsViewButton : public ui::Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit AccountsViewButton(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The list of the tree. From the keyboard: Up and Down move between rows,
// Right opens a closed node and Left closes an open one, Enter opens the
// account (or does what a tap does on a row without a page), Space taps.
class AccountTreeView : public ui::RowListView {
    Q_OBJECT
public:
    using RowListView::RowListView;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The chart of accounts at "/reference/accounts": the full tree, the classes
// or the two-digit groups. The rows are a list view over a model, so a chart
// of thousands of accounts stays instant; opening a node inserts its rows.
class AccountsScreen : public ui::Page {
    Q_OBJECT
public:
    AccountsScreen(Providers& providers, const std::optional<QString>& view, QWidget* parent = nullptr);

    QString currentView() const { return _view; }
    const QSet<QString>& expanded() const { return _expanded; }
    QListView* list() const { return _list; }
    AccountTreeModel* model() const { return _model; }

protected:
    void corpusLoaded(const std::shared_ptr<const ContentGraph>& graph) override;

private:
    void setView(const QString& view);
    void rebuild();
    void toggle(int row);
    void open(int row);

    QString _view;
    QSet<QString> _expanded{QStringLiteral("1"), QStringLiteral("2")};
    std::shared_ptr<const ContentGraph> _graph;
    // The structure of the graph's chart, shared by the pages of the same graph.
    std::shared_ptr<const AccountTree> _tree;
    QList<AccountsViewButton*> _viewButtons;
    QListView* _list;
    AccountTreeModel* _model;
};
