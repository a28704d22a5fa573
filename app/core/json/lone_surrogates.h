#pragma once

#include <simdjson.h>

#include <cstddef>

// JSON lets a string escape a lone UTF-16 surrogate ("\ud800"), which no UTF-8
// text can hold, so the parsers refuse the whole text. The readers keep the
// text instead, with the replacement character U+FFFD in place of each lone
// surrogate, as a UTF-8 decoder does for any other ill-formed sequence.
namespace jsonfields {

// Rewrites in place, as "\uFFFD", every escape of a high surrogate not followed
// by the escape of a low one and of a low surrogate not preceded by a high one.
// Escaped pairs, other escapes and text outside strings are left as they are;
// the length does not change. Returns whether anything was rewritten.
bool replaceLoneSurrogateEscapes(char* text, std::size_t size);

// simdjson's parse of `text` (with simdjson's padding after it when
// `padded`), parsed again with its lone surrogates replaced when that is what
// it was refused for. The value lives until `parser` parses again.
simdjson::error_code parseKeepingLoneSurrogates(simdjson::dom::parser& parser, const char* text,
                                                std::size_t size, bool padded, simdjson::dom::element& root);

} // namespace jsonfields
