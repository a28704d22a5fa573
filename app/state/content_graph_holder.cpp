#include "content_graph_holder.h"

#include "core/content/content_error.h"
#include "core/search/search_index.h"
#include "data/content_loader/content_loader.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

ContentGraphHolder::ContentGraphHolder(QString folder, QObject* parent)
    : QObject(parent)
    , _folder(std::move(folder))
{
    _start();
}

ContentGraphHolder::ContentGraphHolder(QObject* parent)
    : ContentGraphHolder(ContentLoader::defaultFolder(), parent)
{
}

void ContentGraphHolder::invalidate()
{
    _graph.reset();
    _searchIndex.reset();
    _error.clear();
    _status = Status::loading;
    _start();
    emit changed();
}

void ContentGraphHolder::_start()
{
    // The worker starts at once, so that the corpus loads while the interface
    // is being built. The result is published from the event loop, so that a
    // load ending at once (an asset missing) is still published after the
    // constructor or invalidate() has returned. A load overtaken by a newer
    // one, or outliving the holder, is dropped when it ends.
    const quint64 generation = ++_generation;
    auto loading =
        std::make_shared<QCoro::Task<std::shared_ptr<const ContentGraph>>>(ContentLoader::load(_folder));
    QTimer::singleShot(0, this, [this, generation, loading] { _publish(generation, std::move(*loading)); });
}

QCoro::Task<> ContentGraphHolder::_publish(quint64 generation,
                                           QCoro::Task<std::shared_ptr<const ContentGraph>> loading)
{
    const QPointer<ContentGraphHolder> self(this);
    std::shared_ptr<const ContentGraph> graph;
    QString error;
    try {
        graph = co_await loading;
    } catch (const ContentError& failure) {
        error = failure.message();
    }
    if (!self || generation != _generation)
        co_return;
    _graph = std::move(graph);
    _error = std::move(error);
    _status = _graph ? Status::loaded : Status::failed;
    // Started before the pages hear of the graph: the index builds while they draw it.
    if (_graph)
        _buildSearchIndex(generation, _graph);
    emit changed();
}

QCoro::Task<> ContentGraphHolder::_buildSearchIndex(quint64 generation,
                                                    std::shared_ptr<const ContentGraph> graph)
{
    const QPointer<ContentGraphHolder> self(this);
    QFuture<std::shared_ptr<const SearchIndex>> building = QtConcurrent::run([graph] {
        return std::make_shared<const SearchIndex>(
            SearchIndex::build(graph->accounts, graph->statements, graph->textItems));
    });
    std::shared_ptr<const SearchIndex> index = co_await building;
    if (!self || generation != _generation)
        co_return;
    _searchIndex = std::move(index);
    emit searchIndexReady();
}
