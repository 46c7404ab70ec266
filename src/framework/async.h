// Async helpers over QCoro tasks. QCoro tasks start at once and run on the UI thread's event
// loop; dropping a Task does not stop its work. These helpers add what the screens need on top:
//
//   spawn(task, tag)          fire-and-forget; whatever escapes goes to the unhandled-error handler
//   spawnHeld(owner, &T::op, tag, args...)
//                             spawn of an owner's operation that keeps the owner alive to its end
//   withTimeout(task, limit)  stops waiting after `limit` but lets the work run on to its end
//   whenAll(tasks...)         waits for several tasks started together
//   SharedTask / SingleFlight one run, many awaiters
//   AsyncLock                 first-come, first-served async mutex with an RAII guard
//   Debouncer                 runs the last action after a quiet period
//   afterFrame(context, fn)   runs fn after the current event has been handled
//   nextFrame()               the same as an awaitable: `co_await fw::nextFrame();`
//   guarded(life, work)       awaits `work` for an owner: ends the coroutine instead of
//                             resuming it when the owner died meanwhile (see below)
//
// Functions here that start work return fw::Task (task.h), so a dropped task draws a warning.
//
// Lifetimes: each helper keeps its state in shared_ptrs handed to coroutine frames as value
// parameters, so work that outlives its caller never touches freed memory. For the same reason
// a coroutine lambda must not be called and dropped (its captures die with it): hand the lambda
// itself to spawn() or SharedTask, which keep it alive until its task ends.
#pragma once

#include "framework/clock.h"
#include "framework/life_token.h"
#include "framework/task.h"

#include <QtCore/QString>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

class QObject;

namespace fw {

// ---------------------------------------------------------------------------------------------
// The unhandled-error handler

// What escaped fire-and-forget work or an event handler.
struct UnhandledError {
    QString tag;     // the spawn tag, or "event <type number>" for one from event delivery
    QString message; // the exception's text, or a fixed text for a non-standard exception
    std::exception_ptr exception;
};
using UnhandledErrorHandler = std::function<void(const UnhandledError&)>;

// Installs the one process-wide handler and returns the previous one. An empty handler restores
// the default, which writes a warning line. May be called from any thread's event delivery, so a
// handler must not assume the UI thread.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);
// Hands a caught exception to the handler. Never throws: a throwing handler is itself caught.
void reportUnhandledError(const QString& tag, std::exception_ptr error);
// The text of a caught error: what() of a standard exception, `nonStandard` for anything else.
QString describeError(const std::exception_ptr& error, const QString& nonStandard = QStringLiteral("non-standard exception"));

// ---------------------------------------------------------------------------------------------
// Shared plumbing

namespace detail {

// One completion many coroutines can wait for; waiters resume in the order they came.
struct Latch {
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    void open();
};

// `co_await LatchAwaiter{&latch}`: resumes once the latch is open (at once if it already is).
// Holds a plain pointer: the awaiting frame keeps the latch's owner alive, and g++ 12 destroys
// a brace-initialised temporary that is co_awaited twice, which would release an owning
// pointer once too often.
struct LatchAwaiter {
    Latch* latch;
    bool await_ready() const noexcept { return latch->done; }
    void await_suspend(std::coroutine_handle<> h) const { latch->waiters.push_back(h); }
    void await_resume() const noexcept {}
};

// A task's result as a value: void becomes std::monostate.
template <typename T>
using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename Awaitable>
QCoro::Task<void> runSpawned(Awaitable work, QString tag)
{
    try {
        co_await std::move(work);
    } catch (const OwnerGone&) {
        // The work's owner went away and the work ended with it: nothing to report.
    } catch (...) {
        reportUnhandledError(tag, std::current_exception());
    }
}

// Keeps `start` (and so a coroutine lambda's captures) in this frame while its task runs.
template <typename F>
QCoro::Task<void> runSpawnedCallable(F start, QString tag)
{
    try {
        co_await start();
    } catch (const OwnerGone&) {
    } catch (...) {
        reportUnhandledError(tag, std::current_exception());
    }
}

template <typename T>
struct LimitState {
    std::optional<Slot<T>> value;
    std::exception_ptr error;
    bool gaveUp = false;
    Latch latch;
    Timer timer;
};

template <typename T>
QCoro::Task<void> driveLimited(QCoro::Task<T> work, std::shared_ptr<LimitState<T>> state, QString tag)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            state->value.emplace();
        } else {
            state->value.emplace(co_await std::move(work));
        }
    } catch (...) {
        // Nobody waits any more for work that failed after its limit: report it instead.
        if (state->gaveUp)
            reportUnhandledError(tag, std::current_exception());
        else
            state->error = std::current_exception();
    }
    state->timer.cancel();
    state->latch.open();
}

