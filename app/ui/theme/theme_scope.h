#pragma once

#include "core/theme/app_theme.h"

#include <QObject>

class QWidget;

namespace ui {

// Gives a subtree a theme of its own (the sepia readers). The user's text
// scale still comes from the application's theme.
class ThemeScope : public QObject {
    Q_OBJECT
public:
    static void setTheme(QWidget* widget, const AppTheme& theme);
    static void clearTheme(QWidget* widget);
    // The nearest scope at or above `widget`, or null.
    static const ThemeScope* find(const QWidget* widget);

    const AppTheme& theme() const { return _effective; }

private:
    ThemeScope(QWidget* widget, const AppTheme& theme);
    void apply();

    QWidget* _widget;
    AppTheme _theme;
    AppTheme _effective;
};

// The theme of a widget: its nearest scope's, else the application's.
const AppTheme& currentTheme(const QWidget* widget);

// The reader colour set of the nearest theme; every theme carries one.
const ReaderColors& readerColorsOf(const QWidget* widget);

} // namespace ui
