// Corpus load speed: a generated corpus of about 50 MB in the shipped format,
// against simdjson's own parse of the same bytes in the same run, and the
// shipped corpus itself. `--fresh-shipped` times one load of the shipped
// corpus in this fresh process, then exits. The search index is built apart,
// once the corpus is published, and is measured apart.

#include "core/search/search_index.h"
#include "data/content_loader/content_loader.h"

#include "core/platform/release_freed_memory.h"
#include "resident_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Word pool for the generated text; several entries carry accented or non-ASCII characters, so the
// corpus holds multi-byte UTF-8 as well as ASCII.
const char* const kWords[] = {"compte",    "charges",   "produits", "immobilisations", "amortissement",
                              "exercice",  "créances",  "dettes",   "trésorerie",      "résultat",
                              "bilan",     "écritures", "solde",    "débit",           "crédit",
                              "provision", "à",         "l’entité"};

// Joins `words` entries drawn from the shared generator, separated by single spaces with none at
// the end; the output depends on every earlier draw from the same generator.
std::string sentence(std::mt19937& random, int words)
{
    std::string text;
    for (int i = 0; i < words; ++i) {
        if (i)
            text += ' ';
        text += kWords[random() % std::size(kWords)];
    }
    return text;
}

// A heading line with the reference, four paragraphs of 40 to 79 words each (random() % 40 gives 0
// to 39), then a small pipe table whose last row is padded with spaces.
std::string body(std::mt19937& random, const std::string& reference)
{
    std::string text = "COMPTE " + reference + " : " + sentence(random, 4) + "\nContenu\n";
    for (int p = 0; p < 4; ++p)
        text += sentence(random, 40 + int(random() % 40)) + ".\n\n";
    text += "| Compte | Libellé |\n|---|---|\n| " + reference + "1 | " + sentence(random, 3) + " |\n";
    text += "|  Montant exigible   |\n";
    return text;
}

// JSON Lines: one dumped record per line, with indices counting up from 0; it stops once `written`
// reaches `budget`, so a file overshoots by at most one line.
void writeLines(const QString& path, qint64 budget, const std::function<Json(int)>& make)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    qint64 written = 0;
    for (int i = 0; written < budget; ++i) {
        const std::string line = make(i).dump() + "\n";
        out << line;
        written += qint64(line.size());
    }
}

// The same budget rule for a single JSON array; the separators count toward `budget`, the brackets
// do not.
void writeArray(const QString& path, qint64 budget, const std::function<Json(int)>& make)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "[\n";
    qint64 written = 0;
    for (int i = 0; written < budget; ++i) {
        const std::string element = (i ? ",\n" : "") + make(i).dump();
        out << element;
        written += qint64(element.size());
    }
    out << "\n]\n";
}

// Writes about `megabytes` MB of corpus into `folder`.
void generateCorpus(const QString& folder, qint64 megabytes)
{
    // A fixed seed and a fixed order of calls produce the same bytes on every run, so results
    // compare across runs.
    std::mt19937 random(12345);
    // For 50 MB, total is 52,428,800 bytes and sections take total / 200 = 262,144. The other
    // shares, 45 + 30 + 12 + 3 + 7 + 3 per cent, make up the rest, so the target is about 100.5 %
    // before each file's last-record overshoot.
    const qint64 total = megabytes * 1024 * 1024;
    writeLines(folder + "/sections.jsonl", total / 200, [&](int i) {
        return Json{{"id", "s" + std::to_string(i)}, {"slug", "section-" + std::to_string(i)},
                    {"title", sentence(random, 5)},  {"position", i},
                    {"first_pdf_page", i * 3},       {"is_published", true}};
    });
    writeLines(folder + "/content_items.jsonl", total * 45 / 100, [&](int i) {
        // Every tenth item (i % 10 == 9) is a commentary; the others are accounts.
        if (i % 10 == 9)
            return Json{
                {"kind", "commentary"}, {"id", "c" + std::to_string(i)}, {"body", sentence(random, 60)}};
        // A leading digit from 1 to 9, then the index: i = 12 gives 1 + 12 % 9 = 4, hence "412".
        const std::string reference = std::to_string(1 + i % 9) + std::to_string(i);
        return Json{{"kind", "account"},
                    {"id", "a" + std::to_string(i)},
                    {"reference", reference},
                    {"title", i % 3 ? sentence(random, 3) : "Compte " + reference},
                    {"body", body(random, reference)},
                    {"source", {{"printed_page_start", i % 500}, {"pdf_page_start", i % 500 + 12}}},
                    {"is_published", true},
                    {"review_status", "DRAFT_REVIEW_REQUIRED"}};
    });
    writeLines(folder + "/text_items.jsonl", total * 30 / 100, [&](int i) {
        // Text items point only at the first 100 section ids, cycling through them with i % 100.
        return Json{{"section_id", "s" + std::to_string(i % 100)},
                    {"id", "t" + std::to_string(i)},
                    {"title", sentence(random, 6)},
                    {"kind", "article"},
                    {"body", body(random, "60")},
                    {"reference", "Art. " + std::to_string(i)},
                    {"position", int(random() % 100000)},
                    {"is_published", true}};
    });
    writeLines(folder + "/practice_items.jsonl", total * 12 / 100, [&](int i) {
        return Json{{"id", "p" + std::to_string(i)},
                    {"question", sentence(random, 20) + " ?"},
                    {"answer", sentence(random, 30)},
                    {"feedback", sentence(random, 20)},
                    {"context", body(random, "70")},
                    {"difficulty", "medium"},
                    {"source", {{"pdf_pages", {i % 300, i % 300 + 1}}}}};
    });
    writeLines(folder + "/test_items.jsonl", total * 3 / 100, [&](int i) {
        return Json{{"id", "q" + std::to_string(i)},
                    {"question", sentence(random, 25)},
                    {"context", sentence(random, 40)},
                    {"answer_document_id", "d" + std::to_string(i)},
                    {"difficulty", "hard"}};
    });
    writeArray(folder + "/exercises_starter.json", total * 7 / 100, [&](int i) {
        return Json{{"id", "e" + std::to_string(i)},
                    {"theme", "Plan comptable"},
                    {"level", "application"},
                    {"type", "qcm_single"},
                    {"prompt", sentence(random, 25)},
                    {"data",
                     {{"options", {sentence(random, 4), sentence(random, 4), sentence(random, 4)}},
                      {"answer_index", 1}}},
                    {"explanation", sentence(random, 30)},
                    {"source_ref", "p. 12"},
                    {"is_starter_set", i % 2 == 0}};
    });
    // Each statement has one section of 20 lines, and every fifth line is marked as contra.
    writeArray(folder + "/financial_statements_starter.json", total * 3 / 100, [&](int i) {
        Json lines = Json::array();
        for (int l = 0; l < 20; ++l)
            lines.push_back({{"code", "A" + std::to_string(l)},
                             {"label", sentence(random, 5)},
                             {"is_contra", l % 5 == 0}});
        return Json{{"id", "f" + std::to_string(i)},
                    {"title", "Bilan"},
                    {"kind", "balance_sheet"},
                    {"sections", {{{"title", "Actif"}, {"lines", lines}, {"subtotal", "Total"}}}}};
    });
}

