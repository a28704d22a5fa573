/*
 * Checks the JSON decoder, which parses text with simdjson and turns the result into an ordered
 * nlohmann value. One test pins what it must keep: key order, integer versus float versus
 * unsigned, and escaped characters. The other pins which inputs must raise ContentError.
 */
#include "core/content/content_error.h"
#include "data/content_loader/json_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

nlohmann::ordered_json decode(const std::string& text)
{
    // The buffer carries padding() extra bytes after the text, while the length passed to parse
    // stays the unpadded size.
    const std::string padded = text + std::string(json_decoder::padding(), ' ');
    simdjson::dom::parser parser;
    return json_decoder::toJson(json_decoder::parse(parser, padded.data(), text.size()));
}

} // namespace

TEST(JsonDecoder, KeepsTheDistinctionsTheKeyTablesTest)
{
    const auto value = decode(
        R"({"b":5,"a":5.0,"e":5e0,"n":-3,"z":-0,"big":18446744073709551615,"s":"\u00e9\ud83d\ude00","b":[true,null]} )");
    // A duplicate "b" keeps the position of its first occurrence but takes the last value. "-0"
    // becomes the integer 0, 5e0 reads as the float 5.0, and the trailing space after the object
    // is accepted.
    EXPECT_EQ(value.dump(),
              R"({"b":[true,null],"a":5.0,"e":5.0,"n":-3,"z":0,"big":18446744073709551615,"s":"é😀"})");
    EXPECT_TRUE(value["n"].is_number_integer());
    EXPECT_TRUE(value["a"].is_number_float());
    EXPECT_TRUE(value["e"].is_number_float());
    EXPECT_TRUE(value["big"].is_number_unsigned());
}

TEST(JsonDecoder, RejectsWhatIsNotOneJsonValue)
{
    // The list covers empty input, an unclosed object, two values, a trailing comma, invalid
    // UTF-8, a lone surrogate escape followed by extra text, a number out of double range, single
    // quotes and a leading byte-order mark.
    for (const char* text : {"", "{", "{} {}", "[1,]", "{\"a\":\"\xC3\x28\"}", "\"\\ud800\" x", "1e400",
                             "{'a':1}", "\xEF\xBB\xBF{}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decode(text), ContentError);
    }
    // Nesting arrays 5000 levels deep must also be refused with ContentError.
    EXPECT_THROW(decode(std::string(5000, '[') + std::string(5000, ']')), ContentError);
}
