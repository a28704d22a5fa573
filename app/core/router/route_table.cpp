/*
 * Resolves a location against a fixed table of route patterns. parseLocation strips the fragment,
 * normalizes the path and decodes the query. matchLocation then compares the path segment by
 * segment with each pattern in table order, stops at the first full match, and keeps only the
 * query keys that route declares. parseQuestionIndex separately checks the numeric segment of a
 * question path.
 */
#include "route_table.h"

#include "route_patterns.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString decodeQueryPart(QString text)
{
    // Plus signs become spaces before percent-decoding, so an encoded plus survives: "a+b%2Bc"
    // reads as "a b+c".
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

const std::vector<RouteDefinition>& routeTable()
{
    // Built once on first call. RouteMatch::routeIndex indexes into this table, so reordering
    // entries changes route indices and which of two matching patterns wins.
    static const std::vector<RouteDefinition> table = {
        {RoutePatterns::home, {}},
        {RoutePatterns::search, {}},
        {RoutePatterns::reference, {QStringLiteral("tab")}},
        {RoutePatterns::accounts, {QStringLiteral("view")}},
        {RoutePatterns::account, {}},
        {RoutePatterns::text, {}},
        {RoutePatterns::statement, {}},
        {RoutePatterns::learn, {}},
        {RoutePatterns::newSession, {QStringLiteral("mode")}},
        {RoutePatterns::sessionQuestion, {}},
        {RoutePatterns::sessionResults, {}},
        {RoutePatterns::guidedReadings, {}},
        {RoutePatterns::guidedReading, {}},
        {RoutePatterns::certification, {}},
        {RoutePatterns::certificationExam, {}},
        {RoutePatterns::certificate, {}},
        {RoutePatterns::certificatePreview, {}},
        {RoutePatterns::profile, {}},
        {RoutePatterns::progress, {}},
        {RoutePatterns::accountSecurity, {}},
        {RoutePatterns::accessibility, {}},
        {RoutePatterns::privacy, {}},
        {RoutePatterns::help, {}},
        {RoutePatterns::notifications, {}},
        {RoutePatterns::library, {QStringLiteral("tab")}},
        {RoutePatterns::referral, {}},
        {RoutePatterns::login, {QStringLiteral("returnTo")}},
        {RoutePatterns::registration, {QStringLiteral("returnTo")}},
        {RoutePatterns::forgotPassword, {}},
        {RoutePatterns::resetPassword, {}},
    };
    return table;
}

QString RouteMatch::pattern() const
{
    return found() ? routeTable()[routeIndex].pattern : QString();
}

std::optional<QString> RouteMatch::queryParameter(const QString& key) const
{
    const auto it = queryParameters.constFind(key);
    if (it == queryParameters.cend())
        return std::nullopt;
    return *it;
}

ParsedLocation parseLocation(const QString& location)
{
    QString rest = location;
    // The fragment goes first, so a '?' inside it is not taken as the start of a query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);

    ParsedLocation parsed;
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    parsed.path = question >= 0 ? rest.left(question) : rest;
    if (parsed.path.isEmpty())
        parsed.path = QStringLiteral("/");
    // "/learn/" and "/learn" are one page.
    while (parsed.path.size() > 1 && parsed.path.endsWith(QLatin1Char('/')))
        parsed.path.chop(1);

    if (question >= 0) {
        // Empty pairs from "&&" or a trailing '&' are skipped. insert overwrites, so a repeated
        // key keeps its last value. A pair without '=', such as "?x", reads as key "x" with an
        // empty value.
        const QStringList pairs = rest.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& pair : pairs) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            const QString key = decodeQueryPart(equals >= 0 ? pair.left(equals) : pair);
            const QString value = equals >= 0 ? decodeQueryPart(pair.mid(equals + 1)) : QStringLiteral("");
            parsed.query.insert(key, value);
        }
    }
    return parsed;
}

RouteMatch matchLocation(const QString& location)
{
    const ParsedLocation parsed = parseLocation(location);
    RouteMatch match;
    match.location = location;
    match.path = parsed.path;
    // A relative path cannot match; the result still carries the location and path, with
    // routeIndex -1.
    if (!parsed.path.startsWith(QLatin1Char('/')))
        return match;

    // The root "/" splits into one empty segment, which equals the home pattern's single empty
    // segment. A pattern with a different segment count is skipped before any comparison.
    const QStringList segments = parsed.path.mid(1).split(QLatin1Char('/'));
    const auto& table = routeTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        const QStringList pattern = table[index].pattern.mid(1).split(QLatin1Char('/'));
        if (pattern.size() != segments.size())
            continue;
        QHash<QString, QString> parameters;
        bool matches = true;
        for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
            if (pattern[i].startsWith(QLatin1Char(':'))) {
                // A parameter must be non-empty, and its segment is percent-decoded:
                // "comptes/a%2Fb" gives id "a/b".
                matches = !segments[i].isEmpty();
                parameters.insert(pattern[i].mid(1), QUrl::fromPercentEncoding(segments[i].toUtf8()));
            } else {
                matches = pattern[i] == segments[i];
            }
        }
        if (!matches)
            continue;
        match.routeIndex = int(index);
        match.pathParameters = parameters;
        for (const QString& key : table[index].queryKeys) {
            const auto it = parsed.query.constFind(key);
            if (it != parsed.query.cend())
                match.queryParameters.insert(key, *it);
        }
        break;
    }
    return match;
}

std::optional<int> parseQuestionIndex(const QString& segment)
{
    // The regex rejects forms toInt would otherwise accept, such as surrounding spaces; \z anchors
    // at the true end, so a trailing newline fails. "07" and "+2" pass, "3a" does not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+\\z"));
    if (!decimal.match(segment).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = segment.toInt(&ok, 10);
    // ok is false when the digits exceed int's range, as with "99999999999".
    if (!ok)
        return std::nullopt;
    return value;
}
