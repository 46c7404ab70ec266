// Controller: the base of screen and pop-up controllers. It is a Service, so the registry runs
// its hooks: onInit() when it is registered or built, onClose() when it is removed or when the
// route or pop-up that owns it goes (see Registry::OwnerScope). On top of that:
//
//   attachView(view)      onReady() runs once, from the event loop, after `view` first shows.
//   onUpdate(ctx, redraw, ids)
//                         registers a view region; update() redraws every region, update(ids)
//                         only the regions registered under one of those ids. Redraws happen
//                         from the event loop: every update() of one turn makes one redraw
//                         (of every region asked for). A region ends with its context object
//                         (may be null) or its Subscription.
//   lifeToken()           a cheap copyable token that reads false once the controller is closed
//                         or destroyed; reading it never touches the controller.
//   deliver(task, view, apply)
//                         runs `apply` with the task's result only while `view` still exists
//                         and the controller is not closed, so a closed screen is never touched.
//
// Coroutines, the one rule: any co_await in a controller's coroutine may return after its
// screen closed and the controller was destroyed. So after every co_await, before touching
// `this`, check something the coroutine holds by value - its life token, or its request
// ticket's isCurrent() (request_guard.h) - or await through fw::guarded(lifeToken(), work)
// (async.h), which ends the coroutine instead of resuming it when the controller is gone. Never
// ask a member whether the controller is alive: the member may be freed memory by then.
//
//     QCoro::Task<> OrdersController::load()
//     {
//         auto ticket = m_guard.next();
//         auto reply = co_await fw::guarded(lifeToken(), api.list(m_query, ticket.token));
//         if (!ticket.isCurrent())
//             co_return;              // superseded by a newer load
//         m_orders = reply.value();
//     }
#pragma once

#include "framework/life_token.h"
#include "framework/service.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QObject;
class QWidget;

namespace fw {

// From async.h: the one handler for work that failed with nobody left to tell.
void reportUnhandledError(const QString& tag, std::exception_ptr error);

namespace detail {
template <typename T, typename F>
QCoro::Task<void> deliverWhileAlive(QCoro::Task<T> task, QPointer<QObject> view, std::weak_ptr<const bool> alive, F apply)
{
    auto live = [&] {
        auto flag = alive.lock();
        return view && flag && *flag;
    };
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (live())
                apply();
        } else {
            T value = co_await std::move(task);
            if (live())
                apply(std::move(value));
        }
    } catch (const OwnerGone&) {
        // The task belonged to an owner that went away: nothing to apply, nothing to report.
    } catch (...) {
        reportUnhandledError(QStringLiteral("controller.deliver"), std::current_exception());
    }
}
} // namespace detail

class Controller : public Service {
public:
    Controller();
    ~Controller() override;

    void attachView(QWidget* view);
    bool isReady() const { return m_ready; }
    LifeToken lifeToken() const;

    [[nodiscard]] Subscription onUpdate(QObject* context, std::function<void()> redraw, QStringList ids = {});
    void update();
    void update(const QStringList& ids);

    template <typename T, typename F>
    void deliver(QCoro::Task<T>&& task, QObject* view, F apply)
    {
        detail::deliverWhileAlive<T, F>(std::move(task), QPointer<QObject>(view), aliveToken(), std::move(apply));
    }

protected:
    // Ready hook: the view is on screen. Runs at most once, never after close().
    virtual void onReady() {}

private:
    struct Region;
    void scheduleReady(QObject* view);
    void scheduleRedraw(const QStringList* ids);
    void redraw(const QStringList* ids);

    bool m_ready = false;
    bool m_readyScheduled = false;
    bool m_redrawQueued = false;
    bool m_redrawAll = false; // an update() without ids is pending
    QStringList m_redrawIds;  // ids of pending update(ids) calls
    uint64_t m_nextRegion = 0;
    std::shared_ptr<std::vector<Region>> m_regions;
};

} // namespace fw
