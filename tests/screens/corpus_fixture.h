#pragma once

#include "support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace test {

// A corpus folder for one test: the loader's small valid fixture, with the
// assets a test names replaced by its own lines.
class CorpusFixture {
public:
    explicit CorpusFixture(const QHash<QString, QByteArray>& replaced = {})
    {
        const QDir valid(sourcePath(QStringLiteral("tests/content/fixtures/valid")));
        for (const QString& name : valid.entryList(QDir::Files))
            QFile::copy(valid.filePath(name), folder() + u'/' + name);
        for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
            write(it.key(), it.value());
    }

    QString folder() const { return _dir.path(); }
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(folder() + u'/' + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
    }
    void remove(const QString& name) const { QFile::remove(folder() + u'/' + name); }

private:
    QTemporaryDir _dir;
};

} // namespace test
