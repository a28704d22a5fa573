// searchAll per keystroke: on the shipped corpus (when its assets are there)
// and on a generated corpus of 100,000 accounts, 100,000 texts and 100,000
// statements with bodies of the shipped corpus's length.

#include "core/search/search_engine.h"
#include "data/content_loader/content_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <optional>
#include <random>

namespace {

// Pseudo-French words from syllables, accents included; never a "k" or a "w",
// so queries holding them miss.
class WordMaker {
public:
    QString word()
    {
        static const char16_t* syllables[] = {
            u"ac", u"ha",   u"ts",   u"ch",  u"ar",   u"ge",  u"pro", u"vi",   u"sion", u"dé",  u"pré",
            u"ci", u"a",    u"tion", u"mar", u"chan", u"di",  u"se",  u"é",    u"cart", u"ré",  u"ser",
            u"ve", u"ca",   u"pi",   u"tal", u"im",   u"mo",  u"bi",  u"li",   u"sé",   u"cré", u"dit",
            u"dé", u"bit",  u"stoc", u"bi",  u"lan",  u"œu",  u"vre", u"ç",    u"on",   u"fi",  u"nan",
            u"ce", u"ment", u"tré",  u"so",  u"re",   u"rie", u"ex",  u"ploi", u"té"};
        QString w;
        const int count = 1 + int(_random() % 4);
        for (int i = 0; i < count; ++i)
            w += QString::fromUtf16(syllables[_random() % std::size(syllables)]);
        return w;
    }

    QString phrase(int minChars)
    {
        QString p;
        while (p.size() < minChars) {
            if (!p.isEmpty())
                p += _random() % 12 == 0 ? QStringLiteral(".\n") : QStringLiteral(" ");
            p += word();
        }
        return p;
    }

    unsigned next() { return _random(); }

private:
    std::mt19937 _random{20260115};
};

struct Corpus {
    QList<Account> accounts;
    QList<FinancialStatement> statements;
    QList<TextItem> textItems;
};

const Corpus& generatedCorpus()
{
    static const Corpus corpus = [] {
        Corpus c;
        WordMaker words;
        constexpr int count = 100'000;
        c.accounts.reserve(count);
        c.textItems.reserve(count);
        c.statements.reserve(count);
        for (int i = 0; i < count; ++i) {
            Account a;
            a.id = QStringLiteral("acc-%1").arg(i);
            a.reference = QString::number(1 + i % 9) + QString::number(i / 9);
            a.title = i % 1000 == 0 ? QStringLiteral("Achats de marchandises") : words.phrase(30);
            a.body = words.phrase(480);
            c.accounts.append(a);

            TextItem t;
            t.id = QStringLiteral("txt-%1").arg(i);
            t.title = words.phrase(40);
            t.sectionTitle = words.phrase(30);
            t.body = words.phrase(800);
            t.position = i;
            c.textItems.append(t);

            FinancialStatement s;
            s.id = QStringLiteral("st-%1").arg(i);
            s.title = words.phrase(25);
            c.statements.append(s);
        }
        std::sort(c.accounts.begin(), c.accounts.end(),
                  [](const Account& x, const Account& y) { return x.reference < y.reference; });
        return c;
    }();
    return corpus;
}

const std::optional<Corpus>& shippedCorpus()
{
    static const std::optional<Corpus> corpus = []() -> std::optional<Corpus> {
        const QString folder = qEnvironmentVariableIsSet("TALVORIN_CORPUS_DIR")
                                   ? qEnvironmentVariable("TALVORIN_CORPUS_DIR")
                                   : ContentLoader::defaultFolder();
        if (!QFile::exists(folder + QStringLiteral("/content_items.jsonl")))
            return std::nullopt;
        try {
            const ContentGraph graph = ContentLoader::loadFrom(folder);
            return Corpus{graph.accounts, graph.statements, graph.textItems};
        } catch (...) {
            return std::nullopt;
        }
    }();
    return corpus;
}

const char16_t* const queries[] = {
    u"6",                                         // short, many reference hits
    u"ac",                                        // short, hits everywhere
    u"Achats de marchandises",                    // long, title hits
    u"dépréciation",                              // long, body and title hits
    u"kw",                                        // short miss
    u"provision pour dépréciation des stocks kw", // long miss
    u"ent.\nr",                                   // body-only hits
    u"bd",                                        // short miss of common letters
    u"bdi",                                       // short miss of common letters
    u"lan stoc dit ment pro",                     // long miss of common triples
};

void runSearch(benchmark::State& state, const Corpus& corpus)
{
    const QString query = QString::fromUtf16(queries[state.range(0)]);
    state.SetLabel(query.simplified().toStdString());
    // The first call folds the lists once; every later call reuses that.
    benchmark::DoNotOptimize(searchAll(query, corpus.accounts, corpus.statements, corpus.textItems));
    for (auto _ : state)
        benchmark::DoNotOptimize(searchAll(query, corpus.accounts, corpus.statements, corpus.textItems));
}

void BM_SearchGenerated(benchmark::State& state)
{
    runSearch(state, generatedCorpus());
}

void BM_SearchShipped(benchmark::State& state)
{
    const auto& corpus = shippedCorpus();
    if (!corpus) {
        state.SkipWithError("shipped corpus not present");
        for (auto _ : state) {
        }
        return;
    }
    runSearch(state, *corpus);
}

// The one-off cost of folding the lists on their first search: shipped (0) or
// generated (1) corpus.
void BM_SearchFirstCall(benchmark::State& state)
{
    const auto& shipped = shippedCorpus();
    if (state.range(0) == 0 && !shipped) {
        state.SkipWithError("shipped corpus not present");
        for (auto _ : state) {
        }
        return;
    }
    const Corpus& corpus = state.range(0) == 0 ? *shipped : generatedCorpus();
    for (auto _ : state) {
        state.PauseTiming();
        Corpus fresh{corpus.accounts, corpus.statements, corpus.textItems};
        fresh.accounts.detach();
        fresh.statements.detach();
        fresh.textItems.detach();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            searchAll(QStringLiteral("ac"), fresh.accounts, fresh.statements, fresh.textItems));
    }
}

} // namespace

BENCHMARK(BM_SearchShipped)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchGenerated)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstCall)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
