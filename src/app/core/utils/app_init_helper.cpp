#include "app/core/utils/app_init_helper.h"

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
    appInitState().waiting.waiters.push_back(handle);
}

void AppInitHelper::complete()
{
    if (appInitState().complete)
        return;
    appInitState().complete = true;
    // Waiters resume on the next turn of the event loop, never inside the caller of complete().
    appInitState().waiting.resumeAll();
    appInitState().completed.emit();
}

fw::Subscription AppInitHelper::whenComplete(std::function<void()> listener)
{
    return appInitState().completed.connect(std::move(listener));
}

bool AppInitHelper::isComplete()
{
    return appInitState().complete;
}
