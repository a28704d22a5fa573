#pragma once

#include "core/theme/color_role.h"
#include "themed.h"

#include <QWidget>

namespace ui {

// A filled circle holding an icon (the empty state's and the sign-in frame's
// badge). Radius 28 unless told.
class IconCircle : public Themed<QWidget> {
    Q_OBJECT
public:
    IconCircle(const QString& iconName, ColorRole background, ColorRole foreground,
               QWidget* parent = nullptr);

    QString iconName() const { return _icon; }
    void setRadius(double radius);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    ColorRole _background;
    ColorRole _foreground;
    double _radius = 28;
};

} // namespace ui
