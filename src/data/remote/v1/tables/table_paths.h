// Paths of the tables area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace table_paths {

inline std::optional<QString> restaurantTableById(const QString& id)
{
    return ApiEndpoints::fill(u"restaurant-tables/{}", {id});
}
inline std::optional<QString> restaurantTableReleaseById(const QString& id)
{
    return ApiEndpoints::fill(u"restaurant-tables/{}/release", {id});
}
inline std::optional<QString> reservationById(const QString& id)
{
    return ApiEndpoints::fill(u"reservations/{}", {id});
}
inline std::optional<QString> tableQrTokenForTable(const QString& id)
{
    return ApiEndpoints::fill(u"table-qr/tokens/table/{}", {id});
}
inline std::optional<QString> tableQrTokenRegenerate(const QString& id)
{
    return ApiEndpoints::fill(u"table-qr/tokens/table/{}/regenerate", {id});
}
inline std::optional<QString> publicTableQrBootstrap(const QString& id)
{
    return ApiEndpoints::fill(u"public/table-qr/{}/bootstrap", {id});
}
inline std::optional<QString> publicTableQrOrders(const QString& id)
{
    return ApiEndpoints::fill(u"public/table-qr/{}/orders", {id});
}

} // namespace table_paths
