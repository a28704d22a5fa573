#pragma once

#include "core/certificate/certification.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

// The score as the certificate prints it: rounded to the nearest whole number,
// halves away from zero, then " %" ("75 %" for 74.5).
QString certificateScoreText(double scorePercent);

// The issue date as "dd/MM/yyyy", read in the zone the instant is held in (a
// UTC instant prints its UTC date, whatever the machine's zone).
QString certificateDateText(const Instant& issuedAt);

// The one-page A4 PDF of a certificate: its holder, score, curriculum version,
// issue date, id, and a QR code of its verification link. Completes with the
// bytes of the saved file; a failure of the PDF writer is thrown as
// std::runtime_error.
QCoro::Task<QByteArray> buildCertificatePdf(Certificate certificate);
