// Opening a reading page whose item is large: the time from the route change
// to the window's first frame, for a text and a statement of 200 KB.
// Target: within 50 ms for each.

#include "bench_app.h"
#include "core/router/router.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace {

constexpr std::size_t bodyBytes = 200 * 1024;

// The shipped corpus with one more text and one more statement of 200 KB each.
class LargeItemsCorpus {
public:
    LargeItemsCorpus()
    {
        bench::copyShippedCorpus(QDir(_dir.path()));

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

// Counts the frames the window paints: the update requests the event loop
// hands it, each of which paints what changed.
class FrameCounter : public QObject {
public:
    explicit FrameCounter(QWidget* window) { window->installEventFilter(this); }
    int frames = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
};

// From the route change to the window's first frame, as the event loop runs
// it: what was queued (layouts, then the frame), and the page replaced. No
// grab: it would paint the window a second time.
void openReader(benchmark::State& state, const QString& location)
{
    const LargeItemsCorpus corpus;
    bench::BenchApp app(corpus.folder());
    const FrameCounter counter(app.root.get());
    for (auto _ : state) {
        state.PauseTiming();
        app.providers.router().go(QStringLiteral("/reference"));
        app.frame();
        const int framesBefore = counter.frames;
        state.ResumeTiming();
        app.providers.router().go(location);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.PauseTiming();
        if (counter.frames == framesBefore) {
            state.SkipWithError("the page opened without a frame painted");
            break;
        }
        state.ResumeTiming();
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
    return bench::runPageBenchmarks(argc, argv);
}
