#include "content_loader.h"

#include "json_decoder.h"

#include "core/content/content_error.h"
#include "core/content/double_text.h"
#include "core/content/practice_item.h"
#include "core/content/reference_document.h"
#include "core/content/section.h"
#include "core/content/test_item.h"
#include "core/json/json_fields.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <thread>
#include <vector>

using namespace jsonfields;

namespace {

const QString kDraft = QStringLiteral("DRAFT_REVIEW_REQUIRED");

QString classTitle(int classNumber)
{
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

// The asset's bytes, followed by the padding the JSON decoder reads past the end.
struct Asset {
    std::string buffer;
    std::size_t size = 0;
    const char* data() const { return buffer.data(); }
};

Asset readAsset(const QString& path)
{
    Asset asset;
    if (!json_decoder::readPadded(path, asset.buffer, asset.size))
        throw ContentError(
            QStringLiteral("impossible de lire le fichier « %1 »").arg(QFileInfo(path).fileName()));
    return asset;
}

// A line is skipped when only Unicode white space (or U+FEFF) is left once
// trimmed; tested on the UTF-8 bytes to avoid decoding every line.
bool isBlankUtf8(const char* begin, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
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

QString pageText(const nlohmann::ordered_json& page)
{
    if (page.is_string())
        return toQString(page);
    if (page.is_number_unsigned())
        return QString::number(page.get<std::uint64_t>());
    if (page.is_number_integer())
        return QString::number(page.get<std::int64_t>());
    if (page.is_number_float())
        return doubleToText(page.get<double>());
    return QString::fromStdString(page.dump());
}

} // namespace

QString ContentLoader::defaultFolder()
{
    return QStringLiteral(":/assets/content");
}

namespace {

// A JSON Lines asset gets one decoding thread per this many bytes (up to the
// core count); smaller ones are decoded on the calling thread.
constexpr qsizetype kParallelChunkBytes = 2 * 1024 * 1024;
// Below this size an asset waits for its turn instead of getting a thread.
constexpr qint64 kParallelAssetBytes = 1024 * 1024;

template <typename T> struct Chunk {
    const char* begin = nullptr;
    const char* end = nullptr;
    QList<T> items;
    qsizetype lines = 0;          // lines scanned before stopping
    std::optional<QString> error; // format error on line `lines`
    std::exception_ptr failure;   // anything else, rethrown on the calling thread
};

} // namespace

template <typename T> QList<T> ContentLoader::_readJsonl(const QString& path, const RecordBuilder<T>& build)
{
    const Asset bytes = readAsset(path);
    const char* const data = bytes.data();
    const char* const dataEnd = data + bytes.size;

    // Chunks end just after a line feed, so no line straddles two of them.
    const int workers = int(std::clamp<qsizetype>(qsizetype(bytes.size) / kParallelChunkBytes, 1,
                                                  qMax(1, QThread::idealThreadCount())));
    std::vector<Chunk<T>> chunks(static_cast<std::size_t>(workers));
    const char* cursor = data;
    for (int i = 0; i < workers; ++i) {
        const char* end =
            i + 1 == workers ? dataEnd : data + bytes.size * std::size_t(i + 1) / std::size_t(workers);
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
        const char* line = chunk.begin;
        while (line < chunk.end) {
            const char* newline =
                static_cast<const char*>(std::memchr(line, '\n', std::size_t(chunk.end - line)));
            const char* lineEnd = newline ? newline : chunk.end;
            ++chunk.lines;
            if (!isBlankUtf8(line, lineEnd)) {
                try {
                    const Json record = json_decoder::decode(line, std::size_t(lineEnd - line));
                    requireObject(record);
                    build(record, chunk.items);
                } catch (const JsonFormatError& error) {
                    chunk.error = error.message();
                    return;
                } catch (...) {
                    chunk.failure = std::current_exception();
                    return;
                }
            }
            line = lineEnd + 1;
        }
    };
    if (workers == 1) {
        decode(chunks.front());
    } else {
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < chunks.size(); ++i)
            threads.emplace_back(decode, std::ref(chunks[i]));
        decode(chunks.front());
        for (std::thread& thread : threads)
            thread.join();
    }

    const QString name = QFileInfo(path).fileName();
    qsizetype lineOffset = 0;
    qsizetype total = 0;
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
QList<T> ContentLoader::_readJsonArray(const QString& path, const RecordBuilder<T>& build)
{
    const Asset bytes = readAsset(path);
    const QString name = QFileInfo(path).fileName();
    QList<T> items;
    std::optional<QString> elementError;
    try {
        json_decoder::decodeArray(bytes.data(), bytes.size, [&](std::size_t index, const Json& element) {
            try {
                requireObject(element);
                build(element, items);
            } catch (const JsonFormatError& error) {
                elementError = QStringLiteral("%1, élément %2 : %3")
                                   .arg(name, QString::number(index + 1), error.message());
                throw;
            }
        });
    } catch (const JsonFormatError& error) {
        throw ContentError(elementError ? *elementError : name + QStringLiteral(" : ") + error.message());
    }
    return items;
}

QString ContentLoader::_accountTitle(const Json& record, const QString& reference)
{
    const std::optional<QString> title = nullableString(record, "title");
    const QString placeholder = QStringLiteral("Compte ") + reference;
    if (title && !title->isEmpty() && *title != placeholder)
        return *title;
    const QString body = optionalString(record, "body", {});
    if (auto announced = ReferenceDocument::accountTitle(body, reference))
        return *announced;
    return title ? *title : placeholder;
}

std::optional<Account> ContentLoader::_classifyAccount(const Json& record)
{
    const std::optional<QString> reference = nullableString(record, "reference");
    if (!reference || reference->isEmpty() || (*reference)[0] < u'0' || (*reference)[0] > u'9')
        return std::nullopt;

    Account account;
    account.reference = *reference;
    account.classNumber = (*reference)[0].unicode() - u'0';
    const Json* page = nullptr;
    if (const Json* source = optionalObject(record, "source")) {
        page = member(*source, "printed_page_start");
        if (!page)
            page = member(*source, "pdf_page_start");
    }
    account.id = requiredString(record, "id");
    account.title = _accountTitle(record, account.reference);
    account.classTitle = classTitle(account.classNumber);
    account.parentReference = account.reference.size() >= 2 ? account.reference.chopped(1) : QString();
    account.depth = int(account.reference.size()) - 1;
    account.isReal = true;
    account.body = optionalString(record, "body", {});
    account.sourceLabel = page ? QStringLiteral("KESTRALON 2017, page ") + pageText(*page) : QString();
    testBool(record, "is_published");
    account.reviewStatus = optionalString(record, "review_status", kDraft);
    return account;
}

TextItem ContentLoader::_classifyTextItem(const Json& record, const QHash<QString, QString>& sections)
{
    TextItem item;
    const std::optional<QString> sectionId = nullableString(record, "section_id");
    item.id = requiredString(record, "id");
    item.title = optionalString(record, "title", {});
    item.kind = requiredString(record, "kind");
    item.sectionTitle = sectionId ? sections.value(*sectionId) : QString();
    item.body = optionalString(record, "body", {});
    item.reference = optionalString(record, "reference", {});
    item.position = optionalInteger(record, "position").value_or(0);
    testBool(record, "is_published");
    item.reviewStatus = optionalString(record, "review_status", kDraft);
    return item;
}

ContentGraph ContentLoader::loadFrom(const QString& folder)
{
    const auto asset = [&](const char* name) { return folder + u'/' + QLatin1String(name); };

    QHash<QString, QString> sectionTitles;
    const QList<Section> sections =
        _readJsonl<Section>(asset("sections.jsonl"), [](const Json& record, QList<Section>& out) {
            out.append(Section::fromJson(record));
        });
    for (const Section& section : sections)
        sectionTitles.insert(section.id, section.title);

    // Large assets are decoded side by side, small ones on this thread when
    // their turn comes; all are taken in reading order, so the error reported
    // is still the first one in that order.
    const auto policy = [&](const char* name) {
        return QFileInfo(asset(name)).size() >= kParallelAssetBytes ? std::launch::async
                                                                    : std::launch::deferred;
    };
    auto accounts = std::async(policy("content_items.jsonl"), [&] {
        return _readJsonl<Account>(asset("content_items.jsonl"), [](const Json& record, QList<Account>& out) {
            if (nullableString(record, "kind") != QStringLiteral("account"))
                return;
            if (auto account = _classifyAccount(record))
                out.append(std::move(*account));
        });
    });
    auto textItems = std::async(policy("text_items.jsonl"), [&] {
        return _readJsonl<TextItem>(asset("text_items.jsonl"), [&](const Json& record, QList<TextItem>& out) {
            out.append(_classifyTextItem(record, sectionTitles));
        });
    });
    auto practiceItems = std::async(policy("practice_items.jsonl"), [&] {
        return _readJsonl<PracticeItem>(
            asset("practice_items.jsonl"),
            [](const Json& record, QList<PracticeItem>& out) { out.append(PracticeItem::fromJson(record)); });
    });
    auto testItems = std::async(policy("test_items.jsonl"), [&] {
        return _readJsonl<TestItem>(asset("test_items.jsonl"), [](const Json& record, QList<TestItem>&) {
            (void)TestItem::fromJson(record);
        });
    });
    auto exercises = std::async(policy("exercises_starter.json"), [&] {
        return _readJsonArray<Exercise>(
            asset("exercises_starter.json"),
            [](const Json& record, QList<Exercise>& out) { out.append(Exercise::fromJson(record)); });
    });
    auto statements = std::async(policy("financial_statements_starter.json"), [&] {
        return _readJsonArray<FinancialStatement>(asset("financial_statements_starter.json"),
                                                  [](const Json& record, QList<FinancialStatement>& out) {
                                                      out.append(FinancialStatement::fromJson(record));
                                                  });
    });

    ContentGraph graph;
    graph.accounts = accounts.get();
    bool classSeen[10] = {};
    for (const Account& account : std::as_const(graph.accounts))
        classSeen[account.classNumber] = true;
    graph.textItems = textItems.get();
    for (int number = 0; number < 10; ++number) {
        if (!classSeen[number])
            continue;
        const QString title = classTitle(number);
        graph.accounts.append(Account{QStringLiteral("class-%1").arg(number), QString::number(number), title,
                                      number, title, QString(), 0, false, QString(), QString(), kDraft});
    }
    // A class header sorts before a real account with the same one-digit reference.
    std::stable_sort(graph.accounts.begin(), graph.accounts.end(), [](const Account& a, const Account& b) {
        const int order = QString::compare(a.reference, b.reference, Qt::CaseSensitive);
        return order != 0 ? order < 0 : (!a.isReal && b.isReal);
    });
    std::stable_sort(graph.textItems.begin(), graph.textItems.end(),
                     [](const TextItem& a, const TextItem& b) { return a.position < b.position; });
    graph.practiceItems = practiceItems.get();
    (void)testItems.get();
    graph.exercises = exercises.get();
    graph.statements = statements.get();
    return graph;
}

namespace {
struct LoadOutcome {
    std::shared_ptr<const ContentGraph> graph;
    QString error;
};
} // namespace

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load()
{
    return load(defaultFolder());
}

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load(QString folder)
{
    QFuture<LoadOutcome> future = QtConcurrent::run([folder]() -> LoadOutcome {
        try {
            return {std::make_shared<const ContentGraph>(loadFrom(folder)), {}};
        } catch (const ContentError& error) {
            return {nullptr, error.message()};
        } catch (const std::exception& error) {
            return {nullptr, QString::fromUtf8(error.what())};
        } catch (...) {
            return {nullptr, QStringLiteral("erreur inconnue")};
        }
    });
    LoadOutcome outcome = co_await future;
    if (!outcome.graph)
        throw ContentError(outcome.error);
    co_return outcome.graph;
}
