#pragma once

#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_scope.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

#include <type_traits>

namespace ui {

// Base of the kit's components: `theme()` is the widget's current theme,
// looked up when it paints; themeChanged() runs when that theme changes.
// A button among them is pressed by Enter as well as by Space.
template <class Base> class Themed : public Base {
public:
    using Base::Base;

    const AppTheme& theme() const { return currentTheme(this); }
    QColor color(ColorRole role) const { return theme().color(role); }

protected:
    virtual void themeChanged() {}

private:
    static bool isEnter(const QKeyEvent& key)
    {
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
               (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == themeChangeEventType()) {
            themeChanged();
            return true;
        }
        if constexpr (std::is_base_of_v<QAbstractButton, Base>) {
            if (e->type() == QEvent::KeyPress && isEnter(*static_cast<QKeyEvent*>(e)) && this->isEnabled()) {
                this->click();
                return true;
            }
        }
        return Base::event(e);
    }
};

} // namespace ui
