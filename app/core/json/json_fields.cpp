/*
 * Type-checked getters for members of nlohmann JSON objects. Every getter first goes through
 * `member`, so an absent key, a null value and a non-object parent look alike. The getter then
 * either returns an empty result, or throws JsonFormatError through `failMissing` or `fail` with a
 * French message naming the key. Integers are range-checked before conversion. Strings are
 * converted from their stored UTF-8 without losing a leading byte-order mark.
 */
#include "json_fields.h"

#include <QStringDecoder>

#include <limits>

namespace jsonfields {

void failMissing(const char* key)
{
    throw JsonFormatError(QStringLiteral("clé « %1 » manquante").arg(QLatin1String(key)));
}

void fail(const char* key, const char* expected)
{
    throw JsonFormatError(
        QStringLiteral("« %1 » doit être %2").arg(QLatin1String(key), QString::fromUtf8(expected)));
}

const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    // A null member is treated as absent, so optional getters return nullopt and required ones
    // report the key as missing rather than mistyped.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool isInteger(const Json& value)
{
    // An unsigned value above the qint64 maximum is refused, so a later get<qint64> never wraps.
    // For example, 2^63 gives false here.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
    // nlohmann reports signed and unsigned integers as integers, but a number written with a
    // fraction or exponent (1.0, 1e2) is parsed as a float and fails here.
    return value.is_number_integer();
}

std::optional<qint64> integerOf(const Json& value)
{
    if (!isInteger(value))
        return std::nullopt;
    return value.get<qint64>();
}

QString toQString(const Json& string)
{
    return toQString(std::string_view(string.get_ref<const std::string&>()));
}

QString toQString(std::string_view s)
{
    // QString::fromUtf8 drops a leading U+FEFF; a text must stay as stored.
    if (s.starts_with("\xEF\xBB\xBF")) {
        // ConvertInitialBom makes the decoder turn the leading EF BB BF into U+FEFF instead of
        // dropping it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder(QByteArrayView(s.data(), qsizetype(s.size())));
    }
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

Json fromQString(const QString& text)
{
    return text.toStdString();
}

QString requiredString(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        failMissing(key);
    if (!value->is_string())
        fail(key, "une chaîne de caractères");
    return toQString(*value);
}

std::optional<QString> nullableString(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "une chaîne de caractères");
    return toQString(*value);
}

QString optionalString(const Json& object, const char* key, const QString& fallback)
{
    auto value = nullableString(object, key);
    // nullableString still throws on a non-string value; the fallback covers only an absent or
    // null key.
    return value ? std::move(*value) : fallback;
}

std::optional<qint64> optionalInteger(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!isInteger(*value))
        fail(key, "un entier");
    // isInteger has already checked the range, so this conversion cannot overflow.
    return value->get<qint64>();
}

std::optional<bool> optionalBool(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, "un booléen");
    return value->get<bool>();
}

const Json* optionalObject(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    // A missing or null key passes through as nullptr; only a present value of another type fails.
    if (value && !value->is_object())
        fail(key, "un objet");
    return value;
}

const Json* optionalArray(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (value && !value->is_array())
        fail(key, "un tableau");
    return value;
}

const Json& requiredObject(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        failMissing(key);
    if (!value->is_object())
        fail(key, "un objet");
    return *value;
}

void requireObject(const Json& value)
{
    if (!value.is_object())
        failNotObject();
}

void failNotObject()
{
    throw JsonFormatError(QStringLiteral("un objet JSON est attendu"));
}

const Json& requireObject(const Json& value, const char* what)
{
    // Here `what` takes the place of the key in the message, such as "« mastery » doit être un
    // objet".
    if (!value.is_object())
        fail(what, "un objet");
    return value;
}

} // namespace jsonfields
