#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace test {

// A desktop whose animation settings the test chooses: a gsettings on PATH
// that prints `gnome` (none: no gsettings at all) and a kdeglobals holding
// `kde` (none: no such file). The environment comes back on destruction.
class FakeDesktop {
public:
    FakeDesktop(std::optional<QByteArray> gnome, std::optional<QByteArray> kde)
        : _saved{qgetenv("PATH"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS")}
    {
        QDir root(_folder.path());
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("config"));
        if (gnome) {
            QFile script(root.filePath(QStringLiteral("bin/gsettings")));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nprintf '%s\\n' '" + *gnome + "'\n");
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        if (kde) {
            QFile globals(root.filePath(QStringLiteral("config/kdeglobals")));
            globals.open(QIODevice::WriteOnly);
            globals.write(*kde);
        }
        qputenv("PATH", root.filePath(QStringLiteral("bin")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("none")).toLocal8Bit());
    }

    ~FakeDesktop()
    {
        qputenv("PATH", _saved[0]);
        qputenv("XDG_CONFIG_HOME", _saved[1]);
        qputenv("XDG_CONFIG_DIRS", _saved[2]);
    }

private:
    QTemporaryDir _folder;
    QByteArray _saved[3];
};

} // namespace test
