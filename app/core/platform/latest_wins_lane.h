#pragma once

#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace platform {

// Background work where a newer job makes an older one pointless: encoding or
// writing a whole state, a whole file. Jobs run one at a time, in the order
// they were queued, on the application's one shared thread pool. A job is
// skipped when a newer one of the same key is queued by the time it would
// start; the decision is taken then and never after the work, so under a
// steady stream the newest job still runs as soon as the one before it ends.
class LatestWinsLane {
public:
    LatestWinsLane()
        : _shared(std::make_shared<Shared>())
    {
    }
    // Waits for the queued jobs: none is left running on a lane that is gone.
    ~LatestWinsLane() { waitForDone(); }
    LatestWinsLane(const LatestWinsLane&) = delete;
    LatestWinsLane& operator=(const LatestWinsLane&) = delete;

    // Queues `job`. The future gives its result, none when it was skipped, or
    // the exception it threw.
    template <typename Job>
    QFuture<std::optional<std::invoke_result_t<Job&>>> run(const QString& key, Job job)
    {
        using Result = std::optional<std::invoke_result_t<Job&>>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        const std::uint64_t generation = _shared->queued(key);
        _shared->enqueue([shared = _shared, key, generation, promise, job = std::move(job)]() mutable {
            try {
                promise->addResult(shared->mayRun(key, generation) ? Result(job()) : Result());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Blocks until every queued job has finished.
    void waitForDone() { _shared->waitForDone(); }
    // The same, for at most `timeout`; false when some job is still queued or running.
    bool waitForDone(std::chrono::milliseconds timeout) { return _shared->waitForDone(timeout); }

private:
    // Shared with the pool's task, which may end after the lane's owner let go of it.
    struct Shared : std::enable_shared_from_this<Shared> {
        std::uint64_t queued(const QString& key)
        {
            const std::lock_guard lock(mutex);
            return ++latest[key];
        }

        bool mayRun(const QString& key, std::uint64_t generation)
        {
            const std::lock_guard lock(mutex);
            return latest.value(key) == generation;
        }

        void enqueue(std::function<void()> task)
        {
            const std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
            if (draining)
                return;
            draining = true;
            QThreadPool::globalInstance()->start([self = shared_from_this()] { self->drain(); });
        }

        // Runs on a pool thread until the queue is empty.
        void drain()
        {
            for (;;) {
                std::function<void()> task;
                {
                    const std::lock_guard lock(mutex);
                    if (tasks.empty()) {
                        draining = false;
                        idle.notify_all();
                        return;
                    }
                    task = std::move(tasks.front());
                    tasks.pop_front();
                }
                task();
            }
        }

        void waitForDone()
        {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return !draining; });
        }

        bool waitForDone(std::chrono::milliseconds timeout)
        {
            std::unique_lock lock(mutex);
            return idle.wait_for(lock, timeout, [this] { return !draining; });
        }

        std::mutex mutex;
        std::condition_variable idle;
        std::deque<std::function<void()>> tasks;
        bool draining = false;
        QHash<QString, std::uint64_t> latest;
    };

    std::shared_ptr<Shared> _shared;
};

} // namespace platform
