#pragma once

#include "ui/kit/card.h"

#include <QHash>
#include <QList>

// One figure of the progress page: the value above its label, on a card.
class StatTile : public ui::Card {
    Q_OBJECT
public:
    StatTile(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// Tiles in two columns, 8 apart both ways, each twice as wide as high (or
// as high as its texts need, when they grow with the text size).
class StatGrid : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit StatGrid(const QList<StatTile*>& tiles, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Neither wraps a text at a width the grid does not have: the height
    // it is laid out at comes from heightForWidth().
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int gap = 8;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void themeChanged() override;

private:
    int rows() const { return int((_tiles.size() + 1) / 2); }
    int gridHeight(int tileHeight) const;
    int tileHeight(int tileWidth) const;

    QList<StatTile*> _tiles;
    // Tile height by tile width: a layout pass asks for the same widths many
    // times, and each answer wraps every tile's texts. Cleared with the theme
    // (the text size) that the tiles' texts follow.
    mutable QHash<int, int> _tileHeights;
};
