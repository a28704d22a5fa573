#include "stat_tile.h"

#include "ui/kit/text.h"

#include <QVBoxLayout>

#include <algorithm>

StatTile::StatTile(const QString& label, const QString& value, QWidget* parent)
    : Card(parent)
{
    column()->setSpacing(0);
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
    return _tileHeights[tileWidth] = std::max(tileWidth / 2, needed);
}

void StatGrid::themeChanged()
{
    _tileHeights.clear();
    updateGeometry();
}

int StatGrid::heightForWidth(int width) const
{
    const int rows = int((_tiles.size() + 1) / 2);
    return rows == 0 ? 0 : rows * tileHeight((width - gap) / 2) + (rows - 1) * gap;
}

void StatGrid::resizeEvent(QResizeEvent*)
{
    const int tileWidth = (width() - gap) / 2;
    const int height = tileHeight(tileWidth);
    for (qsizetype i = 0; i < _tiles.size(); ++i) {
        const int row = int(i / 2);
        const int column = int(i % 2);
        _tiles[i]->setGeometry(column * (tileWidth + gap), row * (height + gap), tileWidth, height);
    }
}
