/*
 * Paints and sizes the home page's own widgets: a search bar, shortcut cards that their container
 * places itself, and tile cards with an optional trailing widget. Every card works out its heights
 * from the theme's fonts and line heights with the same wrapping calls it later paints with, so
 * the text drawn fills exactly the height the layout reserved. Shortcuts positions its child cards
 * through place(), which heightForWidth, resizeEvent, setArrangement and themeChanged all reuse.
 * TileCard keeps measured geometries per width and drops them through remeasure() when the
 * subtitle, wrapping, trailing widget or theme changes, or when a layout request arrives.
 */
#include "home_views.h"

#include "home_layout.h"

#include "ui/kit/elision.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace home {

namespace {

constexpr double searchRadius = 12;
constexpr double searchIcon = 22;
constexpr double searchInset = 16;
constexpr double shortcutRadius = 14;
constexpr double shortcutIcon = 22;
constexpr double shortcutIconGap = 10;
constexpr double shortcutPadding = 16;
constexpr double tilePadding = 16;
constexpr double tileIcon = 24;
constexpr double tileIconGap = 16;
constexpr double tileTrailingGap = 12;
constexpr int tileMinHeight = 72;

// Height of a text wrapped at a width, in a font.
double wrappedHeight(const QString& text, const QFont& font, double width, double lineHeight)
{
    // A text that wraps to no lines still takes one line height; three lines at a line height of
    // 20 give 60.
    return std::max<qsizetype>(1, ui::wrapLines(text, font, width).size()) * lineHeight;
}

// Draws `text` wrapped to the box's width, one line per line height, as
// wrappedHeight measured it.
void drawWrapped(QPainter& painter, const QRectF& box, const QString& text, double lineHeight)
{
    // Wraps with the painter's current font and the box width, as wrappedHeight does, so callers
    // set the font first for the lines to match the height measured.
    double top = box.top();
    for (const QString& line : ui::wrapLines(text, painter.font(), box.width())) {
        painter.drawText(QRectF(box.left(), top, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        top += lineHeight;
    }
}

void paintCardSurface(QPainter& painter, const QRectF& rect, const AppTheme& theme, double radius,
                      bool hovered, bool pressed)
{
    const CardStyle& style = theme.components.card;
    // The stroke is centred on the path, so the path is inset by half the border width to keep the
    // whole border inside the widget; a border of 1 gives an inset of 0.5.
    const double half = style.borderWidth / 2;
    const QPainterPath path = ui::paint::roundedRect(rect.adjusted(half, half, -half, -half), radius);
    painter.setPen(QPen(theme.color(style.borderColor), style.borderWidth));
    painter.setBrush(theme.color(style.background));
    painter.drawPath(path);
    // Hover and press add a translucent wash of OnSurface over the surface; with no state the
    // opacity is 0 and nothing is filled.
    const double layer = ui::paint::stateOpacity(hovered, pressed);
    if (layer > 0)
        painter.fillPath(path, ui::paint::withAlpha(theme.color(ColorRole::OnSurface), layer));
}

} // namespace

SearchBarButton::SearchBarButton(QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setObjectName(QStringLiteral("homeSearchButton"));
    setText(placeholder);
    setAccessibleName(QStringLiteral("Rechercher"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SearchBarButton::sizeHint() const
{
    const double line = theme().lineHeight(TextStyle::BodyLarge);
    // At least 52 tall, or the body-large line height plus 14 above and below; a line height of 28
    // gives 56. The width of 200 is only a hint, since the Expanding policy stretches the bar.
    return QSize(200, int(std::ceil(std::max(52.0, line + 2 * 14))));
}

//  [16 | magnifier 22 | 12 | placeholder …        16]  on Fill, corners of 12
void SearchBarButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = ui::paint::roundedRect(QRectF(rect()), searchRadius);
    p.fillPath(path, t.color(ColorRole::Fill));
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        p.fillPath(path, ui::paint::withAlpha(t.color(ColorRole::OnSurface), layer));
    const QRectF icon(searchInset, (height() - searchIcon) / 2, searchIcon, searchIcon);
    ui::Icon::paint(p, icon, QStringLiteral("search"), false, t.color(ColorRole::MutedText));
    // The label starts 12 past the icon and stops 16 before the right edge: at a width of 300 the
    // icon ends at 38, so the label runs from 50 and is 234 wide, and the placeholder is elided to
    // fit.
    const QRectF label(icon.right() + 12, 0, width() - icon.right() - 12 - searchInset, height());
    p.setFont(t.font(TextStyle::BodyLarge));
    p.setPen(t.color(ColorRole::MutedText));
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(p.font()).elidedText(text(), Qt::ElideRight, label.width()));
}

ShortcutCard::ShortcutCard(const QString& iconName, const QString& label, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _iconName(iconName)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
}

int ShortcutCard::contentHeight(int width) const
{
    const AppTheme& t = theme();
    // Follows the column that paintEvent draws: padding above and below, icon, gap, then the
    // wrapped label. A two-line label at a line height of 24 gives 32 + 22 + 10 + 48 = 112.
    const double labelWidth = width - 2 * shortcutPadding;
    const double label = wrappedHeight(text(), t.font(TextStyle::TitleMedium), labelWidth,
                                       t.lineHeight(TextStyle::TitleMedium));
    return int(std::ceil(2 * shortcutPadding + shortcutIcon + shortcutIconGap + label));
}

QSize ShortcutCard::sizeHint() const
{
    return QSize(160, contentHeight(160));
}

//  A column centred in the card: icon 22, a gap of 10, the label (title medium).
void ShortcutCard::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardSurface(p, QRectF(rect()), t, shortcutRadius, underMouse(), isDown());

    const QFont font = t.font(TextStyle::TitleMedium);
    const double labelWidth = width() - 2 * shortcutPadding;
    const double labelHeight = wrappedHeight(text(), font, labelWidth, t.lineHeight(TextStyle::TitleMedium));
    const double content = shortcutIcon + shortcutIconGap + labelHeight;
    // The content is centred vertically but never starts above the top padding, so a card shorter
    // than its content overflows at the bottom.
    const double top = std::max(shortcutPadding, (height() - content) / 2);
    ui::Icon::paint(p, QRectF(shortcutPadding, top, shortcutIcon, shortcutIcon), _iconName, false,
                    t.color(ColorRole::Primary));
    p.setFont(font);
    p.setPen(t.color(ColorRole::OnSurface));
    drawWrapped(p, QRectF(shortcutPadding, top + shortcutIcon + shortcutIconGap, labelWidth, labelHeight),
                text(), t.lineHeight(TextStyle::TitleMedium));
}

Shortcuts::Shortcuts(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("homeShortcuts"));
    struct Entry {
        const char* icon;
        QString label;
    };
    const Entry entries[] = {
        {"account_tree", QStringLiteral("Plan comptable")},
        {"receipt_long", QStringLiteral("États financiers")},
        {"menu_book", QStringLiteral("Textes")},
        {"school", QStringLiteral("S'entraîner")},
    };
    // The cards keep this order, and place() fills rows left to right in it; each card is a child
    // of this widget.
    for (const Entry& entry : entries)
        _cards.append(new ShortcutCard(QString::fromLatin1(entry.icon), entry.label, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height for width makes layouts ask heightForWidth, because the height depends on the column
    // count and the wrapped labels.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void Shortcuts::setArrangement(bool grid, int columns)
{
    // Calls that change nothing return early. The stored column count is ignored while in grid
    // mode, where columns() always gives 2.
    if (grid == _grid && columns == _columns)
        return;
    _grid = grid;
    _columns = columns;
    // The layout above is told that the height may change, and the cards move at once at the
    // current width, because no resize comes when the width stays the same.
    updateGeometry();
    const QList<QRect> rects = place(width());
    for (int i = 0; i < _cards.size(); ++i)
        _cards[i]->setGeometry(rects[i]);
}

QList<QRect> Shortcuts::place(int width) const
{
    const int n = columns();
    const double gap = _grid ? HomeLayout::gridGap : HomeLayout::flowGap;
    // Card width is what is left after the gaps, shared equally: a width of 400, two columns and a
    // gap of 12 give (400 - 12) / 2 = 194 each, never below 0.
    const double cardWidth = std::max(0.0, (width - (n - 1) * gap) / n);
    QList<QRect> rects;
    double y = 0;
    for (int row = 0; row * n < _cards.size(); ++row) {
        int rowHeight = 0;
        for (int column = 0; column < n && row * n + column < _cards.size(); ++column) {
            // In a grid every card's height follows the width through the ratio; in the flow each
            // card asks for its content height, at least the flow minimum. The row then takes its
            // tallest card, so all cards of a row share one height.
            const int h = _grid ? int(std::round(cardWidth / HomeLayout::gridRatio))
                                : std::max(HomeLayout::flowMinHeight,
                                           _cards[row * n + column]->contentHeight(int(cardWidth)));
            rowHeight = std::max(rowHeight, h);
        }
        for (int column = 0; column < n && row * n + column < _cards.size(); ++column) {
            // Both edges are rounded and the width is their difference, so neighbouring cards
            // neither overlap nor leave a seam; with a card width of 194 and a gap of 12 the
            // second card spans 206 to 400.
            const double x = column * (cardWidth + gap);
            rects.append(QRect(int(std::round(x)), int(std::round(y)),
                               int(std::round(x + cardWidth)) - int(std::round(x)), rowHeight));
        }
        // A gap is added after every row, the last one too, but heightForWidth ends at the last
        // card's bottom, so that trailing gap is never counted.
        y += rowHeight + gap;
    }
    return rects;
}

int Shortcuts::heightForWidth(int width) const
{
    const QList<QRect> rects = place(width);
    // QRect::bottom() is top + height - 1, hence the + 1. The last rectangle lies in the last row,
    // whose cards share a height, so its bottom is the full height; no cards gives 0.
    return rects.isEmpty() ? 0 : rects.constLast().bottom() + 1;
}

QSize Shortcuts::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

void Shortcuts::resizeEvent(QResizeEvent* event)
{
    const QList<QRect> rects = place(event->size().width());
    for (int i = 0; i < _cards.size(); ++i)
        _cards[i]->setGeometry(rects[i]);
}

void Shortcuts::themeChanged()
{
    // A new theme can change the fonts and therefore the flow heights, so the layout is told and
    // the cards are placed again.
    updateGeometry();
    const QList<QRect> rects = place(width());
    for (int i = 0; i < _cards.size(); ++i)
        _cards[i]->setGeometry(rects[i]);
}

TileCard::TileCard(const QString& iconName, const QString& title, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _iconName(iconName)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Preferred rather than Fixed: a fixed height would make the layouts take
    // the height at the hint's width as the least the card needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TileCard::setSubtitle(const QString& subtitle)
{
    // Setting the same subtitle again keeps the measured geometries and skips the repaint.
    if (subtitle == _subtitle)
        return;
    _subtitle = subtitle;
    remeasure();
    allowSubtitleElision();
    update();
}

void TileCard::allowSubtitleElision()
{
    // A one-line subtitle is cut with "…" by design; the title always shows whole.
    ui::setElidableTexts(this, _wraps ? QStringList() : QStringList{_subtitle});
}

void TileCard::setSubtitleWraps(bool wraps)
{
    // There is no check for an unchanged value, so each call drops the measured geometries.
    _wraps = wraps;
    remeasure();
    allowSubtitleElision();
}

void TileCard::setTrailing(QWidget* trailing)
{
    _trailing = trailing;
    // The trailing widget becomes a child of the card, which positions it; it must not be null, as
    // it is used at once.
    _trailing->setParent(this);
    remeasure();
}

void TileCard::setCardTappable(bool tappable)
{
    _tappable = tappable;
    // A card that cannot be tapped shows the arrow cursor, takes no keyboard focus and, in
    // paintEvent, draws no hover or press wash.
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
}

//  [16 | icon 24 | 16 | title / subtitle | 12 | trailing | 16], 16 above and below;
//  when the text beside the trailing widget would break its words, or the
//  title would wrap there while the card's width holds it in fewer lines,
//  the trailing widget goes under the text, 12 below it.
TileCard::Geometry TileCard::geometryFor(int width) const
{
    // A window being resized asks for ever new widths: only the last few are kept.
    constexpr qsizetype kept = 8;
    // Setting the title does not pass through remeasure, so a title that differs from the one
    // measured drops the cache. At eight widths the whole cache is cleared rather than one entry.
    if (_measuredTitle != text() || _measured.size() >= kept) {
        _measured.clear();
        _measuredTitle = text();
    }
    const auto known = _measured.constFind(width);
    if (known != _measured.cend())
        return *known;
    return *_measured.insert(width, measure(width));
}

void TileCard::remeasure()
{
    // After the cache goes, updateGeometry makes the layout ask for heights again, and the
    // trailing widget is placed now at the current width, since no resize may follow.
    _measured.clear();
    updateGeometry();
    if (_trailing)
        _trailing->setGeometry(geometryFor(width()).trailing);
}

TileCard::Geometry TileCard::measure(int width) const
{
    const AppTheme& t = theme();
    const QFont titleFont = t.font(TextStyle::TitleMedium);
    const QFont subtitleFont = t.font(TextStyle::BodyMedium);
    Geometry g;
    const QSize trailing = _trailing ? _trailing->sizeHint() : QSize();
    // The text starts at 16 + 24 + 16 = 56 and ends 16 before the right edge: a width of 320 gives
    // a full text width of 248, never below 1.
    const double textLeft = tilePadding + tileIcon + tileIconGap;
    const double fullWidth = std::max(1.0, width - tilePadding - textLeft);
    double textWidth = fullWidth;
    bool trailingBelow = false;
    if (_trailing) {
        // Beside a trailing widget 100 wide, the text keeps 248 - 100 - 12 = 136.
        textWidth = std::max(1.0, fullWidth - trailing.width() - tileTrailingGap);
        const double widest = std::max(ui::widestWord(text(), titleFont),
                                       _wraps ? ui::widestWord(_subtitle, subtitleFont) : 0.0);
        const auto titleLines = [&](double width) { return ui::wrapLines(text(), titleFont, width).size(); };
        // The trailing widget moves below when the widest title word, or the widest subtitle word
        // if the subtitle wraps, is wider than the room beside it, which would break that word, or
        // when the title needs more lines there than at full width; the text then takes the full
        // width.
        trailingBelow = textWidth < widest || titleLines(textWidth) > titleLines(fullWidth);
        if (trailingBelow)
            textWidth = fullWidth;
    }
    const double titleHeight =
        wrappedHeight(text(), titleFont, textWidth, t.lineHeight(TextStyle::TitleMedium));
    double subtitleHeight = 0;
    if (!_subtitle.isEmpty())
        subtitleHeight =
            _wraps ? wrappedHeight(_subtitle, subtitleFont, textWidth, t.lineHeight(TextStyle::BodyMedium))
                   : t.lineHeight(TextStyle::BodyMedium);
    // A subtitle sits 2 below the title; an empty one adds no height.
    const double textHeight = titleHeight + (subtitleHeight > 0 ? 2 + subtitleHeight : 0);
    const double column = trailingBelow ? textHeight + tileTrailingGap + trailing.height() : textHeight;
    const double inner = std::max({column, tileIcon, trailingBelow ? 0.0 : double(trailing.height())});
    // The inner height is the tallest of the text column, the icon and a trailing widget beside
    // the text, plus 16 above and below, at least 72. A one-line title of 24 and a subtitle of 20
    // give 46 + 32 = 78.
    g.height = std::max(tileMinHeight, int(std::ceil(inner + 2 * tilePadding)));
    // The text column and the icon are each centred vertically on their own.
    const double top = (g.height - column) / 2;
    g.icon = QRectF(tilePadding, (g.height - tileIcon) / 2, tileIcon, tileIcon);
    g.title = QRectF(textLeft, top, textWidth, titleHeight);
    g.subtitle = QRectF(textLeft, top + titleHeight + 2, textWidth, subtitleHeight);
    if (trailingBelow)
        g.trailing = QRect(int(textLeft), int(top + textHeight + tileTrailingGap), trailing.width(),
                           trailing.height());
    else if (_trailing)
        g.trailing = QRect(int(width - tilePadding - trailing.width()), (g.height - trailing.height()) / 2,
                           trailing.width(), trailing.height());
    return g;
}

int TileCard::heightForWidth(int width) const
{
    return geometryFor(width).height;
}

QSize TileCard::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

QSize TileCard::minimumSizeHint() const
{
    // The floor of 72 matches the least height measure() ever gives.
    return QSize(120, tileMinHeight);
}

void TileCard::resizeEvent(QResizeEvent* event)
{
    // The trailing widget follows each new width, through the same cached geometry that paint
    // uses.
    if (_trailing)
        _trailing->setGeometry(geometryFor(event->size().width()).trailing);
}

void TileCard::themeChanged()
{
    remeasure();
}

bool TileCard::event(QEvent* event)
{
    // measure() reads the trailing widget's size hint, so the cached geometries are stale; the
    // event still goes on to the base class.
    if (event->type() == QEvent::LayoutRequest)
        remeasure();
    return Themed<QAbstractButton>::event(event);
}

void TileCard::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    // Painting uses the geometry the layout sized the card by, so the text fills exactly the
    // height reserved.
    const Geometry g = geometryFor(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardSurface(p, QRectF(rect()), t, t.components.card.radius, _tappable && underMouse(),
                     _tappable && isDown());
    ui::Icon::paint(p, g.icon, _iconName, false, t.color(ColorRole::Primary));
    p.setFont(t.font(TextStyle::TitleMedium));
    p.setPen(t.color(ColorRole::OnSurface));
    drawWrapped(p, g.title, text(), t.lineHeight(TextStyle::TitleMedium));
    if (_subtitle.isEmpty())
        return;
    p.setFont(t.font(TextStyle::BodyMedium));
    p.setPen(t.color(ColorRole::MutedText));
    if (_wraps)
        drawWrapped(p, g.subtitle, _subtitle, t.lineHeight(TextStyle::BodyMedium));
    else
        p.drawText(g.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(_subtitle, Qt::ElideRight, g.subtitle.width()));
}

} // namespace home
