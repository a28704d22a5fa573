/*
 * Shows the search page: the bar's field drives _query, and each keystroke, submit or chip tap
 * calls showBody. showBody builds a new body and swaps it into _bodyLayout. Nothing shows until
 * the corpus has loaded (corpusLoaded sets _graph). A query typed while the search index is
 * missing sets _awaitingIndex, and searchIndexReady rebuilds the body later. A blank query lists
 * the recent searches from the app state notifier. A change to that list rebuilds the body only
 * while the query is blank. Rows are TappableRows that push a route path, or refill the field for
 * a recent search.
 */
#include "search_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/search/search_engine.h"
#include "core/theme/spacing.h"
#include "data/models/app_state.h"
#include "search_app_bar.h"
#include "search_groups.h"
#include "state/app_state_notifier.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "tappable_row.h"
#include "ui/kit/button.h"
#include "ui/kit/chip.h"
#include "ui/kit/icon.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/kit/text_lines.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/favorite_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A heading of the list, 8 above and below.
ui::Text* heading(const QString& title)
{
    auto* text = new ui::Text(title, TextStyle::TitleMedium);
    text->setObjectName(u"searchHeading"_s);
    text->setHeading(true);
    text->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    return text;
}

ui::Text* rowTitle(const QString& title)
{
    auto* text = new ui::Text(title, TextStyle::BodyLarge);
    // A recent search is as the user typed it.
    text->setBreaksLongWords(true);
    // As narrow as the row, as tall as its lines: the policy keeps the height-for-width a wrapped label has.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    text->setSizePolicy(policy);
    return text;
}

// An account number in a column as wide as four digits, so that the titles
// of the rows line up; it follows the text size.
class AccountNumber : public ui::Text {
public:
    explicit AccountNumber(const QString& number)
        : Text(number, TextStyle::BodyMedium)
    {
    }
    QSize sizeHint() const override
    {
        const QSize own = Text::sizeHint();
        // Taking the larger width lets a reference longer than the column show whole, while
        // shorter ones pad out to the column.
        return QSize(std::max(own.width(), int(std::ceil(ui::numberColumnWidth(font(), text())))),
                     own.height());
    }
    // With the minimum equal to the hint, the layout cannot squeeze the column and break the
    // alignment of titles.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A scrolling column with 16 around it, its rows from the top.
ui::ScrollArea* scrollingColumn(QVBoxLayout*& column)
{
    // The caller gets the inner layout through the reference parameter and fills it; the scroll
    // area takes the inner widget.
    auto* inner = new QWidget;
    column = new QVBoxLayout(inner);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    column->setSpacing(0);
    return new ui::ScrollArea(inner);
}

} // namespace

SearchScreen::SearchScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
    , _filter(searchFilters().first())
    , _appBar(new SearchAppBar)
    , _chips(new QButtonGroup(this))
{
    setObjectName(u"searchScreen"_s);
    connect(_appBar, &SearchAppBar::backRequested, this, [this] { goBack(RoutePaths::home()); });
    // Any change of text rebuilds the body, including setText from a tapped recent search, without
    // recording a search.
    connect(field(), &QLineEdit::textChanged, this, &SearchScreen::setQuery);
    // Only Return records the query as a recent search.
    connect(field(), &QLineEdit::returnPressed, this, [this] { runSearch(field()->text()); });
    setAppBar(_appBar, {buildFilterBar()});
    // The page opens with the keyboard in the field.
    setFocusProxy(field());
    // Watched for the Down key, which eventFilter handles.
    field()->installEventFilter(this);

    auto* body = new QWidget;
    _bodyLayout = new QVBoxLayout(body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    setContent(body);
    onStateChanged([this](const AppState& state, const AppState& previous) {
        // Results do not depend on the recent searches, so with a query typed a change to that
        // list leaves the body alone.
        if (state.recentSearches != previous.recentSearches && _query.trimmed().isEmpty())
            showBody();
    });
    followCorpus();
    // A query typed before the index had its first step gets its results now;
    // the later steps answer alike, so a shown result stands.
    connect(&providers.contentGraph(), &ContentGraphHolder::searchIndexReady, this, [this] {
        if (_awaitingIndex)
            showBody();
    });
}

QLineEdit* SearchScreen::field() const
{
    return _appBar->field();
}

QWidget* SearchScreen::buildFilterBar()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::md, 0, Spacing::md, 0);
    layout->setSpacing(Spacing::xs);
    // Exclusive, so checking one chip unchecks the one before.
    _chips->setExclusive(true);
    for (const QString& label : searchFilters()) {
        auto* chip = new ui::ChoiceChip(label);
        chip->setChecked(label == _filter);
        _chips->addButton(chip);
        layout->addWidget(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, label] {
            // Tapping the chip already chosen skips a rebuild.
            if (label == _filter)
                return;
            _filter = label;
            showBody();
        });
    }
    // The stretch keeps the chips packed at the left when the row is wider than they are.
    layout->addStretch(1);
    // The chips scroll sideways when the window is narrower than the row; the vertical bar stays
    // off so the row keeps one height.
    auto* scroller = new ui::ScrollArea(row);
    scroller->setObjectName(u"searchFilters"_s);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setMinimumHeight(48);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return scroller;
}

void SearchScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // The graph itself is not searched here; holding it only lets showBody start, while results
    // come from the holder's search index.
    _graph = graph;
    showBody();
}

QWidget* SearchScreen::corpusErrorView(const QString& error)
{
    auto* text = new ui::Text(u"Erreur de chargement : "_s + error, TextStyle::BodyLarge);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && _shownBody)
        if (auto* first = _shownBody->findChild<TappableRow*>()) {
            // findChild's first match gets focus and the key is consumed; with no row, or no body
            // yet, the key goes to Page as usual.
            first->setFocus(Qt::TabFocusReason);
            return true;
        }
    return Page::eventFilter(watched, event);
}

void SearchScreen::setQuery(const QString& query)
{
    _query = query;
    showBody();
}

void SearchScreen::runSearch(const QString& text)
{
    setQuery(text);
    // "  loi " is recorded as "loi", and a blank query records nothing, while the query searched
    // stays as typed.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        providers().appStateNotifier().addRecentSearch(trimmed);
}

// The body is worked out anew from the query, the filter and the recent
// searches at each change: there is no cache to go stale.
void SearchScreen::showBody()
{
    // Cleared first, so only a search that again lacks the index leaves it set.
    _awaitingIndex = false;
    // Before the corpus loads nothing is built; corpusLoaded calls showBody again, which also
    // searches a query typed meanwhile.
    if (!_graph)
        return;
    QWidget* body;
    // A query of only spaces counts as blank and lists the recent searches.
    if (_query.trimmed().isEmpty()) {
        body = buildRecentSearches(providers().appStateNotifier().state().recentSearches);
    } else {
        const std::shared_ptr<const SearchIndex> index = providers().contentGraph().searchIndex();
        if (!index) {
            _awaitingIndex = true;
            return;
        }
        const SearchResults results = searchAll(_query, *index);
        // The no-result view only covers a search with no hit at all. With hits only among texts
        // under "Comptes", the list shows the "Comptes" heading alone; under "États" it is empty.
        body = results.total() == 0 ? buildNoResult() : buildResults(results);
    }
    // The old body may hold the row being tapped: it goes once the tap returns.
    if (_shownBody) {
        _shownBody->hide();
        _shownBody->deleteLater();
    }
    _shownBody = body;
    // The new body goes below the old one in the layout; the old one is hidden, so only the new
    // one shows until it is deleted.
    _bodyLayout->addWidget(body);
    // At once, not on the next turn of the event loop: this keystroke's frame shows it.
    body->show();
}

