#pragma once

#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_scope.h"

#include <QEvent>

namespace ui {

// Base of the kit's components: `theme()` is the widget's current theme,
// looked up when it paints; themeChanged() runs when that theme changes.
template <class Base> class Themed : public Base {
public:
    using Base::Base;

    const AppTheme& theme() const { return currentTheme(this); }
    QColor color(ColorRole role) const { return theme().color(role); }

protected:
    virtual void themeChanged() {}

    bool event(QEvent* e) override
    {
        if (e->type() == themeChangeEventType()) {
            themeChanged();
            return true;
        }
        return Base::event(e);
    }
};

} // namespace ui
