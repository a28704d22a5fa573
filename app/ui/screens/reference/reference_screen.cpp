/*
 * Builds the reference hub: an app bar with a search button, a tab bar, and a stacked widget with
 * one page per tab. The tab bar's index drives the stack, and route changes reach it through
 * followRoute and setTab. The accounts tab is fixed text. The statements and texts tabs stay empty
 * until corpusLoaded stores the graph and refills them. In the texts tab, each filter edit reruns
 * filterTexts and rebuilds the list. The list keeps `_passing` so that a tile's row maps back to a
 * position in the corpus.
 */
#include "reference_screen.h"

#include "core/router/route_paths.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/search/normalize_text.h"
#include "core/theme/spacing.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/list_tile_view.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/tab_bar.h"
#include "ui/kit/text.h"
#include "ui/kit/text_field.h"
#include "ui/shell/kestralon_app_bar.h"
#include "ui/widgets/empty_state.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The hub's outer margin, used by the accounts tab, the statement list and the texts filter and
// count.
constexpr int margin = Spacing::md;

// One way into the chart of accounts: `view` is the segment passed to RoutePaths::accounts, and
// `title` and `subtitle` fill the tile.
struct AccountsEntry {
    QString view;
    QString title;
    QString subtitle;
};

const QList<AccountsEntry>& accountsEntries()
{
    // Tiles are built in this order and the activation lambda indexes this list by row, so row i
    // opens entry i's view.
    static const QList<AccountsEntry> entries = {
        {QStringLiteral("full"), QStringLiteral("Vue complète"),
         QStringLiteral("Arborescence des comptes et sous-comptes")},
        {QStringLiteral("class"), QStringLiteral("Par classe"),
         QStringLiteral("Choisir une classe du plan comptable")},
        {QStringLiteral("group"), QStringLiteral("Par groupe"),
         QStringLiteral("Accéder directement aux groupes de comptes")},
    };
    return entries;
}

// A widget holding `child` with the hub's outer margin.
QWidget* withMargin(QWidget* child, int left, int top, int right, int bottom)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->addWidget(child);
    return box;
}

} // namespace

ReferenceScreen::ReferenceScreen(Providers& providers, std::optional<QString> tab, QWidget* parent)
    : Page(providers, parent)
    , _tab(std::move(tab))
{
    setObjectName(QStringLiteral("referenceScreen"));

    auto* search =
        new ui::IconButton(QStringLiteral("search"), QStringLiteral("Rechercher dans le référentiel"));
    search->setObjectName(QStringLiteral("referenceSearch"));
    connect(search, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::search()); });
    auto* appBar = new KestralonAppBar(providers, QStringLiteral("Référentiel"), {}, false, {search});

    // The tab order must match both the order of the pages added below and the numbers `_index`
    // returns: 0 Comptes, 1 États, 2 Textes.
    _tabs = new ui::TabBar({QStringLiteral("Comptes"), QStringLiteral("États"), QStringLiteral("Textes")});
    _tabs->setObjectName(QStringLiteral("referenceTabs"));

    _pages = new QStackedWidget;
    _pages->addWidget(buildAccountsTab());
    _pages->addWidget(buildStatementsTab());
    _pages->addWidget(buildTextsTab());
    // The stack is set once by hand because the connection below only follows later changes of the
    // tab bar.
    _tabs->setCurrentIndex(_index(_tab));
    _pages->setCurrentIndex(_tabs->currentIndex());
    connect(_tabs, &ui::TabBar::currentChanged, _pages, &QStackedWidget::setCurrentIndex);

    setAppBar(appBar, {_tabs});
    setContent(_pages);
    // Called after every widget that corpusLoaded and showTexts touch has been built.
    followCorpus();
}

// Comparing a std::optional with a string is false when the optional is empty, so no tab gives 0;
// "Etats" with a capital letter also gives 0.
int ReferenceScreen::_index(const std::optional<QString>& tab)
{
    if (tab == u"etats")
        return 1;
    if (tab == u"textes")
        return 2;
    return 0;
}

