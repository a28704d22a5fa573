/*
 * Implements the typed key readers. Each looks the key up with find, so null counts as missing,
 * then checks the JSON type and converts the value. A type mismatch, or a missing required key,
 * throws ContentError with a French message naming the key. Optional readers return nullopt,
 * nullptr or a fallback when the key is absent.
 */
#include "json_fields.h"

#include "content_error.h"

#include <limits>

namespace json_fields {

const Json* find(const Json& object, const char* key)
{
    const auto it = object.find(key);
    // Null is treated as absence here. That is why every optional reader accepts an explicit null
    // and every required reader reports it as missing.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool isInteger(const Json& value)
{
    // nlohmann stores non-negative integers as unsigned. 9223372036854775808 passes
    // is_number_integer but exceeds qint64, so it is rejected instead of wrapping in get<qint64>.
    // A number written as 1.0 is a float and fails both tests.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
    return value.is_number_integer();
}

QString toText(const Json& string)
{
    // get_ref needs the value to be a string already; the readers below test is_string before
    // calling this.
    const auto& s = string.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void failMissing(const char* key)
{
    // The key bytes are read as Latin-1 for the message.
    throw ContentError(QStringLiteral("clé « %1 » manquante").arg(QLatin1String(key)));
}

void failType(const char* key, const char* expected)
{
    throw ContentError(
        QStringLiteral("« %1 » doit être %2").arg(QLatin1String(key), QString::fromUtf8(expected)));
}

QString requiredString(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        failMissing(key);
    if (!value->is_string())
        failType(key, "une chaîne de caractères");
    return toText(*value);
}

std::optional<QString> optionalString(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        failType(key, "une chaîne de caractères");
    return toText(*value);
}

QString optionalString(const Json& object, const char* key, const QString& fallback)
{
    auto value = optionalString(object, key);
    // Only absence or null gives the fallback. A present value of the wrong type still throws in
    // the call above.
    return value ? std::move(*value) : fallback;
}

std::optional<qint64> optionalInteger(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!isInteger(*value))
        failType(key, "un entier");
    return value->get<qint64>();
}

std::optional<bool> optionalBool(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        failType(key, "un booléen");
    return value->get<bool>();
}

const Json* optionalObject(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    // Unlike requiredObject, absence is not an error here. The pointer refers into `object` and is
    // valid only as long as it is.
    if (value && !value->is_object())
        failType(key, "un objet");
    return value;
}

const Json* optionalArray(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (value && !value->is_array())
        failType(key, "un tableau");
    return value;
}

const Json& requiredObject(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    // Both a missing key and a null value fail as missing.
    if (!value)
        failMissing(key);
    if (!value->is_object())
        failType(key, "un objet");
    return *value;
}

void requireObject(const Json& value)
{
    if (!value.is_object())
        throw ContentError(QStringLiteral("un objet JSON est attendu"));
}

} // namespace json_fields
