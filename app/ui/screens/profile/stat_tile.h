#pragma once

#include "ui/kit/card.h"

#include <QList>

// One figure of the progress page: the value above its label, on a card.
class StatTile : public ui::Card {
    Q_OBJECT
public:
    StatTile(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// Tiles in two columns, 8 apart both ways, each twice as wide as high (or
// as high as its texts need, when they grow with the text size).
class StatGrid : public QWidget {
    Q_OBJECT
public:
    explicit StatGrid(const QList<StatTile*>& tiles, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

    static constexpr int gap = 8;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int tileHeight(int tileWidth) const;

    QList<StatTile*> _tiles;
};