template <typename T>
struct SharedState {
    std::variant<std::monostate, Slot<T>, std::exception_ptr> result;
    Latch latch;
};

template <typename T, typename Awaitable>
QCoro::Task<void> driveShared(Awaitable work, std::shared_ptr<SharedState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            state->result.template emplace<1>();
        } else {
            state->result.template emplace<1>(co_await std::move(work));
        }
    } catch (...) {
        state->result.template emplace<2>(std::current_exception());
    }
    state->latch.open();
}

template <typename T, typename F>
QCoro::Task<void> driveSharedCallable(F start, std::shared_ptr<SharedState<T>> state)
{
    co_await driveShared<T>(start(), state);
}

template <typename T>
QCoro::Task<T> awaitShared(std::shared_ptr<SharedState<T>> state)
{
    co_await LatchAwaiter{&state->latch};
    if (auto* error = std::get_if<2>(&state->result))
        std::rethrow_exception(*error);
    if constexpr (!std::is_void_v<T>) {
        // Each awaiter gets its own copy: QCoro moves from an lvalue handed to co_return, which
        // would leave the stored result empty for every later awaiter.
        T copy = std::get<1>(state->result);
        co_return copy;
    }
}

template <typename T>
QCoro::Task<std::optional<Slot<T>>> settle(QCoro::Task<T>& task, std::exception_ptr& firstError)
{
    // The optional is built explicitly: handed a bare std::monostate, QCoro would store it as
    // its own "no value yet" state instead of as the result.
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return std::optional<Slot<T>>(std::in_place);
        } else {
            co_return std::optional<Slot<T>>(co_await task);
        }
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
    }
    co_return std::nullopt;
}

// What `co_await a` gives for an awaitable of type A (a task, a Completion, an awaiter).
template <typename A>
decltype(auto) awaiterOf(A&& a)
{
    if constexpr (requires { std::forward<A>(a).operator co_await(); })
        return std::forward<A>(a).operator co_await();
    else
        return std::forward<A>(a);
}
template <typename A>
using AwaitResult = std::decay_t<decltype(awaiterOf(std::declval<A>()).await_resume())>;

} // namespace detail

// ---------------------------------------------------------------------------------------------
// guarded

// Awaits `work` (a task or any awaitable: a Completion, sleepFor, a lock, a SharedTask's get())
// on behalf of the owner behind `life`, typically a controller's lifeToken():
//
//     auto picked = co_await fw::guarded(lifeToken(), Navigator::root()->toNamed("/pick"));
//     m_selection = picked;   // runs only while the controller is alive
//
// When the owner is gone by the time the work completes (or already before it starts), the
// awaiting coroutine does not continue: it receives fw::OwnerGone, unwinds (its locals are
// destroyed) and ends; spawn() and Controller::deliver() end quietly on it. Whatever the work
// itself throws reaches the awaiting coroutine as usual while the owner lives.
template <typename Awaitable, typename R = detail::AwaitResult<Awaitable>>
Task<R> guarded(LifeToken life, Awaitable work)
{
    if (!life.alive())
        throw OwnerGone{};
    if constexpr (std::is_void_v<R>) {
        co_await std::move(work);
        if (!life.alive())
            throw OwnerGone{};
    } else {
        R value = co_await std::move(work);
        if (!life.alive())
            throw OwnerGone{};
        co_return value;
    }
}

