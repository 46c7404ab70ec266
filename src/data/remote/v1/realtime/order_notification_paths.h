// Paths of the realtime area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace order_notification_paths {

inline std::optional<QString> orderNotificationById(const QString& id)
{
    return ApiEndpoints::fill(u"realtime/order-notifications/{}", {id});
}

} // namespace order_notification_paths
