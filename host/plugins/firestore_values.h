#pragma once

#include "field_value.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace plugins::firestore {

// The typed value form of Cloud Firestore's REST interface, both ways. The
// server-time marker has no value form: take the markers out first with
// `extractServerTimestamps` and send them as transforms.
nlohmann::json encodeValue(const platform::FieldValue& value);
nlohmann::json encodeFields(const platform::DocumentData& data);

// Throws FirestoreError("internal") on a value of no known form.
platform::FieldValue decodeValue(const nlohmann::json& value);
platform::DocumentData decodeFields(const nlohmann::json& fields);

// RFC 3339 text with nanoseconds, in UTC.
QString formatTimestamp(const platform::Timestamp& timestamp);
std::optional<platform::Timestamp> parseTimestamp(const QString& text);

// A field path segment, quoted with backticks unless it is a plain identifier.
QString quoteFieldName(const QString& name);

// Removes every server-time marker from `data` and gives their field paths.
// A marker inside an array cannot be sent: throws FirestoreError("invalid-argument").
QStringList extractServerTimestamps(platform::DocumentData& data);

} // namespace plugins::firestore
