/*
 * Holds the three fixed reader colour sets, each six colours for headings, teaching blocks and
 * source blocks, and blends one set toward another field by field with lerpColor.
 */
#include "reader_colors.h"

#include "app_color_scheme.h"

ReaderColors ReaderColors::light()
{
    return {QColor::fromRgb(0x0B5CAD), QColor::fromRgb(0xD9ECFF), QColor::fromRgb(0x087A62),
            QColor::fromRgb(0xE8F5F0), QColor::fromRgb(0x52667A), QColor::fromRgb(0xEDF1F5)};
}

ReaderColors ReaderColors::dark()
{
    return {QColor::fromRgb(0x75B7FF), QColor::fromRgb(0x123F64), QColor::fromRgb(0x63D7B6),
            QColor::fromRgb(0x123B34), QColor::fromRgb(0xB6C2CF), QColor::fromRgb(0x23313D)};
}

ReaderColors ReaderColors::sepia()
{
    return {QColor::fromRgb(0x6B4423), QColor::fromRgb(0xEFE0BD), QColor::fromRgb(0x5B7052),
            QColor::fromRgb(0xE7E7D1), QColor::fromRgb(0x7A6A52), QColor::fromRgb(0xEFE6D0)};
}

ReaderColors ReaderColors::lerp(const ReaderColors* other, double t) const
{
    // A null set returns this one unchanged, whatever t is.
    if (!other)
        return *this;
    return {lerpColor(headingAccent, other->headingAccent, t),
            lerpColor(headingBackground, other->headingBackground, t),
            lerpColor(teachingAccent, other->teachingAccent, t),
            lerpColor(teachingBackground, other->teachingBackground, t),
            lerpColor(sourceForeground, other->sourceForeground, t),
            lerpColor(sourceBackground, other->sourceBackground, t)};
}
