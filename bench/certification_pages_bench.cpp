// The certification and progress pages on a large user state (10,000 mastery
// records, 500 stored sessions of 20 answers) over 10,000 exercises, through
// the whole application: opening each page until its first frame is painted,
// and one countdown tick of the exam until the page is repainted.

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "functions_client.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "ui/motion.h"
#include "ui/screens/certification/certification_exam_screen.h"
#include "ui/shell/page_stack_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

constexpr int exerciseCount = 10000;
const QStringList themes{QStringLiteral("Organisation comptable et principes"),
                         QStringLiteral("Plan comptable et classes"),
                         QStringLiteral("Fonctionnement des comptes"),
                         QStringLiteral("États financiers du système normal"), QStringLiteral("Thème libre")};

// An exam of 60 questions, expiring in 90 minutes.
class ExamFunctions : public platform::FunctionsClient {
public:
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
            {"expires_at",
             QDateTime::currentDateTimeUtc().addSecs(90 * 60).toString(Qt::ISODateWithMs).toStdString()}};
    }
};

// The shipped corpus with its exercises replaced by generated ones.
class GeneratedCorpus {
public:
    GeneratedCorpus()
    {
        const QDir shipped(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), _dir.filePath(name));
        QFile::remove(_dir.filePath(QStringLiteral("exercises_starter.json")));
        nlohmann::ordered_json exercises = nlohmann::ordered_json::array();
        for (int i = 0; i < exerciseCount; ++i)
            exercises.push_back({{"id", "e" + std::to_string(i)},
                                 {"theme", themes[i % themes.size()].toStdString()},
                                 {"level", "decouverte"},
                                 {"type", "qcm"},
                                 {"prompt", "?"},
                                 {"data", nlohmann::ordered_json::object()}});
        QFile out(_dir.filePath(QStringLiteral("exercises_starter.json")));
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

struct OpenApp {
    GeneratedCorpus corpus;
    platform::PluginRegistry registry;
    std::shared_ptr<fakes::FakePreferenceStore> preferences = std::make_shared<fakes::FakePreferenceStore>();
    std::unique_ptr<Providers> providers;
    std::unique_ptr<KestralonApp> root;
    QDateTime now = QDateTime::currentDateTimeUtc();

    OpenApp()
    {
        preferences->entries.insert(AppStateStore::entryKey, AppStateStore::encode(largeState()));
        registry.functions = std::make_shared<ExamFunctions>();
        providers = std::make_unique<Providers>(registry, std::make_shared<AppStateStore>(preferences));
        providers->setContentFolder(corpus.folder());
        providers->setClock([this] { return now; });
        root = std::make_unique<KestralonApp>(*providers);
        root->resize(1280, 820);
        root->show();
        while (providers->contentGraph().isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!providers->contentGraph().graph())
            qFatal("generated corpus failed to load: %s", qPrintable(providers->contentGraph().error()));
    }

    void frame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(root->grab());
    }
};

void openPage(benchmark::State& state, const QString& location)
{
    OpenApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers->router().go(QStringLiteral("/"));
        app.frame();
        state.ResumeTiming();
        app.providers->router().go(location);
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

// One second passes, the countdown timer fires, the page repaints.
void BM_CountdownTick(benchmark::State& state)
{
    OpenApp app;
    app.providers->router().go(QStringLiteral("/learn/certification/exam"));
    auto* exam = qobject_cast<CertificationExamScreen*>(app.root->pages()->currentPage());
    while (exam->phase() == CertificationExamScreen::Phase::loading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    app.frame();
    QTimer* countdown = exam->findChild<QTimer*>(QStringLiteral("examCountdownTimer"));
    for (auto _ : state) {
        app.now = app.now.addSecs(1);
        QMetaObject::invokeMethod(countdown, "timeout");
        QCoreApplication::sendPostedEvents();
        exam->repaint();
    }
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    motion::setAnimationsEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
