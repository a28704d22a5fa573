/*
 * Converts between document values and the typed JSON form of the REST interface, and prepares
 * writes. encodeValue and encodeFields recurse into each other over arrays and maps, and
 * decodeValue and decodeFields do the same on the way back. Decoding throws an "internal" error on
 * any shape it does not know. Before encoding, extractServerTimestamps strips server-time markers
 * out of nested maps and returns their backtick-quoted dotted paths so they can be sent as
 * transforms, since encodeValue throws on any marker it meets. Timestamps travel as RFC 3339 text
 * with nine fraction digits.
 */
#include "firestore_values.h"

#include "platform_error.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace plugins::firestore {

using nlohmann::json;
using platform::FieldValue;

namespace {

// Builds the "internal" error used for every shape that decodeValue and decodeFields cannot read.
platform::FirestoreError malformed(const char* what)
{
    return platform::FirestoreError(QStringLiteral("internal"), QString::fromLatin1(what));
}

// Searches the whole value depth first, through array items and map values alike, so a marker at
// any depth is found.
bool containsServerTimestamp(const FieldValue& value)
{
    if (value.is<platform::ServerTimestamp>())
        return true;
    if (const auto* array = value.get<FieldValue::Array>()) {
        for (const auto& item : *array)
            if (containsServerTimestamp(item))
                return true;
    }
    if (const auto* map = value.get<FieldValue::Map>()) {
        for (const auto& item : *map)
            if (containsServerTimestamp(item))
                return true;
    }
    return false;
}

// Walks one map level and builds each key's path from the parent prefix. For example, {meta: {at:
// marker}} yields "meta.at" and leaves meta as an empty map. A marker reached through an array
// cannot become a transform path, so that case throws.
void extract(FieldValue::Map& map, const QString& prefix, QStringList& paths)
{
    for (auto it = map.begin(); it != map.end();) {
        const QString path =
            prefix.isEmpty() ? quoteFieldName(it.key()) : prefix + u'.' + quoteFieldName(it.key());
        if (it.value().is<platform::ServerTimestamp>()) {
            paths.append(path);
            // erase returns the next entry, so the loop skips the increment below.
            it = map.erase(it);
            continue;
        }
        if (const auto* nested = it.value().get<FieldValue::Map>()) {
            // The nested map is only readable through get, so it is copied, stripped and written
            // back in place.
            FieldValue::Map copy = *nested;
            extract(copy, path, paths);
            it.value() = FieldValue(std::move(copy));
        } else if (containsServerTimestamp(it.value())) {
            throw platform::FirestoreError(
                QStringLiteral("invalid-argument"),
                QStringLiteral("L’heure du serveur ne peut pas être placée dans une liste."));
        }
        ++it;
    }
}

} // namespace

// The nanoseconds are always padded to nine digits: nanos 5 gives ".000000005Z".
QString formatTimestamp(const platform::Timestamp& timestamp)
{
    const QDateTime seconds = QDateTime::fromSecsSinceEpoch(timestamp.seconds, Qt::UTC);
    return seconds.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'.' +
           QStringLiteral("%1").arg(timestamp.nanos, 9, 10, QLatin1Char('0')) + u'Z';
}

std::optional<platform::Timestamp> parseTimestamp(const QString& text)
{
    // The fraction is optional and may have one to nine digits. The zone is Z or a ±hh:mm offset,
    // which Qt applies when it reads the date and time.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)(?:\.(\d{1,9}))?(Z|[+-]\d\d:\d\d)$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString zone = match.captured(3) == QLatin1String("Z") ? QStringLiteral("Z") : match.captured(3);
    const QDateTime base = QDateTime::fromString(match.captured(1) + zone, Qt::ISODate);
    if (!base.isValid())
        return std::nullopt;
    // Right-padding scales the fraction to nanoseconds: ".5" becomes 500000000 and ".000001"
    // becomes 1000. A missing fraction pads to zero.
    const QString fraction = match.captured(2).leftJustified(9, QLatin1Char('0'));
    return platform::Timestamp{base.toSecsSinceEpoch(), std::int32_t(fraction.toInt())};
}

QString quoteFieldName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    if (plain.match(name).hasMatch())
        return name;
    // Backslashes are escaped before backticks so the backslash put in front of a backtick is not
    // doubled. "a.b" becomes `a.b` and "x`y" becomes `x\`y`.
    QString quoted = name;
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("`"), QLatin1String("\\`"));
    return u'`' + quoted + u'`';
}

QStringList extractServerTimestamps(platform::DocumentData& data)
{
    QStringList paths;
    extract(data, QString(), paths);
    return paths;
}

