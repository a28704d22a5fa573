#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <optional>

// The fifteen styles of the type scale, largest first.
enum class TextStyle {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};
inline constexpr int textStyleCount = 15;

// One style of the scale. Sizes are logical pixels; `height` is the line
// height as a factor of the size.
struct TextStyleSpec {
    QString family;
    std::optional<double> fontSize;
    int weight = 400;
    std::optional<double> height;
    double letterSpacing = 0;
    QColor color;

    // Size and line height after the user's text scale (a factor).
    double scaledSize(double textScale) const { return fontSize.value_or(14.0) * textScale; }
    double lineHeight(double textScale) const { return scaledSize(textScale) * height.value_or(1.2); }
    QFont font(double textScale) const;

    bool operator==(const TextStyleSpec&) const = default;
};

struct TextTheme {
    std::array<std::optional<TextStyleSpec>, textStyleCount> styles;

    const std::optional<TextStyleSpec>& operator[](TextStyle s) const { return styles[static_cast<int>(s)]; }
    std::optional<TextStyleSpec>& operator[](TextStyle s) { return styles[static_cast<int>(s)]; }

    bool operator==(const TextTheme&) const = default;
};

namespace AppTypography {
inline const QString fontFamily = QStringLiteral("Noto Sans");

// The application's nine styles over the toolkit's defaults, all in Noto Sans
// and the given colour.
TextTheme textTheme(const QColor& color);

// The toolkit's default scale in Noto Sans (used for the primary text theme).
TextTheme defaults(const QColor& color);
} // namespace AppTypography
