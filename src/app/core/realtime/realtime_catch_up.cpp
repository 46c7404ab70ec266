/*
 * Ties a re-read to the registered channel's reconnected signal, checking the life token at each
 * emission rather than once when subscribing.
 */
#include "app/core/realtime/realtime_catch_up.h"

#include "app/core/realtime/realtime_event_source.h"
#include "framework/registry.h"

namespace realtime_catch_up {

fw::Subscription onReconnected(fw::LifeToken life, std::function<void()> reread)
{
    auto source = fw::Registry::instance().find<RealtimeEventSource>();
    // An empty function is turned away here, because calling it later would throw.
    if (!source || !reread)
        return {};
    return source->reconnected.connect([life = std::move(life), reread = std::move(reread)] {
        if (life)
            reread();
    });
}

} // namespace realtime_catch_up
