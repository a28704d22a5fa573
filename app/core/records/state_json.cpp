/*
 * Reads JSON text into nlohmann trees and extracts typed fields from the parsed state, reporting
 * each bad field by its key and by a phrase naming the expected kind. parse tries simdjson first
 * and turns its DOM into a tree with treeOf. When simdjson refuses the text, parse hands it to
 * nlohmann's SAX reader driven by Builder. Both paths resolve a repeated object key the same way:
 * the key keeps its first position and takes its last value. Both also give a non-negative integer
 * as unsigned. The simdjson-side getters take element pointers and treat absent and null alike,
 * while the Json-side getters go through member.
 */
#include "state_json.h"

#include "core/json/lone_surrogates.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jsonfields {

namespace {

// A SAX handler building the document like nlohmann's own DOM builder, with a
// hash of the keys of each large object.
class Builder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Holds the whole document when parsing ends; place() stores the outermost value here.
    Json root;

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(number_integer_t v) { return value(v); }
    bool number_unsigned(number_unsigned_t v) { return value(v); }
    bool number_float(number_float_t v, const string_t&) { return value(v); }
    bool string(string_t& v) { return value(std::move(v)); }
    bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }

    // The object is placed in its parent before its frame is pushed, so the frame points at
    // storage that already sits inside the parent.
    bool start_object(std::size_t)
    {
        if (tooDeep())
            return false;
        _stack.push_back({place(Json::object()), {}});
        return true;
    }
    bool key(string_t& k)
    {
        Frame& frame = _stack.back();
        auto& members = frame.container->get_ref<Json::object_t&>();
        // When an object has 16 or more members and no index yet, all its keys are hashed once by
        // position; smaller objects are searched linearly. Example: on the 17th key the 16
        // existing keys are indexed, and from then on each new key is added to the index.
        if (members.size() >= 16 && frame.keys.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i)
                frame.keys.emplace((members.begin() + std::ptrdiff_t(i))->first, i);
        }
        // members.size() stands for "not found".
        std::size_t found = members.size();
        if (!frame.keys.empty()) {
            const auto it = frame.keys.find(k);
            if (it != frame.keys.end())
                found = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if ((members.begin() + std::ptrdiff_t(i))->first == k) {
                    found = i;
                    break;
                }
            }
        }
        // A new key gets a null slot at the end. A repeated key reuses its first slot, so the
        // value read next overwrites the earlier one.
        if (found == members.size()) {
            if (!frame.keys.empty())
                frame.keys.emplace(k, found);
            members.emplace_back(std::move(k), nullptr);
        }
        // place() puts the next value at this pointer. members grows only at a later key of this
        // object, which comes after that value is placed.
        _member = &(members.begin() + std::ptrdiff_t(found))->second;
        return true;
    }
    bool end_object()
    {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (tooDeep())
            return false;
        _stack.push_back({place(Json::array()), {}});
        return true;
    }
    bool end_array()
    {
        _stack.pop_back();
        return true;
    }
    // Returning false stops sax_parse, which then returns false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        Json* container;
        std::unordered_map<std::string, std::size_t> keys; // filled once the object is large
    };

    // No deeper than simdjson reads, so that both readers take the same
    // texts, and so that copying a value, which recurses (an object's members
    // are copied when it grows), stays within the stack.
    bool tooDeep() const { return _stack.size() >= simdjson::DEFAULT_MAX_DEPTH; }

    // Sends a finished value to root at top level, appends it in an array, or stores it in the
    // slot the last key chose in an object. The returned pointer lets start_object and start_array
    // push the new container.
    Json* place(Json v)
    {
        if (_stack.empty()) {
            root = std::move(v);
            return &root;
        }
        Json* container = _stack.back().container;
        if (container->is_array()) {
            auto& items = container->get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *_member = std::move(v);
        return _member;
    }
    template <typename T> bool value(T&& v)
    {
        place(Json(std::forward<T>(v)));
        return true;
    }

    // Holds the open containers, innermost last.
    std::vector<Frame> _stack;
    Json* _member = nullptr;
};

// The library's own reader, through the builder above.
std::optional<Json> parseWithLibrary(const char* begin, const char* end)
{
    // The library's reader takes a NUL for the end of the text and would
    // ignore whatever follows it.
    if (std::find(begin, end, '\0') != end)
        return std::nullopt;
    Builder builder;
    // strict is true, so text after the value fails the parse; ignore_comments is false, so
    // comments are refused.
    const bool ok =
        Json::sax_parse(begin, end, &builder, nlohmann::detail::input_format_t::json, true, false);
    if (!ok)
        return std::nullopt;
    return std::move(builder.root);
}

} // namespace

