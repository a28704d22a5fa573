/*
 * Gives the light, dark and sepia sets of verdict, muted-text and border colours, and blends two
 * sets with lerpColor while a theme animates.
 */
#include "app_semantic_colors.h"

#include "app_color_scheme.h"

AppSemanticColors AppSemanticColors::light()
{
    // Values follow the field order: success, onSuccess, warning, onWarning, subtleSurface,
    // mutedText, border.
    return {QColor::fromRgb(0x16794B), QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0x8A5A00),
            QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0xF1F3F5), QColor::fromRgb(0x52667A),
            QColor::fromRgb(0xD5DDE5)};
}

AppSemanticColors AppSemanticColors::dark()
{
    return {QColor::fromRgb(0x5BD39A), QColor::fromRgb(0x00391F), QColor::fromRgb(0xF3C969),
            QColor::fromRgb(0x3D2900), QColor::fromRgb(0x202A33), QColor::fromRgb(0xB6C2CF),
            QColor::fromRgb(0x40505F)};
}

AppSemanticColors AppSemanticColors::sepia()
{
    // Sepia reuses the light verdict colours and changes only the surface, muted text and border.
    return {QColor::fromRgb(0x16794B), QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0x8A5A00),
            QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0xF8F1E1), QColor::fromRgb(0x7A6A52),
            QColor::fromRgb(0xDED0AE)};
}

AppSemanticColors AppSemanticColors::lerp(const AppSemanticColors* other, double t) const
{
    // With no other set, this set is returned unchanged whatever t is.
    if (!other)
        return *this;
    return {lerpColor(success, other->success, t),
            lerpColor(onSuccess, other->onSuccess, t),
            lerpColor(warning, other->warning, t),
            lerpColor(onWarning, other->onWarning, t),
            lerpColor(subtleSurface, other->subtleSurface, t),
            lerpColor(mutedText, other->mutedText, t),
            lerpColor(border, other->border, t)};
}
