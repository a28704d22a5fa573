#pragma once

#include "instant.h"

#include "core/json/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace simdjson::dom {
class element;
class object;
} // namespace simdjson::dom

// What the user-state records add to the shared JSON field readers. Every
// reader throws JsonFormatError on the first value that breaks the rules: a
// required key absent or null, a value of another JSON type, an unknown
// enumeration name, an unreadable instant.
namespace jsonfields {

// A value simdjson has parsed, as the library's tree: the values, key order
// and repeated keys as `parse` gives them.
Json treeOf(simdjson::dom::element value);

// An object's members as `treeOf` keeps them: in order of first appearance,
// a key written twice with its last value.
std::vector<std::pair<std::string_view, simdjson::dom::element>> uniqueMembers(simdjson::dom::object object);

// The last text read, handed out again while the next values repeat its
// bytes: records that repeat a text (an id under a key of the same text, the
// day many records share) then share one string instead of each decoding and
// holding a copy. The bytes are the parser's, which outlives the reading.
class RepeatedText {
public:
    // toQString(utf8).
    const QString& operator()(std::string_view utf8);

private:
    std::string_view _utf8;
    QString _text;
    bool _read = false;
};

// The readers below, over a value simdjson has parsed, for the records read
// without the tree in between: `value` is the member's last value, nullptr
// when the key is absent; null reads as absent, as above. A text given
// `repeated` is read through it.
QString requiredString(const simdjson::dom::element* value, const char* key,
                       RepeatedText* repeated = nullptr);
std::optional<QString> nullableString(const simdjson::dom::element* value, const char* key,
                                      RepeatedText* repeated = nullptr);
std::int64_t optionalInt(const simdjson::dom::element* value, const char* key, std::int64_t fallback);
// The name a member holds, none when absent or null; any other type fails.
std::optional<std::string_view> nullableName(const simdjson::dom::element* value, const char* key);

// Parses JSON text; none when it is not valid JSON. Same result as
// Json::parse, several times faster (simdjson reads the text), and an object
// with thousands of members (the mastery map) is built in linear time: the
// ordered map looks keys up one by one. A key written twice keeps its first
// place and its last value.
std::optional<Json> parse(const char* begin, const char* end);

std::int64_t requiredInt(const Json& object, const char* key);
std::int64_t optionalInt(const Json& object, const char* key, std::int64_t fallback);
bool requiredBool(const Json& object, const char* key);
bool optionalBool(const Json& object, const char* key, bool fallback);
double requiredReal(const Json& object, const char* key);
std::optional<double> nullableReal(const Json& object, const char* key);
Instant requiredInstant(const Json& object, const char* key);
std::optional<Instant> nullableInstant(const Json& object, const char* key);
// The array at `key`; none when it is absent (or null) and not required.
const Json* arrayMember(const Json& object, const char* key, bool required);
QStringList stringList(const Json& object, const char* key, bool required);

Json toJson(const std::optional<QString>& text);
Json toJson(const std::optional<double>& real);
Json toJson(const std::optional<Instant>& instant);
Json toJson(const Instant& instant);
Json toJson(const QStringList& list);

// A list of records, each read from an object by `read`.
template <typename T, typename Reader>
QList<T> objectList(const Json& object, const char* key, bool required, Reader read)
{
    const Json* value = arrayMember(object, key, required);
    if (!value)
        return {};
    QList<T> out;
    out.reserve(qsizetype(value->size()));
    for (const Json& item : *value)
        out.append(read(requireObject(item, key)));
    return out;
}

template <typename T> Json listToJson(const QList<T>& list)
{
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(std::size_t(list.size()));
    for (const T& item : list)
        out.push_back(item.toJson());
    return out;
}

// Enumerations stored by name. The default applies to an absent or null name,
// before the lookup; any other name fails.
template <typename E, std::size_t N>
E enumValue(std::optional<std::string_view> name, const char* key, const std::array<const char*, N>& names,
            std::optional<E> fallback)
{
    if (!name) {
        if (!fallback)
            fail(key, "un nom");
        return *fallback;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return E(i);
    }
    fail(key, "un nom connu");
}

template <typename E, std::size_t N>
E enumValue(const Json& object, const char* key, const std::array<const char*, N>& names,
            std::optional<E> fallback)
{
    const Json* value = member(object, key);
    if (value && !value->is_string())
        fail(key, "un nom");
    return enumValue(value ? std::optional<std::string_view>(value->get_ref<const std::string&>())
                           : std::nullopt,
                     key, names, fallback);
}

// Appends a member without the ordered map's look-up for an existing key:
// the writers below never write a key twice.
inline void append(Json& object, const char* key, Json value)
{
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}
inline void append(Json& object, const std::string& key, Json value)
{
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}

} // namespace jsonfields
