#pragma once

#include "share_sheet.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <memory>

namespace fakes {

// Records the PDFs handed over for sharing. While `hold` is set, a share call
// waits until release(), as a share sheet left open does.
class FakePdfShare : public platform::PdfShare {
public:
    bool hold = false;
    int calls = 0;
    QByteArray bytes;
    QString fileName;

    QCoro::Task<> sharePdf(const QByteArray& pdf, const QString& name) override
    {
        ++calls;
        bytes = pdf;
        fileName = name;
        if (hold) {
            _gate = std::make_unique<QTimer>();
            _gate->setSingleShot(true);
            co_await qCoro(_gate.get(), &QTimer::timeout);
        }
    }

    // Lets a held share call return.
    void release() { _gate->start(0); }

private:
    std::unique_ptr<QTimer> _gate;
};

} // namespace fakes
