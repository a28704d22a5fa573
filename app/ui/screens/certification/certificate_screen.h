#pragma once

#include "core/certificate/certification.h"
#include "ui/scaffold/page.h"

// A certificate the user holds, at "/learn/certification/certificate/:id":
// the last one in the user's list with that id, following the list live.
class CertificateScreen : public ui::Page {
    Q_OBJECT
public:
    CertificateScreen(Providers& providers, const QString& id, QWidget* parent = nullptr);

private:
    void showCertificate(const QList<Certificate>& certificates);

    QString _id;
};

// The sample certificate, marked as an example, at
// "/learn/certification/certificate-preview".
class CertificatePreviewScreen : public ui::Page {
    Q_OBJECT
public:
    explicit CertificatePreviewScreen(Providers& providers, QWidget* parent = nullptr);

    static Certificate sample();
};
