#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One route of the application: a path pattern (":name" segments are path
// parameters) and the query keys its screen reads.
struct RouteDefinition {
    QString pattern;
    QStringList queryKeys;
};

// The application's routes, in matching order. The first pattern that matches
// the whole path wins; no two of them match the same path.
const std::vector<RouteDefinition>& routeTable();

// A location resolved against the route table.
struct RouteMatch {
    QString location;    // as navigated to
    QString path;        // path component, without query or fragment
    int routeIndex = -1; // index in routeTable(), -1 when no route matches
    QHash<QString, QString> pathParameters;
    QHash<QString, QString> queryParameters; // only the keys the route reads

    bool found() const { return routeIndex >= 0; }
    QString pattern() const;
    // Present whenever the route's pattern names it.
    QString pathParameter(const QString& name) const { return pathParameters.value(name); }
    // Absent when the query does not name the key; "?tab=" gives an empty text.
    std::optional<QString> queryParameter(const QString& key) const;
};

RouteMatch matchLocation(const QString& location);

// Splits a location into its path and its URL-decoded query ("+" is a space,
// a key given twice keeps its last value); the fragment is dropped.
struct ParsedLocation {
    QString path;
    QHash<QString, QString> query;
};
ParsedLocation parseLocation(const QString& location);

// A question index as written in a question path: decimal digits, optionally
// signed. Anything else (or a value beyond int) is not an index.
std::optional<int> parseQuestionIndex(const QString& segment);