// The filter is normalised once, and each text's joined fields are normalised per text. For
// example, with three texts where only the second and third match, the result is {1, 2}, so list
// row 0 stands for textItems[1].
QList<qsizetype> ReferenceScreen::filterTexts(const QList<TextItem>& texts, const QString& filter)
{
    const QString q = normalizeText(filter);
    QList<qsizetype> passing;
    passing.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TextItem& text = texts[i];
        if (q.isEmpty() ||
            normalizeText(text.title + u' ' + text.reference + u' ' + text.sectionTitle).contains(q))
            passing.append(i);
    }
    return passing;
}

void ReferenceScreen::setTab(const std::optional<QString>& tab)
{
    // This compares with the last route value, not the visible tab. If the route says "textes" and
    // the user then picks Comptes, the same "textes" again leaves Comptes shown.
    if (tab == _tab)
        return;
    _tab = tab;
    // Only the tab bar is set here; its currentChanged signal moves the stack.
    _tabs->setCurrentIndex(_index(tab));
}

void ReferenceScreen::followRoute(const RouteMatch& match)
{
    setTab(match.queryParameter(QStringLiteral("tab")));
}

int ReferenceScreen::currentTab() const
{
    return _tabs->currentIndex();
}

// The accounts tab needs no corpus: its three tiles come from accountsEntries.
QWidget* ReferenceScreen::buildAccountsTab()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    const QString title = QStringLiteral("Plan comptable");
    column->addWidget(new ui::Text(title, TextStyle::HeadlineLarge));
    column->addSpacing(Spacing::xs);
    auto* intro = new ui::Text(
        QStringLiteral("Parcourez les classes, ouvrez les groupes et consultez le détail de chaque compte."),
        TextStyle::BodyMedium);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(Spacing::md);
    auto* views = new ui::ListTileView;
    views->setObjectName(QStringLiteral("referenceAccountViews"));
    views->setAccessibleName(title);
    views->setFitContent(true);
    QList<ui::ListTile> tiles;
    for (const AccountsEntry& entry : accountsEntries())
        tiles.append({entry.title, entry.subtitle, {}});
    views->setTiles(tiles);
    connect(views, &ui::ListTileView::tileActivated, this,
            [this](int row) { router().push(RoutePaths::accounts(accountsEntries()[row].view)); });
    column->addWidget(views);
    column->addStretch();
    return new ui::ScrollArea(content);
}

QWidget* ReferenceScreen::buildStatementsTab()
{
    _statements = new ui::ListTileView;
    _statements->setObjectName(QStringLiteral("referenceStatements"));
    _statements->setAccessibleName(QStringLiteral("États financiers"));
    // Before the corpus loads, `_graph` is null and the list is empty; the bound check keeps a
    // stale row from indexing past the statements.
    connect(_statements, &ui::ListTileView::tileActivated, this, [this](int row) {
        if (_graph && row < _graph->statements.size())
            router().push(RoutePaths::statement(_graph->statements[row].id));
    });
    _noStatements =
        new ui::EmptyState(QStringLiteral("search"), QStringLiteral("Aucun état disponible"),
                           QStringLiteral("Aucun état financier n’est présent dans le catalogue chargé."));
    _statementsStack = new QStackedWidget;
    // Stack index 0 holds the list and index 1 the empty state; showStatements picks one of them.
    _statementsStack->addWidget(withMargin(_statements, margin, margin, margin, margin));
    _statementsStack->addWidget(_noStatements);
    return _statementsStack;
}

