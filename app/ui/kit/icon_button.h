#pragma once

#include "core/theme/color_role.h"
#include "themed.h"

#include <QAbstractButton>

namespace ui {

// A round icon button with a tooltip; 48 × 48 touch target around an icon of
// the theme's icon size. When checkable, the checked state shows the filled
// form of the icon (or `setCheckedIconName`).
class IconButton : public Themed<QAbstractButton> {
    Q_OBJECT
public:
    explicit IconButton(const QString& iconName, const QString& tooltip = {}, QWidget* parent = nullptr);

    void setIconName(const QString& name);
    void setCheckedIconName(const QString& name);
    void setColorRole(ColorRole role);
    // An explicit colour wins over the role.
    void setIconColor(const QColor& color);
    void setFilled(bool filled);
    // 0: the theme's icon size.
    void setIconPixelSize(double size);
    QString iconName() const { return _name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void themeChanged() override { updateGeometry(); }

private:
    double resolvedIconSize() const;

    QString _name;
    QString _checkedName;
    ColorRole _role = ColorRole::OnSurfaceVariant;
    QColor _color;
    bool _filled = false;
    double _size = 0;
};

} // namespace ui
