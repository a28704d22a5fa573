// Opening the session setup page on a corpus of 5,000 generated exercises,
// through the whole application, until its first frame is painted: the theme
// list walks every exercise.

#include "bench_app.h"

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
        bench::copyShippedCorpus(QDir(_dir.path()));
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

// The generated corpus first, so that its folder exists when the app loads it.
struct OpenApp : GeneratedCorpus, bench::BenchApp {
    OpenApp()
        : BenchApp(folder())
    {
    }
};

void BM_OpenSessionSetup(benchmark::State& state)
{
    OpenApp app;
    app.measureGoing(state, QStringLiteral("/learn"), QStringLiteral("/learn/session/new"));
    state.counters["exercises"] = double(app.providers.contentGraph().graph()->exercises.size());
}
BENCHMARK(BM_OpenSessionSetup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}
