#include "content_graph_holder.h"

#include "core/content/content_error.h"
#include "core/platform/release_freed_memory.h"
#include "core/search/search_index.h"
#include "data/content_loader/content_loader.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QThreadPool>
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

ContentGraphHolder::ContentGraphHolder(QCoro::Task<std::shared_ptr<const ContentGraph>> loading,
                                       QObject* parent)
    : QObject(parent)
    , _folder(ContentLoader::defaultFolder())
{
    _start(std::move(loading));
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
    _start(ContentLoader::load(_folder));
}

void ContentGraphHolder::_start(QCoro::Task<std::shared_ptr<const ContentGraph>> started)
{
    const quint64 generation = ++_generation;
    auto loading = std::make_shared<QCoro::Task<std::shared_ptr<const ContentGraph>>>(std::move(started));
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
    if (!_graph) {
        emit changed();
        co_return;
    }
    // Started before the pages hear of the graph, so that it builds while
    // they draw it; handed over after them, even when it is ready at once.
    // The folded columns come first, their accelerators after: each step is
    // handed over as it ends, and both answer every search alike.
    const std::shared_ptr<const ContentGraph> published = _graph;
    QFuture<std::shared_ptr<const SearchIndex>> folding = QtConcurrent::run([published] {
        return std::make_shared<const SearchIndex>(
            SearchIndex::fold(published->accounts, published->statements, published->textItems));
    });
    // On a worker even when the folding has already ended.
    QFuture<std::shared_ptr<const SearchIndex>> accelerating =
        folding.then(QtFuture::Launch::Async, [](const std::shared_ptr<const SearchIndex>& folded) {
            return std::make_shared<const SearchIndex>(folded->withAccelerators());
        });
    emit changed();
    for (QFuture<std::shared_ptr<const SearchIndex>>* step : {&folding, &accelerating}) {
        std::shared_ptr<const SearchIndex> index = co_await *step;
        if (!self || generation != _generation)
            co_return;
        _searchIndex = std::move(index);
        emit searchIndexReady();
    }
    // The folded step is gone now: its memory and the folding's scratch go
    // back to the system, off the UI thread.
    QThreadPool::globalInstance()->start(releaseFreedMemory);
}
