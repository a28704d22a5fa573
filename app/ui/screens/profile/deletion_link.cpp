/*
 * Draws the account deletion link as a custom button: text in a font based on BodySmall that
 * scales with the user's text size, a hover and press overlay, and muted centred text. sizeHint
 * and paintEvent both use linkFont, so the measured text and the painted text agree. A theme
 * change calls updateGeometry so the layout measures the link again. A click calls the stored
 * action, if there is one.
 */
#include "deletion_link.h"

#include "ui/kit/paint.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double fontSize = 13;
constexpr double opacity = 0.45;
constexpr double radius = 6;
constexpr int paddingX = 8;
constexpr int paddingY = 6;
} // namespace

DeletionLink::DeletionLink(QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setObjectName(QStringLiteral("deletionLink"));
    setText(QStringLiteral("Demander la suppression de mon compte"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_action)
            _action();
    });
}

void DeletionLink::setAction(std::function<void()> action)
{
    _action = std::move(action);
}

QFont DeletionLink::linkFont() const
{
    // 13 at the normal text size, growing with it as the other texts do.
    QFont font = theme().font(TextStyle::BodySmall);
    // The pixel size is 13 scaled by the ratio of the theme's current BodySmall size to the
    // style's base size, or to 12 when the style gives none. A current size of 15 against 12 gives
    // round(16.25) = 16.
    font.setPixelSize(int(std::round(fontSize * theme().fontSize(TextStyle::BodySmall) /
                                     theme().style(TextStyle::BodySmall).fontSize.value_or(12))));
    font.setUnderline(true);
    return font;
}

QSize DeletionLink::sizeHint() const
{
    const QFontMetrics metrics(linkFont());
    return QSize(metrics.horizontalAdvance(text()) + 2 * paddingX, metrics.height() + 2 * paddingY);
}

void DeletionLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // stateOpacity gives the overlay strength from hover and press. At 0 the rounded overlay is
    // skipped entirely.
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0) {
        QPainterPath area;
        area.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(area, ui::paint::withAlpha(color(ColorRole::OnSurface), layer));
    }
    painter.setFont(linkFont());
    // The text is always OnSurface at 45% alpha; hover and press change only the overlay behind
    // it.
    painter.setPen(ui::paint::withAlpha(color(ColorRole::OnSurface), opacity));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
