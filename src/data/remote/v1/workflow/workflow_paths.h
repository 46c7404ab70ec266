// Paths of the workflow area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace workflow_paths {

inline std::optional<QString> workflowOrderById(const QString& id)
{
    return ApiEndpoints::fill(u"workflow/orders/{}", {id});
}
inline std::optional<QString> workflowOrderStatus(const QString& id)
{
    return ApiEndpoints::fill(u"workflow/orders/{}/status", {id});
}
inline std::optional<QString> workflowOrderHold(const QString& id)
{
    return ApiEndpoints::fill(u"workflow/order-holds/{}", {id});
}

} // namespace workflow_paths
