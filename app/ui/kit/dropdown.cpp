/*
 * Draws a combo box as a filled field with a small label above a chosen entry that wraps, and
 * restyles its open list to match the theme's menus. The field's height is a function of its
 * width: heightForWidth measures the chosen text, or the placeholder, wrapped to valueWidth.
 * paintEvent lays the text out with that same valueWidth, so the measured and drawn lines agree. A
 * change of entry or theme calls updateGeometry so layouts ask for the new height again. showPopup
 * styles the list before every opening, and the row delegate sizes and paints each entry.
 */
#include "dropdown.h"

#include "icon.h"
#include "paint.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QFrame>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace ui {

namespace {
// The field's text and the list rows share this style, so a row and the chosen entry wrap the same
// text alike.
constexpr TextStyle valueStyle = TextStyle::BodyLarge;
constexpr double arrowSize = 24;
// The label is drawn at three quarters of the value's size, and the label row is three quarters of
// a line high.
constexpr double floatingScale = 0.75;
// Room between the value and the arrow.
constexpr double arrowGap = 8;
constexpr int valueFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int popupRadius = 12;
constexpr int rowHeight = 48;
constexpr int rowPadding = 16;

// The open list's rows, drawn like a menu's: 48 high at least, the text
// wrapped and inset, the row under the pointer or the keyboard tinted.
class DropdownRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppTheme& t = currentTheme(option.widget);
        // A row not yet laid out has no width, so text is measured at 320. The floor of 1 keeps a
        // narrow view from measuring at zero or a negative width.
        const int width = std::max(1, option.rect.width() > 0 ? option.rect.width() - 2 * rowPadding : 320);
        const QRectF text =
            QFontMetricsF(t.font(valueStyle))
                .boundingRect(QRectF(0, 0, width, QWIDGETSIZE_MAX), valueFlags, index.data().toString());
        // The 16 of padding is added once in height, split above and below the centred text. Two
        // wrapped lines of 24, for example, give 48 + 16 = 64; a single short line stays at the 48
        // floor.
        return {width + 2 * rowPadding, std::max(rowHeight, int(std::ceil(text.height())) + rowPadding)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppTheme& t = currentTheme(option.widget);
        const AppColorScheme& s = t.colorScheme;
        // The view paints every row with this painter, so save and restore keep this row's font
        // and pen from reaching the next row.
        p->save();
        // The keyboard's current row and the hovered row get the same tint.
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
            p->fillRect(option.rect, paint::withAlpha(s.onSurface, paint::hoverOpacity));
        p->setFont(t.font(valueStyle));
        p->setPen(s.onSurface);
        p->drawText(QRectF(option.rect).adjusted(rowPadding, 0, -rowPadding, 0), valueFlags,
                    index.data().toString());
        p->restore();
    }
};
} // namespace

Dropdown::Dropdown(const QString& label, QWidget* parent)
    : Themed<QComboBox>(parent)
    , _label(label)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The chosen entry wraps: the user reads their whole answer.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setItemDelegate(new DropdownRowDelegate(this));
    // The height depends on how the chosen text wraps, so each new choice asks the layout for a
    // new height.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
    // Sets the fonts once at construction, before any theme change arrives.
    themeChanged();
}

void Dropdown::setLabel(const QString& label)
{
    _label = label;
    updateGeometry();
    update();
}

void Dropdown::themeChanged()
{
    setFont(theme().font(valueStyle));
    if (view())
        view()->setFont(theme().font(valueStyle));
    updateGeometry();
}

QSize Dropdown::sizeHint() const
{
    const AppTheme& t = theme();
    const TextFieldStyle& style = t.components.textField;
    const QFontMetricsF metrics(t.font(valueStyle));
    double widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    // One gap sits on each side of the arrow. With a padding of 16 and a widest entry 100 wide,
    // the width is 32 + 100 + 24 + 16 = 172, and the height is taken for that width.
    const double width = 2 * style.horizontalPadding + widest + arrowSize + 2 * arrowGap;
    return {static_cast<int>(std::ceil(width)), heightForWidth(static_cast<int>(std::ceil(width)))};
}

QSize Dropdown::minimumSizeHint() const
{
    // The width may shrink to 120, while the height stays the one for the preferred width.
    return {120, heightForWidth(sizeHint().width())};
}

double Dropdown::valueWidth(int width) const
{
    // Only one arrow gap is taken off here. This same width is used for both measuring and
    // painting the value.
    return std::max(1.0, width - 2 * theme().components.textField.horizontalPadding - arrowSize - arrowGap);
}

