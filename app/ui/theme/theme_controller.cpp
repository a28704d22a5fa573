/*
 * Keeps one application-wide theme and pushes it into Qt: the style, palette, font, tooltip
 * palette, and a custom event sent down every top-level widget tree. setTheme either shows a theme
 * at once or blends to it. During a blend, _from and _target are the endpoints and _progress
 * drives AppTheme::lerp; fonts and sizes switch to the target's at once, and only colours move.
 * Every path ends in show(), which records the screen state in _shown and installs the style on
 * its first run.
 */
#include "theme_controller.h"

#include "ui/kit/menu.h"
#include "ui/motion.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWidget>

namespace ui {

namespace {

// Fusion, with the bullet "•" hiding the characters of a password field.
class ApplicationStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
// Length of a colour blend, in milliseconds.
constexpr int animationMs = 200;

QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// True when fonts or sizes differ, so layouts must measure again.
bool metricsDiffer(const AppTheme& a, const AppTheme& b)
{
    // Component styles are compared whole, so any change in them counts as a metric change.
    if (a.textScale != b.textScale || a.components != b.components)
        return true;
    for (int i = 0; i < textStyleCount; ++i) {
        const auto& x = a.textTheme.styles[i];
        const auto& y = b.textTheme.styles[i];
        if (x.has_value() != y.has_value())
            return true;
        // Only size, weight and line height matter here; a change of text colour alone does not.
        if (x && (x->fontSize != y->fontSize || x->weight != y->weight || x->height != y->height))
            return true;
    }
    return false;
}
bool sameColours(const AppTheme& a, const AppTheme& b)
{
    return a.colorScheme == b.colorScheme && a.pageBackground == b.pageBackground && a.fill == b.fill &&
           a.semanticColors == b.semanticColors && a.readerColors == b.readerColors;
}

// `sizes` with the colours of `colours` (text colours included).
AppTheme withColoursOf(AppTheme sizes, const AppTheme& colours)
{
    sizes.colorScheme = colours.colorScheme;
    sizes.pageBackground = colours.pageBackground;
    sizes.fill = colours.fill;
    sizes.semanticColors = colours.semanticColors;
    sizes.readerColors = colours.readerColors;
    // Text colours are copied only where both themes define the style; a style missing from either
    // keeps its own colour.
    for (int i = 0; i < textStyleCount; ++i)
        if (sizes.textTheme.styles[i] && colours.textTheme.styles[i])
            sizes.textTheme.styles[i]->color = colours.textTheme.styles[i]->color;
    return sizes;
}
} // namespace

int themeChangeEventType()
{
    // Registered on the first call only, so every caller gets the same event type.
    static const int type = QEvent::registerEventType();
    return type;
}

ThemeController& ThemeController::instance()
{
    static ThemeController* controller = new ThemeController;
    return *controller;
}

// All three states start as the light theme, but _installed is false, so the first setTheme shows
// its theme without blending, even when that theme equals the light theme.
ThemeController::ThemeController()
    : _from(AppTheme::light())
    , _target(_from)
    , _shown(_from)
    , _animation(new QVariantAnimation(this))
{
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(animationMs);
    // Each tick recomputes from both endpoints, so a change to _from or _target during a blend
    // shows on the next tick.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _progress = value.toDouble();
        show(AppTheme::lerp(_from, _target, _progress));
    });
}

void ThemeController::setTheme(const AppTheme& theme, bool animated)
{
    // Repeating the current target does nothing, except that a request without animation finishes
    // a running blend.
    if (_installed && theme == _target) {
        if (isAnimating() && !animated)
            setAnimationProgress(1.0);
        return;
    }
    if (isAnimating() && sameColours(theme, _target)) {
        // New sizes during a blend (the window was resized): keep blending.
        _target = theme;
        // _from takes the new sizes but keeps its colours, so lerp at the current _progress
        // carries on along the same colour path without a jump in size.
        _from = withColoursOf(theme, _from);
        show(AppTheme::lerp(_from, _target, _progress));
        return;
    }
    _animation->stop();
    // There is no blend on the first install, when motion is off, or when only sizes change; then
    // _from is set to the target and the theme shows at once.
    const bool blend = _installed && animated && motion::animationsEnabled() && !sameColours(_shown, theme);
    _target = theme;
    if (blend) {
        // Fonts and sizes switch at once; colours blend from those shown.
        _from = withColoursOf(theme, _shown);
        _progress = 0;
        _animation->start();
        show(AppTheme::lerp(_from, _target, 0.0));
        return;
    }
    _from = theme;
    show(_target);
}

