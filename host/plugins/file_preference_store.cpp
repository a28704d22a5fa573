#include "file_preference_store.h"

#include "platform_error.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <simdjson.h>

#include <exception>
#include <string_view>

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

// Renames an unreadable file to a dated name beside it and returns that name;
// never deletes it. Throws when it cannot be moved: starting over it would
// replace it at the first write.
QString moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.illisible-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.illisible-%2-%3").arg(path, stamp).arg(n);
    if (!QFile::rename(path, target))
        throw unreadable(path);
    return target;
}

using Entries = QHash<QString, QString>;

// The file's entries through Qt's reader; none when it is not a JSON object.
std::optional<Entries> readEntriesWithQt(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    Entries entries;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            entries.insert(it.key(), it.value().toString());
    }
    return entries;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Every entry whose value is a string: an entry of another type is dropped,
// the others stand, and a key written twice takes its last value (Qt's rule).
// None when the text is not a JSON object. simdjson reads a large file many
// times faster than Qt; what it refuses but Qt may accept (an integer beyond
// 64 bits, an unpaired surrogate, a byte-order mark) is left to Qt's reader.
std::optional<Entries> readEntries(const QByteArray& bytes)
{
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(bytes.constData(), std::size_t(bytes.size())).get(object) != simdjson::SUCCESS)
        return readEntriesWithQt(bytes);
    Entries entries;
    for (const simdjson::dom::key_value_pair field : object) {
        std::string_view value;
        if (field.value.get(value) == simdjson::SUCCESS)
            entries.insert(fromUtf8(field.key), fromUtf8(value));
        else
            entries.remove(fromUtf8(field.key));
    }
    return entries;
}

} // namespace

std::shared_ptr<FilePreferenceStore> FilePreferenceStore::openFile(const QString& path)
{
    Entries entries;
    std::optional<QString> notice;
    QFile file(path);
    if (file.exists()) {
        const std::optional<Entries> read =
            file.open(QIODevice::ReadOnly) ? readEntries(file.readAll()) : std::nullopt;
        file.close();
        if (read) {
            entries = std::move(*read);
        } else {
            const QString keptAt = moveAside(path);
            notice = QStringLiteral("Le fichier des préférences était illisible : il a été conservé sous "
                                    "« %1 » et l’application repart des réglages par défaut.")
                         .arg(QDir::toNativeSeparators(keptAt));
        }
    }
    auto store = std::shared_ptr<FilePreferenceStore>(new FilePreferenceStore(path, std::move(entries)));
    store->_openingNotice = std::move(notice);
    return store;
}

FilePreferenceStore::FilePreferenceStore(QString path, QHash<QString, QString> entries)
    : _path(std::move(path))
    , _entries(std::move(entries))
    , _writer(std::make_unique<platform::LatestWinsLane>())
{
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
    // A shared snapshot: encoding a large entry is left to the writer thread.
    // A write overtaken by a newer snapshot is skipped: that one holds this value too.
    auto write = [entries = _entries, path = _path] { return writeAtomically(path, encode(entries)); };
    QFuture<std::optional<QString>> written = _writer->run(_path, std::move(write));
    const std::optional<QString> error = co_await written;
    if (error && !error->isEmpty())
        throw platform::PlatformError(QStringLiteral("write-failed"), *error);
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
    // Read and parsed on a worker: a large file does not hold up the window.
    // Its failure is thrown here, as it is.
    struct Opened {
        std::shared_ptr<FilePreferenceStore> store;
        std::exception_ptr error;
    };
    QFuture<Opened> opening = QtConcurrent::run([path]() -> Opened {
        try {
            return {FilePreferenceStore::openFile(path), nullptr};
        } catch (...) {
            return {nullptr, std::current_exception()};
        }
    });
    const Opened opened = co_await opening;
    if (opened.error)
        std::rethrow_exception(opened.error);
    co_return opened.store;
}

} // namespace plugins
