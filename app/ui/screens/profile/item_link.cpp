/*
 * Draws a full-width tappable row with a BodyLarge title on the left, a chevron at the right edge,
 * and a hover and press overlay. sizeHint and paintEvent use the same padding, gap and chevron
 * constants, so the row measures what it paints. A title too long for the width is elided rather
 * than widening the row. Return and Enter click the row, just as a press does.
 */
#include "item_link.h"

#include "ui/kit/icon.h"
#include "ui/kit/paint.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double sidePadding = 16;
constexpr double verticalPadding = 12;
constexpr double gap = 8;
constexpr double chevronSize = 20;
constexpr double minimumRowHeight = 48;
} // namespace

ItemLink::ItemLink(const QString& title, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ItemLink::sizeHint() const
{
    const QFontMetricsF metrics(theme().font(TextStyle::BodyLarge));
    // The height is the larger of 48 and the taller of the text line and the chevron, plus 12
    // above and 12 below. A 24-pixel line gives 24 + 24 = 48, and a 30-pixel line gives 54.
    const double height =
        std::max(minimumRowHeight,
                 std::max(theme().lineHeight(TextStyle::BodyLarge), chevronSize) + 2 * verticalPadding);
    return QSize(int(std::ceil(2 * sidePadding + metrics.horizontalAdvance(text()) + gap + chevronSize)),
                 int(std::ceil(height)));
}

QSize ItemLink::minimumSizeHint() const
{
    // The minimum width leaves room only for the padding, the gap and the chevron, 2×16 + 8 + 20 =
    // 60. The layout may therefore squeeze the title to nothing, and paintEvent elides whatever
    // remains.
    return QSize(int(2 * sidePadding + gap + chevronSize), sizeHint().height());
}

void ItemLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        painter.fillRect(rect(), ui::paint::withAlpha(color(ColorRole::OnSurface), layer));
    const QRectF box(rect());
    // box.right() + 1 is the widget's true right edge, since QRect::right() is one less than left
    // plus width. The chevron sits sidePadding inside that edge and is centred vertically.
    const QRectF chevron(box.right() + 1 - sidePadding - chevronSize, box.center().y() - chevronSize / 2,
                         chevronSize, chevronSize);
    ui::Icon::paint(painter, chevron, QStringLiteral("chevron_right"), false,
                    color(ColorRole::OnSurfaceVariant));
    const QFont font = theme().font(TextStyle::BodyLarge);
    painter.setFont(font);
    painter.setPen(color(ColorRole::OnSurface));
    // The title box runs from the left padding to one gap before the chevron. elidedText cuts the
    // title to that width.
    const QRectF title(box.left() + sidePadding, box.top(), chevron.left() - gap - box.left() - sidePadding,
                       box.height());
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, title.width()));
}

void ItemLink::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click the row here. Every other key, Space included, goes to the base
    // class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    Themed<QAbstractButton>::keyPressEvent(event);
}
