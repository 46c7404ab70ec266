/*
 * Reports uncaught exceptions to one replaceable handler, and gives coroutines a latch, a
 * first-come lock, a debouncer and a wait for the next event loop turn. The handler is guarded by
 * a mutex. The latch and the lock are not: they resume waiters directly on the stack of whoever
 * opens or releases them, so they serve coroutines of one thread.
 */
#include "framework/async.h"

#include "framework/log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QtGlobal>

#include <deque>

namespace fw {

namespace {

QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

UnhandledErrorHandler& installedHandler()
{
    static UnhandledErrorHandler handler;
    return handler;
}

void defaultHandler(const UnhandledError& error)
{
    qCWarning(lcFramework).noquote() << "Unhandled error"
                                     << (error.tag.isEmpty() ? QString() : QStringLiteral("[%1]").arg(error.tag))
                                     << error.message;
}

} // namespace

// Rethrows the exception to learn its type; `nonStandard` is the text for one not derived from
// std::exception.
QString describeError(const std::exception_ptr& error, const QString& nonStandard)
{
    if (!error)
        return QStringLiteral("no exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return nonStandard;
    }
}

// Returns the previous handler so a caller can put it back. An empty handler brings back plain
// logging.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler)
{
    QMutexLocker lock(&handlerMutex());
    return std::exchange(installedHandler(), std::move(handler));
}

void reportUnhandledError(const QString& tag, std::exception_ptr error)
{
    UnhandledErrorHandler handler;
    {
        // Copied under the mutex but called after its release, so a handler may itself call
        // setUnhandledErrorHandler without deadlock.
        QMutexLocker lock(&handlerMutex());
        handler = installedHandler();
    }
    const UnhandledError report{tag, describeError(error), error};
    try {
        if (handler)
            handler(report);
        else
            defaultHandler(report);
    } catch (...) {
        defaultHandler(report);
        qCWarning(lcFramework).noquote() << "The unhandled-error handler itself threw:"
                                         << describeError(std::current_exception());
    }
}

void detail::Latch::open()
{
    if (done)
        return;
    done = true;
    // Waiters are moved out before any is resumed, because a resumed coroutine may come back to
    // this latch and change the list.
    auto ready = std::move(waiters);
    waiters.clear();
    for (auto h : ready)
        h.resume();
}

// ---------------------------------------------------------------------------------------------
// AsyncLock

struct AsyncLock::State {
    bool locked = false;
    std::deque<std::coroutine_handle<>> waiters;

    // Hands the lock to the longest waiter, or frees it.
    void release()
    {
        if (waiters.empty()) {
            locked = false;
            return;
        }
        // `locked` stays true during the handover, so nobody can slip in ahead. With A holding and
        // B, C queued, A's release resumes B while C moves to the front. The pop comes first
        // because B may release again before resume() returns.
        auto next = waiters.front();
        waiters.pop_front();
        next.resume();
    }
};

namespace {
// Plain pointers only (see LatchAwaiter): the acquiring frame keeps the state alive.
struct QueueAwaiter {
    std::deque<std::coroutine_handle<>>* queue;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { queue->push_back(h); }
    void await_resume() const noexcept {}
};
} // namespace

AsyncLock::Guard::Guard(Guard&& other) noexcept : m_state(std::move(other.m_state)) {}

AsyncLock::Guard::Guard(std::shared_ptr<State> state) : m_state(std::move(state)) {}

AsyncLock::Guard::~Guard()
{
    unlock();
}

AsyncLock::Guard& AsyncLock::Guard::operator=(Guard&& other) noexcept
{
    if (this != &other) {
        unlock();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void AsyncLock::Guard::unlock()
{
    // Emptying m_state first makes a second unlock, or the destructor after one, do nothing.
    if (auto state = std::exchange(m_state, {}))
        state->release();
}

AsyncLock::AsyncLock() : m_state(std::make_shared<State>()) {}

AsyncLock::~AsyncLock() = default;

Task<AsyncLock::Guard> AsyncLock::lock()
{
    return acquire(m_state);
}

// Taking the state by value keeps it alive in the coroutine frame, even if the AsyncLock is
// destroyed while this waits.
QCoro::Task<AsyncLock::Guard> AsyncLock::acquire(std::shared_ptr<State> state)
{
    if (!state->locked && state->waiters.empty()) {
        state->locked = true;
        co_return Guard(state);
    }
    // Resumed by release() with the lock already handed over.
    co_await QueueAwaiter{&state->waiters};
    co_return Guard(state);
}

std::optional<AsyncLock::Guard> AsyncLock::tryLock()
{
    if (m_state->locked)
        return std::nullopt;
    m_state->locked = true;
    return Guard(m_state);
}

bool AsyncLock::locked() const
{
    return m_state->locked;
}

size_t AsyncLock::waiting() const
{
    return m_state->waiters.size();
}

// ---------------------------------------------------------------------------------------------
// Debouncer, afterFrame

Debouncer::Debouncer(Millis delay, QObject* context) : m_delay(delay), m_context(context), m_hasContext(context != nullptr) {}

Debouncer::~Debouncer()
{
    cancel();
}

// Each call replaces the pending action and restarts the delay: with 300 ms, calls at 0, 100 and
// 200 ms run only the last action, at 500 ms.
void Debouncer::run(std::function<void()> action)
{
    m_timer.cancel();
    // A context that was given but has since been destroyed drops the action.
    if (m_hasContext && !m_context)
        return;
    m_timer = Clock::instance().singleShot(m_delay, m_context.data(), std::move(action));
}

void Debouncer::cancel()
{
    m_timer.cancel();
}

void afterFrame(QObject* context, std::function<void()> fn)
{
    QObject* target = context ? context : QCoreApplication::instance();
    if (!target || !fn)
        return;
    // Queued, so `fn` runs from the event loop and never inside this call.
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}

bool NextFrameAwaiter::await_suspend(std::coroutine_handle<> handle) const
{
    // Returning false resumes the coroutine at once; without an application object nothing could
    // wake it later.
    if (!QCoreApplication::instance())
        return false;
    afterFrame(nullptr, [handle] { handle.resume(); });
    return true;
}

} // namespace fw
