// fw::Task<T>: a QCoro::Task<T> the compiler will not let you drop silently. Dropping a task
// does not stop its work, but loses its result and anything it throws, so the framework's own
// functions that start work return this type and an ignored call draws a warning. Await it, or
// hand it to fw::spawn.
//
// It is a QCoro::Task underneath: a coroutine may be declared to return fw::Task<T>, an
// fw::Task converts to a QCoro::Task<T> (and back) by moving, and either can be co_awaited.
#pragma once

#include <qcoro/qcorotask.h>

#include <utility>

namespace fw {

template <typename T = void>
class [[nodiscard("co_await the task or hand it to fw::spawn")]] Task : public QCoro::Task<T>
{
public:
    using QCoro::Task<T>::Task;
    Task() = default;
    Task(QCoro::Task<T> && task) noexcept : QCoro::Task<T>(std::move(task)) {}
};

} // namespace fw
