/*
 * Provides a plain-text label that stores its text style, colour role or explicit colour, and
 * weight, and re-applies them from the current theme after every setter and every theme change.
 */
#include "text.h"

#include "paint.h"

namespace ui {

Text::Text(const QString& text, TextStyle style, QWidget* parent)
    : Themed<QLabel>(text, parent)
    , _style(style) {
    setTextFormat(Qt::PlainText);
    applyTheme();
}

void Text::setTextStyle(TextStyle style) {
    _style = style;
    applyTheme();
}

void Text::setColorRole(ColorRole role) {
    _role = role;
    // An explicit valid colour wins over the role in applyTheme, so setting a role clears it.
    _color = QColor();
    applyTheme();
}

void Text::setColor(const QColor& color) {
    _color = color;
    applyTheme();
}

void Text::setWeight(int weight) {
    _weight = weight;
    applyTheme();
}

void Text::themeChanged() {
    applyTheme();
}

void Text::applyTheme() {
    QFont f = theme().font(_style);
    // A weight of zero or less keeps the theme font's own weight.
    if (_weight > 0)
        f.setWeight(static_cast<QFont::Weight>(_weight));
    // Font and palette are set only when they differ, which avoids needless relayout and repaint.
    if (f != font())
        setFont(f);
    QPalette p = palette();
    const QColor c = _color.isValid() ? _color : color(_role);
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::Active, QPalette::WindowText, c);
        p.setColor(QPalette::Inactive, QPalette::WindowText, c);
        // Disabled text uses the same colour at the shared disabled-content opacity.
        p.setColor(QPalette::Disabled, QPalette::WindowText,
                   paint::withAlpha(c, paint::disabledContentOpacity));
        setPalette(p);
    }
}

} // namespace ui
