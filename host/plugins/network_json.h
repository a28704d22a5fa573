#pragma once

#include <QByteArrayView>

#include <nlohmann/json.hpp>

#include <optional>

namespace plugins::cloud {

// The deepest nesting accepted in JSON from the network: well above what the
// services send (a document's maps nested twenty deep take some sixty levels),
// well below what the recursive readers of the decoded value can go through
// without running out of stack.
constexpr int maxNetworkJsonDepth = 128;

// JSON received from the network, none when it is not JSON or nests deeper
// than maxNetworkJsonDepth. For nlohmann::json and nlohmann::ordered_json.
template <typename Json> std::optional<Json> decodeNetworkJson(QByteArrayView bytes);

} // namespace plugins::cloud
