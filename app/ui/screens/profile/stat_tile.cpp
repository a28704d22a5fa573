/*
 * Lays out the progress figures. StatTile stacks a value over a label on a card. StatGrid places
 * its tiles by hand in two columns, computing one shared tile height from the width. It caches
 * that height per width until the theme changes.
 */
#include "stat_tile.h"

#include "ui/kit/text.h"

#include <QVBoxLayout>

#include <algorithm>

StatTile::StatTile(const QString& label, const QString& value, QWidget* parent)
    : Card(parent)
{
    column()->setSpacing(0);
    // The stretches above and below centre the texts vertically when the tile is taller than they
    // need.
    column()->addStretch();
    auto* figure = new ui::Text(value, TextStyle::HeadlineMedium);
    figure->setWordWrap(true);
    add(figure);
    auto* caption = new ui::Text(label, TextStyle::LabelMedium);
    caption->setColorRole(ColorRole::OnSurfaceVariant);
    caption->setWordWrap(true);
    add(caption);
    column()->addStretch();
}

StatGrid::StatGrid(const QList<StatTile*>& tiles, QWidget* parent)
    : Themed<QWidget>(parent)
    , _tiles(tiles)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (StatTile* tile : tiles)
        tile->setParent(this);
}

int StatGrid::tileHeight(int tileWidth) const
{
    if (const auto known = _tileHeights.constFind(tileWidth); known != _tileHeights.cend())
        return *known;
    int needed = 0;
    for (const StatTile* tile : _tiles)
        needed = std::max(needed, tile->heightForWidth(tileWidth));
    // e.g. a tile 160 wide is at least 80 high; if one tile's texts need 96 at that width, every
    // tile gets 96.
    return _tileHeights[tileWidth] = std::max(tileWidth / 2, needed);
}

void StatGrid::themeChanged()
{
    _tileHeights.clear();
    updateGeometry();
}

int StatGrid::gridHeight(int tileHeight) const
{
    // e.g. five tiles make 3 rows: 3 × 80 + 2 × 8 = 256.
    return rows() == 0 ? 0 : rows() * tileHeight + (rows() - 1) * gap;
}

int StatGrid::heightForWidth(int width) const
{
    // e.g. width 328 gives tiles (328 − 8) / 2 = 160 wide.
    return gridHeight(tileHeight((width - gap) / 2));
}

QSize StatGrid::sizeHint() const
{
    constexpr int width = 320;
    constexpr int tileWidth = (width - gap) / 2;
    // Uses the half-width height without asking the tiles: 320 wide gives tiles 156 wide and 78
    // high, so five tiles hint 3 × 78 + 16 = 250.
    return {width, gridHeight(tileWidth / 2)};
}

QSize StatGrid::minimumSizeHint() const
{
    // Until a layout gives the grid its width, width() is a default.
    return {0, testAttribute(Qt::WA_Resized) ? heightForWidth(this->width()) : 0};
}

void StatGrid::resizeEvent(QResizeEvent*)
{
    const int tileWidth = (width() - gap) / 2;
    const int height = tileHeight(tileWidth);
    // Index i fills row i / 2 and column i % 2; with an odd count the last tile sits alone on the
    // left.
    for (qsizetype i = 0; i < _tiles.size(); ++i) {
        const int row = int(i / 2);
        const int column = int(i % 2);
        _tiles[i]->setGeometry(column * (tileWidth + gap), row * (height + gap), tileWidth, height);
    }
}
