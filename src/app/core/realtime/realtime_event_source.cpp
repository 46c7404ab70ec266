/*
 * Decodes raw channel events and hands them to listeners through one signal per event kind, picked
 * by the enum's numeric value. An incoming event passes through receive in a fixed order:
 * decoding, the business check, then deliver; failing either of the first two logs a warning and
 * returns false before a listener is called. Connection changes travel on separate signals.
 */
#include "app/core/realtime/realtime_event_source.h"

#include "framework/log.h"

#include <exception>

fw::Subscription RealtimeEventSource::on(RealtimeEvent event, Listener listener)
{
    // A listener's failure must not end the program nor starve the listeners after it: events
    // arrive from the network, and one odd document is no reason to lose the channel.
    return m_events.at(static_cast<size_t>(event))
        .connect([event, listener = std::move(listener)](const RealtimeEventPayload& p) {
            try {
                listener(p);
            } catch (const std::exception& e) {
                qCWarning(lcRealtime) << "listener of" << realtimeEventName(event) << "failed:" << e.what();
            } catch (...) {
                qCWarning(lcRealtime) << "listener of" << realtimeEventName(event) << "failed";
            }
        });
}

bool RealtimeEventSource::receive(RealtimeEvent event, const jsonio::Value* data, const QString& businessId,
                                  const QString& userId)
{
    // The data pointer is null when the event arrived without arguments, and goes to the decoder
    // as it is.
    RealtimeDecoded decoded = decodeRealtimeEvent(event, data);
    if (!decoded.payload) {
        qCWarning(lcRealtime) << "dropped malformed" << realtimeEventName(event) << "event:" << decoded.problem;
        return false;
    }
    RealtimeEventPayload& payload = *decoded.payload;
    if (!keepForBusiness(payload, businessId, userId)) {
        qCWarning(lcRealtime) << "dropped" << realtimeEventName(event) << "event of business" << payload.businessId
                              << "on the channel of business" << businessId;
        return false;
    }
    deliver(payload);
    return true;
}

void RealtimeEventSource::deliver(const RealtimeEventPayload& payload)
{
    // Must use the same index as the subscribing side; at() throws for a value outside the array.
    m_events.at(static_cast<size_t>(payload.event)).emit(payload);
}

void RealtimeEventSource::announceConnected(bool again)
{
    connected.emit();
    // A session's first connection passes false and emits connected alone; a later one passes true
    // and emits both, connected first.
    if (again)
        reconnected.emit();
}

void RealtimeEventSource::announceDisconnected(const QString& reason)
{
    disconnected.emit(reason);
}
