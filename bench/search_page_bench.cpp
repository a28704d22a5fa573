// The search page through the whole application: a keystroke in its field
// until the next frame is painted, on the shipped corpus and on a generated
// one of 100,000 accounts, 100,000 texts and 100,000 statements. The first
// keystroke after the corpus has loaded, its search index possibly still
// being built, is measured apart, in a fresh application each time, and so is
// the time the index takes after the corpus is published. Targets:
// 16 ms on the shipped corpus, 50 ms on the generated one, the first
// keystroke included.

#include "bench_app.h"
#include "core/router/route_paths.h"
#include "core/router/router.h"
#include "core/search/search_index.h"
#include "ui/screens/search/search_screen.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace {

constexpr int generatedCount = 100'000;

// The shipped corpus with its accounts, texts and statements replaced by
// generated ones whose titles and bodies share words, so that a query
// matches in every group.
class GeneratedCorpus {
public:
    GeneratedCorpus()
    {
        bench::copyShippedCorpus(QDir(_dir.path()));
        static const char* words[] = {"charges", "produits", "capital", "stocks",   "créances",
                                      "dettes",  "achats",   "ventes",  "réserves", "provisions"};
        const auto words3 = [](int i) {
            return std::string(words[i % 10]) + " " + words[(i / 10) % 10] + " " + words[(i / 100) % 10];
        };
        write(QStringLiteral("content_items.jsonl"), [&](QFile& out) {
            for (int i = 0; i < generatedCount; ++i) {
                const std::string reference = std::to_string(1 + i % 9) + std::to_string(100000 + i);
                const nlohmann::ordered_json record = {
                    {"kind", "account"},
                    {"id", "acc-" + std::to_string(i)},
                    {"reference", reference},
                    {"title", "Compte " + words3(i)},
                    {"body", "COMPTE " + reference + " : " + words3(i * 7) +
                                 "\nContenu\nUn passage sur les " + words3(i * 13) + "."},
                    {"is_published", true},
                };
                out.write(QByteArray::fromStdString(record.dump() + "\n"));
            }
        });
        write(QStringLiteral("text_items.jsonl"), [&](QFile& out) {
            for (int i = 0; i < generatedCount; ++i) {
                const nlohmann::ordered_json record = {
                    {"id", "txt-" + std::to_string(i)},
                    {"kind", "article"},
                    {"title", "Article sur les " + words3(i * 3)},
                    {"position", i},
                    {"body",
                     "Les " + words3(i * 11) + " sont comptabilisés selon les " + words3(i * 17) + "."},
                };
                out.write(QByteArray::fromStdString(record.dump() + "\n"));
            }
        });
        write(QStringLiteral("financial_statements_starter.json"), [&](QFile& out) {
            nlohmann::ordered_json statements = nlohmann::ordered_json::array();
            for (int i = 0; i < generatedCount; ++i)
                statements.push_back({{"id", "st-" + std::to_string(i)},
                                      {"title", "État des " + words3(i * 19)},
                                      {"kind", "balance_sheet"}});
            out.write(QByteArray::fromStdString(statements.dump()));
        });
    }

    QString folder() const { return _dir.path(); }

private:
    template <typename Fill> void write(const QString& name, Fill fill)
    {
        QFile out(_dir.filePath(name));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        fill(out);
    }

    QTemporaryDir _dir;
};

// The search page opened on top of the home page, the field empty.
struct SearchPage : bench::BenchApp {
    using BenchApp::BenchApp;

    QLineEdit* open()
    {
        providers.router().go(RoutePaths::home());
        providers.router().push(RoutePaths::search());
        frame();
        return qobject_cast<SearchScreen*>(page())->field();
    }
    // The search index is built after the corpus is shown: its first step.
    void waitForSearchIndex()
    {
        while (!providers.contentGraph().searchIndex())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // One key typed, then the frame that shows its results: after the
    // search index, should it still be building.
    void type(QLineEdit* field, char key)
    {
        QTest::keyClick(field, key);
        waitForSearchIndex();
        frame();
    }
};

// Types "capital" and erases it, one key per iteration: each keystroke searches again.
void keystrokes(benchmark::State& state, const QString& folder)
{
    SearchPage app(folder);
    QLineEdit* field = app.open();
    // Each keystroke once the index is built; the first keystroke after the
    // load, which may wait for it, is measured below.
    app.waitForSearchIndex();
    const std::string word = "capital";
    std::size_t typed = 0;
    for (auto _ : state) {
        if (typed < word.size()) {
            app.type(field, word[typed]);
            ++typed;
        } else {
            QTest::keyClick(field, Qt::Key_Backspace);
            app.frame();
            if (field->text().isEmpty())
                typed = 0;
        }
    }
}

// The first keystroke of a freshly loaded corpus: a new application per iteration.
void firstKeystroke(benchmark::State& state, const QString& folder)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<SearchPage>(folder);
        QLineEdit* field = app->open();
        state.ResumeTiming();
        app->type(field, 'c');
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

GeneratedCorpus& generated()
{
    static GeneratedCorpus corpus;
    return corpus;
}

// From the publication of a freshly loaded corpus (the application is made
// when it returns) to the first step of its search index, the time measured,
// and to the complete index, the counter.
void BM_SearchIndexAfterPublishGenerated(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    double completeMs = 0;
    for (auto _ : state) {
        auto app = std::make_unique<SearchPage>(generated().folder());
        const Clock::time_point published = Clock::now();
        app->waitForSearchIndex();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - published).count());
        const ContentGraphHolder& holder = app->providers.contentGraph();
        while (!holder.searchIndex()->textBodies.hasAccelerators())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        completeMs = std::chrono::duration<double, std::milli>(Clock::now() - published).count();
        app.reset();
    }
    state.counters["complete_ms"] = completeMs;
}
BENCHMARK(BM_SearchIndexAfterPublishGenerated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeystrokeShipped(benchmark::State& state)
{
    keystrokes(state, {});
}
BENCHMARK(BM_KeystrokeShipped)->Unit(benchmark::kMillisecond);

void BM_FirstKeystrokeShipped(benchmark::State& state)
{
    firstKeystroke(state, {});
}
BENCHMARK(BM_FirstKeystrokeShipped)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeGenerated(benchmark::State& state)
{
    keystrokes(state, generated().folder());
}
BENCHMARK(BM_KeystrokeGenerated)->Unit(benchmark::kMillisecond);

void BM_FirstKeystrokeGenerated(benchmark::State& state)
{
    firstKeystroke(state, generated().folder());
}
BENCHMARK(BM_FirstKeystrokeGenerated)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runPageBenchmarks(argc, argv);
}
