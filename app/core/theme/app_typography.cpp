/*
 * Turns a text style into a QFont and builds the two type scales from constant tables. defaults
 * fills every style from the toolkit table, and textTheme overwrites nine of those entries with
 * the application's rows, all in one family and colour.
 */
#include "app_typography.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
struct Row {
    TextStyle style;
    double size;
    int weight;
    double height;
    double letterSpacing;
};

// The toolkit's default scale: size, weight, line height, letter spacing.
constexpr Row defaultRows[] = {
    {TextStyle::DisplayLarge, 57, 400, 64.0 / 57, -0.25}, {TextStyle::DisplayMedium, 45, 400, 52.0 / 45, 0},
    {TextStyle::DisplaySmall, 36, 400, 44.0 / 36, 0},     {TextStyle::HeadlineLarge, 32, 400, 40.0 / 32, 0},
    {TextStyle::HeadlineMedium, 28, 400, 36.0 / 28, 0},   {TextStyle::HeadlineSmall, 24, 400, 32.0 / 24, 0},
    {TextStyle::TitleLarge, 22, 400, 28.0 / 22, 0},       {TextStyle::TitleMedium, 16, 500, 24.0 / 16, 0.15},
    {TextStyle::TitleSmall, 14, 500, 20.0 / 14, 0.1},     {TextStyle::BodyLarge, 16, 400, 24.0 / 16, 0.5},
    {TextStyle::BodyMedium, 14, 400, 20.0 / 14, 0.25},    {TextStyle::BodySmall, 12, 400, 16.0 / 12, 0.4},
    {TextStyle::LabelLarge, 14, 500, 20.0 / 14, 0.1},     {TextStyle::LabelMedium, 12, 500, 16.0 / 12, 0.5},
    {TextStyle::LabelSmall, 11, 500, 16.0 / 11, 0.5},
};

// The application's own nine styles.
constexpr Row appRows[] = {
    {TextStyle::DisplaySmall, 32, 700, 1.25, 0},        {TextStyle::HeadlineLarge, 28, 700, 36.0 / 28, 0},
    {TextStyle::HeadlineMedium, 24, 600, 32.0 / 24, 0}, {TextStyle::TitleLarge, 20, 600, 1.4, 0},
    {TextStyle::TitleMedium, 16, 600, 1.5, 0.15},       {TextStyle::BodyLarge, 17, 400, 27.0 / 17, 0.5},
    {TextStyle::BodyMedium, 15, 400, 23.0 / 15, 0.25},  {TextStyle::LabelLarge, 14, 600, 20.0 / 14, 0.1},
    {TextStyle::LabelMedium, 12, 600, 1.5, 0.5},
};

// Qt 6's QFont::Weight uses the same 100 to 900 values as the rows, so 500 maps to Medium and 600
// to DemiBold.
QFont::Weight toQtWeight(int weight)
{
    return static_cast<QFont::Weight>(weight);
}

double logicalDpi()
{
    // Without a GUI application or a primary screen, 96 dots per inch is assumed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = app->primaryScreen())
            return screen->logicalDotsPerInchY();
    return 96.0;
}
} // namespace

QFont TextStyleData::font(double textScale) const
{
    QFont f(family);
    // Fractional pixel sizes (17.25 at × 1.15) need the point size form.
    f.setPointSizeF(scaledSize(textScale) * 72.0 / logicalDpi());
    f.setWeight(toQtWeight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace AppTypography {

TextTheme defaults(const QColor& color)
{
    TextTheme theme;
    for (const Row& row : defaultRows)
        theme[row.style] =
            TextStyleData{fontFamily, row.size, row.weight, row.height, row.letterSpacing, color};
    return theme;
}

TextTheme textTheme(const QColor& color)
{
    // Styles missing from the application's table keep the toolkit values; for example, body small
    // stays 12 px, while body medium becomes 15 px with a 23 px line.
    TextTheme theme = defaults(color);
    for (const Row& row : appRows)
        theme[row.style] =
            TextStyleData{fontFamily, row.size, row.weight, row.height, row.letterSpacing, color};
    return theme;
}

} // namespace AppTypography
