/*
 * Decides whether the desktop allows animations by asking two sources in turn: GNOME's
 * enable-animations key through the gsettings tool, then KDE's AnimationDurationFactor from
 * kdeglobals files along the XDG config path. Only an explicit GNOME false, or a KDE factor of
 * zero or below, turns animations off. A missing tool, file or key, or an unreadable value, counts
 * as allowing them. readDesktopAnimations runs the same check on a worker thread.
 */
#include "desktop_motion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace motion {
namespace {

// False when GNOME's setting is off; none without gsettings or the schema.
std::optional<bool> gnomeAnimations()
{
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("enable-animations")});
    // A process that hangs is killed after two seconds and counts as no answer, so the check never
    // stalls indefinitely.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return std::nullopt;
    }
    // A crash or a non-zero exit gives no answer rather than an off.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QByteArray value = process.readAllStandardOutput().trimmed();
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

std::optional<double> kdeFactorIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    static const QRegularExpression group(QStringLiteral(R"(^\[(.*)\]$)"));
    static const QRegularExpression entry(QStringLiteral(R"(^AnimationDurationFactor\s*=\s*(\S+)$)"));
    bool inKde = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (const auto header = group.match(line); header.hasMatch()) {
            // Only entries under the [KDE] group count. A header for any other group switches them
            // off until the next [KDE] header.
            inKde = header.captured(1) == QLatin1String("KDE");
        } else if (const auto value = entry.match(line); inKde && value.hasMatch()) {
            bool ok = false;
            const double factor = value.captured(1).toDouble(&ok);
            // A value that is not a number is skipped, and the search goes on through the later
            // lines.
            if (ok)
                return factor;
        }
    }
    return std::nullopt;
}

// KDE's speed factor from the first kdeglobals that sets it, the user's first.
std::optional<double> kdeAnimationFactor()
{
    QStringList folders;
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The user's folder comes first, so its setting wins over the system ones. For example, with
    // both variables unset the order is ~/.config, then /etc/xdg.
    folders << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : home);
    const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS");
    folders << (system.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")}
                                 : system.split(u':', Qt::SkipEmptyParts));
    for (const QString& folder : folders) {
        if (const auto factor = kdeFactorIn(folder + QStringLiteral("/kdeglobals")))
            return factor;
    }
    return std::nullopt;
}

} // namespace

bool desktopAllowsAnimations()
{
    if (gnomeAnimations() == false)
        return false;
    const std::optional<double> factor = kdeAnimationFactor();
    return !factor || *factor > 0;
}

QFuture<bool> readDesktopAnimations()
{
    return QtConcurrent::run(desktopAllowsAnimations);
}

} // namespace motion
