#pragma once

#include "themed.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace ui {

// A surface with a 1-pixel border and rounded corners; holds a column.
class Card : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr);

    // The card's column, with the given padding on every side (16 by default).
    QVBoxLayout* column() const { return _column; }
    void setPadding(int padding);
    // Adds a widget to the column.
    void add(QWidget* widget);
    enum class Edge { None, Border };
    // A fill of that colour in place of the card colour; without the card's
    // border unless `edge` keeps it.
    void setFillRole(ColorRole role, Edge edge = Edge::None);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* _column;
    std::optional<ColorRole> _fill;
    Edge _fillEdge = Edge::None;
};

// A line of the border colour, one pixel thick.
class Divider : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation _orientation;
};

} // namespace ui
