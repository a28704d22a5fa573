#pragma once

#include <QByteArray>
#include <QString>

// The values a certificate document prints, already in their printed form.
struct CertificatePdfValues {
    QString holderName;
    QString score;
    QString curriculumVersion;
    QString issueDate;
    QString id;
    QString verificationUrl;
};

// Draws the one-page A4 certificate document and returns the saved PDF file.
// Throws std::runtime_error when the PDF writer cannot paint.
QByteArray renderCertificatePdf(const CertificatePdfValues& values);
