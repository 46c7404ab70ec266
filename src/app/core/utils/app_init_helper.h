// AppInitHelper: the one-time "initialisation done" signal the splash screen waits for.
// complete() is idempotent, so the safety timeout and the real completion may both call it.
#pragma once

#include "framework/completer.h"
#include "framework/signal.h"

#include <coroutine>
#include <functional>

class AppInitHelper {
public:
    struct ReadyAwaiter {
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle) const;
        void await_resume() const noexcept {}
    };
    // `co_await AppInitHelper::ready()` resumes once complete() has run (at once when it has).
    static ReadyAwaiter ready() { return {}; }
    // Calls `listener` when complete() runs (never for a completion already past: ask
    // isComplete() first); dropping the subscription stops it. For a wait that must also end
    // with its owner, which awaiting ready() cannot.
    [[nodiscard]] static fw::Subscription whenComplete(std::function<void()> listener);
    static void complete();
    static bool isComplete();

private:
    friend struct AppInitHelperProbe; // starts each test before the signal
    struct State {
        bool complete = false;
        fw::detail::CompletionState waiting;
        fw::Signal<> completed;
    };
    static State& appInitState();
};
