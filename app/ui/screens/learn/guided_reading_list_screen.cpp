/*
 * Lists every practice item of the loaded corpus as a tile, showing its question and difficulty
 * line, and pushes that item's reading route when a tile is activated. An empty corpus gets an
 * empty state instead.
 */
#include "guided_reading_list_screen.h"

#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "guided_reading_texts.h"
#include "ui/kit/list_tile_view.h"
#include "ui/shell/plain_app_bar.h"
#include "ui/widgets/empty_state.h"

GuidedReadingListScreen::GuidedReadingListScreen(Providers& providers, QWidget* parent)
    : Page(providers, parent)
{
    setObjectName(QStringLiteral("guidedReadingListScreen"));
    setAppBar(new PlainAppBar(QStringLiteral("Lecture guidée"), router()));
    followCorpus();
}

void GuidedReadingListScreen::corpusLoaded(const std::shared_ptr<const ContentGraph>& graph)
{
    // _ids is rebuilt alongside the tiles on each load, so row n of the list maps to _ids[n]; on
    // an empty corpus it stays empty.
    _ids.clear();
    if (graph->practiceItems.isEmpty()) {
        setContent(new ui::EmptyState(QStringLiteral("search"),
                                      QStringLiteral("Aucun contenu de lecture guidée pour le moment")));
        return;
    }
    QList<ui::ListTile> tiles;
    for (const PracticeItem& item : graph->practiceItems) {
        _ids << item.id;
        tiles.append({item.question, guided::difficultyLine(item), {}});
    }
    auto* list = new ui::ListTileView;
    list->setObjectName(QStringLiteral("guidedReadingList"));
    list->setAccessibleName(QStringLiteral("Lecture guidée"));
    list->setTitleMaxLines(2);
    list->setTiles(std::move(tiles));
    connect(list, &ui::ListTileView::tileActivated, this,
            [this](int row) { router().push(RoutePaths::guidedReading(_ids.value(row))); });
    setContent(list);
}
