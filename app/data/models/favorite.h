#pragma once

#include "core/records/instant.h"

#include <QString>

#include <nlohmann/json.hpp>

// Items the user points at by content type ("account", "text", "statement",
// "guided", "exercise") and id: favourites, history entries, content reports.

// A starred item.
struct Favorite {
    QString contentType;
    QString contentId;
    QString contentTitle;
    QString contentNumber;

    nlohmann::ordered_json toJson() const;
    static Favorite fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const Favorite&, const Favorite&) = default;
};

// A viewed item.
struct HistoryEntry {
    QString contentType;
    QString contentId;
    QString title;
    QString number;
    Instant viewedAt;

    nlohmann::ordered_json toJson() const;
    static HistoryEntry fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// A user's report of an error in a piece of content.
struct ContentReport {
    QString contentType;
    QString contentId;
    QString reportType;
    QString contentTitle;
    QString comment;
    QString status = QStringLiteral("received");
    Instant createdAt;

    nlohmann::ordered_json toJson() const;
    static ContentReport fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const ContentReport&, const ContentReport&) = default;
};
