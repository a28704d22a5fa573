/*
 * Paints the turned sample strip over its parent. An event filter on the parent keeps it the
 * parent's size. On each resize it also raises itself above siblings added later. It paints in the
 * theme's label font, bold, in the error colours.
 */
#include "example_ribbon.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <numbers>

namespace {
// Paddings at 100 % text; paint multiplies them by textScale.
constexpr double horizontalPadding = 36;
constexpr double verticalPadding = 4;
} // namespace

ExampleRibbon::ExampleRibbon(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("EXEMPLE"));
    // The parent is used straight away, so it must not be null.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    // Raised so it draws above the siblings already there.
    raise();
}

bool ExampleRibbon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return Themed<QWidget>::eventFilter(watched, event);
}

void ExampleRibbon::paintEvent(QPaintEvent*)
{
    QFont font = theme().font(TextStyle::LabelLarge);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const QString label = QStringLiteral("EXEMPLE");
    // The strip grows with the text as a whole, so that larger text stays
    // inside the corner instead of being cut by it.
    const double scale = theme().textScale;
    const QSizeF strip(metrics.horizontalAdvance(label) + 2 * horizontalPadding * scale,
                       metrics.height() + 2 * verticalPadding * scale);
    // The right end lies overhang × scale past the width. With width 300, scale 1 and a label 60
    // wide and 20 high, the strip is 132 × 28 at x = 300 + 32 − 132 = 200, y = 16.
    const QRectF placed(width() + overhang * scale - strip.width(), top * scale, strip.width(),
                        strip.height());

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(placed.center());
    // rotate takes degrees: 0.5 rad is about 28.6°, and positive turns clockwise since y grows
    // downwards.
    p.rotate(angle * 180 / std::numbers::pi);
    // Centred on the origin, so the turn is about the strip's own centre.
    const QRectF local(-strip.width() / 2, -strip.height() / 2, strip.width(), strip.height());
    p.fillRect(local, color(ColorRole::Error));
    p.setFont(font);
    p.setPen(color(ColorRole::OnError));
    p.drawText(local, Qt::AlignCenter, label);
}
