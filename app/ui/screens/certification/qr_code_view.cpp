#include "qr_code_view.h"

#include <QPainter>

QrCodeView::QrCodeView(const QString& text, QWidget* parent)
    : Themed<QWidget>(parent)
    , _code(QrCode::encode(text))
{
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("QR code de vérification du certificat"));
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (!_code)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Black whatever the theme: scanners read dark modules on a light ground,
    // which a dark theme's card does not give: the margin is lit then.
    if (color(ColorRole::Surface).lightnessF() < 0.5)
        p.fillRect(rect(), Qt::white);
    p.fillPath(_code->path(QRectF(rect()).adjusted(margin, margin, -margin, -margin)), Qt::black);
}
