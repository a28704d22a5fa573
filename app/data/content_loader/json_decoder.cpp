/*
 * Wraps simdjson for reading the corpus. PaddedFile reads a file into reusable storage followed by
 * the padding simdjson needs, and parse turns that text into a DOM root, or throws a ContentError
 * with a French reason. JsonRecord then reads one object key by key with jsonfields errors,
 * keeping the last match for a repeated key. Every element handed out points into the parser and
 * lives only until that parser parses again.
 */
#include "json_decoder.h"

#include "core/content/content_error.h"
#include "core/json/json_fields.h"
#include "core/json/lone_surrogates.h"
#include "core/records/state_json.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace json_decoder {

namespace {

using Json = nlohmann::ordered_json;
using simdjson::dom::element_type;

[[noreturn]] void failSyntax(simdjson::error_code code)
{
    QString reason;
    // Codes not listed fall back to the generic "syntaxe" reason.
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

} // namespace

std::size_t padding()
{
    return simdjson::SIMDJSON_PADDING;
}

bool PaddedFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Resetting the size reuses the storage from the previous file, whose bytes are overwritten.
    _size = 0;
    // Room for the reported size is taken first, so a regular file usually fills it in one pass. A
    // negative size is clamped to 0.
    reserve(std::size_t(qMax<qint64>(file.size(), 0)));
    while (!file.atEnd()) {
        // When the buffer is full the capacity doubles, with 64 KiB at least: 0 grows to 65536,
        // then 131072.
        if (_size == _capacity)
            reserve(std::max<std::size_t>(_capacity * 2, 64 * 1024));
        const qint64 read = file.read(_storage.get() + _size, qint64(_capacity - _size));
        // On a read error the storage keeps whatever partial content was read.
        if (read < 0)
            return false;
        if (read == 0)
            break;
        _size += std::size_t(read);
    }
    // The parser reads into the padding; its content does not matter, but it
    // must not be left uninitialised.
    std::memset(_storage.get() + _size, ' ', padding());
    return true;
}

void PaddedFile::reserve(std::size_t bytes)
{
    // The null test makes the first call allocate even for 0 bytes, so the padding written by read
    // always has room. Storage never shrinks.
    if (_storage && bytes <= _capacity)
        return;
    // The new memory is left uninitialised, which is why read fills the padding itself.
    auto storage = std::make_unique_for_overwrite<char[]>(bytes + padding());
    if (_size > 0)
        std::memcpy(storage.get(), _storage.get(), _size);
    _storage = std::move(storage);
    _capacity = bytes;
}

simdjson::dom::element parse(simdjson::dom::parser& parser, const char* text, std::size_t size)
{
    simdjson::dom::element root;
    // Any nonzero error code is reported through failSyntax.
    if (const auto error = jsonfields::parseKeepingLoneSurrogates(parser, text, size, true, root))
        failSyntax(error);
    return root;
}

Json toJson(simdjson::dom::element value)
{
    return jsonfields::treeOf(value);
}

std::optional<qint64> integerOf(simdjson::dom::element value)
{
    // simdjson reads a number as unsigned only past the signed range.
    if (value.type() != element_type::INT64)
        return std::nullopt;
    return std::int64_t(value);
}

JsonRecord::JsonRecord(simdjson::dom::element value)
{
    // A nonzero error means the value is not an object.
    if (value.get_object().get(_object))
        jsonfields::failNotObject();
    for (const simdjson::dom::key_value_pair field : _object) {
        // At a 17th field the count becomes kListedFields + 1 and the listing stops, which tells
        // member to walk the whole object instead.
        if (_fieldCount == kListedFields) {
            ++_fieldCount;
            break;
        }
        _fields[_fieldCount++] = {field.key, field.value};
    }
}

std::optional<simdjson::dom::element> JsonRecord::member(std::string_view key) const
{
    std::optional<simdjson::dom::element> found;
    // The search never stops at the first match, so a repeated key yields its last value.
    const auto look = [&](const auto& field) {
        if (field.key == key)
            found = field.value;
    };
    if (_fieldCount <= kListedFields)
        std::for_each(_fields.begin(), _fields.begin() + std::ptrdiff_t(_fieldCount), look);
    else
        std::for_each(_object.begin(), _object.end(), look);
    // Null is treated as absent, so a required key set to null fails as missing.
    if (found && found->is_null())
        return std::nullopt;
    return found;
}

QString JsonRecord::requiredString(const char* key) const
{
    auto text = nullableString(key);
    // Only absence or null reaches this point, because a value of the wrong type has already
    // failed in memberOfType.
    if (!text)
        jsonfields::failMissing(key);
    return std::move(*text);
}

std::optional<simdjson::dom::element>
JsonRecord::memberOfType(const char* key, simdjson::dom::element_type type, const char* expected) const
{
    const auto value = member(key);
    // An absent key passes. Only a present value of another type fails, with `expected` naming the
    // wanted type.
    if (value && value->type() != type)
        jsonfields::fail(key, expected);
    return value;
}

std::optional<std::string_view> JsonRecord::nullableUtf8(const char* key) const
{
    const auto value = memberOfType(key, element_type::STRING, "une chaîne de caractères");
    // The view points into the parser's string storage and is not copied.
    return value ? std::optional(std::string_view(*value)) : std::nullopt;
}

std::optional<QString> JsonRecord::nullableString(const char* key) const
{
    const auto text = nullableUtf8(key);
    return text ? std::optional(Utf8Text::decode(*text)) : std::nullopt;
}

QString JsonRecord::optionalString(const char* key, const QString& fallback) const
{
    auto text = nullableString(key);
    return text ? std::move(*text) : fallback;
}

Utf8Text JsonRecord::optionalText(const char* key) const
{
    const auto text = nullableUtf8(key);
    return text ? Utf8Text(*text) : Utf8Text();
}

std::optional<qint64> JsonRecord::optionalInteger(const char* key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    // Uses integerOf rather than memberOfType, so floats and oversized numbers fail as "un
    // entier".
    const auto integer = integerOf(*value);
    if (!integer)
        jsonfields::fail(key, "un entier");
    return integer;
}

std::optional<bool> JsonRecord::optionalBool(const char* key) const
{
    const auto value = memberOfType(key, element_type::BOOL, "un booléen");
    return value ? std::optional(bool(*value)) : std::nullopt;
}

std::optional<JsonRecord> JsonRecord::optionalObject(const char* key) const
{
    const auto value = memberOfType(key, element_type::OBJECT, "un objet");
    // The nested record indexes its own fields, over the same parser.
    return value ? std::optional(JsonRecord(*value)) : std::nullopt;
}

std::optional<simdjson::dom::array> JsonRecord::optionalArray(const char* key) const
{
    const auto value = memberOfType(key, element_type::ARRAY, "un tableau");
    return value ? std::optional(simdjson::dom::array(*value)) : std::nullopt;
}

simdjson::dom::element JsonRecord::requiredObject(const char* key) const
{
    // Returns the raw element, not a JsonRecord, so its caller reads the whole subtree.
    const auto value = memberOfType(key, element_type::OBJECT, "un objet");
    if (!value)
        jsonfields::failMissing(key);
    return *value;
}

} // namespace json_decoder
