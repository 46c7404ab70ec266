// EventBus<Event>: a queued broadcast. post() only stores the event; listeners hear it from the
// event loop after the poster has returned, so a poster is never re-entered by what it
// announces (a listener that closes the poster's screen cannot pull it from under its feet).
// Events arrive in the order posted, each to the listeners present when it is delivered.
// listen() returns a Subscription; nothing is delivered after the bus is destroyed.
#pragma once

#include "framework/signal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace fw {

template <typename Event>
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    // Drops what is still queued; an event being delivered reaches no further listener.
    ~EventBus()
    {
        m_state->queue.clear();
        m_state->signal.reset();
    }

    [[nodiscard]] Subscription listen(std::function<void(const Event&)> listener)
    {
        return m_state->signal->connect(std::move(listener));
    }

    // Queues `event` for delivery from the event loop (at once when there is no application).
    void post(Event event)
    {
        m_state->queue.push_back(std::move(event));
        if (m_state->scheduled)
            return;
        auto* app = QCoreApplication::instance();
        if (!app) {
            deliver(m_state);
            return;
        }
        m_state->scheduled = true;
        std::weak_ptr<State> weak = m_state;
        QMetaObject::invokeMethod(
            app,
            [weak] {
                if (auto state = weak.lock())
                    deliver(state);
            },
            Qt::QueuedConnection);
    }

private:
    struct State {
        std::optional<Signal<const Event&>> signal{std::in_place};
        std::deque<Event> queue;
        bool scheduled = false;
    };

    // Delivers what was queued so far; events posted meanwhile wait for the next turn.
    static void deliver(const std::shared_ptr<State>& state)
    {
        state->scheduled = false;
        auto batch = std::exchange(state->queue, {});
        for (const auto& event : batch) {
            if (!state->signal)
                return; // the bus was destroyed by a listener
            state->signal->emit(event);
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace fw
