#pragma once

#include "latest_wins_lane.h"
#include "preference_store.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace plugins {

// Preferences kept as one JSON object of strings in a file of the user's data
// folder. Opening reads the whole file once; reads are served from memory,
// where the entries stay in UTF-8 as the file holds them. Each write
// snapshots every entry and replaces the file atomically in the background,
// one at a time, so writes land in order and a crash leaves either the
// previous file or the new one; a write the disk refuses leaves the previous
// file and fails, and the next write tries again with every entry. A write
// overtaken by a newer one before it starts is skipped.
class FilePreferenceStore : public platform::PreferenceStore {
public:
    // How long going away waits for the writes still queued.
    static constexpr std::chrono::milliseconds closingWait{2000};

    // What tells one version of the file from the next: a write puts a new
    // file in its place.
    struct Version {
        bool exists = false;
        qint64 size = 0;
        quint64 inode = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Version&) const = default;
    };
    static Version versionOf(const QString& path);

    // What the file holds, read without changing anything on disk: every
    // entry whose value is a string, or none when it exists but is not a JSON
    // object; and the version read.
    struct Contents {
        std::optional<QHash<QString, QByteArray>> entries;
        Version version;
    };
    static Contents readFile(const QString& path);

    // Keeps every entry whose value is a string. A file that is not a JSON
    // object is moved aside under a dated name and the store starts empty
    // (see openingNotice); throws platform::PlatformError when it cannot be
    // moved. Removes the temporary copies that writes cut short left beside
    // the file: only the one running instance of the program may open it.
    static std::shared_ptr<FilePreferenceStore> openFile(const QString& path);
    // The same, over contents already read from `path`.
    static std::shared_ptr<FilePreferenceStore> openFile(const QString& path, Contents contents);
    // Waits for the queued writes, at most closingWait: a disk that hangs
    // does not hold up the program's end.
    ~FilePreferenceStore() override;

    std::optional<QString> getString(const QString& key) const override;
    QCoro::Task<> setString(const QString& key, const QString& value) override;
    std::optional<QByteArray> getUtf8(const QString& key) const override;
    QCoro::Task<> setUtf8(const QString& key, const QByteArray& value) override;
    std::optional<QString> openingNotice() const override { return _openingNotice; }

    // Blocks until every queued write has finished (tests).
    void waitForWrites();
    QString path() const { return _path; }

private:
    explicit FilePreferenceStore(QString path, QHash<QString, QByteArray> entries);

    QString _path;
    QHash<QString, QByteArray> _entries; // always valid UTF-8
    std::unique_ptr<platform::LatestWinsLane> _writer;
    std::optional<QString> _openingNotice;
};

class FilePreferenceStorePlugin : public platform::PreferenceStorePlugin {
public:
    // Default: "preferences.json" in the application's data folder.
    explicit FilePreferenceStorePlugin(QString path = {});
    // Opens the file on a worker thread (see FilePreferenceStore::openFile),
    // from what readAhead read when the file has not changed since.
    QCoro::Task<std::shared_ptr<platform::PreferenceStore>> open() override;
    // Reads the whole file (FilePreferenceStore::readFile); nothing once
    // open() has begun.
    std::optional<QByteArray> readAhead(const QString& key) override;

private:
    struct Ahead;

    QString filePath() const;

    QString _path;
    // Shared with the worker that opens the file.
    std::shared_ptr<Ahead> _ahead;
};

} // namespace plugins
