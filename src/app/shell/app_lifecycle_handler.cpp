/*
 * Turns each change of the application's lifecycle state into calls on the push-token service and
 * on the realtime channel, which is looked up afresh at each resume or pause rather than kept.
 */
#include "app/shell/app_lifecycle_handler.h"

#include "app/core/navigation/fcm_token_sync.h"
#include "framework/ports.h"
#include "framework/registry.h"

AppLifecycleHandler::AppLifecycleHandler(const fw::Rx<fw::AppLifecycleState>& state)
    : m_subscription(state.subscribe([](const fw::AppLifecycleState& s) { onStateChanged(s); }))
{}

void AppLifecycleHandler::onStateChanged(fw::AppLifecycleState state)
{
    switch (state) {
    case fw::AppLifecycleState::Resumed:
        FcmTokenSyncService::onAppResumed();
        if (auto realtime = fw::pending<RealtimeLifecycle>())
            realtime->addListener();
        return;
    case fw::AppLifecycleState::Paused:
        if (auto realtime = fw::pending<RealtimeLifecycle>())
            realtime->disconnect();
        return;
    // Neither state touches the channel; only Paused drops it.
    case fw::AppLifecycleState::Inactive:
    case fw::AppLifecycleState::Hidden: return;
    }
}
