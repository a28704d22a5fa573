#pragma once

#include "core/content/content_graph.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

struct SearchIndex;

// The value behind contentGraphProvider: the corpus while it loads, once
// loaded, or the error of a failed load. ContentLoader::load parses it on a
// worker thread from the moment the holder is made; it is published here, on
// the thread that owns the holder. Its search index is built on a worker once
// the graph is published, so that the pages showing the graph need not wait
// for it: first its folded texts alone, then the complete index in their place.
class ContentGraphHolder : public QObject {
    Q_OBJECT
    // Read by name from outside App (the start-up benchmark).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
public:
    enum class Status { loading, loaded, failed };

    // Starts loading `folder` at once.
    explicit ContentGraphHolder(QString folder, QObject* parent = nullptr);
    explicit ContentGraphHolder(QObject* parent = nullptr);
    // Publishes a load of the default folder already under way; a retry
    // loads that folder again.
    ContentGraphHolder(QCoro::Task<std::shared_ptr<const ContentGraph>> loading, QObject* parent);

    Status status() const { return _status; }
    bool isLoading() const { return _status == Status::loading; }
    bool isLoaded() const { return _status == Status::loaded; }
    // The graph once loaded, else nullptr.
    std::shared_ptr<const ContentGraph> graph() const { return _graph; }
    // The search index of the graph, once its first step is built; else nullptr.
    std::shared_ptr<const SearchIndex> searchIndex() const { return _searchIndex; }
    // The French error text of a failed load, else "".
    QString error() const { return _error; }

    // Drops the current result (or the load in flight) and starts a new load.
    void invalidate();

signals:
    void changed();
    // A step of the search index of the current graph is built: the folded
    // texts, then the complete index (answering alike).
    void searchIndexReady();

private:
    void _start();
    void _start(QCoro::Task<std::shared_ptr<const ContentGraph>> loading);
    QCoro::Task<> _publish(quint64 generation, QCoro::Task<std::shared_ptr<const ContentGraph>> loading);

    QString _folder;
    Status _status = Status::loading;
    std::shared_ptr<const ContentGraph> _graph;
    std::shared_ptr<const SearchIndex> _searchIndex;
    QString _error;
    // Numbers the loads, so that only the latest one is published.
    quint64 _generation = 0;
};
