// The realtime order listener as screens start it: connects the order channel in the background
// for a signed-in business user or rider. The realtime subsystem registers it in the service
// registry; while none is registered, starting it does nothing.
#pragma once

class OrderRealtimeListenerPort {
public:
    virtual ~OrderRealtimeListenerPort() = default;
    // Returns at once; does nothing when offline or already connected for the same session.
    virtual void addListener() = 0;
};
