#pragma once

#include "core/certificate/qr_code.h"
#include "ui/kit/themed.h"

#include <QWidget>

#include <optional>

// A QR code of a text, 120 × 120 with a margin of 10, black modules on a
// transparent ground (white under a dark theme, so that it still scans); an
// empty box of that size when the text cannot be encoded.
class QrCodeView : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit QrCodeView(const QString& text, QWidget* parent = nullptr);

    bool hasCode() const { return _code.has_value(); }
    QSize sizeHint() const override { return {side, side}; }

    static constexpr int side = 120;
    static constexpr int margin = 10;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QrCode> _code;
};