int Dropdown::heightForWidth(int width) const
{
    const AppTheme& t = theme();
    const double line = t.lineHeight(valueStyle);
    // With a line of 24, a label adds 18; an empty label adds nothing.
    const double labelRoom = _label.isEmpty() ? 0 : line * floatingScale;
    // With no entry chosen, the placeholder's wrapped height is used, because paintEvent draws the
    // placeholder there.
    const QString value = currentIndex() < 0 ? placeholderText() : currentText();
    const double valueHeight =
        std::max(line, QFontMetricsF(t.font(valueStyle))
                           .boundingRect(QRectF(0, 0, valueWidth(width), QWIDGETSIZE_MAX), valueFlags, value)
                           .height());
    return static_cast<int>(std::ceil(2 * t.components.textField.verticalPadding + labelRoom + valueHeight));
}

void Dropdown::showPopup()
{
    // Styling on every opening lets a theme change reach the list, whose look is set only here.
    if (view())
        stylePopup();
    QComboBox::showPopup();
}

// The open list looks like the theme's menus: surface colours, a border and
// rounded corners.
void Dropdown::stylePopup()
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    QWidget* container = view()->parentWidget();
    // Rounded corners show the window beneath them; flags are set before the
    // first showing, changing them later would hide it.
    if (container && !container->testAttribute(Qt::WA_TranslucentBackground) && !container->isVisible()) {
        container->setWindowFlag(Qt::FramelessWindowHint);
        container->setWindowFlag(Qt::NoDropShadowWindowHint);
        container->setAttribute(Qt::WA_TranslucentBackground);
        if (auto* frame = qobject_cast<QFrame*>(container))
            frame->setFrameShape(QFrame::NoFrame);
    }
    view()->setFont(t.font(valueStyle));
    QPalette palette = paletteFor(t);
    palette.setColor(QPalette::Base, s.surface);
    palette.setColor(QPalette::Window, s.surface);
    view()->setPalette(palette);
    // The first arg fills %1 and %2 with the two colours, and the second arg then fills the
    // remaining %3 with the radius.
    view()->setStyleSheet(
        QStringLiteral("QAbstractItemView { background: %1; border: 1px solid %2; "
                       "border-radius: %3px; padding: 6px 0; outline: 0; }")
            .arg(paint::cssColor(s.surface), paint::cssColor(t.color(t.components.divider.color)))
            .arg(popupRadius));
}

// The filled field's box: [16 | label (small) over the chosen entry | arrow 24 | 16].
void Dropdown::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    const TextFieldStyle& style = t.components.textField;
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the antialiased edge on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = paint::roundedRect(box, style.radius);
    p.fillPath(shape, enabled ? t.color(style.fillColor) : paint::withAlpha(s.onSurface, 0.04));
    if (enabled) {
        // A hover layer is drawn only when it has a positive opacity.
        const double layer = paint::stateOpacity(underMouse(), false);
        if (layer > 0)
            p.fillPath(shape, paint::withAlpha(s.onSurface, layer));
    }
    const QColor content =
        enabled ? s.onSurface : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    const double left = box.left() + style.horizontalPadding;
    // The arrow's 24 is taken off the right, so the label never runs under the arrow.
    const double right = box.right() - style.horizontalPadding - arrowSize;
    double top = box.top() + style.verticalPadding;
    const QFont valueFont = t.font(valueStyle);
    if (!_label.isEmpty()) {
        QFont labelFont = valueFont;
        labelFont.setPointSizeF(valueFont.pointSizeF() * floatingScale);
        const double labelLine = t.lineHeight(valueStyle) * floatingScale;
        p.setFont(labelFont);
        // The label turns primary while the field has focus; disabled, it takes the same muted
        // colour as the value.
        p.setPen(hasFocus() && enabled ? s.primary : (enabled ? s.onSurfaceVariant() : content));
        p.drawText(QRectF(left, top, right - left, labelLine), Qt::AlignLeft | Qt::AlignVCenter, _label);
        top += labelLine;
    }
    // With nothing chosen, the hint stands in the value's place, muted.
    const bool hinted = currentIndex() < 0;
    p.setFont(valueFont);
    p.setPen(hinted && enabled ? t.semanticColors.mutedText : content);
    // The value box ends at the bottom padding and starts below the label when there is one. Its
    // width is valueWidth, the width heightForWidth measured with.
    p.drawText(QRectF(left, top, valueWidth(width()), box.bottom() - style.verticalPadding - top), valueFlags,
               hinted ? placeholderText() : currentText());
    // The arrow is centred vertically in the whole box, not in the value's lines.
    Icon::paint(p, QRectF(right, box.center().y() - arrowSize / 2, arrowSize, arrowSize),
                QStringLiteral("arrow_drop_down"), false, enabled ? s.onSurfaceVariant() : content);
}

} // namespace ui
