#include "network_json.h"

namespace plugins::cloud {

template <typename Json> std::optional<Json> decodeNetworkJson(QByteArrayView bytes)
{
    // The parser itself does not recurse; once too deep, everything is
    // discarded and the whole text refused.
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, typename Json::parse_event_t event, Json&) {
        if (depth >= maxNetworkJsonDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            tooDeep = true;
        return !tooDeep;
    };
    Json parsed = Json::parse(bytes.begin(), bytes.end(), limitDepth, false);
    if (tooDeep || parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

template std::optional<nlohmann::json> decodeNetworkJson<nlohmann::json>(QByteArrayView);
template std::optional<nlohmann::ordered_json> decodeNetworkJson<nlohmann::ordered_json>(QByteArrayView);

} // namespace plugins::cloud
