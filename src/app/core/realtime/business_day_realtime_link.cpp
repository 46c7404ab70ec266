#include "app/core/realtime/business_day_realtime_link.h"

#include "app/core/realtime/realtime_event_source.h"
#include "app/core/services/business_day_gate_service.h"

#include <boost/json.hpp>

BusinessDayRealtimeLink::BusinessDayRealtimeLink(RealtimeEventSource& source, std::weak_ptr<BusinessDayGateService> gate)
{
    // The gate is permanent, but a test or a sign-out may remove it before the channel goes.
    auto toGate = [gate](const RealtimeEventPayload& payload) {
        if (auto g = gate.lock(); g && payload.object)
            g->handleRealtimePayload(*payload.object);
    };
    m_subscriptions += source.on(RealtimeEvent::BusinessDayChanged, toGate);
    m_subscriptions += source.on(RealtimeEvent::BusinessDaySnapshot, toGate);
    m_subscriptions += source.connected.connect([gate] {
        if (auto g = gate.lock())
            g->setRealtimeTransportActive(true);
    });
    m_subscriptions += source.disconnected.connect([gate](const QString&) {
        if (auto g = gate.lock())
            g->setRealtimeTransportActive(false);
    });
    // A channel that is already up when the gate starts following it.
    if (auto g = gate.lock())
        g->setRealtimeTransportActive(source.isConnected());
}
