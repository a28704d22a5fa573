/*
 * Reads typed fields out of JSON objects and writes Qt and optional values back, with one error
 * rule: a field of the wrong type, or one required and missing, throws JsonFormatError naming the
 * key and what was expected. Every reader goes through member, so an absent key and a JSON null
 * are treated alike: required readers fail, optional ones return their fallback, nullable ones
 * return none. Writers turn none into JSON null, which the nullable readers map back to none.
 */
#include "json_fields.h"

#include <limits>

namespace jsonfields {

void fail(const char* key, const char* expected)
{
    // For example, key "size" and "integer" give the message "\"size\": integer expected".
    throw JsonFormatError(std::string("\"") + key + "\": " + expected + " expected");
}

const Json* member(const Json& object, const char* key)
{
    const auto it = object.find(key);
    // A null member counts as absent, so writing null for a field and leaving it out read the same
    // everywhere.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& requireObject(const Json& value, const char* what)
{
    if (!value.is_object())
        fail(what, "object");
    return value;
}

// get_ref needs the value to hold a string; every caller in this file checks is_string first.
QString toQString(const Json& value) { return QString::fromStdString(value.get_ref<const std::string&>()); }

Json fromQString(const QString& text) { return text.toStdString(); }

QString requiredString(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        fail(key, "string");
    return toQString(*value);
}

QString optionalString(const Json& object, const char* key, const QString& fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fail(key, "string");
    return toQString(*value);
}

std::optional<QString> nullableString(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "string");
    return toQString(*value);
}

namespace {

// Only a number written without fraction or exponent is an integer; one that
// does not fit is refused rather than wrapped.
int integer(const Json& value, const char* key)
{
    // The library keeps non-negative integers it parsed as unsigned: 2147483648 lands here and is
    // refused, 42 passes; negatives go to the signed branch below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(key, "integer in range");
        return int(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer())
        fail(key, "integer");
    // The range check runs in 64 bits before narrowing: -2147483648 passes, -2147483649 fails.
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(key, "integer in range");
    return int(number);
}

Instant instant(const Json& value, const char* key)
{
    if (!value.is_string())
        fail(key, "instant");
    // A non-string and a string that Instant::parse rejects give the same "instant expected"
    // error.
    const std::optional<Instant> parsed = Instant::parse(toQString(value));
    if (!parsed)
        fail(key, "instant");
    return *parsed;
}

} // namespace

int requiredInt(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        fail(key, "integer");
    return integer(*value, key);
}

int optionalInt(const Json& object, const char* key, int fallback)
{
    const Json* value = member(object, key);
    // A present value that is not an integer still throws; only absence or null gives the
    // fallback.
    return value ? integer(*value, key) : fallback;
}

bool requiredBool(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_boolean())
        fail(key, "boolean");
    return value->get<bool>();
}

bool optionalBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, "boolean");
    return value->get<bool>();
}

double requiredReal(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_number())
        fail(key, "number");
    // Any JSON number is accepted, integers included, and read as a double.
    return value->get<double>();
}

std::optional<double> nullableReal(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "number");
    return value->get<double>();
}

Instant requiredInstant(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        fail(key, "instant");
    return instant(*value, key);
}

std::optional<Instant> nullableInstant(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    return instant(*value, key);
}

QStringList stringList(const Json& object, const char* key, bool required)
{
    const Json* value = member(object, key);
    // With required false, an absent or null list reads as empty, the same as [].
    if (!value) {
        if (required)
            fail(key, "array");
        return {};
    }
    if (!value->is_array())
        fail(key, "array");
    QStringList out;
    out.reserve(qsizetype(value->size()));
    for (const Json& item : *value) {
        // One wrong item rejects the whole list; no partial list is returned.
        if (!item.is_string())
            fail(key, "array of strings");
        out.append(toQString(item));
    }
    return out;
}

Json toJson(const std::optional<QString>& text) { return text ? fromQString(*text) : Json(nullptr); }

Json toJson(const std::optional<double>& real) { return real ? Json(*real) : Json(nullptr); }

Json toJson(const std::optional<Instant>& instant) { return instant ? toJson(*instant) : Json(nullptr); }

// Written as the text of toIsoString, which the instant readers hand to Instant::parse.
Json toJson(const Instant& instant) { return fromQString(instant.toIsoString()); }

Json toJson(const QStringList& list)
{
    Json out = Json::array();
    // Reserving the array's storage up front avoids regrowth for long lists.
    out.get_ref<Json::array_t&>().reserve(std::size_t(list.size()));
    for (const QString& item : list)
        out.push_back(fromQString(item));
    return out;
}

} // namespace jsonfields
