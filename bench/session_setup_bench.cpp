// Opening the session setup page on a corpus of 5,000 generated exercises,
// through the whole application, until its first frame is painted: the theme
// list walks every exercise.

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "ui/motion.h"
#include "ui/shell/page_stack_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

constexpr int exerciseCount = 5000;
constexpr int themeCount = 40;

// The shipped corpus with its exercises replaced by generated ones, spread
// over 40 themes and the four levels.
class GeneratedCorpus {
public:
    GeneratedCorpus()
    {
        const QDir shipped(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), _dir.filePath(name));
        const char* levels[] = {"decouverte", "application", "maitrise", "professionnel"};
        nlohmann::ordered_json exercises = nlohmann::ordered_json::array();
        for (int i = 0; i < exerciseCount; ++i) {
            exercises.push_back({
                {"id", "gen-" + std::to_string(i)},
                {"theme", "Thème généré " + std::to_string(i % themeCount)},
                {"level", levels[i % 4]},
                {"type", "qcm_single"},
                {"prompt", "Question générée " + std::to_string(i)},
                {"data", {{"options", {"A", "B", "C"}}, {"answer_index", i % 3}}},
            });
        }
        QFile::remove(_dir.filePath(QStringLiteral("exercises_starter.json")));
        QFile out(_dir.filePath(QStringLiteral("exercises_starter.json")));
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray::fromStdString(exercises.dump()));
    }

    QString folder() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
};

struct OpenApp {
    GeneratedCorpus corpus;
    platform::PluginRegistry registry;
    Providers providers{registry, std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>())};
    std::unique_ptr<KestralonApp> root;

    OpenApp()
    {
        providers.setContentFolder(corpus.folder());
        root = std::make_unique<KestralonApp>(providers);
        root->resize(1280, 820);
        root->show();
        while (providers.contentGraph().isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!providers.contentGraph().graph())
            qFatal("generated corpus failed to load: %s", qPrintable(providers.contentGraph().error()));
    }

    void frame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(root->grab());
    }
};

void BM_OpenSessionSetup(benchmark::State& state)
{
    OpenApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(QStringLiteral("/learn"));
        app.frame();
        state.ResumeTiming();
        app.providers.router().go(QStringLiteral("/learn/session/new"));
        app.frame();
    }
    state.counters["exercises"] = double(app.providers.contentGraph().graph()->exercises.size());
}
BENCHMARK(BM_OpenSessionSetup)->Unit(benchmark::kMillisecond);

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
