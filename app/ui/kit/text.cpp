#include "text.h"

#include "paint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace ui {

namespace {
// A label that assistive technologies read as a heading.
class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Heading)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// How far slanted glyphs lean past their advance, at the start and the end of
// a line, over the Latin letters, digits and signs the texts use: wrapping
// measures advances, so without this room a line's first or last glyph is cut.
QMargins slantedInk(const QFont& font)
{
    thread_local QHash<QString, QMargins> known;
    const auto found = known.constFind(font.key());
    if (found != known.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    double left = 0;
    double right = 0;
    for (const auto& [first, last] : {std::pair(0x21, 0x7e), std::pair(0xa1, 0xff)})
        for (char16_t c = first; c <= last; ++c) {
            left = std::max(left, -metrics.leftBearing(QChar(c)));
            right = std::max(right, -metrics.rightBearing(QChar(c)));
        }
    return *known.insert(font.key(), QMargins(int(std::ceil(left)), 0, int(std::ceil(right)), 0));
}

QAccessibleInterface* headingFactory(const QString&, QObject* object)
{
    if (auto* text = qobject_cast<Text*>(object); text && text->isHeading())
        return new HeadingAccessible(text);
    return nullptr;
}
} // namespace

void Text::setHeading(bool heading)
{
    static const bool installed = [] {
        QAccessible::installFactory(headingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    _heading = heading;
    // An interface made while the label was being built is cached with the
    // old role: drop it so the next query asks the factory again.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

Text::Text(const QString& text, TextStyle style, QWidget* parent)
    : Themed<QLabel>(text, parent)
    , _style(style)
{
    setTextFormat(Qt::PlainText);
    applyTheme();
}

int Text::heightForWidth(int width) const
{
    if (!wordWrap() || textFormat() != Qt::PlainText || margin() != 0 || indent() >= 0 || width < 0)
        return QLabel::heightForWidth(width);
    if (_wrapped.width != width || _wrapped.text != text() || _wrapped.font != font() ||
        _wrapped.margins != contentsMargins())
        _wrapped = {width, QLabel::heightForWidth(width), text(), font(), contentsMargins()};
    return _wrapped.height;
}

void Text::setTextStyle(TextStyle style)
{
    _style = style;
    applyTheme();
}

void Text::setColorRole(ColorRole role)
{
    _role = role;
    _color = QColor();
    applyTheme();
}

void Text::setColor(const QColor& color)
{
    _color = color;
    applyTheme();
}

void Text::setWeight(int weight)
{
    _weight = weight;
    applyTheme();
}

void Text::setItalic(bool italic)
{
    _italic = italic;
    applyTheme();
}

void Text::themeChanged()
{
    applyTheme();
}

void Text::applyTheme()
{
    QFont f = theme().font(_style);
    if (_weight > 0)
        f.setWeight(static_cast<QFont::Weight>(_weight));
    f.setItalic(_italic);
    if (f != font())
        setFont(f);
    const QMargins inkRoom = _italic ? slantedInk(f) : QMargins();
    if (inkRoom != _inkRoom) {
        setContentsMargins(contentsMargins() - _inkRoom + inkRoom);
        _inkRoom = inkRoom;
    }
    QPalette p = palette();
    const QColor c = _color.isValid() ? _color : color(_role);
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::Active, QPalette::WindowText, c);
        p.setColor(QPalette::Inactive, QPalette::WindowText, c);
        p.setColor(QPalette::Disabled, QPalette::WindowText,
                   paint::withAlpha(c, paint::disabledContentOpacity));
        setPalette(p);
    }
}

} // namespace ui
