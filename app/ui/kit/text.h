#pragma once

#include "core/theme/app_typography.h"
#include "core/theme/color_role.h"
#include "themed.h"

#include <QLabel>

namespace ui {

// A label in one style of the type scale and one colour of the theme.
class Text : public Themed<QLabel> {
    Q_OBJECT
public:
    explicit Text(const QString& text = {}, TextStyle style = TextStyle::BodyMedium,
                  QWidget* parent = nullptr);

    void setTextStyle(TextStyle style);
    void setColorRole(ColorRole role);
    // An explicit colour wins over the role.
    void setColor(const QColor& color);
    void setWeight(int weight);
    // An italic text keeps room at its sides for the slanted ink of its first
    // and last glyphs. A selectable label clips its painting to its text's box
    // and cuts that ink: an italic text is best left unselectable.
    void setItalic(bool italic);
    TextStyle textStyle() const { return _style; }
    // Marks the text as a heading for assistive technologies.
    void setHeading(bool heading);
    bool isHeading() const { return _heading; }

    // For a text the user or the cloud supplies (a name, an e-mail address, a
    // query): wraps, and breaks inside a word wider than its line, so that an
    // unbroken string shows whole without setting the page's minimum width
    // (which for a wrapped label is otherwise its widest word). Not for a
    // selectable text.
    void setBreaksLongWords(bool breaks);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void themeChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTheme();
    bool breaksLongWords() const;
    // When the text breaks long words: where its lines go within `contents`,
    // and the lines.
    QRect brokenTextBox(const QRect& contents) const;
    QStringList brokenLines(const QRect& box) const;

    TextStyle _style;
    ColorRole _role = ColorRole::OnSurface;
    QColor _color;
    int _weight = 0;
    bool _italic = false;
    // The room kept beside an italic text for its slanted ink.
    QMargins _inkRoom;
    bool _heading = false;
    bool _breaksLongWords = false;
    // The last wrapped height and what it was measured for: a layout asks a
    // label's height and then its minimum height at the same width, and
    // wrapping shapes the whole text each time.
    struct Wrapped {
        int width = -1;
        int height = 0;
        QString text;
        QFont font;
        QMargins margins;
    };
    mutable Wrapped _wrapped;
};

} // namespace ui
