#include "theme_scope.h"

#include "theme_controller.h"

#include <QWidget>

namespace ui {

ThemeScope::ThemeScope(QWidget* widget, const AppTheme& theme)
    : QObject(widget)
    , _widget(widget)
    , _theme(theme) {
    setObjectName(QStringLiteral("ThemeScope"));
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this, [this] {
        if (_effective.textScale != ThemeController::instance().theme().textScale)
            apply();
    });
}

void ThemeScope::setTheme(QWidget* widget, const AppTheme& theme) {
    auto* scope = widget->findChild<ThemeScope*>(QString(), Qt::FindDirectChildrenOnly);
    if (!scope)
        scope = new ThemeScope(widget, theme);
    scope->_theme = theme;
    scope->apply();
}

void ThemeScope::clearTheme(QWidget* widget) {
    auto* scope = widget->findChild<ThemeScope*>(QString(), Qt::FindDirectChildrenOnly);
    if (!scope)
        return;
    delete scope;
    widget->setPalette(QPalette());
    widget->setFont(QFont());
    notifyThemeChanged(widget, true);
}

const ThemeScope* ThemeScope::find(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* scope = w->findChild<ThemeScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
    return nullptr;
}

void ThemeScope::apply() {
    _effective = _theme.withTextScale(ThemeController::instance().theme().textScale);
    _widget->setPalette(paletteFor(_effective));
    _widget->setFont(_effective.font(TextStyle::BodyMedium));
    notifyThemeChanged(_widget, true);
}

const AppTheme& currentTheme(const QWidget* widget) {
    if (const ThemeScope* scope = ThemeScope::find(widget))
        return scope->theme();
    return ThemeController::instance().theme();
}

const ReaderColors& readerColorsOf(const QWidget* widget) {
    return currentTheme(widget).readerColors;
}

} // namespace ui
