/*
 * Loads the course corpus from a folder of JSON assets into a ContentGraph. Section titles are
 * read first, because text items look them up. Accounts follow, then text items, practice items,
 * test items, and the two JSON arrays of exercises and statements, all through one shared file
 * buffer. JSON Lines files are split at line feeds into chunks that are decoded in parallel, and
 * errors are reported with the file name and line number. Accounts are filtered, titled, given
 * class headers and sorted; their bodies and those of text items are then kept once in a folded
 * set. load runs all this on a worker thread and gives back failures as ContentError.
 */
#include "content_loader.h"

#include "corpus_records.h"
#include "json_decoder.h"
#include "text_scratch.h"

#include "core/content/content_error.h"
#include "core/content/double_text.h"
#include "core/content/reference_document.h"
#include "core/json/json_fields.h"
#include "core/platform/awaitable_future.h"
#include "core/platform/parallel_jobs.h"
#include "core/platform/release_freed_memory.h"
#include "core/search/folded_text_set.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <exception>
#include <numeric>
#include <vector>

using corpus_records::fromJson;
using json_decoder::JsonRecord;
using jsonfields::JsonFormatError;

namespace {

// Review status given to the class headers this loader makes itself.
const QString kDraft = QStringLiteral("DRAFT_REVIEW_REQUIRED");

QString classTitle(int classNumber)
{
    // Classes 1 to 9 have fixed French titles; any other number falls back to its number, so 0
    // becomes "Classe 0".
    switch (classNumber) {
    case 1:
        return QStringLiteral("Comptes de ressources durables");
    case 2:
        return QStringLiteral("Comptes d'actif immobilisé");
    case 3:
        return QStringLiteral("Comptes de stocks");
    case 4:
        return QStringLiteral("Comptes de tiers");
    case 5:
        return QStringLiteral("Comptes de trésorerie");
    case 6:
        return QStringLiteral("Comptes de charges des activités ordinaires");
    case 7:
        return QStringLiteral("Comptes de produits des activités ordinaires");
    case 8:
        return QStringLiteral("Comptes des autres charges et des autres produits");
    case 9:
        return QStringLiteral("Comptes des engagements hors bilan et de la comptabilité analytique");
    default:
        return QStringLiteral("Classe %1").arg(classNumber);
    }
}

// The message names only the file, not its folder.
void readAsset(json_decoder::PaddedFile& file, const QString& path)
{
    if (!file.read(path))
        throw ContentError(
            QStringLiteral("impossible de lire le fichier « %1 »").arg(QFileInfo(path).fileName()));
}

// A line is skipped when only Unicode white space (or U+FEFF) is left once
// trimmed; tested on the UTF-8 bytes to avoid decoding every line.
bool isBlankUtf8(const char* begin, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    // Each pass consumes one recognised one-, two- or three-byte sequence. The length checks keep
    // reads within the range, and any other byte ends the test with false; an empty range counts
    // as blank.
    while (p < e) {
        if ((*p >= 0x09 && *p <= 0x0D) || *p == 0x20) {
            p += 1;
        } else if (e - p >= 2 && p[0] == 0xC2 && (p[1] == 0x85 || p[1] == 0xA0)) {
            p += 2;
        } else if (e - p >= 3 &&
                   ((p[0] == 0xE1 && p[1] == 0x9A && p[2] == 0x80) ||
                    (p[0] == 0xE2 && p[1] == 0x80 &&
                     (p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF) && p[2] >= 0x80) ||
                    (p[0] == 0xE2 && p[1] == 0x81 && p[2] == 0x9F) ||
                    (p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x80) ||
                    (p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF))) {
            p += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The first line of `text` that is not blank, as UTF-16: an account's title
// is read from that line alone.
QString firstFilledLine(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        // A last line with no line feed gives npos, which is capped at the text size. For example,
        // "  \nPlan 401\n" yields "Plan 401", and text that is entirely blank yields an empty
        // string.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (!isBlankUtf8(text.data() + begin, text.data() + end))
            return Utf8Text::decode(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return {};
}

// A page number as the corpus wrote it: 12.0 stays 12.0.
QString pageText(simdjson::dom::element page)
{
    switch (page.type()) {
    case simdjson::dom::element_type::STRING:
        return Utf8Text::decode(std::string_view(page));
    case simdjson::dom::element_type::INT64:
        return QString::number(std::int64_t(page));
    case simdjson::dom::element_type::UINT64:
        return QString::number(std::uint64_t(page));
    case simdjson::dom::element_type::DOUBLE:
        return doubleToText(double(page));
    default:
        // Any other JSON type (boolean, null, object, array) is kept as its JSON text.
        return QString::fromStdString(json_decoder::toJson(page).dump());
    }
}

// Sorts `records` stably by `less` through their indexes, then moves each
// record once: moving whole records at every step of the merge cost more
// than comparing them.
template <typename T, typename Less> void stableSortRecords(QList<T>& records, Less less)
{
    // Records with equal keys keep their input order. After the moves, every original is
    // moved-from and the list is replaced whole.
    std::vector<qsizetype> order(std::size_t(records.size()));
    std::iota(order.begin(), order.end(), 0);
    const QList<T>& unsorted = records;
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return less(unsorted[a], unsorted[b]); });
    QList<T> sorted;
    sorted.reserve(records.size());
    for (const qsizetype index : order)
        sorted.append(std::move(records[index]));
    records = std::move(sorted);
}

// Keeps the bodies of `items` once, folded for the search, in list order,
// rather than as their UTF-8 bytes beside a folded copy in the search index.
template <typename T> void keepFoldedOnce(QList<T>& items, CorpusText T::*body)
{
    const QList<T>& originals = items;
    const std::shared_ptr<const FoldedTextSet> set =
        FoldedTextSet::fold({items.size(), [&originals, body](qsizetype i, QString& scratch) -> QStringView {
                                 scratch = (originals[i].*body).toString();
                                 return scratch;
                             }});
    // Each body now refers to entry i of the set, so the list must not be reordered after this;
    // that is why callers sort first.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i].*body = CorpusText(set, i);
}

} // namespace

QString ContentLoader::defaultFolder()
{
    // A Qt resource path, so the assets are built into the application.
    return QStringLiteral(":/assets/content");
}

namespace {

// A JSON Lines asset gets one decoding thread per this many bytes (up to the
// core count); smaller ones are decoded on the calling thread.
constexpr qsizetype kParallelChunkBytes = 2 * 1024 * 1024;

template <typename T> struct Chunk {
    const char* begin = nullptr;
    const char* end = nullptr;
    QList<T> items;
    // Blank lines are counted too, so the sum over chunks matches the file's line numbers.
    qsizetype lines = 0;          // lines scanned before stopping
    std::optional<QString> error; // format error on line `lines`
    std::exception_ptr failure;   // anything else, rethrown on the calling thread
};

} // namespace

// Decodes each non-blank line with build, which appends zero or more items, and returns the items
// in file order.
template <typename T>
QList<T> ContentLoader::_readJsonl(json_decoder::PaddedFile& file, const QString& path,
                                   const RecordBuilder<T>& build)
{
    readAsset(file, path);
    const char* const data = file.data();
    const std::size_t size = file.size();
    const char* const dataEnd = data + size;

    // Chunks end just after a line feed, so no line straddles two of them.
    const int workers = int(std::clamp<qsizetype>(qsizetype(size) / kParallelChunkBytes, 1,
                                                  qMax(1, QThread::idealThreadCount())));
    std::vector<Chunk<T>> chunks(static_cast<std::size_t>(workers));
    const char* cursor = data;
    for (int i = 0; i < workers; ++i) {
        // Each nominal end is an equal share of the size, then moved past the next line feed; one
        // behind the previous chunk's end is first moved up to it. The last chunk always reaches
        // the end of the data.
        const char* end =
            i + 1 == workers ? dataEnd : data + size * std::size_t(i + 1) / std::size_t(workers);
        if (end < cursor)
            end = cursor;
        if (end < dataEnd) {
            const void* newline = std::memchr(end, '\n', std::size_t(dataEnd - end));
            end = newline ? static_cast<const char*>(newline) + 1 : dataEnd;
        }
        chunks[std::size_t(i)].begin = cursor;
        chunks[std::size_t(i)].end = end;
        cursor = end;
    }

    const auto decode = [&build](Chunk<T>& chunk) {
        // One parser per chunk, so no parser is shared between threads.
        simdjson::dom::parser parser;
        const char* line = chunk.begin;
        while (line < chunk.end) {
            const char* newline =
                static_cast<const char*>(std::memchr(line, '\n', std::size_t(chunk.end - line)));
            const char* lineEnd = newline ? newline : chunk.end;
            ++chunk.lines;
            if (!isBlankUtf8(line, lineEnd)) {
                try {
                    // The lines that follow, then the padding, keep the parser's reads in bounds.
                    build(JsonRecord(json_decoder::parse(parser, line, std::size_t(lineEnd - line))),
                          chunk.items);
                } catch (const JsonFormatError& error) {
                    chunk.error = error.message();
                    // The first bad line stops its chunk; later chunks still run, but their
                    // results are ignored below.
                    return;
                } catch (...) {
                    chunk.failure = std::current_exception();
                    return;
                }
            }
            // After a last line with no line feed this passes the chunk end, which ends the loop.
            line = lineEnd + 1;
        }
    };
    runJobsInParallel(chunks.size(), [&](std::size_t i) { decode(chunks[i]); });

    const QString name = QFileInfo(path).fileName();
    qsizetype lineOffset = 0;
    qsizetype total = 0;
    // Chunks are checked in file order, so the earliest failing chunk decides the error whichever
    // thread failed first. Line numbers add the lines of earlier chunks: an error on the seventh
    // line of a chunk after 1000 lines reads "ligne 1007".
    for (const Chunk<T>& chunk : chunks) {
        if (chunk.failure)
            std::rethrow_exception(chunk.failure);
        if (chunk.error)
            throw ContentError(QStringLiteral("%1, ligne %2 : %3")
                                   .arg(name, QString::number(lineOffset + chunk.lines), *chunk.error));
        lineOffset += chunk.lines;
        total += chunk.items.size();
    }
    if (chunks.size() == 1)
        return std::move(chunks.front().items);
    QList<T> items;
    items.reserve(total);
    for (Chunk<T>& chunk : chunks) {
        for (T& item : chunk.items)
            items.append(std::move(item));
    }
    return items;
}

template <typename T>
QList<T> ContentLoader::_readJsonArray(json_decoder::PaddedFile& file, const QString& path,
                                       const RecordBuilder<T>& build)
{
    readAsset(file, path);
    const QString name = QFileInfo(path).fileName();
    QList<T> items;
    simdjson::dom::parser parser;
    simdjson::dom::array elements;
    try {
        // The whole file is parsed at once; only an array is accepted.
        if (json_decoder::parse(parser, file.data(), file.size()).get_array().get(elements))
            throw ContentError(QStringLiteral("un tableau JSON est attendu"));
    } catch (const JsonFormatError& error) {
        throw ContentError(name + QStringLiteral(" : ") + error.message());
    }
    items.reserve(qsizetype(elements.size()));
    std::size_t index = 0;
    for (const simdjson::dom::element element : elements) {
        // Element numbers in messages count from 1.
        ++index;
        try {
            build(JsonRecord(element), items);
        } catch (const JsonFormatError& error) {
            throw ContentError(
                QStringLiteral("%1, élément %2 : %3").arg(name, QString::number(index), error.message()));
        }
    }
    return items;
}

QString ContentLoader::_accountTitle(const std::optional<QString>& title, const Utf8Text& body,
                                     const QString& reference)
{
    // Keeps a title that is filled and is not just "Compte " plus the reference. Otherwise it
    // looks for a title announced on the body's first filled line. Failing that, it returns the
    // given title, which may be empty, or the placeholder when there is none: for reference 401, a
    // title of "Compte 401" with nothing announced stays "Compte 401".
    const QLatin1StringView prefix("Compte ");
    // "Compte " and the number, tested without building that text for every account.
    const auto isPlaceholder = [&](const QString& text) {
        return text.size() == prefix.size() + reference.size() && text.startsWith(prefix) &&
               text.endsWith(reference);
    };
    if (title && !title->isEmpty() && !isPlaceholder(*title))
        return *title;
    if (auto announced = ReferenceDocument::accountTitle(firstFilledLine(body.view()), reference))
        return *announced;
    return title ? *title : prefix + reference;
}

namespace {
// The body of a record, copied into `bodies`.
Utf8Text scratchBody(const JsonRecord& record, TextScratch& bodies)
{
    const std::optional<std::string_view> body = record.nullableUtf8("body");
    // The result borrows from `bodies`, which must outlive it until keepFoldedOnce replaces the
    // body.
    return body ? Utf8Text::borrowing(bodies.keep(*body)) : Utf8Text();
}
} // namespace

std::optional<Account> ContentLoader::_classifyAccount(const JsonRecord& record, TextScratch& bodies)
{
    const std::optional<QString> reference = record.nullableString("reference");
    // A record whose reference is absent, empty or does not start with an ASCII digit is dropped,
    // not reported.
    if (!reference || reference->isEmpty() || (*reference)[0] < u'0' || (*reference)[0] > u'9')
        return std::nullopt;

    Account account;
    account.reference = *reference;
    // The first digit is the class, so classNumber is always 0 to 9.
    account.classNumber = (*reference)[0].unicode() - u'0';
    std::optional<simdjson::dom::element> page;
    if (const auto source = record.optionalObject("source")) {
        // The printed page is preferred; the PDF page is used only when it is absent.
        page = source->member("printed_page_start");
        if (!page)
            page = source->member("pdf_page_start");
    }
    account.id = record.requiredString("id");
    const std::optional<QString> title = record.nullableString("title");
    const Utf8Text body = scratchBody(record, bodies);
    account.title = _accountTitle(title, body, account.reference);
    account.body = body;
    account.classTitle = classTitle(account.classNumber);
    // Reference "4011" gets parent "401" and depth 3; a one-digit reference has no parent and
    // depth 0.
    account.parentReference = account.reference.size() >= 2 ? account.reference.chopped(1) : QString();
    account.depth = int(account.reference.size()) - 1;
    account.isReal = true;
    account.sourceLabel = page ? QStringLiteral("KESTRALON 2017, page ") + pageText(*page) : QString();
    record.testBool("is_published");
    account.reviewStatus = corpus_records::reviewStatus(record);
    return account;
}

TextItem ContentLoader::_classifyTextItem(const JsonRecord& record, const QHash<QString, QString>& sections,
                                          TextScratch& bodies)
{
    TextItem item;
    const std::optional<QString> sectionId = record.nullableString("section_id");
    item.id = record.requiredString("id");
    item.title = record.optionalString("title", {});
    item.kind = record.requiredString("kind");
    // An id that names no known section gives an empty title.
    item.sectionTitle = sectionId ? sections.value(*sectionId) : QString();
    item.body = scratchBody(record, bodies);
    item.reference = record.optionalString("reference", {});
    item.position = record.optionalInteger("position").value_or(0);
    record.testBool("is_published");
    item.reviewStatus = corpus_records::reviewStatus(record);
    return item;
}

void ContentLoader::_appendClassHeaders(QList<Account>& accounts)
{
    // Indexed by class number, which _classifyAccount keeps between 0 and 9.
    bool classSeen[10] = {};
    for (const Account& account : std::as_const(accounts))
        classSeen[account.classNumber] = true;
    // One header per class that has an account, appended in ascending order; its id is "class-N",
    // its reference is the digit, and it carries the class title and kDraft. The caller sorts them
    // into place.
    for (int number = 0; number < 10; ++number) {
        if (!classSeen[number])
            continue;
        const QString title = classTitle(number);
        accounts.append(Account{QStringLiteral("class-%1").arg(number),
                                QString::number(number),
                                title,
                                number,
                                title,
                                QString(),
                                0,
                                false,
                                {},
                                QString(),
                                kDraft});
    }
}

ContentGraph ContentLoader::_readGraph(const QString& folder)
{
    const auto asset = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
    // Builds each record with fromJson for the element type of the list.
    const auto append = []<typename T>(const JsonRecord& record, QList<T>& out) {
        out.append(fromJson<T>(record));
    };
    // One buffer for all seven assets, read one after the other.
    json_decoder::PaddedFile file;

    QHash<QString, QString> sectionTitles;
    // Sections are read first because text items take their section titles from this map.
    for (const Section& section : _readJsonl<Section>(file, asset("sections.jsonl"), append))
        sectionTitles.insert(section.id, section.title);

    // Each list is sorted and its bodies kept folded before the next asset is
    // read, so that the bodies of only one list are ever held twice.
    ContentGraph graph;
    {
        // Scoped so the scratch bodies are freed once keepFoldedOnce has replaced every body that
        // borrows from them.
        TextScratch bodies;
        graph.accounts = _readJsonl<Account>(file, asset("content_items.jsonl"),
                                             [&bodies](const JsonRecord& record, QList<Account>& out) {
                                                 // Only records of kind "account" are kept; any other
                                                 // kind is skipped silently.
                                                 if (record.nullableUtf8("kind") != "account")
                                                     return;
                                                 if (auto account = _classifyAccount(record, bodies))
                                                     out.append(std::move(*account));
                                             });
        _appendClassHeaders(graph.accounts);
        // A class header sorts before a real account with the same one-digit reference.
        stableSortRecords(graph.accounts, [](const Account& a, const Account& b) {
            const int order = QString::compare(a.reference, b.reference, Qt::CaseSensitive);
            // References compare as text, so "4" < "40" < "401" < "5". On equal references a
            // header goes before a real account.
            return order != 0 ? order < 0 : (!a.isReal && b.isReal);
        });
        keepFoldedOnce(graph.accounts, &Account::body);
    }
    {
        TextScratch bodies;
        graph.textItems = _readJsonl<TextItem>(
            file, asset("text_items.jsonl"), [&](const JsonRecord& record, QList<TextItem>& out) {
                out.append(_classifyTextItem(record, sectionTitles, bodies));
            });
        // Stable, so items with the same position keep their order in the file.
        stableSortRecords(graph.textItems,
                          [](const TextItem& a, const TextItem& b) { return a.position < b.position; });
        keepFoldedOnce(graph.textItems, &TextItem::body);
    }
    graph.practiceItems = _readJsonl<PracticeItem>(file, asset("practice_items.jsonl"), append);
    (void)_readJsonl<TestItem>(file, asset("test_items.jsonl"), append);
    graph.exercises = _readJsonArray<Exercise>(file, asset("exercises_starter.json"), append);
    graph.statements =
        _readJsonArray<FinancialStatement>(file, asset("financial_statements_starter.json"), append);
    return graph;
}

ContentGraph ContentLoader::loadFrom(const QString& folder)
{
    ContentGraph graph = _readGraph(folder);
    // The file buffer and the parsers' tapes are freed by now.
    releaseFreedMemory();
    return graph;
}

namespace {
struct LoadOutcome {
    // Null on failure, with `error` holding the message.
    std::shared_ptr<const ContentGraph> graph;
    QString error;
};

// Runs a load on the calling thread, its failure kept as a French message.
template <typename Load> LoadOutcome outcomeOf(Load load)
{
    // Every exception becomes a message: ContentError keeps its own, other standard exceptions
    // give what(), and anything else gives "erreur inconnue".
    try {
        return {std::make_shared<const ContentGraph>(load()), {}};
    } catch (const ContentError& error) {
        return {nullptr, error.message()};
    } catch (const std::exception& error) {
        return {nullptr, QString::fromUtf8(error.what())};
    } catch (...) {
        return {nullptr, QStringLiteral("erreur inconnue")};
    }
}

QCoro::Task<std::shared_ptr<const ContentGraph>> published(QFuture<LoadOutcome> loading)
{
    LoadOutcome outcome = co_await loading;
    // The failure is raised again as ContentError on the side that awaits the load.
    if (!outcome.graph)
        throw ContentError(outcome.error);
    co_return outcome.graph;
}
} // namespace

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load()
{
    return load(defaultFolder());
}

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load(QString folder)
{
    // The folder is captured by value because the load runs on a pool thread.
    return published(QtConcurrent::run([folder] { return outcomeOf([&] { return loadFrom(folder); }); }));
}

QCoro::Task<std::shared_ptr<const ContentGraph>>
ContentLoader::load(std::future<std::shared_ptr<const ContentGraph>> loading)
{
    // ContentError passes through unchanged; any other standard exception is wrapped with its
    // what() text, and anything else with "erreur inconnue".
    QFuture<std::shared_ptr<const ContentGraph>> graph = awaitable(std::move(loading));
    try {
        co_return co_await graph;
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(QString::fromUtf8(error.what()));
    } catch (...) {
        throw ContentError(QStringLiteral("erreur inconnue"));
    }
}
