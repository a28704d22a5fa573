#pragma once

#include "core/theme/color_role.h"
#include "themed.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ui {

// Material Symbols icons from the resource: `:/icons/<name>.svg` (outlined)
// and `:/icons/<name>-fill.svg` (filled), tinted with one colour.
namespace Icon {
// A tinted pixmap of `size` logical pixels at the device pixel ratio.
QPixmap pixmap(const QString& name, bool filled, const QColor& color, double size,
               qreal devicePixelRatio = 1.0);
// Paints an icon centred in `rect`.
void paint(QPainter& painter, const QRectF& rect, const QString& name, bool filled, const QColor& color);
bool exists(const QString& name);
} // namespace Icon

// An icon on its own, sized by the theme unless given a size.
class IconView : public Themed<QWidget> {
    Q_OBJECT
public:
    explicit IconView(const QString& name, QWidget* parent = nullptr);

    void setName(const QString& name);
    void setFilled(bool filled);
    void setColorRole(ColorRole role);
    // An explicit colour wins over the role (the favourite star's amber).
    void setColor(const QColor& color);
    // 0: the theme's icon size.
    void setIconSize(double size);

    QString name() const { return _name; }
    bool isFilled() const { return _filled; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double resolvedSize() const;

    QString _name;
    bool _filled = false;
    ColorRole _role = ColorRole::OnSurfaceVariant;
    QColor _color;
    double _size = 0;
};

} // namespace ui
