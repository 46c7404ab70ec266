#include "app/core/utils/app_init_helper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <vector>

namespace {
struct State {
    bool complete = false;
    std::vector<std::coroutine_handle<>> waiting;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

bool AppInitHelper::ReadyAwaiter::await_ready() const noexcept
{
    return state().complete;
}

void AppInitHelper::ReadyAwaiter::await_suspend(std::coroutine_handle<> handle) const
{
    state().waiting.push_back(handle);
}

void AppInitHelper::complete()
{
    if (state().complete)
        return;
    state().complete = true;
    auto waiting = std::move(state().waiting);
    state().waiting.clear();
    // Waiters resume on the next turn of the event loop, never inside the caller of complete().
    for (auto handle : waiting) {
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        else
            handle.resume();
    }
}

bool AppInitHelper::isComplete()
{
    return state().complete;
}

void AppInitHelper::resetForTesting()
{
    state().complete = false;
}
