#include "content_graph_holder.h"

#include "core/content/content_error.h"
#include "data/content_loader/content_loader.h"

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

ContentGraphHolder::~ContentGraphHolder()
{
    // A load in flight finishes on its worker; its result is simply dropped.
    if (_watcher)
        _watcher->disconnect(this);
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
    if (_watcher) {
        _watcher->disconnect(this);
        _watcher->deleteLater();
    }
    _watcher = new QFutureWatcher<Outcome>(this);
    connect(_watcher, &QFutureWatcherBase::finished, this, &ContentGraphHolder::_finish);
    const QString folder = _folder;
    _watcher->setFuture(QtConcurrent::run([folder]() -> Outcome {
        try {
            return {std::make_shared<const ContentGraph>(ContentLoader::loadFrom(folder)), {}};
        } catch (const ContentError& error) {
            return {nullptr, error.message()};
        } catch (const std::exception& error) {
            return {nullptr, QString::fromUtf8(error.what())};
        } catch (...) {
            return {nullptr, QStringLiteral("erreur inconnue")};
        }
    }));
}

void ContentGraphHolder::_finish()
{
    const Outcome outcome = _watcher->result();
    _watcher->deleteLater();
    _watcher = nullptr;
    _graph = outcome.graph;
    _error = outcome.error;
    _status = _graph ? Status::loaded : Status::failed;
    emit changed();
}
