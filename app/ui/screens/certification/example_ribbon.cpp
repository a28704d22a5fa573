#include "example_ribbon.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <numbers>

namespace {
constexpr double horizontalPadding = 36;
constexpr double verticalPadding = 4;
} // namespace

ExampleRibbon::ExampleRibbon(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("EXEMPLE"));
    parent->installEventFilter(this);
    setGeometry(parent->rect());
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
    const QSizeF strip(metrics.horizontalAdvance(label) + 2 * horizontalPadding,
                       metrics.height() + 2 * verticalPadding);
    const QRectF placed(width() + overhang - strip.width(), top, strip.width(), strip.height());

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(placed.center());
    p.rotate(angle * 180 / std::numbers::pi);
    const QRectF local(-strip.width() / 2, -strip.height() / 2, strip.width(), strip.height());
    p.fillRect(local, color(ColorRole::Error));
    p.setFont(font);
    p.setPen(color(ColorRole::OnError));
    p.drawText(local, Qt::AlignCenter, label);
}
