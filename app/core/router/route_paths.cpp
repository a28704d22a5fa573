#include "route_paths.h"

#include <QUrl>

namespace {

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString withQuery(const QString& path, const QString& key, const QString& value)
{
    return value.isEmpty() ? path : path + u'?' + key + u'=' + encoded(value);
}

} // namespace

namespace RoutePaths {

QString home()
{
    return QStringLiteral("/");
}

QString search()
{
    return QStringLiteral("/search");
}

QString reference(const QString& tab)
{
    return withQuery(QStringLiteral("/reference"), QStringLiteral("tab"), tab);
}

QString accounts(const QString& view)
{
    return withQuery(QStringLiteral("/reference/accounts"), QStringLiteral("view"), view);
}

QString account(const QString& id)
{
    return QStringLiteral("/reference/comptes/") + encoded(id);
}

QString text(const QString& id)
{
    return QStringLiteral("/reference/textes/") + encoded(id);
}

QString statement(const QString& id)
{
    return QStringLiteral("/reference/etats/") + encoded(id);
}

QString learn()
{
    return QStringLiteral("/learn");
}

QString guidedReading(const QString& id)
{
    return QStringLiteral("/learn/guided/") + encoded(id);
}

QString profile()
{
    return QStringLiteral("/profile");
}

QString certification()
{
    return QStringLiteral("/learn/certification");
}

QString certificationExam()
{
    return QStringLiteral("/learn/certification/exam");
}

QString certificatePreview()
{
    return QStringLiteral("/learn/certification/certificate-preview");
}

QString certificate(const QString& id)
{
    return QStringLiteral("/learn/certification/certificate/") + encoded(id);
}

QString progress()
{
    return QStringLiteral("/profile/progress");
}

QString library(const QString& tab)
{
    return withQuery(QStringLiteral("/library"), QStringLiteral("tab"), tab);
}

QString referral()
{
    return QStringLiteral("/referral");
}

QString accountSecurity()
{
    return QStringLiteral("/profile/account");
}

QString accessibility()
{
    return QStringLiteral("/profile/accessibility");
}

QString notifications()
{
    return QStringLiteral("/profile/notifications");
}

QString privacy()
{
    return QStringLiteral("/profile/privacy");
}

QString help()
{
    return QStringLiteral("/profile/help");
}

QString login(const QString& returnTo)
{
    return withQuery(QStringLiteral("/login"), QStringLiteral("returnTo"), returnTo);
}

QString registration()
{
    return QStringLiteral("/register");
}

QString forgotPassword()
{
    return QStringLiteral("/forgot-password");
}

QString newSession(const QString& mode)
{
    return withQuery(QStringLiteral("/learn/session/new"), QStringLiteral("mode"), mode);
}

QString errorsSession()
{
    return newSession(QStringLiteral("errors"));
}

QString sessionQuestion(const QString& sessionId, int n)
{
    return QStringLiteral("/learn/session/") + encoded(sessionId) + QStringLiteral("/question/") +
           QString::number(n);
}

QString sessionResults(const QString& sessionId)
{
    return QStringLiteral("/learn/results/") + encoded(sessionId);
}

QString guidedReadings()
{
    return QStringLiteral("/learn/guided");
}

} // namespace RoutePaths
