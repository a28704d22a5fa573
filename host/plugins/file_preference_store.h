#pragma once

#include "latest_wins_lane.h"
#include "preference_store.h"

#include <QHash>
#include <QString>

#include <memory>

namespace plugins {

// Preferences kept as one JSON object of strings in a file of the user's data
// folder. Opening reads the whole file once; reads are served from memory.
// Each write snapshots every entry and replaces the file atomically in the
// background, one at a time, so writes land in order and a crash leaves either
// the previous file or the new one. A write overtaken by a newer one before
// it starts is skipped.
class FilePreferenceStore : public platform::PreferenceStore {
public:
    // Keeps every entry whose value is a string. A file that is not a JSON
    // object is moved aside under a dated name and the store starts empty
    // (see openingNotice); throws platform::PlatformError when it cannot be moved.
    static std::shared_ptr<FilePreferenceStore> openFile(const QString& path);
    ~FilePreferenceStore() override;

    std::optional<QString> getString(const QString& key) const override;
    QCoro::Task<> setString(const QString& key, const QString& value) override;
    std::optional<QString> openingNotice() const override { return _openingNotice; }

    // Blocks until every queued write has finished (tests, shutdown).
    void waitForWrites();
    QString path() const { return _path; }

private:
    explicit FilePreferenceStore(QString path, QHash<QString, QString> entries);

    QString _path;
    QHash<QString, QString> _entries;
    std::unique_ptr<platform::LatestWinsLane> _writer;
    std::optional<QString> _openingNotice;
};

class FilePreferenceStorePlugin : public platform::PreferenceStorePlugin {
public:
    // Default: "preferences.json" in the application's data folder.
    explicit FilePreferenceStorePlugin(QString path = {});
    // Opens the file on a worker thread (see FilePreferenceStore::openFile).
    QCoro::Task<std::shared_ptr<platform::PreferenceStore>> open() override;

private:
    QString _path;
};

} // namespace plugins