// ---------------------------------------------------------------------------------------------
// spawn

// Lets `task` run on its own. What it throws is reported with `tag`, never lost and never
// fatal. Prefer handing over the coroutine lambda itself (next overload) to calling it here.
template <typename T>
void spawn(QCoro::Task<T> task, QString tag = {})
{
    detail::runSpawned(std::move(task), std::move(tag));
}

// Calls `start` (a callable returning a task) and keeps it alive until that task ends.
template <typename F>
requires std::is_invocable_v<F&>
void spawn(F start, QString tag = {})
{
    detail::runSpawnedCallable(std::move(start), std::move(tag));
}

namespace detail {
template <typename Held, typename Owner, typename R, typename... Params, typename... Given>
QCoro::Task<void> runHeld(std::shared_ptr<Held> owner, QCoro::Task<R> (Owner::*operation)(Params...), Given... args)
{
    auto running = ((*owner).*operation)(std::move(args)...);
    co_await std::move(running);
}
} // namespace detail

// Runs `operation` of `owner` (a screen's controller, say) on its own, as spawn() does, and keeps
// the owner alive until the operation's task ends: a screen closed meanwhile cannot free the
// object the work runs on. The arguments are copied into the run.
template <typename Held, typename Owner, typename R, typename... Params, typename... Given>
requires std::is_base_of_v<Owner, Held>
void spawnHeld(std::shared_ptr<Held> owner, QCoro::Task<R> (Owner::*operation)(Params...), QString tag, Given... args)
{
    spawn(detail::runHeld(std::move(owner), operation, std::move(args)...), std::move(tag));
}

// ---------------------------------------------------------------------------------------------
// withTimeout

// What a limited wait gives: the value, or nothing when the limit passed (for void work:
// whether it finished in time).
template <typename T>
using Limited = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

// Waits for `task` at most `limit` on fw::Clock. When the limit passes the caller resumes with
// nothing, while the work itself runs on to its end and its late result is dropped (a late
// exception is reported with `tag`). An exception thrown in time reaches the caller.
template <typename T>
Task<Limited<T>> withTimeout(QCoro::Task<T> task, Millis limit, QString tag = {})
{
    auto state = std::make_shared<detail::LimitState<T>>();
    detail::driveLimited<T>(std::move(task), state, std::move(tag));
    if (!state->latch.done) {
        state->timer = Clock::instance().singleShot(limit, nullptr, [weak = std::weak_ptr(state)] {
            if (auto s = weak.lock(); s && !s->latch.done) {
                s->gaveUp = true;
                // Wake the caller only; the latch stays the work's to open.
                auto waiters = std::move(s->latch.waiters);
                s->latch.waiters.clear();
                for (auto h : waiters)
                    h.resume();
            }
        });
        co_await detail::LatchAwaiter{&state->latch};
    }
    if (state->gaveUp && !state->value && !state->error) {
        if constexpr (std::is_void_v<T>)
            co_return false;
        else
            co_return std::nullopt;
    }
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (std::is_void_v<T>)
        co_return true;
    else
        co_return std::optional<T>(std::move(*state->value));
}

// ---------------------------------------------------------------------------------------------
// whenAll

// Waits until every task has finished (they already run side by side) and returns their values
// in order. If any threw, the first exception in order is rethrown after all have finished.
template <typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> whenAll(std::vector<QCoro::Task<T>> tasks)
{
    std::exception_ptr firstError;
    std::vector<std::optional<detail::Slot<T>>> settled;
    settled.reserve(tasks.size());
    for (auto& task : tasks)
        settled.push_back(co_await detail::settle(task, firstError));
    if (firstError)
        std::rethrow_exception(firstError);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> values;
        values.reserve(settled.size());
        for (auto& v : settled)
            values.push_back(std::move(*v));
        co_return values;
    }
}

