/*
 * Wraps libqrencode. encode copies the encoded symbol into a row-major grid of bits, which isDark
 * reads and path turns into filled rectangles.
 */
#include "core/certificate/qr_code.h"

#include <qrencode.h>

#include <memory>

std::optional<QrCode> QrCode::encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return std::nullopt;
    const int size = code->width;
    std::vector<bool> modules(std::size_t(size) * std::size_t(size));
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i] = (code->data[i] & 1) != 0;
    return QrCode(size, std::move(modules));
}

QPainterPath QrCode::path(const QRectF& target) const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (_size == 0)
        return path;
    const double moduleWidth = target.width() / _size;
    const double moduleHeight = target.height() / _size;
    for (int y = 0; y < _size; ++y) {
        // Runs of dark modules on a row become one rectangle.
        int x = 0;
        while (x < _size) {
            if (!isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            // A row with dark modules at x = 2, 3 and 4 gives one rectangle, three modules wide,
            // that starts at module 2.
            while (x < _size && isDark(x, y))
                ++x;
            path.addRect(QRectF(target.left() + start * moduleWidth, target.top() + y * moduleHeight,
                                (x - start) * moduleWidth, moduleHeight));
        }
    }
    return path;
}
