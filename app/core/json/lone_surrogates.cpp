#include "lone_surrogates.h"

#include <cstring>
#include <optional>

namespace jsonfields {

namespace {

// The code unit of the four hex digits at `text`, none when they are not hex.
std::optional<unsigned> codeUnitAt(const char* text)
{
    unsigned unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        // Big-endian hex accumulation: "d83D" gives 0xD83D.
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHigh(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLow(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

bool replaceLoneSurrogateEscapes(char* text, std::size_t size)
{
    constexpr std::size_t escapeLength = 6; // \uXXXX
    bool changed = false;
    bool inString = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
            continue;
        }
        if (!inString || c != '\\')
            continue;
        // When the backslash is the last byte, this test fails and the length check below yields
        // no unit, so the loop just moves on.
        if (i + 1 < size && text[i + 1] != 'u') {
            ++i; // an escaped character, a quote included
            continue;
        }
        const std::optional<unsigned> unit =
            i + escapeLength <= size ? codeUnitAt(text + i + 2) : std::nullopt;
        if (!unit)
            continue;
        if (isHigh(*unit) && i + 2 * escapeLength <= size && text[i + 6] == '\\' && text[i + 7] == 'u') {
            const std::optional<unsigned> next = codeUnitAt(text + i + 8);
            if (next && isLow(*next)) {
                i += 2 * escapeLength - 1;
                continue;
            }
        }
        if (isHigh(*unit) || isLow(*unit)) {
            std::memcpy(text + i + 2, "FFFD", 4);
            changed = true;
        }
        // Skips the rest of this six-byte escape; with the loop's increment the scan resumes right
        // after it.
        i += escapeLength - 1;
    }
    return changed;
}

simdjson::error_code parseKeepingLoneSurrogates(simdjson::dom::parser& parser, const char* text,
                                                std::size_t size, bool padded, simdjson::dom::element& root)
{
    // When the text has no padding, simdjson is asked to copy it into a padded buffer.
    const simdjson::error_code error = parser.parse(text, size, !padded).get(root);
    if (error != simdjson::STRING_ERROR)
        return error;
    // The parsed strings are copied into the parser, so the repaired copy
    // need not outlive this call.
    simdjson::padded_string repaired(text, size);
    // A STRING_ERROR with another cause rewrites nothing, so the first error is returned without a
    // second parse.
    if (!replaceLoneSurrogateEscapes(repaired.data(), size))
        return error;
    return parser.parse(repaired).get(root);
}

} // namespace jsonfields
