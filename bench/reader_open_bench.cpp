// Opening a reading page whose item is large: the time from the route change
// to the page painted (one frame), for a text and a statement of 200 KB.

#include "app.h"
#include "core/router/router.h"
#include "data/local_store/app_state_store.h"
#include "state/content_graph_holder.h"
#include "state/providers.h"
#include "support/fakes/fake_preference_store.h"
#include "ui/motion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

namespace {

constexpr std::size_t bodyBytes = 200 * 1024;

// The shipped corpus with one more text and one more statement of 200 KB each.
class LargeItemsCorpus {
public:
    LargeItemsCorpus()
    {
        const QDir shipped(QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content"));
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), _dir.filePath(name));

        std::string body;
        for (int paragraph = 1; body.size() < bodyBytes; ++paragraph)
            body += "Article " + std::to_string(paragraph) +
                    " — Les opérations sont enregistrées au coût historique, sous réserve des "
                    "dispositions particulières relatives aux biens reçus à titre gratuit.\n\n";
        append(QStringLiteral("text_items.jsonl"), nlohmann::ordered_json{{"id", "texte-long"},
                                                                          {"kind", "article"},
                                                                          {"title", "Texte long"},
                                                                          {"position", 100000},
                                                                          {"body", body},
                                                                          {"reference", "Référence"}}
                                                       .dump());

        nlohmann::ordered_json sections = nlohmann::ordered_json::array();
        std::size_t size = 0;
        for (int s = 0; size < bodyBytes; ++s) {
            nlohmann::ordered_json lines = nlohmann::ordered_json::array();
            for (int l = 0; l < 20; ++l) {
                const std::string label = "Ligne " + std::to_string(l) + " de la section " +
                                          std::to_string(s) + " : produits et charges de l’exercice";
                size += label.size() + 4;
                lines.push_back(
                    {{"code", "L" + std::to_string(l)}, {"label", label}, {"is_contra", l % 7 == 0}});
            }
            sections.push_back(
                {{"title", "Section " + std::to_string(s)}, {"lines", lines}, {"subtotal", "Total"}});
        }
        QFile statements(_dir.filePath(QStringLiteral("financial_statements_starter.json")));
        statements.open(QIODevice::ReadOnly);
        auto all = nlohmann::ordered_json::parse(statements.readAll().toStdString());
        statements.close();
        all.push_back(
            {{"id", "etat-long"}, {"title", "État long"}, {"kind", "bilan"}, {"sections", sections}});
        statements.open(QIODevice::WriteOnly | QIODevice::Truncate);
        statements.write(QByteArray::fromStdString(all.dump()));
    }

    QString folder() const { return _dir.path(); }

private:
    void append(const QString& name, const std::string& record)
    {
        QFile file(_dir.filePath(name));
        file.open(QIODevice::Append);
        file.write(QByteArray::fromStdString("\n" + record + "\n"));
    }

    QTemporaryDir _dir;
};

struct OpenApp {
    LargeItemsCorpus corpus;
    platform::PluginRegistry registry;
    Providers providers{registry,
                        std::make_shared<AppStateStore>(std::make_shared<fakes::FakePreferenceStore>())};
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
            qFatal("corpus failed to load: %s", qPrintable(providers.contentGraph().error()));
    }

    void frame()
    {
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(root->grab());
    }
};

void openReader(benchmark::State& state, const QString& location)
{
    OpenApp app;
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(QStringLiteral("/reference"));
        app.frame();
        state.ResumeTiming();
        app.providers.router().go(location);
        app.frame();
    }
}

void BM_OpenLargeText(benchmark::State& state)
{
    openReader(state, QStringLiteral("/reference/textes/texte-long"));
}
BENCHMARK(BM_OpenLargeText)->Unit(benchmark::kMillisecond);

void BM_OpenLargeStatement(benchmark::State& state)
{
    openReader(state, QStringLiteral("/reference/etats/etat-long"));
}
BENCHMARK(BM_OpenLargeStatement)->Unit(benchmark::kMillisecond);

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
