#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// A QR code at error-correction level L, the version chosen by the encoder to
// fit the text (UTF-8). Used by the certificate document and the card.
class QrCode {
public:
    // None when the text cannot be encoded (too long for any version).
    static std::optional<QrCode> encode(const QString& text);

    int size() const { return _size; }
    bool isDark(int x, int y) const { return _modules[std::size_t(y * _size + x)]; }

    // The dark modules as one filled path scaled into `target`, with no quiet
    // zone; one path keeps renderers from showing seams between modules.
    QPainterPath path(const QRectF& target) const;

private:
    QrCode(int size, std::vector<bool> modules)
        : _size(size)
        , _modules(std::move(modules))
    {
    }

    int _size = 0;
    std::vector<bool> _modules;
};
