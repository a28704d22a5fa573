#pragma once

#include <QColor>

// Colours the scheme's roles do not cover: verdicts, muted text, borders.
struct AppSemanticColors {
    QColor success;
    QColor onSuccess;
    QColor warning;
    QColor onWarning;
    QColor subtleSurface;
    QColor mutedText;
    QColor border;

    static AppSemanticColors light();
    static AppSemanticColors dark();
    static AppSemanticColors sepia();

    // Blend used while the theme animates; without another set, this one.
    AppSemanticColors lerp(const AppSemanticColors* other, double t) const;

    bool operator==(const AppSemanticColors&) const = default;
};
