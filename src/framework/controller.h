// Controller: the base of screen and pop-up controllers. It is a Service, so the registry runs
// its hooks: onInit() when it is registered or built, onClose() when it is removed or when the
// route or pop-up that owns it goes (see Registry::OwnerScope). On top of that:
//
//   attachView(view)      onReady() runs once, from the event loop, after `view` first shows.
//   onUpdate(ctx, redraw, ids)
//                         registers a view region; update() redraws every region, update(ids)
//                         only the regions registered under one of those ids. A region ends
//                         with its context object (may be null) or its Subscription.
//   deliver(task, view, apply)
//                         runs `apply` with the task's result only while `view` still exists
//                         and the controller is not closed, so a closed screen is never touched.
#pragma once

#include "framework/service.h"

#include <QtCore/QDebug>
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
    void redraw(const QStringList* ids);

    bool m_ready = false;
    bool m_readyScheduled = false;
    uint64_t m_nextRegion = 0;
    std::shared_ptr<std::vector<Region>> m_regions;
};

} // namespace fw
