// Building the certificate document, QR code and fonts included.

#include "core/certificate/certificate_pdf.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Each iteration builds the whole document from the same certificate and blocks on the coroutine
// until its bytes are ready, so the timing covers everything buildCertificatePdf awaits.
void BM_BuildCertificatePdf(benchmark::State& state)
{
    Certificate certificate;
    certificate.id = QStringLiteral("CERT-2026-000123");
    certificate.holderName = QStringLiteral("Élodie Lefèvre");
    certificate.curriculumVersion = QStringLiteral("2025.1");
    certificate.scorePercent = 82;
    certificate.issuedAt = Instant::utc(QDate(2026, 1, 15), 23, 30, 0);
    // Overwritten on each iteration, so the counter reports the size of the last document built.
    qint64 bytes = 0;
    for (auto _ : state) {
        auto task = buildCertificatePdf(certificate);
        const QByteArray pdf = QCoro::waitFor(task);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_BuildCertificatePdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before the application object exists, so that it takes effect and the benchmark runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