QWidget* SearchScreen::buildRecentSearches(const QStringList& searches)
{
    if (searches.isEmpty())
        return new ui::EmptyState(u"search"_s, u"Recherchez un compte, un article ou un mot-clé"_s);
    QVBoxLayout* column;
    ui::ScrollArea* list = scrollingColumn(column);
    list->setObjectName(u"searchRecent"_s);
    column->addWidget(heading(u"Recherches récentes"_s));
    for (const QString& search : searches) {
        auto* row = new TappableRow(search);
        auto* icon = new ui::IconView(u"history"_s);
        icon->setColorRole(ColorRole::OnSurfaceVariant);
        row->row()->addWidget(icon);
        row->row()->addWidget(rowTitle(search), 1);
        // The button's text names the search it removes, so each close button reads differently.
        auto* remove = new ui::IconButton(u"close"_s, u"Retirer "_s + search);
        row->row()->addWidget(remove);
        connect(row, &TappableRow::activated, this, [this, search] {
            // setText already rebuilds the body through textChanged; runSearch then sets the same
            // query and records it.
            field()->setText(search);
            runSearch(search);
        });
        connect(remove, &QAbstractButton::clicked, this,
                [this, search] { providers().appStateNotifier().removeRecentSearch(search); });
        column->addWidget(row);
    }
    column->addStretch(1);
    return list;
}

QWidget* SearchScreen::buildNoResult()
{
    auto* report = new ui::Button(u"Signaler un contenu manquant"_s, ui::Button::Variant::Text);
    connect(report, &QAbstractButton::clicked, this, [this] { router().push(RoutePaths::help()); });
    return new ui::EmptyState(u"search_off"_s, u"Aucun résultat"_s,
                              u"Essayez un autre mot-clé ou un numéro de compte."_s, report);
}

QWidget* SearchScreen::buildResults(const SearchResults& results)
{
    QVBoxLayout* column;
    ui::ScrollArea* list = scrollingColumn(column);
    list->setObjectName(u"searchResults"_s);
    // Captures column by reference; it is only called inside this function, while column is still
    // set.
    const auto addRow = [&](TappableRow* row, const QString& path) {
        connect(row, &TappableRow::activated, this, [this, path] { router().push(path); });
        column->addWidget(row);
    };
    for (const SearchGroup group : visibleSearchGroups(results, _filter)) {
        switch (group) {
        case SearchGroup::Accounts:
            column->addWidget(heading(u"Comptes"_s));
            for (const ScoredResult<Account>& hit : results.accounts) {
                const Account& account = hit.item;
                // The row's own text joins reference and title with one space, e.g. "512 Stocks".
                auto* row = new TappableRow(account.reference + u' ' + account.title);
                row->row()->addWidget(new AccountNumber(account.reference));
                row->row()->addWidget(rowTitle(account.title), 1);
                // The star is bound to the account's id, title and reference under the kind
                // "account".
                row->row()->addWidget(new ui::FavoriteButton(providers().appStateNotifier(), u"account"_s,
                                                             account.id, account.title, account.reference));
                addRow(row, RoutePaths::account(account.id));
            }
            break;
        case SearchGroup::Texts:
            column->addWidget(heading(u"Textes"_s));
            for (const ScoredResult<TextItem>& hit : results.texts) {
                const TextItem& text = hit.item;
                auto* row = new TappableRow(text.title);
                // Stacks the title over the text's kind, with no gap, as one stretching column of
                // the row.
                auto* lines = new QVBoxLayout;
                lines->setSpacing(0);
                lines->addWidget(rowTitle(text.title));
                auto* kind = new ui::Text(text.kind, TextStyle::BodyMedium);
                kind->setColorRole(ColorRole::MutedText);
                lines->addWidget(kind);
                row->row()->addLayout(lines, 1);
                addRow(row, RoutePaths::text(text.id));
            }
            break;
        case SearchGroup::Statements:
            column->addWidget(heading(u"États"_s));
            for (const ScoredResult<FinancialStatement>& hit : results.statements) {
                const FinancialStatement& statement = hit.item;
                auto* row = new TappableRow(statement.title);
                row->row()->addWidget(rowTitle(statement.title), 1);
                addRow(row, RoutePaths::statement(statement.id));
            }
            break;
        }
    }
    // The stretch keeps the rows at the top when they are shorter than the view.
    column->addStretch(1);
    return list;
}
