// Paths of the pos area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace pos_paths {

inline constexpr IdPath posOrderById{u"pos/orders/{}"};
inline constexpr IdPath posOrderRefund{u"pos/orders/{}/refund"};
inline constexpr IdPath posOrderSplits{u"pos/orders/{}/splits"};
inline constexpr IdPath posOrderSplitPay{u"pos/orders/{}/splits/{}/pay"};
inline constexpr IdPath posOrderDeliveredCopy{u"pos/orders/{}/delivered-copy"};

} // namespace pos_paths
