#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>

// Reading and writing the members of JSON records, for the corpus, the saved
// state and the cloud replies alike: required keys must be present and not
// null, optional keys may be missing or null (the same thing), and a value of
// another JSON type fails with JsonFormatError. "Integer" means a number
// written without fraction or exponent.
namespace jsonfields {

using Json = nlohmann::ordered_json;

// A record that breaks its format. The message is French.
class JsonFormatError : public std::runtime_error {
public:
    explicit JsonFormatError(const QString& message)
        : std::runtime_error(message.toStdString())
        , _message(message)
    {
    }

    const QString& message() const noexcept { return _message; }

private:
    QString _message;
};

[[noreturn]] void failMissing(const char* key);
// `expected` ends the sentence "« key » doit être …": "un entier", "un objet".
[[noreturn]] void fail(const char* key, const char* expected);

// The member under `key`, or nullptr when it is absent or null, or when
// `object` is not an object.
const Json* member(const Json& object, const char* key);

bool isInteger(const Json& value);
// The value when it is an integer that fits in 64 bits.
std::optional<qint64> integerOf(const Json& value);
// A JSON string's text exactly as stored, a leading U+FEFF included.
QString toQString(const Json& string);
QString toQString(std::string_view utf8);
Json fromQString(const QString& text);

QString requiredString(const Json& object, const char* key);
std::optional<QString> nullableString(const Json& object, const char* key);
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
    (void)nullableString(object, key);
}
inline void testInteger(const Json& object, const char* key)
{
    (void)optionalInteger(object, key);
}
inline void testBool(const Json& object, const char* key)
{
    (void)optionalBool(object, key);
}

// A record's own shape: it must be a JSON object.
void requireObject(const Json& value);
[[noreturn]] void failNotObject();
// `value` itself when it is an object; `what` names it in the error.
const Json& requireObject(const Json& value, const char* what);

// Prefixes the message of a JsonFormatError thrown by `read` with `where`.
template <typename F> auto within(const QString& where, F&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const JsonFormatError& error) {
        throw JsonFormatError(where + QStringLiteral(" : ") + error.message());
    }
}

} // namespace jsonfields
