// Paths of the suppliers area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace supplier_paths {

inline std::optional<QString> supplierDemandById(const QString& id)
{
    return ApiEndpoints::fill(u"supplier-demands/{}", {id});
}
inline std::optional<QString> vendorById(const QString& id)
{
    return ApiEndpoints::fill(u"vendors/{}", {id});
}
inline std::optional<QString> vendorDetail(const QString& id)
{
    return ApiEndpoints::fill(u"vendors/{}/detail", {id});
}
inline std::optional<QString> vendorPayments(const QString& id)
{
    return ApiEndpoints::fill(u"vendors/{}/payments", {id});
}
inline std::optional<QString> vendorPurchaseEvents(const QString& id)
{
    return ApiEndpoints::fill(u"vendors/{}/purchase-events", {id});
}
inline std::optional<QString> vendorPurchaseEventDetail(const QString& id, const QString& eventId)
{
    return ApiEndpoints::fill(u"vendors/{}/purchase-events/{}", {id, eventId});
}

} // namespace supplier_paths
