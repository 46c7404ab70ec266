// Completer<T>: a one-shot result that is completed from outside and awaited by any number of
// coroutines. The producer keeps the Completer; consumers hold a Completion (a cheap, copyable
// handle) and `co_await` it. The first complete() wins; later ones are ignored.
//
// Waiters are resumed from the event loop, never from inside complete(), so the code that
// completes (a navigator in the middle of changing its stack, say) is not re-entered;
// completeNow() is the one exception, for an owner that is going away.
// A Completer destroyed before completing completes with T{}, so no awaiting caller is left
// hanging; T must therefore be default-constructible and copyable (each waiter gets a copy).
#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fw {

namespace detail {
struct CompletionState {
    std::vector<std::coroutine_handle<>> waiters;
    // Resumes the waiters from the event loop (directly when there is no application object).
    void resumeAll();
    // Resumes the waiters before returning.
    void resumeNow();
};
} // namespace detail

// Consumer side: `T value = co_await completion;`. Copies share one result.
template <typename T>
class Completion {
public:
    Completion() : m_state(std::make_shared<State>()) {}

    bool isReady() const { return m_state->value.has_value(); }
    // The result once ready; T{} before that.
    T value() const { return m_state->value.value_or(T{}); }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<typename Completion::State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const { return state->value.value_or(T{}); }
        };
        return Awaiter{m_state};
    }

private:
    template <typename>
    friend class Completer;
    struct State : detail::CompletionState {
        std::optional<T> value;
    };
    std::shared_ptr<State> m_state;
};

// Producer side. Move-only; destroying it uncompleted completes with T{}.
template <typename T>
class Completer {
public:
    Completer() = default;
    Completer(Completer&&) noexcept = default;
    Completer& operator=(Completer&& other) noexcept
    {
        if (this != &other) {
            complete(T{});
            m_completion = std::move(other.m_completion);
        }
        return *this;
    }
    Completer(const Completer&) = delete;
    Completer& operator=(const Completer&) = delete;
    ~Completer() { complete(T{}); }

    // Stores `value` and wakes every waiter; returns false when already completed.
    bool complete(T value)
    {
        auto& state = m_completion.m_state;
        if (!state || state->value.has_value())
            return false;
        state->value.emplace(std::move(value));
        state->resumeAll();
        return true;
    }
    // The same, but the waiters run before this returns. Only for a producer whose owner is being
    // destroyed: no event loop may run again (the program ending), and a resume left queued
    // would keep every awaiting frame alive for good.
    bool completeNow(T value)
    {
        auto& state = m_completion.m_state;
        if (!state || state->value.has_value())
            return false;
        state->value.emplace(std::move(value));
        state->resumeNow();
        return true;
    }
    bool isCompleted() const { return !m_completion.m_state || m_completion.isReady(); }
    Completion<T> completion() const { return m_completion; }

private:
    Completion<T> m_completion;
};

} // namespace fw