// Top-level files only; this sum is the divisor for the throughput figures and every ratio against
// the corpus.
qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        bytes += info.size();
    return bytes;
}

// Generated once per process and shared by the benchmarks.
QString generatedCorpus()
{
    // Static, so the folder outlives every benchmark and is removed at process exit. The lambda
    // initialising the path runs on the first call only.
    static QTemporaryDir dir;
    static const QString path = [] {
        generateCorpus(dir.path(), 50);
        return dir.path();
    }();
    return path;
}

// simdjson alone on the same files: each read into a padded string, JSON Lines
// parsed as a document stream, arrays as one document. Every value is visited
// once, so both sides walk the whole input. The padded strings are kept.
std::vector<simdjson::padded_string> rawParse(const QString& folder, simdjson::dom::parser& parser)
{
    std::vector<simdjson::padded_string> files;
    // Sorting by name gives the same file order on every call.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        simdjson::padded_string text = simdjson::padded_string::load(info.filePath().toStdString());
        if (info.suffix() == QLatin1String("jsonl")) {
            simdjson::dom::document_stream stream = parser.parse_many(text);
            for (simdjson::dom::element record : stream)
                benchmark::DoNotOptimize(record.type());
        } else {
            for (simdjson::dom::element record : simdjson::dom::array(parser.parse(text)))
                benchmark::DoNotOptimize(record.type());
        }
        // The padded input stays alive in the returned vector, so the resident report counts it.
        // Here it is freed when the vector dies inside the timed loop.
        files.push_back(std::move(text));
    }
    return files;
}

