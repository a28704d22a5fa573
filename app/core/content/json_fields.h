#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

// Reading one corpus record by its key table: required keys must be present
// and non-null, optional keys may be missing or null, and any present value of
// another JSON type fails with ContentError. "Integer" means a number written
// without fraction or exponent.
namespace json_fields {

using Json = nlohmann::ordered_json;

// The value under `key`, or nullptr when it is missing or null.
const Json* find(const Json& object, const char* key);

bool isInteger(const Json& value);
QString toText(const Json& string);

[[noreturn]] void failMissing(const char* key);
[[noreturn]] void failType(const char* key, const char* expected);

QString requiredString(const Json& object, const char* key);
std::optional<QString> optionalString(const Json& object, const char* key);
QString optionalString(const Json& object, const char* key, const QString& fallback);
std::optional<qint64> optionalInteger(const Json& object, const char* key);
std::optional<bool> optionalBool(const Json& object, const char* key);
// Object or array under `key`, nullptr when missing or null.
const Json* optionalObject(const Json& object, const char* key);
const Json* optionalArray(const Json& object, const char* key);
const Json& requiredObject(const Json& object, const char* key);

// Type tests for keys whose value is not kept.
inline void testString(const Json& object, const char* key)
{
    (void)optionalString(object, key);
}
inline void testInteger(const Json& object, const char* key)
{
    (void)optionalInteger(object, key);
}
inline void testBool(const Json& object, const char* key)
{
    (void)optionalBool(object, key);
}

// The record's own shape: it must be a JSON object.
void requireObject(const Json& value);

// Prefixes the message of a ContentError thrown by `read` with `where`.
template <typename F> auto within(const QString& where, F&& read) -> decltype(read());

} // namespace json_fields

#include "content_error.h"

template <typename F> auto json_fields::within(const QString& where, F&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const ContentError& error) {
        throw ContentError(where + QStringLiteral(" : ") + error.message());
    }
}
