#include "text.h"

#include "paint.h"
#include "text_lines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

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

// How far the glyphs of `chars` reach past their advance, before and after:
// wrapping measures advances, so without this room a line's first or last
// glyph ("J", a slanted "f") is cut.
QMargins inkOverhang(const QFont& font, const QString& chars)
{
    const QFontMetricsF metrics(font);
    double left = 0;
    double right = 0;
    for (const QChar c : chars) {
        left = std::max(left, -metrics.leftBearing(c));
        right = std::max(right, -metrics.rightBearing(c));
    }
    return {int(std::ceil(left)), 0, int(std::ceil(right)), 0};
}

// The overhang of slanted glyphs over the Latin letters, digits and signs the
// texts use, whatever the text.
QMargins slantedInk(const QFont& font)
{
    static const QString latin = [] {
        QString chars;
        for (const auto& [first, last] : {std::pair(0x21, 0x7e), std::pair(0xa1, 0xff)})
            for (char16_t c = first; c <= last; ++c)
                chars += QChar(c);
        return chars;
    }();
    thread_local QHash<QString, QMargins> known;
    const auto found = known.constFind(font.key());
    if (found != known.constEnd())
        return *found;
    return *known.insert(font.key(), inkOverhang(font, latin));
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

void Text::setBreaksLongWords(bool breaks)
{
    _breaksLongWords = breaks;
    setWordWrap(true);
    updateGeometry();
    update();
}

bool Text::breaksLongWords() const
{
    // QLabel draws a selectable text itself, selection included.
    const bool selectable =
        textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return _breaksLongWords && wordWrap() && textFormat() == Qt::PlainText && margin() == 0 && indent() < 0 &&
           !selectable;
}

QRect Text::brokenTextBox(const QRect& contents) const
{
    return contents.marginsRemoved(inkOverhang(font(), text()));
}

QStringList Text::brokenLines(const QRect& box) const
{
    return wrapLines(text(), font(), std::max(1, box.width()));
}

int Text::heightForWidth(int width) const
{
    if (!wordWrap() || textFormat() != Qt::PlainText || margin() != 0 || indent() >= 0 || width < 0)
        return QLabel::heightForWidth(width);
    if (_wrapped.width != width || _wrapped.text != text() || _wrapped.font != font() ||
        _wrapped.margins != contentsMargins()) {
        const QMargins m = contentsMargins();
        const int height =
            breaksLongWords()
                ? int(brokenLines(brokenTextBox(QRect(0, 0, width, 1).marginsRemoved(m))).size()) *
                          QFontMetrics(font()).lineSpacing() +
                      m.top() + m.bottom()
                : QLabel::heightForWidth(width);
        _wrapped = {width, height, text(), font(), contentsMargins()};
    }
    return _wrapped.height;
}

QSize Text::minimumSizeHint() const
{
    if (!breaksLongWords())
        return QLabel::minimumSizeHint();
    // A dozen characters a line at the least, whatever the longest word.
    constexpr int shortestLine = 12;
    const QMargins m = contentsMargins();
    const int width = std::min(QLabel::minimumSizeHint().width(),
                               m.left() + m.right() + shortestLine * QFontMetrics(font()).averageCharWidth());
    // One line high, as a wrapped label: the height follows the width given.
    return {width, QLabel::minimumSizeHint().height()};
}

// The lines as heightForWidth counts them, aligned as the label says, with
// room for the ink of the glyphs that reach past their advance.
void Text::paintEvent(QPaintEvent* event)
{
    if (!breaksLongWords() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = brokenTextBox(contentsRect());
    const QStringList lines = brokenLines(box);
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    const int height = int(lines.size()) * lineHeight;
    int top = box.top();
    if (alignment() & Qt::AlignBottom)
        top = box.bottom() + 1 - height;
    else if (alignment() & Qt::AlignVCenter)
        top += (box.height() - height) / 2;
    for (const QString& line : lines) {
        p.drawText(QRect(box.left(), top, box.width(), lineHeight),
                   int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip, line);
        top += lineHeight;
    }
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
