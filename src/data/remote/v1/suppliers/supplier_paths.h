// Paths of the suppliers area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace supplier_paths {

inline constexpr IdPath supplierDemandById{u"supplier-demands/{}"};
inline constexpr IdPath vendorById{u"vendors/{}"};
inline constexpr IdPath vendorDetail{u"vendors/{}/detail"};
inline constexpr IdPath vendorPayments{u"vendors/{}/payments"};
inline constexpr IdPath vendorPurchaseEvents{u"vendors/{}/purchase-events"};
inline constexpr IdPath vendorPurchaseEventDetail{u"vendors/{}/purchase-events/{}"};

} // namespace supplier_paths
