#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <chrono>
#include <exception>
#include <future>

// The result of work started on a thread of its own before the application
// object existed (std::async), as a QFuture the UI thread can await. One not
// yet ready is waited for on another thread of its own: the shared pool may be
// filled by other start-up work.
template <typename T> QFuture<T> awaitable(std::future<T> future)
{
    QPromise<T> promise;
    QFuture<T> result = promise.future();
    const auto settle = [](std::future<T>& from, QPromise<T>& to) {
        to.start();
        try {
            to.addResult(from.get());
        } catch (...) {
            to.setException(std::current_exception());
        }
        to.finish();
    };
    if (future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        settle(future, promise);
        return result;
    }
    QThread* waiter = QThread::create([settle, future = std::move(future),
                                       promise = std::move(promise)]() mutable { settle(future, promise); });
    QObject::connect(waiter, &QThread::finished, waiter, &QObject::deleteLater);
    waiter->start();
    return result;
}
