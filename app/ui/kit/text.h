#pragma once

#include "core/theme/app_typography.h"
#include "core/theme/color_role.h"
#include "themed.h"

#include <QLabel>

namespace ui {

// A label in one style of the type scale and one colour of the theme.
class Text : public Themed<QLabel> {
    Q_OBJECT
public:
    explicit Text(const QString& text = {}, TextStyle style = TextStyle::BodyMedium,
                  QWidget* parent = nullptr);

    void setTextStyle(TextStyle style);
    void setColorRole(ColorRole role);
    // An explicit colour wins over the role.
    void setColor(const QColor& color);
    void setWeight(int weight);
    void setItalic(bool italic);
    TextStyle textStyle() const { return _style; }
    // Marks the text as a heading for assistive technologies.
    void setHeading(bool heading);
    bool isHeading() const { return _heading; }

protected:
    void themeChanged() override;

private:
    void applyTheme();

    TextStyle _style;
    ColorRole _role = ColorRole::OnSurface;
    QColor _color;
    int _weight = 0;
    bool _italic = false;
    bool _heading = false;
};

} // namespace ui
