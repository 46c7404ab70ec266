// Paths of the realtime area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace order_notification_paths {

inline constexpr IdPath orderNotificationById{u"realtime/order-notifications/{}"};

} // namespace order_notification_paths
