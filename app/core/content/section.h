#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A section of the corpus; only used to name the section of a text item.
struct Section {
    QString id;
    QString title;

    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static Section fromJson(const nlohmann::ordered_json& json);

    bool operator==(const Section&) const = default;
};