void BM_RawParseGeneratedCorpus(benchmark::State& state)
{
    const QString folder = generatedCorpus();
    simdjson::dom::parser parser;
    // The returned files are destroyed inside the timed region, unlike the paused release in
    // BM_LoadGeneratedCorpus.
    for (auto _ : state)
        benchmark::DoNotOptimize(rawParse(folder, parser).size());
    state.SetBytesProcessed(state.iterations() * folderBytes(folder));
}
// CPU time is the whole process's, so that work on other threads counts.
BENCHMARK(BM_RawParseGeneratedCorpus)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_LoadGeneratedCorpus(benchmark::State& state)
{
    const QString folder = generatedCorpus();
    const qint64 bytes = folderBytes(folder);
    for (auto _ : state) {
        // Wrapped in an optional so the graph can be destroyed explicitly while timing is paused.
        auto graph = std::make_optional(ContentLoader::loadFrom(folder));
        // Freeing the previous corpus is not part of the load.
        state.PauseTiming();
        graph.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["corpus_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadGeneratedCorpus)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

QString shippedCorpus()
{
    // The default folder counts only if it holds sections.jsonl; otherwise the source tree's copy
    // is used.
    const QString resources = ContentLoader::defaultFolder();
    return QFile::exists(resources + "/sections.jsonl")
               ? resources
               : QStringLiteral(TALVORIN_SOURCE_DIR "/assets/content");
}

void BM_LoadShippedCorpus(benchmark::State& state)
{
    const QString folder = shippedCorpus();
    if (!QFile::exists(folder + "/sections.jsonl")) {
        state.SkipWithError("no shipped corpus in assets/content");
        return;
    }
    // A path starting with ':' is a Qt resource path.
    state.SetLabel(folder.startsWith(u':') ? "from resources" : "from the source tree");
    for (auto _ : state) {
        // Unlike the generated-corpus benchmark, destroying each graph at the end of the iteration
        // is timed here.
        const ContentGraph graph = ContentLoader::loadFrom(folder);
        benchmark::DoNotOptimize(graph.accounts.size());
    }
    state.SetBytesProcessed(state.iterations() * folderBytes(folder));
}
BENCHMARK(BM_LoadShippedCorpus)->Unit(benchmark::kMillisecond)->UseRealTime();

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first load in this process.
int timeFreshShippedLoad()
{
    // main calls this before anything else loads, so no earlier load has warmed caches or one-time
    // setup.
    const double load =
        millisecondsOf([&] { benchmark::DoNotOptimize(ContentLoader::loadFrom(shippedCorpus())); });
    std::printf("shipped corpus, fresh process: %.2f ms\n", load);
    return 0;
}

// Megabytes of the large texts the records keep, bodies as UTF-8 and the
// rest as UTF-16: the floor of what the records can hold.
double textMegabytes(const ContentGraph& graph)
{
    // Titles, questions and labels count two bytes per UTF-16 unit, so a 10-character title counts
    // 20. Bodies are converted to UTF-8 and measured.
    qsizetype bytes = 0;
    for (const Account& account : graph.accounts)
        bytes += 2 * account.title.size() + qsizetype(account.body.toString().toUtf8().size());
    for (const TextItem& item : graph.textItems)
        bytes += 2 * item.title.size() + qsizetype(item.body.toString().toUtf8().size());
    for (const PracticeItem& item : graph.practiceItems)
        bytes += 2 * (item.question.size() + item.answer.size() + item.feedback.size()) +
                 qsizetype(item.context.view().size());
    for (const Exercise& exercise : graph.exercises)
        bytes += 2 * (exercise.prompt.size() + exercise.explanation.size());
    for (const FinancialStatement& statement : graph.statements)
        for (const StatementSection& section : statement.sections)
            for (const StatementLine& line : section.lines)
                bytes += 2 * line.label.size();
    return double(bytes) / (1024.0 * 1024.0);
}

// Memory held once the load is done, the corpus still alive, against the
// padded input and the parser that simdjson alone keeps.
void reportResidentMemory()
{
    const QString folder = generatedCorpus();
    const double corpus = double(folderBytes(folder)) / (1024.0 * 1024.0);
    // Hands back what generation freed, so the baseline does not carry it.
    releaseFreedMemory(); // what generating the corpus left behind
    double before = residentMegabytes();
    {
        simdjson::dom::parser parser;
        const auto files = rawParse(folder, parser);
        // Growth while the parser and the padded strings are still alive in this scope.
        const double raw = residentMegabytes() - before;
        std::printf("generated corpus: %.1f MB; simdjson parse holds %.1f MB (%.2fx)\n", corpus, raw,
                    raw / corpus);
    }
    // The scope has ended; freed memory is handed back, the baseline is retaken and the peak is
    // reset, so the next figures cover only the load and the index.
    releaseFreedMemory();
    before = residentMegabytes();
    resetPeakResident();
    const ContentGraph graph = ContentLoader::loadFrom(folder);
    // Growth from the loaded records alone, before any index exists.
    const double records = residentMegabytes() - before;
    const double texts = textMegabytes(graph);
    // As the application builds it: folded texts, then the accelerators in
    // their place, the folding's leftovers handed back as it does.
    SearchIndex index = SearchIndex::fold(graph.accounts, graph.statements, graph.textItems);
    // Replaces the folded index with its accelerated form; trimming afterwards returns what the
    // replaced index freed.
    index = index.withAccelerators();
    releaseFreedMemory();
    benchmark::DoNotOptimize(&index);
    const double whole = residentMegabytes() - before;
    // Peak measured against the same baseline, taken since the reset above.
    const double peak = peakResidentMegabytes() - before;
    std::printf("load holds %.1f MB (%.2fx), of which the large texts %.1f MB (%.2fx); the search "
                "index %.1f MB (%.2fx)\n",
                records, records / corpus, texts, texts / corpus, whole - records,
                (whole - records) / corpus);
    std::printf("whole resident after load and index: %.1f MB (%.2fx the corpus, goal <= 1.50x); peak on "
                "the way %.1f MB (%.2fx); process resident %.1f MB\n",
                whole, whole / corpus, peak, peak / corpus, residentMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The flag must be the first argument; the process exits before the memory report or any
    // benchmark runs.
    if (argc > 1 && std::strcmp(argv[1], "--fresh-shipped") == 0)
        return timeFreshShippedLoad();
    benchmark::Initialize(&argc, argv);
    // Runs before the benchmarks, so generating the corpus happens here, outside every timed
    // iteration.
    reportResidentMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
