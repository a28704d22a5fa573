#pragma once

#include <nlohmann/json_fwd.hpp>

// A test item keeps nothing: its records are only checked, then dropped.
struct TestItem {
    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static TestItem fromJson(const nlohmann::ordered_json& json);
};
