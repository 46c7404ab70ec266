// Paths of the pos area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace pos_paths {

inline std::optional<QString> posOrderById(const QString& id)
{
    return ApiEndpoints::fill(u"pos/orders/{}", {id});
}
inline std::optional<QString> posOrderRefund(const QString& id)
{
    return ApiEndpoints::fill(u"pos/orders/{}/refund", {id});
}
inline std::optional<QString> posOrderSplits(const QString& id)
{
    return ApiEndpoints::fill(u"pos/orders/{}/splits", {id});
}
inline std::optional<QString> posOrderSplitPay(const QString& id, const QString& splitId)
{
    return ApiEndpoints::fill(u"pos/orders/{}/splits/{}/pay", {id, splitId});
}
inline std::optional<QString> posOrderDeliveredCopy(const QString& id)
{
    return ApiEndpoints::fill(u"pos/orders/{}/delivered-copy", {id});
}

} // namespace pos_paths
