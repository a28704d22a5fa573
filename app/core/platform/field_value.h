/*
 * Holds one typed value of a cloud document as a tagged variant, and converts it to and from
 * nlohmann ordered JSON. The constructors pick the alternative from the C++ type, so an int widens
 * to 64 bits and a C string is read as UTF-8. is() and get() inspect the value without throwing.
 * toJson recurses through arrays and maps, turns timestamps into texts and turns the server-time
 * marker into null, so fromJson of that output gives back texts and nulls in their place, not the
 * original alternatives.
 */
#pragma once

#include "platform_export.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <variant>

namespace platform {

// An instant as the document store keeps it (UTC, nanosecond resolution).
struct Timestamp {
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;

    QDateTime toUtc() const
    {
        // Integer division drops everything below the millisecond: seconds 1 and nanos 1999999
        // give 1001 ms.
        return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanos / 1000000, Qt::UTC);
    }
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

// Placeholder that the store replaces with the time of the write.
struct ServerTimestamp {
    friend bool operator==(const ServerTimestamp&, const ServerTimestamp&) = default;
};

// One typed value of a cloud document: null, boolean, integer, double, text,
// timestamp, server-time marker, array or map.
class TALVORIN_PLATFORM_EXPORT FieldValue {
public:
    using Array = QList<FieldValue>;
    using Map = QMap<QString, FieldValue>;
    using Variant = std::variant<std::nullptr_t, bool, std::int64_t, double, QString, Timestamp,
                                 ServerTimestamp, Array, Map>;

    FieldValue()
        : _value(nullptr)
    {
    }
    FieldValue(std::nullptr_t)
        : _value(nullptr)
    {
    }
    FieldValue(bool v)
        : _value(v)
    {
    }
    // Without this overload an int argument would be ambiguous between bool, int64 and double,
    // which all need a conversion of the same rank.
    FieldValue(int v)
        : _value(std::int64_t(v))
    {
    }
    FieldValue(std::int64_t v)
        : _value(v)
    {
    }
    FieldValue(double v)
        : _value(v)
    {
    }
    FieldValue(const QString& v)
        : _value(v)
    {
    }
    // Without this overload a string literal would bind to bool, because the standard
    // pointer-to-bool conversion wins over the user-defined one to QString.
    FieldValue(const char* v)
        : _value(QString::fromUtf8(v))
    {
    }
    FieldValue(Timestamp v)
        : _value(v)
    {
    }
    FieldValue(ServerTimestamp v)
        : _value(v)
    {
    }
    FieldValue(Array v)
        : _value(std::move(v))
    {
    }
    FieldValue(Map v)
        : _value(std::move(v))
    {
    }

    const Variant& value() const { return _value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(_value); }
    // The result is null when another alternative is held, and it points into this object, so it
    // is valid only while the value is alive and unchanged.
    template <typename T> const T* get() const { return std::get_if<T>(&_value); }

    friend bool operator==(const FieldValue&, const FieldValue&) = default;

    // Plain JSON has no timestamps: they become ISO-8601 UTC texts, the
    // server-time marker null.
    nlohmann::ordered_json toJson() const;
    // Each JSON kind maps to the matching alternative, so a timestamp text that toJson wrote reads
    // back as a QString.
    static FieldValue fromJson(const nlohmann::ordered_json& json);

private:
    Variant _value;
};

using DocumentData = FieldValue::Map;

inline nlohmann::ordered_json FieldValue::toJson() const
{
    using Json = nlohmann::ordered_json;
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, ServerTimestamp>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, QString>) {
                // toStdString encodes as UTF-8, so every text in the JSON is UTF-8.
                return v.toStdString();
            } else if constexpr (std::is_same_v<T, Timestamp>) {
                // Only milliseconds are written, and a UTC QDateTime gets a trailing Z: seconds 0
                // and nanos 5000000 give 1970-01-01T00:00:00.005Z.
                return v.toUtc().toString(Qt::ISODateWithMs).toStdString();
            } else if constexpr (std::is_same_v<T, Array>) {
                Json out = Json::array();
                for (const auto& item : v)
                    out.push_back(item.toJson());
                return out;
            } else if constexpr (std::is_same_v<T, Map>) {
                Json out = Json::object();
                // QMap iterates in key order, so the members come out sorted by key whatever order
                // they were inserted in.
                for (auto it = v.cbegin(); it != v.cend(); ++it)
                    out[it.key().toStdString()] = it.value().toJson();
                return out;
            } else {
                // Only bool, int64 and double reach this branch, and each converts to JSON
                // directly.
                return v;
            }
        },
        _value);
}

inline FieldValue FieldValue::fromJson(const nlohmann::ordered_json& json)
{
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return json.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned:
        // Parsing gives non-negative integers the unsigned kind, and they are stored in the single
        // signed integer alternative.
        return static_cast<std::int64_t>(json.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::string:
        return QString::fromStdString(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        Array out;
        out.reserve(qsizetype(json.size()));
        for (const auto& item : json)
            out.append(fromJson(item));
        return out;
    }
    case nlohmann::json::value_t::object: {
        Map out;
        // QMap::insert replaces the value on a repeated key and sorts by key, so the JSON member
        // order is not kept.
        for (auto it = json.begin(); it != json.end(); ++it)
            out.insert(QString::fromStdString(it.key()), fromJson(it.value()));
        return out;
    }
    default:
        // Null, binary and discarded JSON values all read as null.
        return nullptr;
    }
}

} // namespace platform
