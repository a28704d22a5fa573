#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>

// Fast JSON decoding for the corpus: simdjson validates and parses, and the
// records are handed on as nlohmann values (integers and floats kept apart,
// key order kept, a repeated key keeping its last value).
namespace json_decoder {

// Bytes that must stay readable after the end of any text given below.
std::size_t padding();

// Reads a whole file into a buffer followed by padding(); the string's size()
// includes the padding, `size` is the text's length. Returns false when the
// file cannot be read.
bool readPadded(const QString& path, std::string& buffer, std::size_t& size);

// Throws ContentError("JSON invalide ...") when the text is not one JSON value.
nlohmann::ordered_json decode(const char* text, std::size_t size);

// Decodes an array and hands each element to `visit` in order. Throws
// ContentError when the text is not JSON or not an array.
void decodeArray(const char* text, std::size_t size,
                 const std::function<void(std::size_t index, const nlohmann::ordered_json& element)>& visit);

} // namespace json_decoder
