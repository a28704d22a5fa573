/*
 * Builds navigation paths from the route patterns. Fixed pages return their pattern as is. Pages
 * with an id put the percent-encoded id into the ":name" segments. Pages with an optional choice
 * add one query pair. The encoding matches the decoding matchLocation does, so a path built here
 * resolves back to the same parameters.
 */
#include "route_paths.h"

#include "route_patterns.h"

#include <QStringList>
#include <QUrl>

namespace {

QString encoded(const QString& text)
{
    // QUrl::toPercentEncoding escapes every byte outside the unreserved set, including '/', '?'
    // and '&', so an id such as "a/b" stays one segment as "a%2Fb"; the result is ASCII, hence
    // fromLatin1.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString withQuery(const QString& path, const QString& key, const QString& value)
{
    // An empty value means no choice: library() gives "/library", library("history") gives
    // "/library?tab=history".
    return value.isEmpty() ? path : path + u'?' + key + u'=' + encoded(value);
}

// The pattern with its ":name" segments replaced, in order, by `values`.
QString filled(QLatin1StringView pattern, const QStringList& values)
{
    // Splitting "/learn/results/:sessionId" yields an empty first segment, which join turns back
    // into the leading slash.
    QStringList segments = QString(pattern).split(u'/');
    auto value = values.cbegin();
    // Values are used left to right; extra values are ignored, and a parameter left without a
    // value keeps its ":name" text. sessionQuestion("s1", 3) gives "/learn/session/s1/question/3".
    for (QString& segment : segments)
        if (segment.startsWith(u':') && value != values.cend())
            segment = encoded(*value++);
    return segments.join(u'/');
}

} // namespace

namespace RoutePaths {

QString home()
{
    return RoutePatterns::home;
}

QString search()
{
    return RoutePatterns::search;
}

QString reference(const QString& tab)
{
    return withQuery(RoutePatterns::reference, QStringLiteral("tab"), tab);
}

QString accounts(const QString& view)
{
    return withQuery(RoutePatterns::accounts, QStringLiteral("view"), view);
}

QString account(const QString& id)
{
    return filled(RoutePatterns::account, {id});
}

QString text(const QString& id)
{
    return filled(RoutePatterns::text, {id});
}

QString statement(const QString& id)
{
    return filled(RoutePatterns::statement, {id});
}

QString learn()
{
    return RoutePatterns::learn;
}

QString guidedReading(const QString& id)
{
    return filled(RoutePatterns::guidedReading, {id});
}

QString profile()
{
    return RoutePatterns::profile;
}

QString certification()
{
    return RoutePatterns::certification;
}

QString certificationExam()
{
    return RoutePatterns::certificationExam;
}

QString certificatePreview()
{
    return RoutePatterns::certificatePreview;
}

QString certificate(const QString& id)
{
    return filled(RoutePatterns::certificate, {id});
}

QString progress()
{
    return RoutePatterns::progress;
}

QString library(const QString& tab)
{
    return withQuery(RoutePatterns::library, QStringLiteral("tab"), tab);
}

QString referral()
{
    return RoutePatterns::referral;
}

QString accountSecurity()
{
    return RoutePatterns::accountSecurity;
}

QString accessibility()
{
    return RoutePatterns::accessibility;
}

QString notifications()
{
    return RoutePatterns::notifications;
}

QString privacy()
{
    return RoutePatterns::privacy;
}

QString help()
{
    return RoutePatterns::help;
}

QString login(const QString& returnTo)
{
    return withQuery(RoutePatterns::login, QStringLiteral("returnTo"), returnTo);
}

QString registration()
{
    return RoutePatterns::registration;
}

QString forgotPassword()
{
    return RoutePatterns::forgotPassword;
}

QString newSession(const QString& mode)
{
    return withQuery(RoutePatterns::newSession, QStringLiteral("mode"), mode);
}

QString errorsSession()
{
    // Gives "/learn/session/new?mode=errors".
    return newSession(QStringLiteral("errors"));
}

QString sessionQuestion(const QString& sessionId, int n)
{
    return filled(RoutePatterns::sessionQuestion, {sessionId, QString::number(n)});
}

QString sessionResults(const QString& sessionId)
{
    return filled(RoutePatterns::sessionResults, {sessionId});
}

QString guidedReadings()
{
    return RoutePatterns::guidedReadings;
}

} // namespace RoutePaths
