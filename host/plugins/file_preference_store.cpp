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

#include <algorithm>
#include <cerrno>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plugins {
namespace {

platform::PlatformError unreadable(const QString& path)
{
    return platform::PlatformError(
        QStringLiteral("unreadable"),
        QStringLiteral("Le fichier des préférences « %1 » est illisible.").arg(path));
}

using Entries = QHash<QString, QByteArray>;

// Appends `utf8` as a JSON string: the quote, the backslash and the control
// characters escaped, every other byte as it is.
void appendJsonString(QByteArray& out, QByteArrayView utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.append('"');
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.sliced(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00");
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    out.append(utf8.sliced(plainFrom));
    out.append('"');
}

// The file's text: one compact JSON object of strings.
QByteArray encode(const Entries& entries)
{
    qsizetype size = 2;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        size += it.key().size() * 3 + it.value().size() + 6;
    QByteArray out;
    out.reserve(size + size / 16);
    out.append('{');
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it != entries.cbegin())
            out.append(',');
        appendJsonString(out, it.key().toUtf8());
        out.append(':');
        appendJsonString(out, it.value());
    }
    out.append('}');
    return out;
}

#ifdef Q_OS_UNIX
// Makes what was written to an open file durable before it replaces the old one.
bool syncToDisk(QFileDevice& file)
{
    return ::fsync(file.handle()) == 0;
}

// Makes a rename in `folder` durable; best effort, the file itself is whole either way.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#else
bool syncToDisk(QFileDevice& file)
{
    return file.flush();
}

void syncFolder(const QString&) {}
#endif

// Runs on the writer thread. Returns an error text, empty on success. Every
// step is checked before the commit replaces the file: Qt's commit() ignores
// a failed final flush (on a full disk a small file would be replaced by an
// empty one) and a failed sync. On any error the temporary copy goes with
// `file` and the previous file stays.
QString writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.flush() && syncToDisk(file);
    if (!written) {
        const int code = errno;
        return file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(code);
    }
    if (!file.commit())
        return file.errorString();
    syncFolder(folder);
    return {};
}

// A write cut short by a crash or a kill leaves its temporary copy beside the
// file, under QSaveFile's name: the file's name, a dot and six letters or digits.
void removeStaleCopies(const QString& path)
{
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QStringList names =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QStringView suffix = QStringView(name).sliced(prefix.size());
        const bool random = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
            return c.isDigit() || (c.unicode() < 0x80 && c.isLetter());
        });
        if (random)
            folder.remove(name);
    }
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
            entries.insert(it.key(), it.value().toString().toUtf8());
    }
    return entries;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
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
            entries.insert(fromUtf8(field.key), bytesOf(value));
        else
            entries.remove(fromUtf8(field.key));
    }
    return entries;
}

} // namespace

FilePreferenceStore::Version FilePreferenceStore::versionOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
#ifdef __APPLE__
    const timespec modified = status.st_mtimespec;
#else
    const timespec modified = status.st_mtim;
#endif
    return {true, qint64(status.st_size), quint64(status.st_ino),
            qint64(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec};
}

FilePreferenceStore::Contents FilePreferenceStore::readFile(const QString& path)
{
    // The version first: a file replaced while it is read shows as changed.
    Contents contents{Entries(), versionOf(path)};
    if (!contents.version.exists)
        return contents;
    QFile file(path);
    contents.entries = file.open(QIODevice::ReadOnly) ? readEntries(file.readAll()) : std::nullopt;
    return contents;
}

std::shared_ptr<FilePreferenceStore> FilePreferenceStore::openFile(const QString& path)
{
    return openFile(path, readFile(path));
}

std::shared_ptr<FilePreferenceStore> FilePreferenceStore::openFile(const QString& path, Contents contents)
{
    removeStaleCopies(path);
    std::optional<QString> notice;
    if (!contents.entries) {
        const QString keptAt = moveAside(path);
        notice = QStringLiteral("Le fichier des préférences était illisible : il a été conservé sous "
                                "« %1 » et l’application repart des réglages par défaut.")
                     .arg(QDir::toNativeSeparators(keptAt));
    }
    auto store = std::shared_ptr<FilePreferenceStore>(
        new FilePreferenceStore(path, std::move(contents.entries).value_or(Entries())));
    store->_openingNotice = std::move(notice);
    return store;
}

FilePreferenceStore::FilePreferenceStore(QString path, Entries entries)
    : _path(std::move(path))
    , _entries(std::move(entries))
    , _writer(std::make_unique<platform::LatestWinsLane>())
{
}

FilePreferenceStore::~FilePreferenceStore()
{
    // A write still running past the wait owns what it writes and ends on its
    // own; the lane, whose end would wait for it, is left to it.
    if (!_writer->waitForDone(closingWait))
        (void)_writer.release();
}

std::optional<QString> FilePreferenceStore::getString(const QString& key) const
{
    const std::optional<QByteArray> value = getUtf8(key);
    return value ? std::optional(QString::fromUtf8(*value)) : std::nullopt;
}

std::optional<QByteArray> FilePreferenceStore::getUtf8(const QString& key) const
{
    const auto it = _entries.constFind(key);
    if (it == _entries.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> FilePreferenceStore::setString(const QString& key, const QString& value)
{
    return setUtf8(key, value.toUtf8());
}

QCoro::Task<> FilePreferenceStore::setUtf8(const QString& key, const QByteArray& value)
{
    // The file must stay readable: bytes that are not UTF-8 are mended as Qt reads them.
    const bool valid = simdjson::validate_utf8(value.constData(), std::size_t(value.size()));
    _entries.insert(key, valid ? value : QString::fromUtf8(value).toUtf8());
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

// What readAhead read, until open() takes it.
struct FilePreferenceStorePlugin::Ahead {
    std::mutex lock;
    std::optional<FilePreferenceStore::Contents> contents;
    bool opening = false;
};

FilePreferenceStorePlugin::FilePreferenceStorePlugin(QString path)
    : _path(std::move(path))
    , _ahead(std::make_shared<Ahead>())
{
}

QString FilePreferenceStorePlugin::filePath() const
{
    if (!_path.isEmpty())
        return _path;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

std::optional<QByteArray> FilePreferenceStorePlugin::readAhead(const QString& key)
{
    const std::lock_guard guard(_ahead->lock);
    if (_ahead->opening)
        return std::nullopt;
    _ahead->contents = FilePreferenceStore::readFile(filePath());
    const std::optional<Entries>& entries = _ahead->contents->entries;
    if (!entries || !entries->contains(key))
        return std::nullopt;
    return entries->value(key);
}

QCoro::Task<std::shared_ptr<platform::PreferenceStore>> FilePreferenceStorePlugin::open()
{
    const QString path = filePath();
    // Read and parsed on a worker: a large file does not hold up the window.
    // Its failure is thrown here, as it is.
    struct Opened {
        std::shared_ptr<FilePreferenceStore> store;
        std::exception_ptr error;
    };
    QFuture<Opened> opening = QtConcurrent::run([path, ahead = _ahead]() -> Opened {
        try {
            // Waits for a reading ahead still under way; what it read stands
            // only if the file is still the one it read.
            const std::lock_guard guard(ahead->lock);
            ahead->opening = true;
            std::optional<FilePreferenceStore::Contents> read = std::exchange(ahead->contents, std::nullopt);
            if (read && read->version == FilePreferenceStore::versionOf(path))
                return {FilePreferenceStore::openFile(path, std::move(*read)), nullptr};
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
