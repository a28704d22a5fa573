#pragma once

#include "ui/kit/card.h"

// One figure of the progress page: the value above its label, on a card
// twice as wide as high.
class StatTile : public ui::Card {
    Q_OBJECT
public:
    StatTile(const QString& label, const QString& value, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
};
