#pragma once

#include "core/theme/app_theme.h"

#include <QObject>
#include <QPalette>

class QVariantAnimation;
class QWidget;

namespace ui {

// The application's theme, applied live to the whole interface: the palette
// and font of the stock widgets, then one theme-change event to every
// widget and the themeChanged signal. Colour changes blend over 200 ms
// unless animations are off.
class ThemeController : public QObject {
    Q_OBJECT
public:
    static ThemeController& instance();

    // The theme shown now (a blend while animating).
    const AppTheme& theme() const { return _shown; }
    // The theme being animated to.
    const AppTheme& target() const { return _target; }

    void setTheme(const AppTheme& theme, bool animated = true);
    bool isAnimating() const;
    // Drives the blend by hand (tests): 0 shows the start, 1 the target.
    void setAnimationProgress(double t);

signals:
    void themeChanged();

private:
    ThemeController();
    void show(const AppTheme& theme);

    AppTheme _from;
    AppTheme _target;
    AppTheme _shown;
    QVariantAnimation* _animation;
    bool _installed = false;
};

// The theme the root shows for the user's display settings: light or dark
// (with the high-contrast outline when asked), scaled for the window width,
// with the text scale percent ÷ 100.
AppTheme rootTheme(bool dark, bool highContrast, double windowWidth, int textScalePercent);

// The palette stock widgets take from a theme.
QPalette paletteFor(const AppTheme& theme);

// Sends the theme-change event to `root` and all its descendants and repaints
// them; `metrics` also asks layouts to measure again.
void notifyThemeChanged(QWidget* root, bool metrics);

// The type of the event every widget gets when its theme changes.
int themeChangeEventType();

} // namespace ui
