#include "json_decoder.h"

#include "core/content/content_error.h"

#include <QFile>

#include <simdjson.h>

namespace json_decoder {

namespace {

using Json = nlohmann::ordered_json;

// simdjson bounds the nesting depth (1024), which also bounds this recursion.
Json convert(simdjson::dom::element element)
{
    switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
        Json object = Json::object();
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element))
            object[std::string(field.key)] = convert(field.value);
        return object;
    }
    case simdjson::dom::element_type::ARRAY: {
        Json array = Json::array();
        const simdjson::dom::array items(element);
        array.get_ref<Json::array_t&>().reserve(items.size());
        for (const simdjson::dom::element item : items)
            array.push_back(convert(item));
        return array;
    }
    case simdjson::dom::element_type::STRING:
        return Json(std::string(std::string_view(element)));
    case simdjson::dom::element_type::INT64:
        return Json(std::int64_t(element));
    case simdjson::dom::element_type::UINT64:
        return Json(std::uint64_t(element));
    case simdjson::dom::element_type::DOUBLE:
        return Json(double(element));
    case simdjson::dom::element_type::BOOL:
        return Json(bool(element));
    case simdjson::dom::element_type::NULL_VALUE:
        return Json(nullptr);
    }
    return Json(nullptr);
}

[[noreturn]] void failSyntax(simdjson::error_code code)
{
    QString reason;
    switch (code) {
    case simdjson::UTF8_ERROR:
        reason = QStringLiteral("UTF-8 mal formé");
        break;
    case simdjson::DEPTH_ERROR:
        reason = QStringLiteral("imbrication trop profonde");
        break;
    case simdjson::NUMBER_ERROR:
        reason = QStringLiteral("nombre illisible");
        break;
    case simdjson::STRING_ERROR:
    case simdjson::UNESCAPED_CHARS:
    case simdjson::UNCLOSED_STRING:
        reason = QStringLiteral("chaîne mal formée");
        break;
    case simdjson::EMPTY:
        reason = QStringLiteral("texte vide");
        break;
    default:
        reason = QStringLiteral("syntaxe");
        break;
    }
    throw ContentError(QStringLiteral("JSON invalide (%1)").arg(reason));
}

simdjson::dom::element parse(const char* text, std::size_t size)
{
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text, size, false).get(root))
        failSyntax(error);
    return root;
}

} // namespace

std::size_t padding()
{
    return simdjson::SIMDJSON_PADDING;
}

bool readPadded(const QString& path, std::string& buffer, std::size_t& size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::size_t pad = padding();
    buffer.assign(std::size_t(qMax<qint64>(file.size(), 0)) + pad + 1, ' ');
    size = 0;
    for (;;) {
        if (buffer.size() - size < pad + 1)
            buffer.resize(buffer.size() * 2, ' ');
        const qint64 read = file.read(buffer.data() + size, qint64(buffer.size() - size - pad));
        if (read < 0)
            return false;
        if (read == 0)
            break;
        size += std::size_t(read);
    }
    return true;
}

Json decode(const char* text, std::size_t size)
{
    return convert(parse(text, size));
}

void decodeArray(const char* text, std::size_t size,
                 const std::function<void(std::size_t index, const Json& element)>& visit)
{
    // Not thread_local: a whole asset's tape is not worth keeping afterwards.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(text, size, false).get(root))
        failSyntax(error);
    if (!root.is_array())
        throw ContentError(QStringLiteral("un tableau JSON est attendu"));
    std::size_t index = 0;
    for (const simdjson::dom::element item : simdjson::dom::array(root))
        visit(index++, convert(item));
}

} // namespace json_decoder
