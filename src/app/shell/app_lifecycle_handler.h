// What the root window does when the program comes to the front or is paused: on resume it
// re-checks the push token and asks the realtime channel to connect (it connects only for a
// business profile or a rider); on pause it drops the channel. The permanent services keep
// running while paused. Nothing is awaited: the called services report their own failures.
#pragma once

#include "framework/lifecycle.h"
#include "framework/rx.h"

// The realtime order channel as the lifecycle drives it. Registered in fw::Registry by the
// realtime part; while none is registered, resume and pause leave the channel alone.
class RealtimeLifecycle {
public:
    virtual ~RealtimeLifecycle() = default;
    // Connects the channel when the saved default profile is "business" or the signed-in role
    // is "DELIVERY_PERSON"; otherwise does nothing.
    virtual void addListener() = 0;
    // Cancels the channel's timer and drops the socket, without waiting.
    virtual void disconnect() = 0;
};

class AppLifecycleHandler {
public:
    // Follows `state` (the application's lifecycle, fw::AppLifecycle, in the program).
    explicit AppLifecycleHandler(const fw::Rx<fw::AppLifecycleState>& state);

    static void onStateChanged(fw::AppLifecycleState state);

private:
    fw::Subscription m_subscription;
};
