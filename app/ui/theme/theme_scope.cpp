/*
 * Keeps a map from widget to ThemeScope so that a subtree can be painted with a theme of its own
 * while still following the application's text scale. setTheme creates or reuses the scope for a
 * widget, stores the requested theme and applies it. apply merges the controller's text scale into
 * an effective theme, sets the widget's palette and font and notifies the subtree. currentTheme
 * walks up the parents to the nearest scoped widget and otherwise falls back to the controller's
 * theme. Each scope is a QObject child of its widget and leaves the map when it is destroyed.
 */
#include "theme_scope.h"

#include "theme_controller.h"

#include <QHash>
#include <QWidget>

namespace ui {

namespace {
// Scopes by widget: every paint looks its theme up, so the walk up the
// parents must be cheap, and is nearly free while no scope exists.
QHash<const QWidget*, ThemeScope*>& scopes()
{
    static QHash<const QWidget*, ThemeScope*> map;
    return map;
}
} // namespace

ThemeScope::ThemeScope(QWidget* widget, const AppTheme& theme)
    : QObject(widget)
    , _widget(widget)
    , _theme(theme)
{
    setObjectName(QStringLiteral("ThemeScope"));
    scopes().insert(widget, this);
    // Re-applies only when the application's text scale differs from the one last merged in, so
    // the scope keeps its own colours across application theme changes.
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this, [this] {
        if (_effective.textScale != ThemeController::instance().theme().textScale)
            apply();
    });
}

ThemeScope::~ThemeScope()
{
    scopes().remove(_widget);
}

void ThemeScope::setTheme(QWidget* widget, const AppTheme& theme)
{
    ThemeScope* scope = scopes().value(widget);
    if (!scope)
        scope = new ThemeScope(widget, theme);
    // A new scope already holds `theme`; this assignment is for an existing scope that is being
    // given a new one, which is then applied even if nothing changed.
    scope->_theme = theme;
    scope->apply();
}

void ThemeScope::clearTheme(QWidget* widget)
{
    ThemeScope* scope = scopes().value(widget);
    if (!scope)
        return;
    // Deleting first takes the entry out of the map, so the notified subtree resolves to an outer
    // scope or the application's theme. The default palette and font then let the widget inherit
    // from its parent again.
    delete scope;
    widget->setPalette(QPalette());
    widget->setFont(QFont());
    notifyThemeChanged(widget, true);
}

const ThemeScope* ThemeScope::find(const QWidget* widget)
{
    const auto& map = scopes();
    if (map.isEmpty())
        return nullptr;
    // The nearest scope wins, so a scope set on a descendant overrides one set on its ancestor.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (ThemeScope* scope = map.value(w))
            return scope;
    return nullptr;
}

void ThemeScope::apply()
{
    // theme() returns this merged copy, so callers see the application's text scale rather than
    // the one stored in `_theme`.
    _effective = _theme.withTextScale(ThemeController::instance().theme().textScale);
    _widget->setPalette(paletteFor(_effective));
    _widget->setFont(_effective.font(TextStyle::BodyMedium));
    notifyThemeChanged(_widget, true);
}

const AppTheme& currentTheme(const QWidget* widget)
{
    if (const ThemeScope* scope = ThemeScope::find(widget))
        return scope->theme();
    return ThemeController::instance().theme();
}

const ReaderColors& readerColorsOf(const QWidget* widget)
{
    return currentTheme(widget).readerColors;
}

} // namespace ui
