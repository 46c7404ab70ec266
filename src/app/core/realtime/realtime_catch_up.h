// Catching up after the realtime channel was down. A screen that shows what the back end holds
// and hears of its changes over the channel misses whatever was pushed while the channel was
// down; when a connection is established again it reads what it shows once more. The screen's
// controller keeps the subscription and so drops it when it goes; the re-read is also never run
// once the controller is closed, should the subscription outlive the close.
#pragma once

#include "framework/life_token.h"
#include "framework/subscription.h"

#include <functional>

namespace realtime_catch_up {

// Runs `reread` after every reconnection of the program's channel (never after the first
// connection: the screen read what it shows when it opened), while `life` holds. Without a
// channel there is nothing to catch up on: the subscription is empty.
[[nodiscard]] fw::Subscription onReconnected(fw::LifeToken life, std::function<void()> reread);

} // namespace realtime_catch_up
