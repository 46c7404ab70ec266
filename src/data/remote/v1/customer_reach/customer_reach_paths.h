// Paths of the customer-reach area that carry an id, relative to the typed client's base address.
// Each id is percent-encoded into its segment.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace customer_reach_paths {

inline constexpr IdPath groupById{u"customer-reach/groups/{}"};
inline constexpr IdPath groupAddMembers{u"customer-reach/groups/{}/members/add"};
inline constexpr IdPath groupRemoveMembers{u"customer-reach/groups/{}/members/remove"};
inline constexpr IdPath campaignById{u"customer-reach/campaigns/{}"};
inline constexpr IdPath deliveryAction{u"customer-reach/campaigns/{}/deliveries/{}/action"};
inline constexpr IdPath nextPendingDelivery{u"customer-reach/campaigns/{}/next-pending-delivery"};

} // namespace customer_reach_paths
