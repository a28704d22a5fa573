/*
 * Page for one statement. When the corpus loads, the page looks up its id and either shows a
 * missing message or builds a segmented selector above a stacked widget. Index 0 of the stack is
 * the readable view; index 1 is the table, which is added the first time it is asked for.
 * showTable keeps _table, the selector and the stack in step. The statement is copied into
 * _statement so that the table can be built on a later choice.
 */
#include "statement_view_screen.h"

#include "core/router/route_paths.h"
#include "core/theme/spacing.h"
#include "statement_readable_view.h"
#include "statement_table.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/segmented_control.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int viewMargin = Spacing::md;

// The table in a scrolling view with the outer margin of the readable view.
ui::ScrollArea* scrolling(QWidget* column, const QString& name)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(viewMargin, viewMargin, viewMargin, viewMargin);
    layout->setSpacing(0);
    layout->addWidget(column);
    layout->addStretch(1);
    auto* scroll = new ui::ScrollArea(content);
    scroll->setObjectName(name);
    return scroll;
}

} // namespace

StatementViewScreen::StatementViewScreen(Providers& providers, const QString& id, QWidget* parent)
    : ReaderPage(providers, RoutePaths::reference(QStringLiteral("etats")), parent)
    , _id(id)
{
    setObjectName(QStringLiteral("statementViewScreen"));
    followCorpus();
}

void StatementViewScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // statementById gives null for an unknown id, which leads to the missing page.
    const FinancialStatement* found = graph->statementById(_id);
    if (!found) {
        showMissing(QStringLiteral("État introuvable"));
        return;
    }
    showPage(*found);
}

void StatementViewScreen::showPage(const FinancialStatement& statement)
{
    _selector = new ui::SegmentedControl({QStringLiteral("Vue lisible"), QStringLiteral("Tableau")});
    _selector->setObjectName(QStringLiteral("statementViewSelector"));
    connect(_selector, &ui::SegmentedControl::segmentChosen, this,
            [this](int index) { showTable(index == 1); });
    auto* selectorRow = new QWidget;
    auto* selectorLayout = new QHBoxLayout(selectorRow);
    selectorLayout->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::xs, Spacing::xs);
    selectorLayout->addWidget(_selector);

    _views = new QStackedWidget;
    _views->addWidget(new StatementReadableView(statement));
    // The table may be built on a later choice, from this copy rather than from the graph.
    _statement = statement;

    // The selector is the page's control, not reading matter: outside the sepia scope.
    showReader({QStringLiteral("statement"), statement.id, statement.title, {}}, statement.title,
               Favorite::None, _views, nullptr, selectorRow);
    // Applies the kept choice: _table is false at first, so the page starts readable. If the
    // corpus loads again, the new stack is rebuilt on the view chosen before.
    showTable(_table);
}

void StatementViewScreen::showTable(bool table)
{
    _table = table;
    // The table is built when first asked for: most readers never open it.
    if (table && _views->count() == 1)
        _views->addWidget(scrolling(new StatementTable(_statement), QStringLiteral("statementTableView")));
    // Sets the selector too, so it agrees with the stack when showTable is called from showPage.
    _selector->setSelectedIndex(table ? 1 : 0);
    _views->setCurrentIndex(table ? 1 : 0);
}
