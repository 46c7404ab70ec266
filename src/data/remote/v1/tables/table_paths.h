// Paths of the tables area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace table_paths {

inline constexpr IdPath restaurantTableById{u"restaurant-tables/{}"};
inline constexpr IdPath restaurantTableReleaseById{u"restaurant-tables/{}/release"};
inline constexpr IdPath reservationById{u"reservations/{}"};
inline constexpr IdPath tableQrTokenForTable{u"table-qr/tokens/table/{}"};
inline constexpr IdPath tableQrTokenRegenerate{u"table-qr/tokens/table/{}/regenerate"};
inline constexpr IdPath publicTableQrBootstrap{u"public/table-qr/{}/bootstrap"};
inline constexpr IdPath publicTableQrOrders{u"public/table-qr/{}/orders"};

} // namespace table_paths
