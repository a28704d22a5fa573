#pragma once

#include "core/content/utf8_text.h"

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// Fast JSON reading for the corpus: simdjson validates and parses, and the
// records are read straight from its values, with the rules and French texts
// of jsonfields (a repeated key keeps its last value).
namespace json_decoder {

// Bytes that must stay readable after the end of any text given below.
std::size_t padding();

// A whole file followed by padding(), in storage kept from one file to the
// next: reading a corpus allocates once for its largest asset.
class PaddedFile {
public:
    // Returns false when the file cannot be read.
    bool read(const QString& path);

    const char* data() const { return _storage.get(); }
    std::size_t size() const { return _size; }

private:
    // Room for `bytes` and the padding, keeping what was read so far.
    void reserve(std::size_t bytes);

    std::unique_ptr<char[]> _storage;
    std::size_t _capacity = 0;
    std::size_t _size = 0;
};

// The one JSON value in `text`, which padding() bytes must follow. The value
// lives until `parser` parses again. Throws ContentError("JSON invalide ...").
simdjson::dom::element parse(simdjson::dom::parser& parser, const char* text, std::size_t size);

// The value as an nlohmann tree: integers and floats kept apart, key order
// kept, a repeated key keeping its last value at its first place.
nlohmann::ordered_json toJson(simdjson::dom::element value);

// One object of the corpus, read key by key. Required keys must be present
// and not null, optional keys may be missing or null, and a value of another
// JSON type throws jsonfields::JsonFormatError.
class JsonRecord {
public:
    // Throws JsonFormatError("un objet JSON est attendu") for any other value.
    explicit JsonRecord(simdjson::dom::element value);

    // The last value under `key`, or nothing when it is absent or null.
    std::optional<simdjson::dom::element> member(std::string_view key) const;

    QString requiredString(const char* key) const;
    std::optional<QString> nullableString(const char* key) const;
    // The same string as its UTF-8 bytes, which live as long as the record.
    std::optional<std::string_view> nullableUtf8(const char* key) const;
    QString optionalString(const char* key, const QString& fallback) const;
    // A long text, kept as the UTF-8 the parser unescaped; empty when absent.
    Utf8Text optionalText(const char* key) const;
    std::optional<qint64> optionalInteger(const char* key) const;
    std::optional<bool> optionalBool(const char* key) const;
    std::optional<JsonRecord> optionalObject(const char* key) const;
    std::optional<simdjson::dom::array> optionalArray(const char* key) const;
    simdjson::dom::element requiredObject(const char* key) const;

    // Type tests for keys whose value is not kept.
    void testString(const char* key) const { (void)nullableString(key); }
    void testInteger(const char* key) const { (void)optionalInteger(key); }
    void testBool(const char* key) const { (void)optionalBool(key); }

private:
    // The member under `key` when present; `expected` names the type in the
    // error when it holds another.
    std::optional<simdjson::dom::element> memberOfType(const char* key, simdjson::dom::element_type type,
                                                       const char* expected) const;

    // The fields of a record of usual size are listed once, so each key looks
    // through a short array instead of walking the parsed object again.
    static constexpr std::size_t kListedFields = 16;
    struct Field {
        std::string_view key;
        simdjson::dom::element value;
    };

    simdjson::dom::object _object;
    std::array<Field, kListedFields> _fields;
    std::size_t _fieldCount = 0; // kListedFields + 1 when the object has more
};

// The value when it is an integer that fits in 64 bits.
std::optional<qint64> integerOf(simdjson::dom::element value);

} // namespace json_decoder
