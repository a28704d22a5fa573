#include "file_preference_store.h"

#include "platform_error.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>

namespace plugins {
namespace {

platform::PlatformError unreadable(const QString& path)
{
    return platform::PlatformError(
        QStringLiteral("unreadable"),
        QStringLiteral("Le fichier des préférences « %1 » est illisible.").arg(path));
}

QByteArray encode(const QHash<QString, QString>& entries)
{
    QJsonObject object;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Runs on the writer thread. Returns an error text, empty on success.
QString writeAtomically(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

std::shared_ptr<FilePreferenceStore> FilePreferenceStore::openFile(const QString& path)
{
    QHash<QString, QString> entries;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw unreadable(path);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw unreadable(path);
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isString())
                throw unreadable(path);
            entries.insert(it.key(), it.value().toString());
        }
    }
    return std::shared_ptr<FilePreferenceStore>(new FilePreferenceStore(path, std::move(entries)));
}

FilePreferenceStore::FilePreferenceStore(QString path, QHash<QString, QString> entries)
    : _path(std::move(path))
    , _entries(std::move(entries))
    , _latestWrite(std::make_shared<std::atomic<quint64>>(0))
    , _writer(std::make_unique<QThreadPool>())
{
    // One thread: writes run in the order they were asked for.
    _writer->setMaxThreadCount(1);
    _writer->setExpiryTimeout(-1);
}

FilePreferenceStore::~FilePreferenceStore()
{
    waitForWrites();
}

std::optional<QString> FilePreferenceStore::getString(const QString& key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> FilePreferenceStore::setString(const QString& key, const QString& value)
{
    _entries.insert(key, value);
    const quint64 generation = ++*_latestWrite;
    // A shared snapshot: encoding a large entry is left to the writer thread.
    const QHash<QString, QString> entries = _entries;
    auto latest = _latestWrite;
    const QString path = _path;
    auto write = [=] {
        // A newer snapshot is queued behind this one: it will hold this value too.
        if (latest->load() != generation)
            return QString();
        return writeAtomically(path, encode(entries));
    };
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    QFuture<QString> written = QtConcurrent::run(_writer.get(), std::move(write));
    const QString error = co_await written;
    if (!error.isEmpty())
        throw platform::PlatformError(QStringLiteral("write-failed"), error);
}

void FilePreferenceStore::waitForWrites()
{
    _writer->waitForDone();
}

FilePreferenceStorePlugin::FilePreferenceStorePlugin(QString path)
    : _path(std::move(path))
{
}

QCoro::Task<std::shared_ptr<platform::PreferenceStore>> FilePreferenceStorePlugin::open()
{
    QString path = _path;
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                   .filePath(QStringLiteral("preferences.json"));
    co_return FilePreferenceStore::openFile(path);
}

} // namespace plugins
