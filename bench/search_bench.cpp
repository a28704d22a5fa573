// searchAll per keystroke: on the shipped corpus (when its assets are there)
// and on a generated corpus of 100,000 accounts, 100,000 texts and 100,000
// statements with bodies of the shipped corpus's length. The index is built
// beforehand, as the corpus load does off the UI thread; its build time and
// the memory it holds are measured apart, and so are its first step (the
// folded columns) and the searches it answers alone, by scans, until the
// accelerators replace it. Target: the first search after the
// index is built, on the generated corpus, at most 16 ms.

#include "core/search/search_engine.h"
#include "data/content_loader/content_loader.h"

#include "resident_memory.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

SearchIndex indexOf(const Corpus& corpus)
{
    return SearchIndex::build(corpus.accounts, corpus.statements, corpus.textItems);
}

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
            a.body = Utf8Text(words.phrase(480));
            c.accounts.append(a);

            TextItem t;
            t.id = QStringLiteral("txt-%1").arg(i);
            t.title = words.phrase(40);
            t.sectionTitle = words.phrase(30);
            t.body = Utf8Text(words.phrase(800));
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

void runSearch(benchmark::State& state, const SearchIndex& index)
{
    const QString query = QString::fromUtf16(queries[state.range(0)]);
    state.SetLabel(query.simplified().toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(searchAll(query, index));
}

const SearchIndex& generatedIndex()
{
    static const SearchIndex index = indexOf(generatedCorpus());
    return index;
}

void BM_SearchGenerated(benchmark::State& state)
{
    runSearch(state, generatedIndex());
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
    static const SearchIndex index = indexOf(*corpus);
    runSearch(state, index);
}

// Building the generated corpus's index, as the load does on its worker; the
// counter is the memory the index holds beyond the lists.
void BM_BuildIndexGenerated(benchmark::State& state)
{
    const Corpus& corpus = generatedCorpus();
    double megabytes = 0;
    for (auto _ : state) {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const double before = residentMegabytes();
        const SearchIndex index = indexOf(corpus);
#ifdef __GLIBC__
        malloc_trim(0); // what the build itself left behind
#endif
        megabytes = residentMegabytes() - before;
        benchmark::DoNotOptimize(index.accountBodies.size());
    }
    state.counters["index_MB"] = megabytes;
}

// The first step of the index alone: the folded columns, searched by scans
// until the complete index replaces them.
void BM_FoldIndexGenerated(benchmark::State& state)
{
    const Corpus& corpus = generatedCorpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchIndex::fold(corpus.accounts, corpus.statements, corpus.textItems));
}

// Searches on the folded columns alone, as the page does until the complete
// index is there.
void BM_SearchBeforeAccelerators(benchmark::State& state)
{
    static const SearchIndex index = SearchIndex::fold(
        generatedCorpus().accounts, generatedCorpus().statements, generatedCorpus().textItems);
    runSearch(state, index);
}

// The first keystroke on a freshly built index (query range(0)): what the
// search screen pays right after the corpus is published.
void BM_FirstSearchGenerated(benchmark::State& state)
{
    const QString query = QString::fromUtf16(queries[state.range(0)]);
    state.SetLabel(query.simplified().toStdString());
    std::unique_ptr<const SearchIndex> index;
    for (auto _ : state) {
        state.PauseTiming();
        index.reset();
        index = std::make_unique<const SearchIndex>(indexOf(generatedCorpus()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(searchAll(query, *index));
    }
}

} // namespace

BENCHMARK(BM_SearchShipped)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchGenerated)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndexGenerated)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldIndexGenerated)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBeforeAccelerators)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSearchGenerated)
    ->DenseRange(0, std::size(queries) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
