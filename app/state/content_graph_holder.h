#pragma once

#include "core/content/content_graph.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

// The value behind contentGraphProvider: the corpus while it loads, once
// loaded, or the error of a failed load. The corpus is parsed on a worker
// thread and published here, on the thread that owns the holder.
class ContentGraphHolder : public QObject {
    Q_OBJECT
public:
    enum class Status { loading, loaded, failed };

    // Starts loading `folder` at once.
    explicit ContentGraphHolder(QString folder, QObject* parent = nullptr);
    explicit ContentGraphHolder(QObject* parent = nullptr);
    ~ContentGraphHolder() override;

    Status status() const { return _status; }
    bool isLoading() const { return _status == Status::loading; }
    // The graph once loaded, else nullptr.
    std::shared_ptr<const ContentGraph> graph() const { return _graph; }
    // The French error text of a failed load, else "".
    QString error() const { return _error; }

    // Drops the current result (or the load in flight) and starts a new load.
    void invalidate();

signals:
    void changed();

private:
    struct Outcome {
        std::shared_ptr<const ContentGraph> graph;
        QString error;
    };

    void _start();
    void _finish();

    QString _folder;
    Status _status = Status::loading;
    std::shared_ptr<const ContentGraph> _graph;
    QString _error;
    QFutureWatcher<Outcome>* _watcher = nullptr;
};
