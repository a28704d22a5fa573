#pragma once

#include <QColor>

// Colours of the readers: headings, teaching blocks, source blocks.
struct ReaderColors {
    QColor headingAccent;
    QColor headingBackground;
    QColor teachingAccent;
    QColor teachingBackground;
    QColor sourceForeground;
    QColor sourceBackground;

    static ReaderColors light();
    static ReaderColors dark();
    static ReaderColors sepia();

    // Blend used while the theme animates; without another set, this one.
    ReaderColors lerp(const ReaderColors* other, double t) const;

    bool operator==(const ReaderColors&) const = default;
};