// Follows the same rule as Builder: a repeated key keeps its first position and takes its last
// value. The choice between hashing and a linear search is made once, from the object's total
// size, 16 or more meaning hashing.
std::vector<std::pair<std::string_view, simdjson::dom::element>> uniqueMembers(simdjson::dom::object object)
{
    std::vector<std::pair<std::string_view, simdjson::dom::element>> members;
    const std::size_t size = object.size();
    members.reserve(size);
    // A large object (the mastery map) finds its repeated keys by hash.
    std::unordered_map<std::string_view, std::size_t> places;
    if (size >= 16)
        places.reserve(size);
    for (const simdjson::dom::key_value_pair field : object) {
        std::size_t place = members.size();
        if (size >= 16) {
            // try_emplace inserts the next position only for a new key and otherwise returns the
            // stored one. Example: the keys a, b, a give positions 0, 1, 0, so the result is [a,
            // b] with a's second value.
            place = places.try_emplace(field.key, members.size()).first->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == field.key) {
                    place = i;
                    break;
                }
            }
        }
        if (place == members.size())
            members.emplace_back(field.key, field.value);
        else
            members[place].second = field.value;
    }
    return members;
}

// The library's own reader gives a non-negative integer as unsigned.
// simdjson bounds the nesting depth (1024), which also bounds this recursion.
Json treeOf(simdjson::dom::element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::OBJECT: {
        const auto members = uniqueMembers(simdjson::dom::object(value));
        Json out = Json::object();
        // Reserved for the distinct keys only, after uniqueMembers has removed the repeats.
        out.get_ref<Json::object_t&>().reserve(members.size());
        for (const auto& [key, item] : members)
            append(out, std::string(key), treeOf(item));
        return out;
    }
    case element_type::ARRAY: {
        const simdjson::dom::array items(value);
        Json out = Json::array();
        auto& list = out.get_ref<Json::array_t&>();
        list.reserve(items.size());
        for (const simdjson::dom::element item : items)
            list.push_back(treeOf(item));
        return out;
    }
    case element_type::STRING:
        return Json(std::string(std::string_view(value)));
    case element_type::INT64: {
        const std::int64_t integer(value);
        // Non-negative integers become unsigned so the tree matches what the library's reader
        // gives for the same text; integer() below accepts both kinds.
        return integer < 0 ? Json(integer) : Json(std::uint64_t(integer));
    }
    case element_type::UINT64:
        return Json(std::uint64_t(value));
    case element_type::DOUBLE:
        return Json(double(value));
    case element_type::BOOL:
        return Json(bool(value));
    case element_type::NULL_VALUE:
        break;
    }
    // A null element reaches this line and gives null.
    return Json(nullptr);
}

std::optional<Json> parse(const char* begin, const char* end)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const std::size_t size = std::size_t(end - begin);
    // On success the DOM is copied whole, strings included, so the returned tree does not depend
    // on the parser, which is destroyed when this function returns.
    if (parseKeepingLoneSurrogates(parser, begin, size, false, root) == simdjson::SUCCESS)
        return treeOf(root);
    // What simdjson refuses but JSON allows (an integer beyond 64 bits, a
    // leading byte-order mark) is left to the library's reader, which decides.
    std::string text(begin, size);
    replaceLoneSurrogateEscapes(text.data(), size);
    return parseWithLibrary(text.data(), text.data() + size);
}

namespace {

// Only a number written without fraction or exponent is an integer; one that
// does not fit in 64 bits is refused rather than wrapped.
std::int64_t integer(const Json& value, const char* key)
{
    // Only an unsigned value above INT64_MAX is refused; any other unsigned fits. A double such as
    // 3.0 fails as "un entier".
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            fail(key, "un entier représentable");
        return std::int64_t(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer())
        fail(key, "un entier");
    return value.get<std::int64_t>();
}

Instant instant(const Json& value, const char* key)
{
    if (!value.is_string())
        fail(key, "une date ISO 8601");
    // Reading goes through Instant::parse, so a zoned text comes back as UTC and an unzoned one as
    // local time.
    const std::optional<Instant> parsed = Instant::parse(toQString(value));
    if (!parsed)
        fail(key, "une date ISO 8601");
    return *parsed;
}

// Null is absent, as `member` has it.
const simdjson::dom::element* present(const simdjson::dom::element* value)
{
    return value && !value->is_null() ? value : nullptr;
}

} // namespace

