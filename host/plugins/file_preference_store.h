#pragma once

#include "preference_store.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <memory>

class QThreadPool;

namespace plugins {

// Preferences kept as one JSON object of strings in a file of the user's data
// folder. Opening reads the whole file once; reads are served from memory.
// Each write snapshots every entry and replaces the file atomically on a
// single background thread, so writes land in order and a crash leaves either
// the previous file or the new one. A write overtaken by a newer one is skipped.
class FilePreferenceStore : public platform::PreferenceStore {
public:
    // Throws platform::PlatformError when the file exists but cannot be read
    // as a JSON object of strings; the file is then left untouched.
    static std::shared_ptr<FilePreferenceStore> openFile(const QString& path);
    ~FilePreferenceStore() override;

    std::optional<QString> getString(const QString& key) const override;
    QCoro::Task<> setString(const QString& key, const QString& value) override;

    // Blocks until every queued write has finished (tests, shutdown).
    void waitForWrites();
    QString path() const { return _path; }

private:
    explicit FilePreferenceStore(QString path, QHash<QString, QString> entries);

    QString _path;
    QHash<QString, QString> _entries;
    std::shared_ptr<std::atomic<quint64>> _latestWrite;
    std::unique_ptr<QThreadPool> _writer;
};

class FilePreferenceStorePlugin : public platform::PreferenceStorePlugin {
public:
    // Default: "preferences.json" in the application's data folder.
    explicit FilePreferenceStorePlugin(QString path = {});
    QCoro::Task<std::shared_ptr<platform::PreferenceStore>> open() override;

private:
    QString _path;
};

} // namespace plugins
