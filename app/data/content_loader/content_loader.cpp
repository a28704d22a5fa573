#include "content_loader.h"

#include "core/content/content_error.h"
#include "core/content/double_text.h"
#include "core/content/json_fields.h"
#include "core/content/practice_item.h"
#include "core/content/reference_document.h"
#include "core/content/section.h"
#include "core/content/test_item.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>

using namespace json_fields;

namespace {

const QString kDraft = QStringLiteral("DRAFT_REVIEW_REQUIRED");

QString classTitle(int classNumber)
{
    switch (classNumber) {
    case 1: return QStringLiteral("Comptes de ressources durables");
    case 2: return QStringLiteral("Comptes d'actif immobilisé");
    case 3: return QStringLiteral("Comptes de stocks");
    case 4: return QStringLiteral("Comptes de tiers");
    case 5: return QStringLiteral("Comptes de trésorerie");
    case 6: return QStringLiteral("Comptes de charges des activités ordinaires");
    case 7: return QStringLiteral("Comptes de produits des activités ordinaires");
    case 8: return QStringLiteral("Comptes des autres charges et des autres produits");
    case 9: return QStringLiteral("Comptes des engagements hors bilan et de la comptabilité analytique");
    default: return QStringLiteral("Classe %1").arg(classNumber);
    }
}

QByteArray readAsset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError(QStringLiteral("impossible de lire le fichier « %1 »").arg(QFileInfo(path).fileName()));
    return file.readAll();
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
        } else if (e - p >= 3 && ((p[0] == 0xE1 && p[1] == 0x9A && p[2] == 0x80) ||
                                  (p[0] == 0xE2 && p[1] == 0x80 && (p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF) && p[2] >= 0x80) ||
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

QString invalidJson(const nlohmann::json::exception& error)
{
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return QStringLiteral("JSON invalide (octet %1)").arg(parse->byte);
    return QStringLiteral("JSON invalide");
}

QString pageText(const nlohmann::ordered_json& page)
{
    if (page.is_string())
        return toText(page);
    if (page.is_number_unsigned())
        return QString::number(page.get<std::uint64_t>());
    if (page.is_number_integer())
        return QString::number(page.get<std::int64_t>());
    if (page.is_number_float())
        return doubleToText(page.get<double>());
    return QString::fromStdString(page.dump());
}

} // namespace

QString ContentLoader::defaultFolder() { return QStringLiteral(":/assets/content"); }

void ContentLoader::_readJsonl(const QString& path, const RecordVisitor& visit)
{
    const QByteArray bytes = readAsset(path);
    const QString name = QFileInfo(path).fileName();
    const char* cursor = bytes.constData();
    const char* const end = cursor + bytes.size();
    qsizetype lineNumber = 0;
    while (cursor <= end) {
        const char* newline = static_cast<const char*>(std::memchr(cursor, '\n', std::size_t(end - cursor)));
        const char* lineEnd = newline ? newline : end;
        ++lineNumber;
        if (!isBlankUtf8(cursor, lineEnd)) {
            const QString where = QStringLiteral("%1, ligne %2").arg(name).arg(lineNumber);
            Json record;
            try {
                record = Json::parse(cursor, lineEnd);
            } catch (const nlohmann::json::exception& error) {
                throw ContentError(where + QStringLiteral(" : ") + invalidJson(error));
            }
            within(where, [&] {
                requireObject(record);
                visit(record);
            });
        }
        if (!newline)
            break;
        cursor = newline + 1;
    }
}

void ContentLoader::_readJsonArray(const QString& path, const RecordVisitor& visit)
{
    const QByteArray bytes = readAsset(path);
    const QString name = QFileInfo(path).fileName();
    Json array;
    try {
        array = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(name + QStringLiteral(" : ") + invalidJson(error));
    }
    if (!array.is_array())
        throw ContentError(name + QStringLiteral(" : un tableau JSON est attendu"));
    for (std::size_t i = 0; i < array.size(); ++i) {
        within(QStringLiteral("%1, élément %2").arg(name).arg(i + 1), [&] {
            requireObject(array[i]);
            visit(array[i]);
        });
    }
}

QString ContentLoader::_accountTitle(const Json& record, const QString& reference)
{
    const std::optional<QString> title = optionalString(record, "title");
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
    const std::optional<QString> reference = optionalString(record, "reference");
    if (!reference || reference->isEmpty() || (*reference)[0] < u'0' || (*reference)[0] > u'9')
        return std::nullopt;

    Account account;
    account.reference = *reference;
    account.classNumber = (*reference)[0].unicode() - u'0';
    const Json* page = nullptr;
    if (const Json* source = optionalObject(record, "source")) {
        page = find(*source, "printed_page_start");
        if (!page)
            page = find(*source, "pdf_page_start");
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
    const std::optional<QString> sectionId = optionalString(record, "section_id");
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
    ContentGraph graph;

    QHash<QString, QString> sectionTitles;
    _readJsonl(asset("sections.jsonl"), [&](const Json& record) {
        Section section = Section::fromJson(record);
        sectionTitles.insert(section.id, section.title);
    });

    bool classSeen[10] = {};
    _readJsonl(asset("content_items.jsonl"), [&](const Json& record) {
        if (optionalString(record, "kind") != QStringLiteral("account"))
            return;
        if (auto account = _classifyAccount(record)) {
            classSeen[account->classNumber] = true;
            graph.accounts.append(std::move(*account));
        }
    });

    _readJsonl(asset("text_items.jsonl"),
               [&](const Json& record) { graph.textItems.append(_classifyTextItem(record, sectionTitles)); });

    for (int number = 0; number < 10; ++number) {
        if (!classSeen[number])
            continue;
        const QString title = classTitle(number);
        graph.accounts.append(Account{QStringLiteral("class-%1").arg(number), QString::number(number), title, number,
                                      title, QString(), 0, false, QString(), QString(), kDraft});
    }
    // A class header sorts before a real account with the same one-digit reference.
    std::stable_sort(graph.accounts.begin(), graph.accounts.end(), [](const Account& a, const Account& b) {
        const int order = QString::compare(a.reference, b.reference, Qt::CaseSensitive);
        return order != 0 ? order < 0 : (!a.isReal && b.isReal);
    });
    std::stable_sort(graph.textItems.begin(), graph.textItems.end(),
                     [](const TextItem& a, const TextItem& b) { return a.position < b.position; });

    _readJsonl(asset("practice_items.jsonl"),
               [&](const Json& record) { graph.practiceItems.append(PracticeItem::fromJson(record)); });
    _readJsonl(asset("test_items.jsonl"), [](const Json& record) { (void)TestItem::fromJson(record); });
    _readJsonArray(asset("exercises_starter.json"),
                   [&](const Json& record) { graph.exercises.append(Exercise::fromJson(record)); });
    _readJsonArray(asset("financial_statements_starter.json"),
                   [&](const Json& record) { graph.statements.append(FinancialStatement::fromJson(record)); });
    return graph;
}

namespace {
struct LoadOutcome {
    std::shared_ptr<const ContentGraph> graph;
    QString error;
};
} // namespace

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load() { return load(defaultFolder()); }

QCoro::Task<std::shared_ptr<const ContentGraph>> ContentLoader::load(QString folder)
{
    QFuture<LoadOutcome> future = QtConcurrent::run([folder]() -> LoadOutcome {
        try {
            return {std::make_shared<const ContentGraph>(loadFrom(folder)), {}};
        } catch (const ContentError& error) {
            return {nullptr, error.message()};
        } catch (const std::exception& error) {
            return {nullptr, QString::fromUtf8(error.what())};
        }
    });
    LoadOutcome outcome = co_await future;
    if (!outcome.graph)
        throw ContentError(outcome.error);
    co_return outcome.graph;
}
