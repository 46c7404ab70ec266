#include "app/core/utils/app_init_helper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

AppInitHelper::State& AppInitHelper::appInitState()
{
    static State s;
    return s;
}

bool AppInitHelper::ReadyAwaiter::await_ready() const noexcept
{
    return appInitState().complete;
}

void AppInitHelper::ReadyAwaiter::await_suspend(std::coroutine_handle<> handle) const
{
    appInitState().waiting.push_back(handle);
}

void AppInitHelper::complete()
{
    if (appInitState().complete)
        return;
    appInitState().complete = true;
    auto waiting = std::move(appInitState().waiting);
    appInitState().waiting.clear();
    // Waiters resume on the next turn of the event loop, never inside the caller of complete().
    for (auto handle : waiting) {
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        else
            handle.resume();
    }
}

bool AppInitHelper::isComplete()
{
    return appInitState().complete;
}
