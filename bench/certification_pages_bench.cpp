// The certification and progress pages on a large user state (10,000 mastery
// records, 500 stored sessions of 20 answers) over 10,000 exercises, through
// the whole application: opening each page until its first frame is painted,
// and one countdown tick of the exam until what it changed is repainted.

#include "bench_app.h"
#include "functions_client.h"
#include "ui/screens/certification/certification_exam_screen.h"

#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace {

constexpr int exerciseCount = 10000;
const QStringList themes{QStringLiteral("Organisation comptable et principes"),
                         QStringLiteral("Plan comptable et classes"),
                         QStringLiteral("Fonctionnement des comptes"),
                         QStringLiteral("États financiers du système normal"), QStringLiteral("Thème libre")};

// An exam of 60 questions, expiring 90 minutes after `start`.
class ExamFunctions : public platform::FunctionsClient {
public:
    explicit ExamFunctions(QDateTime start)
        : _start(std::move(start))
    {
    }

    QCoro::Task<nlohmann::ordered_json> call(const QString&,
                                             const std::optional<nlohmann::ordered_json>&) override
    {
        nlohmann::ordered_json questions = nlohmann::ordered_json::array();
        for (int i = 0; i < 60; ++i)
            questions.push_back({{"id", "q" + std::to_string(i)},
                                 {"prompt", "Question générée " + std::to_string(i)},
                                 {"options", {"Première", "Deuxième", "Troisième"}}});
        co_return nlohmann::ordered_json{
            {"attempt_id", "a1"},
            {"questions", questions},
            {"expires_at", _start.addSecs(90 * 60).toString(Qt::ISODateWithMs).toStdString()}};
    }

private:
    QDateTime _start;
};

// The shipped corpus with its exercises replaced by generated ones.
class GeneratedCorpus {
public:
    GeneratedCorpus()
    {
        bench::copyShippedCorpus(QDir(_dir.path()));
        nlohmann::ordered_json exercises = nlohmann::ordered_json::array();
        for (int i = 0; i < exerciseCount; ++i)
            exercises.push_back({{"id", "e" + std::to_string(i)},
                                 {"theme", themes[i % themes.size()].toStdString()},
                                 {"level", "decouverte"},
                                 {"type", "qcm"},
                                 {"prompt", "?"},
                                 {"data", nlohmann::ordered_json::object()}});
        QFile out(QDir(_dir.path()).filePath(QStringLiteral("exercises_starter.json")));
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray::fromStdString(exercises.dump()));
    }

    QString folder() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};

AppState largeState()
{
    AppState state;
    const MasteryState states[] = {MasteryState::enCours, MasteryState::aRevoir, MasteryState::maitrisee};
    for (int i = 0; i < exerciseCount; ++i) {
        const QString id = QStringLiteral("e%1").arg(i);
        state.mastery = state.mastery.withRecord(id, {id, states[i % 3], 0, QStringLiteral("2026-01-01")});
    }
    for (int s = 0; s < 500; ++s) {
        PracticeSession session;
        session.id = QStringLiteral("s%1").arg(s);
        for (int a = 0; a < 20; ++a)
            session.answers << Answer{QStringLiteral("e%1").arg(a), {}, (s + a) % 3 != 0, {}};
        state.sessions << session;
    }
    return state;
}

// The application on the generated corpus and the large state, its clock
// moved by hand.
struct CertificationApp : GeneratedCorpus, bench::BenchApp {
    QDateTime now = QDateTime::currentDateTimeUtc();

    CertificationApp()
        : BenchApp(folder(), largeState())
    {
        registry.functions = std::make_shared<ExamFunctions>(now);
        providers.setClock([this] { return now; });
    }
};

void openPage(benchmark::State& state, const QString& location)
{
    CertificationApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(QStringLiteral("/"));
        app.frame();
        state.ResumeTiming();
        app.providers.router().go(location);
        app.frame();
    }
}

void BM_OpenEligibility(benchmark::State& state)
{
    openPage(state, QStringLiteral("/learn/certification"));
}
BENCHMARK(BM_OpenEligibility)->Unit(benchmark::kMillisecond);

void BM_OpenProgress(benchmark::State& state)
{
    openPage(state, QStringLiteral("/profile/progress"));
}
BENCHMARK(BM_OpenProgress)->Unit(benchmark::kMillisecond);

// The sample certificate, which reads nothing of the user state: the cost of
// a page and its frame alone, beside the two above.
void BM_OpenCertificatePreview(benchmark::State& state)
{
    openPage(state, QStringLiteral("/learn/certification/certificate-preview"));
}
BENCHMARK(BM_OpenCertificatePreview)->Unit(benchmark::kMillisecond);

// One second passes, the countdown timer fires, and the window runs what the
// tick queued: the layout it asked for, if any, and the repaint of what changed.
// The clock goes one second on and back in turn: every tick shows a new text,
// and the deadline (which would hand the exam in) never comes.
void BM_CountdownTick(benchmark::State& state)
{
    CertificationApp app;
    app.providers.router().go(QStringLiteral("/learn/certification/exam"));
    auto* exam = qobject_cast<CertificationExamScreen*>(app.page());
    while (exam->phase() == CertificationExamScreen::Phase::loading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    app.frame();
    QTimer* countdown = exam->findChild<QTimer*>(QStringLiteral("examCountdownTimer"));
    bool later = false;
    for (auto _ : state) {
        later = !later;
        app.now = app.now.addSecs(later ? 1 : -1);
        QMetaObject::invokeMethod(countdown, "timeout");
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}
