#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// A Material Symbols icon from the resources (":/icons/<name>.svg", or the
// filled form), drawn in one colour at a logical size for a device ratio.
QPixmap symbolPixmap(const QString& name, bool filled, const QColor& color, double size, qreal devicePixelRatio);