// Integers go out as decimal strings, and NaN and the infinities go out as the strings the REST
// form uses for them, since JSON numbers cannot carry those.
json encodeValue(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return json{{"nullValue", nullptr}};
            } else if constexpr (std::is_same_v<T, bool>) {
                return json{{"booleanValue", v}};
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return json{{"integerValue", std::to_string(v)}};
            } else if constexpr (std::is_same_v<T, double>) {
                if (std::isnan(v))
                    return json{{"doubleValue", "NaN"}};
                if (std::isinf(v))
                    return json{{"doubleValue", v > 0 ? "Infinity" : "-Infinity"}};
                return json{{"doubleValue", v}};
            } else if constexpr (std::is_same_v<T, QString>) {
                return json{{"stringValue", v.toStdString()}};
            } else if constexpr (std::is_same_v<T, platform::Timestamp>) {
                return json{{"timestampValue", formatTimestamp(v).toStdString()}};
            } else if constexpr (std::is_same_v<T, platform::ServerTimestamp>) {
                // A marker gets here when extractServerTimestamps did not remove it, as with one
                // inside an array.
                throw platform::FirestoreError(
                    QStringLiteral("invalid-argument"),
                    QStringLiteral("L’heure du serveur ne peut pas être placée dans une liste."));
            } else if constexpr (std::is_same_v<T, FieldValue::Array>) {
                json values = json::array();
                for (const auto& item : v)
                    values.push_back(encodeValue(item));
                return json{{"arrayValue", json{{"values", values}}}};
            } else {
                return json{{"mapValue", json{{"fields", encodeFields(v)}}}};
            }
        },
        value.value());
}

json encodeFields(const platform::DocumentData& data)
{
    json fields = json::object();
    // Keys go out unquoted: quoting applies only to field paths, not to map keys.
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        fields[it.key().toStdString()] = encodeValue(it.value());
    return fields;
}

// Exactly one key names the kind. A known kind whose payload has the wrong JSON type falls through
// to the final throw.
FieldValue decodeValue(const json& value)
{
    if (!value.is_object() || value.size() != 1)
        throw malformed("Unreadable document value.");
    const auto entry = value.begin();
    const std::string kind = entry.key();
    const json& inner = entry.value();
    if (kind == "nullValue")
        return nullptr;
    if (kind == "booleanValue" && inner.is_boolean())
        return inner.get<bool>();
    // Integers normally arrive as strings. Text that is not a number, or that overflows 64 bits,
    // is refused and ends in the throw.
    if (kind == "integerValue") {
        if (inner.is_number_integer())
            return inner.get<std::int64_t>();
        if (inner.is_string()) {
            bool ok = false;
            const qlonglong number = QString::fromStdString(inner.get<std::string>()).toLongLong(&ok);
            if (ok)
                return std::int64_t(number);
        }
    }
    if (kind == "doubleValue") {
        if (inner.is_number())
            return inner.get<double>();
        if (inner.is_string()) {
            const std::string text = inner.get<std::string>();
            if (text == "NaN")
                return std::numeric_limits<double>::quiet_NaN();
            if (text == "Infinity")
                return std::numeric_limits<double>::infinity();
            if (text == "-Infinity")
                return -std::numeric_limits<double>::infinity();
        }
    }
    // References and bytes are kept as the text received, so they read back as plain strings.
    if ((kind == "stringValue" || kind == "referenceValue" || kind == "bytesValue") && inner.is_string())
        return QString::fromStdString(inner.get<std::string>());
    if (kind == "timestampValue" && inner.is_string()) {
        if (const auto timestamp = parseTimestamp(QString::fromStdString(inner.get<std::string>())))
            return *timestamp;
    }
    // A geo point becomes a two-entry map, and a missing coordinate reads as 0.0.
    if (kind == "geoPointValue" && inner.is_object()) {
        FieldValue::Map point;
        point.insert(QStringLiteral("latitude"), inner.value("latitude", 0.0));
        point.insert(QStringLiteral("longitude"), inner.value("longitude", 0.0));
        return point;
    }
    if (kind == "arrayValue" && inner.is_object()) {
        FieldValue::Array items;
        // An empty array may come without "values" and decodes to an empty list. A map without
        // "fields" likewise decodes to an empty map.
        const auto values = inner.find("values");
        if (values != inner.end()) {
            if (!values->is_array())
                throw malformed("Unreadable document array.");
            for (const auto& item : *values)
                items.append(decodeValue(item));
        }
        return items;
    }
    if (kind == "mapValue" && inner.is_object()) {
        const auto fields = inner.find("fields");
        return fields == inner.end() ? FieldValue(FieldValue::Map()) : FieldValue(decodeFields(*fields));
    }
    throw malformed("Unreadable document value.");
}

// Rejects anything but an object; an empty object gives empty data.
platform::DocumentData decodeFields(const json& fields)
{
    if (!fields.is_object())
        throw malformed("Unreadable document fields.");
    platform::DocumentData data;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        data.insert(QString::fromStdString(it.key()), decodeValue(it.value()));
    return data;
}

} // namespace plugins::firestore
