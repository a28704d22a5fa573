#pragma once

#include "core/certificate/certification.h"
#include "ui/kit/themed.h"

#include <QWidget>

namespace ui {
class AsyncAction;
class Button;
} // namespace ui
namespace platform {
class PluginRegistry;
}

// A certificate on screen, as its PDF prints it: the holder, four rows, the
// QR code of the verification link, and the button that hands the PDF to the
// sharing plug-in. A preview adds a notice above and an "EXEMPLE" ribbon.
class CertificateCard : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    CertificateCard(platform::PluginRegistry& registry, const Certificate& certificate, bool preview,
                    QWidget* parent = nullptr);

    // "certificat_<id>.pdf"
    static QString pdfFileName(const Certificate& certificate);

private:
    QWidget* buildCard(bool preview);
    void shareAsPdf();
    void setBusy(bool busy);

    platform::PluginRegistry& _registry;
    Certificate _certificate;
    ui::Button* _share;
    ui::AsyncAction* _sharing;
};