// The same for tasks of different types; a void task gives std::monostate.
template <typename... Ts>
Task<std::tuple<detail::Slot<Ts>...>> whenAll(QCoro::Task<Ts>... tasks)
{
    std::exception_ptr firstError;
    std::tuple<std::optional<detail::Slot<Ts>>...> settled{co_await detail::settle(tasks, firstError)...};
    if (firstError)
        std::rethrow_exception(firstError);
    co_return std::apply([](auto&... v) { return std::tuple<detail::Slot<Ts>...>{std::move(*v)...}; }, settled);
}

// ---------------------------------------------------------------------------------------------
// SharedTask, SingleFlight

// One run of a task whose result any number of callers can await, each getting a copy (or the
// exception). Copies of a SharedTask share the run. Awaiters resume in the order they came.
template <typename T>
class SharedTask {
public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task) : m_state(std::make_shared<detail::SharedState<T>>())
    {
        detail::driveShared<T>(std::move(task), m_state);
    }
    // Runs `start()` (a callable returning the task) and keeps the callable alive meanwhile.
    template <typename F>
    requires std::is_invocable_r_v<QCoro::Task<T>, F&> explicit SharedTask(F start)
        : m_state(std::make_shared<detail::SharedState<T>>())
    {
        detail::driveSharedCallable<T>(std::move(start), m_state);
    }

    bool valid() const { return m_state != nullptr; }
    bool isReady() const { return m_state && m_state->latch.done; }

    // Waits for the run's result. Must not be called on an empty SharedTask.
    Task<T> get() const { return detail::awaitShared<T>(m_state); }

private:
    std::shared_ptr<detail::SharedState<T>> m_state;
};

// Deduplicates concurrent runs: run() joins the run in flight, or starts a new one when none is
// (for example one token refresh for every request that found the token expired).
template <typename T>
class SingleFlight {
public:
    template <typename F>
    Task<T> run(F start)
    {
        if (!running())
            m_current = SharedTask<T>(std::move(start));
        return m_current.get();
    }
    bool running() const { return m_current.valid() && !m_current.isReady(); }

private:
    SharedTask<T> m_current;
};

// ---------------------------------------------------------------------------------------------
// AsyncLock

// An async mutex: lock() resumes callers strictly in the order they asked. The lock passes
// straight from one holder to the next waiter, so no later caller can slip in between.
class AsyncLock {
    struct State;

public:
    // Holds the lock until destroyed or unlock() is called. Move-only.
    class Guard {
    public:
        Guard() = default;
        Guard(Guard&& other) noexcept;
        Guard& operator=(Guard&& other) noexcept;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard();
        void unlock();
        bool ownsLock() const { return m_state != nullptr; }

    private:
        friend class AsyncLock;
        explicit Guard(std::shared_ptr<State> state);
        std::shared_ptr<State> m_state;
    };

    AsyncLock();
    ~AsyncLock();
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    Task<Guard> lock();
    // The lock at once when it is free and nobody waits, else nothing.
    std::optional<Guard> tryLock();
    bool locked() const;
    size_t waiting() const;

private:
    static QCoro::Task<Guard> acquire(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

// ---------------------------------------------------------------------------------------------
// Debouncer, afterFrame

// Runs only the last of a burst of actions, `delay` after the last call (on fw::Clock). An
// action never runs after cancel() or after the debouncer is destroyed; with a context object,
// never after the context is destroyed either.
class Debouncer {
public:
    explicit Debouncer(Millis delay, QObject* context = nullptr);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void run(std::function<void()> action);
    void cancel();
    bool pending() const { return m_timer.active(); }
    Millis delay() const { return m_delay; }

private:
    Millis m_delay;
    QPointer<QObject> m_context;
    bool m_hasContext;
    Timer m_timer;
};

// Queues `fn` to run once the current event has been handled (after a show, after this frame).
// Nothing runs if `context` is destroyed first; a null context means the application.
void afterFrame(QObject* context, std::function<void()> fn);

// `co_await fw::nextFrame()`: resumes once the current event has been handled, as afterFrame
// does (at once when there is no application object).
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter nextFrame()
{
    return {};
}

} // namespace fw
