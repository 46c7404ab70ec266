// Paths of the customers area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace customer_paths {

// Each "{}" marks where one id goes. The paths start without a slash, so they differ in form from
// the "/customers/" path that customer_v1_handler.cpp builds for itself.
inline constexpr IdPath customerById{u"customers/{}"};
inline constexpr IdPath customerDetail{u"customers/{}/detail"};
inline constexpr IdPath customerOrders{u"customers/{}/orders"};
inline constexpr IdPath customerSettlements{u"customers/{}/settlements"};
inline constexpr IdPath loyaltyCustomerDetail{u"loyalty/customers/{}"};
inline constexpr IdPath loyaltyCustomerTransactions{u"loyalty/customers/{}/transactions"};
inline constexpr IdPath loyaltySettingsBusiness{u"loyalty/settings/business/{}"};
inline constexpr IdPath creditBookById{u"credit-books/{}"};
inline constexpr IdPath creditBookSettlements{u"credit-books/{}/settlements"};
inline constexpr IdPath shippingAddressById{u"shipping-addresses/{}"};
inline constexpr IdPath favouriteBusinessesByUser{u"favourite-businesses/{}"};
inline constexpr IdPath favouriteBusinessItems{u"favourite-businesses/{}/items"};
// Holds two placeholders, so it needs two ids in path order: first the one after
// "favourite-businesses", then the one after "items".
inline constexpr IdPath favouriteBusinessItem{u"favourite-businesses/{}/items/{}"};

} // namespace customer_paths
