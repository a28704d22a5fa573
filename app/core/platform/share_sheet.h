#pragma once

#include "platform_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace platform {

// Hands a plain text to whatever the desktop offers for sharing.
class TALVORIN_PLATFORM_EXPORT ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<> shareText(const QString& text) = 0;
};

// Hands a PDF document (bytes and suggested file name) to the user.
class TALVORIN_PLATFORM_EXPORT PdfShare {
public:
    virtual ~PdfShare() = default;
    virtual QCoro::Task<> sharePdf(const QByteArray& bytes, const QString& fileName) = 0;
};

} // namespace platform
