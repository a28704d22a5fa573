#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace ui::paint {

// Opacities of the interaction states over a component's content colour.
inline constexpr double hoverOpacity = 0.08;
inline constexpr double pressedOpacity = 0.10;
// Disabled containers and contents.
inline constexpr double disabledContainerOpacity = 0.12;
inline constexpr double disabledContentOpacity = 0.38;

QColor withAlpha(QColor color, double alpha);
// A colour as a style sheet writes it, alpha included.
QString cssColor(const QColor& color);

// The state layer's opacity for the given flags (pressed wins over hover).
// Keyboard focus has no layer: the window's focus ring shows it.
double stateOpacity(bool hovered, bool pressed);

// Fills `rect` with the state layer of the flags over the content colour.
void stateLayer(QPainter& painter, const QRectF& rect, const QColor& content, bool hovered, bool pressed);

// A rounded rectangle; radius none (negative) draws a pill.
QPainterPath roundedRect(const QRectF& rect, double radius);
// Rounded top corners, square bottom ones.
QPainterPath topRoundedRect(const QRectF& rect, double radius);

} // namespace ui::paint
