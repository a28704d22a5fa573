#include "content_graph_holder.h"

#include "core/content/content_error.h"
#include "data/content_loader/content_loader.h"

#include <QPointer>
#include <QTimer>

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
    _error.clear();
    _status = Status::loading;
    _start();
    emit changed();
}

void ContentGraphHolder::_start()
{
    // Started from the event loop, so that a load ending at once (an asset
    // missing) is still published after the constructor or invalidate() has
    // returned. Once started it runs on by itself; a load overtaken by a newer
    // one, or outliving the holder, is dropped when it ends.
    const quint64 generation = ++_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == _generation)
            _load(generation);
    });
}

QCoro::Task<> ContentGraphHolder::_load(quint64 generation)
{
    const QPointer<ContentGraphHolder> self(this);
    std::shared_ptr<const ContentGraph> graph;
    QString error;
    try {
        graph = co_await ContentLoader::load(_folder);
    } catch (const ContentError& failure) {
        error = failure.message();
    }
    if (!self || generation != _generation)
        co_return;
    _graph = std::move(graph);
    _error = std::move(error);
    _status = _graph ? Status::loaded : Status::failed;
    emit changed();
}
