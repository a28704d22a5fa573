/*
 * Shows the progress page. The constructor sets the app bar, subscribes to state changes, then
 * asks for the corpus; corpusLoaded stores the graph and draws. showSummary reads the current
 * state and replaces the content with either an empty state or a summary built by
 * ProgressSummary::of. State changes redraw only once the graph is present and the mastery map or
 * the sessions no longer share their data with the previous state.
 */
#include "progress_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/theme/spacing.h"
#include "stat_tile.h"
#include "state/app_state_notifier.h"
#include "state/providers.h"
#include "ui/kit/button.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"
#include "ui/shell/plain_app_bar.h"
#include "ui/widgets/empty_state.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget* themeRow(const ThemeProgress& theme)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Each row is the theme name followed by mastered over records, e.g. "3/10".
    layout->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
    layout->setSpacing(Spacing::md);
    auto* title = new ui::Text(theme.theme, TextStyle::BodyLarge);
    title->setWordWrap(true);
    // Stretch 1 gives the title the spare width, so the count stays at the right edge and long
    // theme names wrap.
    layout->addWidget(title, 1);
    layout->addWidget(new ui::Text(QString::number(theme.mastered) + u'/' + QString::number(theme.records),
                                   TextStyle::BodyMedium));
    return row;
}

} // namespace

ProgressScreen::ProgressScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("progressScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Mes progrès"), router(), RoutePaths::profile()));
    onStateChanged([this](const AppState& state, const AppState& previous) {
        // The _graph test keeps showSummary from dereferencing a null graph before the corpus
        // arrives. Comparing shared data skips the rebuild for changes that leave mastery and
        // sessions untouched, such as favourites.
        if (_graph && (!state.mastery.isSharedWith(previous.mastery) ||
                       !state.sessions.isSharedWith(previous.sessions)))
            showSummary();
    });
    followCorpus();
}

void ProgressScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    _graph = graph;
    showSummary();
}

void ProgressScreen::showSummary()
{
    const AppState& state = providers().appStateNotifier().state();
    // Only mastery is checked: sessions without a single mastery record still show the empty
    // state.
    if (state.mastery.isEmpty()) {
        setContent(new ui::EmptyState(QStringLiteral("search"),
                                      QStringLiteral("Aucune donnée pour le moment"),
                                      QStringLiteral("Répondez à des exercices pour voir vos progrès ici.")));
        return;
    }
    // Each call builds a new widget tree and hands it to setContent.
    setContent(buildSummary(ProgressSummary::of(*_graph, state.mastery, state.sessions)));
}

QWidget* ProgressScreen::buildSummary(const ProgressSummary& summary)
{
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    list->setSpacing(Spacing::xs);

    const QList<std::pair<QString, QString>> tiles{
        {QStringLiteral("Taux de réussite"),
         summary.successRate ? QString::number(*summary.successRate) + QStringLiteral(" %")
                             : QStringLiteral("—")},
        {QStringLiteral("Questions traitées"), QString::number(summary.records)},
        {QStringLiteral("Maîtrisées"), QString::number(summary.mastered)},
        {QStringLiteral("À revoir"), QString::number(summary.toReview)},
        {QStringLiteral("Sessions"), QString::number(summary.sessions)},
    };
    QList<StatTile*> shown;
    for (const auto& [label, value] : tiles)
        shown << new StatTile(label, value);
    // Five tiles give the grid three rows, with the last tile alone in the left column.
    list->addWidget(new StatGrid(shown));
    list->addSpacing(Spacing::md);

    auto* heading = new ui::Text(QStringLiteral("Détail par thème"), TextStyle::TitleMedium);
    heading->setHeading(true);
    list->addWidget(heading);
    // Themes come in the summary's order, that is their first occurrence in the corpus.
    for (const ThemeProgress& theme : summary.themes)
        list->addWidget(themeRow(theme));

    // The review button appears only when at least one record is to be reviewed; it pushes the
    // errors session.
    if (summary.toReview > 0) {
        auto* review =
            new ui::Button(QStringLiteral("Revoir les exercices à revoir"), ui::Button::Variant::Filled);
        connect(review, &QAbstractButton::clicked, this,
                [this] { router().push(RoutePaths::errorsSession()); });
        list->addSpacing(Spacing::xs);
        // AlignLeft keeps the button at its own width instead of the column's.
        list->addWidget(review, 0, Qt::AlignLeft);
    }
    list->addStretch();
    return new ui::ScrollArea(content);
}
