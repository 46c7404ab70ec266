// AppInitHelper: the one-time "initialisation done" signal the splash screen waits for.
// complete() is idempotent, so the safety timeout and the real completion may both call it.
#pragma once

#include "framework/completer.h"

#include <coroutine>

class AppInitHelper {
public:
    struct ReadyAwaiter {
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle) const;
        void await_resume() const noexcept {}
    };
    // `co_await AppInitHelper::ready()` resumes once complete() has run (at once when it has).
    static ReadyAwaiter ready() { return {}; }
    static void complete();
    static bool isComplete();

private:
    friend struct AppInitHelperProbe; // starts each test before the signal
    struct State {
        bool complete = false;
        fw::detail::CompletionState waiting;
    };
    static State& appInitState();
};
