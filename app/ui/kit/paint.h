#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace ui::paint {

// Opacities of the interaction states over a component's content colour.
inline constexpr double hoverOpacity = 0.08;
inline constexpr double pressedOpacity = 0.10;
inline constexpr double focusOpacity = 0.10;
// Disabled containers and contents.
inline constexpr double disabledContainerOpacity = 0.12;
inline constexpr double disabledContentOpacity = 0.38;

QColor withAlpha(QColor color, double alpha);

// The state layer's opacity for the given flags (pressed wins over hover).
double stateOpacity(bool hovered, bool pressed, bool focused);

// Fills `rect` with the state layer of the flags over the content colour.
void stateLayer(QPainter& painter, const QRectF& rect, const QColor& content, bool hovered, bool pressed,
                bool focused);

// A rounded rectangle; radius none (negative) draws a pill.
QPainterPath roundedRect(const QRectF& rect, double radius);
// Rounded top corners, square bottom ones.
QPainterPath topRoundedRect(const QRectF& rect, double radius);

// A focus ring two pixels outside the shape.
void focusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& color);

} // namespace ui::paint
