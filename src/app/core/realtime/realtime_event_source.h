// What listeners of the realtime channel subscribe to: the 14 events, each handed over as a
// decoded payload, and the connection's life. The realtime service provides it in the program
// (registered as RealtimeEventSource); tests drive a fake (tests/support/fake_realtime_source.h)
// through the same delivery path.
#pragma once

#include "app/core/realtime/realtime_events.h"
#include "framework/signal.h"

#include <QtCore/QString>

#include <array>
#include <functional>

class RealtimeEventSource {
public:
    using Listener = std::function<void(const RealtimeEventPayload&)>;

    virtual ~RealtimeEventSource() = default;

    // Opens the channel when the session calls for one; returns at once.
    virtual void connect() = 0;
    // Closes the channel and keeps it closed until the next connect(): a paused or signed-out
    // program stays offline.
    virtual void disconnect() = 0;
    // The same at a sign-out: the next session's screens open after it and read afresh, so its
    // first connection is no reconnection for them to read everything again on.
    virtual void endSession() { disconnect(); }
    virtual bool isConnected() const = 0;

    // Events of one kind, in the order they arrived. A listener that throws is logged and the
    // others still run.
    [[nodiscard]] fw::Subscription on(RealtimeEvent event, Listener listener);

    // Every established connection.
    fw::Signal<> connected;
    // A connection ended; the reason as the channel gives it ("io server disconnect",
    // "ping timeout", "transport close", "io client disconnect", ...).
    fw::Signal<QString> disconnected;
    // A connection was established after an earlier one ended: whatever was pushed in between
    // is lost, so listeners re-read what they show.
    fw::Signal<> reconnected;

protected:
    // Decodes one event's data, drops it when it is malformed or names another business than
    // `businessId` (logged by event name and ids only), else hands it to its listeners. True when
    // it was delivered.
    bool receive(RealtimeEvent event, const jsonio::Value* data, const QString& businessId, const QString& userId);
    // Hands a payload to the listeners of its event.
    void deliver(const RealtimeEventPayload& payload);
    // Announces an established connection; `again` when an earlier one had been established.
    void announceConnected(bool again);
    void announceDisconnected(const QString& reason);

private:
    std::array<fw::Signal<const RealtimeEventPayload&>, kRealtimeEventCount> m_events;
};
