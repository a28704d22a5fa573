#pragma once

#include "share_sheet.h"

namespace plugins {

// A PDF is offered for saving (a save dialog pre-filled with its file name in
// the documents folder), then opened with the desktop's viewer.
class DesktopPdfShare : public platform::PdfShare {
public:
    QCoro::Task<> sharePdf(const QByteArray& bytes, const QString& fileName) override;
};

// A text is shown in a small dialog from which it can be copied or sent by
// e-mail, the closest a Linux desktop has to a share sheet.
class DesktopShareSheet : public platform::ShareSheet {
public:
    QCoro::Task<> shareText(const QString& text) override;
};

} // namespace plugins