bool ThemeController::isAnimating() const
{
    return _animation->state() == QAbstractAnimation::Running;
}

void ThemeController::setAnimationProgress(double t)
{
    _progress = t;
    // Reaching 1 stops the animation, so isAnimating turns false. A lower value is overridden by
    // the next tick if the animation is running.
    if (t >= 1.0)
        _animation->stop();
    show(AppTheme::lerp(_from, _target, t));
}

void ThemeController::show(const AppTheme& theme)
{
    // Before the first install, metrics always count as changed, so the first show sets the font
    // and relayouts everything.
    const bool metrics = !_installed || metricsDiffer(_shown, theme);
    _shown = theme;
    // For an application without widgets, only the recorded state and the signal change.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app) {
        if (!_installed) {
            // Fusion draws stock widgets from the palette alone.
            if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
                QApplication::setStyle(new ApplicationStyle(fusion));
            // Menus Qt makes itself (context menus) take the theme too.
            styleStockMenus();
        }
        QApplication::setPalette(paletteFor(theme));
        // The application font is reset only when sizes changed, not on each colour step of a
        // blend.
        if (metrics)
            QApplication::setFont(theme.font(TextStyle::BodyMedium));
        QPalette tip = QToolTip::palette();
        tip.setColor(QPalette::ToolTipBase, theme.colorScheme.inverseSurface());
        tip.setColor(QPalette::ToolTipText, theme.colorScheme.onInverseSurface());
        QToolTip::setPalette(tip);
        QToolTip::setFont(theme.font(TextStyle::BodySmall));
        for (QWidget* top : QApplication::topLevelWidgets())
            notifyThemeChanged(top, metrics);
    }
    // Setting this after the block above makes the style install run once; the signal fires on
    // every show, blend ticks included.
    _installed = true;
    emit themeChanged();
}

AppTheme rootTheme(bool dark, bool highContrast, double windowWidth, int textScalePercent)
{
    const AppTheme base = dark ? AppTheme::dark(highContrast) : AppTheme::light(highContrast);
    // Example: textScalePercent 125 gives a scale of 1.25, applied after the width-specific theme
    // from forWidth.
    return AppTheme::forWidth(base, windowWidth).withTextScale(textScalePercent / 100.0);
}

QPalette paletteFor(const AppTheme& theme)
{
    const AppColorScheme& s = theme.colorScheme;
    QPalette p;
    p.setColor(QPalette::Window, theme.pageBackground);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, theme.semanticColors.subtleSurface);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, theme.semanticColors.mutedText);
    p.setColor(QPalette::Button, s.surface);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::LinkVisited, s.primary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface());
    p.setColor(QPalette::ToolTipText, s.onInverseSurface());
    p.setColor(QPalette::Light, s.surface);
    p.setColor(QPalette::Midlight, theme.fill);
    p.setColor(QPalette::Mid, theme.semanticColors.border);
    p.setColor(QPalette::Dark, s.outline);
    p.setColor(QPalette::Shadow, alpha(s.shadow(), 0.3));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, alpha(s.onSurface, 0.38));
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, alpha(s.onSurface, 0.12));
    return p;
}

void notifyThemeChanged(QWidget* root, bool metrics)
{
    // Sent synchronously, parent first, so each parent handles the change before its children do.
    QEvent event(static_cast<QEvent::Type>(themeChangeEventType()));
    QCoreApplication::sendEvent(root, &event);
    if (metrics)
        root->updateGeometry();
    root->update();
    // Only QWidget children are visited; other QObject children are skipped.
    for (QObject* child : root->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            notifyThemeChanged(widget, metrics);
}

} // namespace ui