QWidget* ReferenceScreen::buildTextsTab()
{
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _filter = new ui::TextField(QStringLiteral("Filtrer les textes"));
    _filter->setObjectName(QStringLiteral("referenceFilter"));
    _filter->setHint(QStringLiteral("Titre, référence ou section"));
    _filter->setLeadingIcon(QStringLiteral("search"));
    // The text is kept in `_filterText` so that a filter typed before the corpus loads still
    // applies when corpusLoaded calls showTexts.
    connect(_filter, &ui::TextField::textChanged, this, [this](const QString& text) {
        _filterText = text;
        showTexts();
    });
    column->addWidget(withMargin(_filter, margin, margin, margin, margin));

    _count = new ui::Text(QString(), TextStyle::LabelLarge);
    _count->setObjectName(QStringLiteral("referenceTextCount"));
    column->addWidget(withMargin(_count, margin, 0, margin, Spacing::xs));

    _texts = new ui::ListTileView;
    _texts->setObjectName(QStringLiteral("referenceTexts"));
    _texts->setAccessibleName(QStringLiteral("Textes"));
    connect(_texts, &ui::ListTileView::tileActivated, this, [this](int row) {
        // `row` is a position in the filtered list; `_passing` turns it back into the text's
        // position in the corpus.
        if (_graph && row < _passing.size())
            router().push(RoutePaths::text(_graph->textItems[_passing[row]].id));
    });
    _noTexts = new ui::EmptyState(QStringLiteral("search"), QStringLiteral("Aucun texte trouvé"),
                                  QStringLiteral("Essayez un autre titre ou une autre référence."));
    _textsStack = new QStackedWidget;
    _textsStack->addWidget(_texts);
    _textsStack->addWidget(_noTexts);
    // Stretch 1 gives the list, or its empty state, all the height below the filter and the count.
    column->addWidget(_textsStack, 1);
    return tab;
}

// The graph is shared, not copied; both corpus tabs are rebuilt from it, and the filter text and
// the chosen tab are kept.
void ReferenceScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    _graph = graph;
    showStatements();
    showTexts();
}

// The error text is not shown; every failure gives the same view.
QWidget* ReferenceScreen::corpusErrorView(const QString&)
{
    auto* retry = new ui::Button(QStringLiteral("Réessayer"), ui::Button::Variant::Filled);
    retry->setObjectName(QStringLiteral("referenceRetry"));
    connect(retry, &QAbstractButton::clicked, this, &ReferenceScreen::retryCorpus);
    return new ui::EmptyState(QStringLiteral("search"), QStringLiteral("Chargement impossible"),
                              QStringLiteral("Le référentiel ne peut pas être chargé."), retry);
}

void ReferenceScreen::showStatements()
{
    // `_graph` is dereferenced without a check; its only caller, corpusLoaded, sets it just
    // before.
    QList<ui::ListTile> tiles;
    tiles.reserve(_graph->statements.size());
    for (const FinancialStatement& statement : _graph->statements)
        tiles.append(
            {statement.title, QString::number(statement.sections.size()) + QStringLiteral(" rubriques"), {}});
    _statements->setTiles(tiles);
    _statementsStack->setCurrentIndex(tiles.isEmpty() ? 1 : 0);
}

void ReferenceScreen::showTexts()
{
    // The filter can change before any corpus has loaded; in that case nothing is shown yet.
    if (!_graph)
        return;
    // `_passing` is replaced before the tiles are set, so the activation lambda always maps rows
    // against the list on screen.
    _passing = filterTexts(_graph->textItems, _filterText);
    QList<ui::ListTile> tiles;
    tiles.reserve(_passing.size());
    for (const qsizetype i : _passing) {
        const TextItem& text = _graph->textItems[i];
        // A text without a section title shows its kind as the subtitle.
        tiles.append({text.title, text.sectionTitle.isEmpty() ? text.kind : text.sectionTitle, {}});
    }
    _texts->setTiles(tiles);
    // The count follows the filter, not the corpus: a filter that no text matches shows "0
    // texte(s)" above the empty state.
    _count->setText(QString::number(_passing.size()) + QStringLiteral(" texte(s)"));
    _textsStack->setCurrentIndex(_passing.isEmpty() ? 1 : 0);
}