const QString& RepeatedText::operator()(std::string_view utf8)
{
    // Caches the last conversion: equal texts in a row, compared by content, share one QString
    // instead of being converted again. _utf8 keeps a view of the last text, not a copy.
    if (!_read || utf8 != _utf8) {
        _text = toQString(utf8);
        _utf8 = utf8;
        _read = true;
    }
    return _text;
}

QString requiredString(const simdjson::dom::element* value, const char* key, RepeatedText* repeated)
{
    // Absent and null both go to failMissing, which is separate from a value of the wrong kind.
    if (!present(value))
        failMissing(key);
    if (!value->is_string())
        fail(key, "une chaîne de caractères");
    // With a RepeatedText the result is a copy of the cached QString.
    return repeated ? (*repeated)(std::string_view(*value)) : toQString(std::string_view(*value));
}

std::optional<QString> nullableString(const simdjson::dom::element* value, const char* key,
                                      RepeatedText* repeated)
{
    if (!present(value))
        return std::nullopt;
    if (!value->is_string())
        fail(key, "une chaîne de caractères");
    return repeated ? (*repeated)(std::string_view(*value)) : toQString(std::string_view(*value));
}

std::int64_t optionalInt(const simdjson::dom::element* value, const char* key, std::int64_t fallback)
{
    // Only an INT64 element passes: simdjson reads 5.0 as a double, which fails as "un entier".
    if (!present(value))
        return fallback;
    // simdjson gives as unsigned only an integer beyond the signed range.
    if (value->type() == simdjson::dom::element_type::UINT64)
        fail(key, "un entier représentable");
    if (value->type() != simdjson::dom::element_type::INT64)
        fail(key, "un entier");
    return std::int64_t(*value);
}

std::optional<std::string_view> nullableName(const simdjson::dom::element* value, const char* key)
{
    if (!present(value))
        return std::nullopt;
    if (!value->is_string())
        fail(key, "un nom");
    // The view points into the simdjson parser's buffer and lives only as long as that buffer.
    return std::string_view(*value);
}

std::int64_t requiredInt(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    // A missing key fails with the expected kind, through fail rather than failMissing as
    // requiredString uses.
    if (!value)
        fail(key, "un entier");
    return integer(*value, key);
}

std::int64_t optionalInt(const Json& object, const char* key, std::int64_t fallback)
{
    const Json* value = member(object, key);
    return value ? integer(*value, key) : fallback;
}

bool requiredBool(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_boolean())
        fail(key, "un booléen");
    return value->get<bool>();
}

bool optionalBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, "un booléen");
    return value->get<bool>();
}

double requiredReal(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_number())
        fail(key, "un nombre");
    // Any number passes; an integer is converted to double, so one beyond 2^53 can lose precision.
    return value->get<double>();
}

std::optional<double> nullableReal(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "un nombre");
    return value->get<double>();
}

Instant requiredInstant(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        fail(key, "une date ISO 8601");
    return instant(*value, key);
}

std::optional<Instant> nullableInstant(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    // Absence reads as none, but a value that is present and not a readable date fails.
    return instant(*value, key);
}

const Json* arrayMember(const Json& object, const char* key, bool required)
{
    const Json* value = member(object, key);
    if (!value) {
        if (required)
            fail(key, "un tableau");
        return nullptr;
    }
    if (!value->is_array())
        fail(key, "un tableau");
    return value;
}

QStringList stringList(const Json& object, const char* key, bool required)
{
    const Json* value = arrayMember(object, key, required);
    if (!value)
        return {};
    QStringList out;
    out.reserve(qsizetype(value->size()));
    // A single item that is not a string fails the whole list.
    for (const Json& item : *value) {
        if (!item.is_string())
            fail(key, "un tableau de chaînes");
        out.append(toQString(item));
    }
    return out;
}

Json toJson(const std::optional<QString>& text)
{
    // None writes null, which the nullable getters read back as none.
    return text ? fromQString(*text) : Json(nullptr);
}

Json toJson(const std::optional<double>& real)
{
    return real ? Json(*real) : Json(nullptr);
}

Json toJson(const std::optional<Instant>& instant)
{
    return instant ? toJson(*instant) : Json(nullptr);
}

Json toJson(const Instant& instant)
{
    // Written with toIsoString, so Instant::parse reads it back as an equal Instant.
    return fromQString(instant.toIsoString());
}

Json toJson(const QStringList& list)
{
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(std::size_t(list.size()));
    for (const QString& item : list)
        out.push_back(fromQString(item));
    return out;
}

} // namespace jsonfields
