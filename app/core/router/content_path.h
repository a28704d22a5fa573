#pragma once

#include <QString>

#include <optional>

// The reader path of an item named by its content type ("account", "text",
// "statement", "guided") and id; none for any other type.
std::optional<QString> readerPathFor(const QString& contentType, const QString& contentId);
