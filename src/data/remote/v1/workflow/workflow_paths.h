// Paths of the workflow area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace workflow_paths {

inline constexpr IdPath workflowOrderById{u"workflow/orders/{}"};
inline constexpr IdPath workflowOrderStatus{u"workflow/orders/{}/status"};
inline constexpr IdPath workflowOrderHold{u"workflow/order-holds/{}"};

} // namespace workflow_paths
