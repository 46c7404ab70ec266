// Paths of the customers area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace customer_paths {

inline std::optional<QString> customerById(const QString& id)
{
    return ApiEndpoints::fill(u"customers/{}", {id});
}
inline std::optional<QString> customerDetail(const QString& id)
{
    return ApiEndpoints::fill(u"customers/{}/detail", {id});
}
inline std::optional<QString> customerOrders(const QString& id)
{
    return ApiEndpoints::fill(u"customers/{}/orders", {id});
}
inline std::optional<QString> customerSettlements(const QString& id)
{
    return ApiEndpoints::fill(u"customers/{}/settlements", {id});
}
inline std::optional<QString> loyaltyCustomerDetail(const QString& id)
{
    return ApiEndpoints::fill(u"loyalty/customers/{}", {id});
}
inline std::optional<QString> loyaltyCustomerTransactions(const QString& id)
{
    return ApiEndpoints::fill(u"loyalty/customers/{}/transactions", {id});
}
inline std::optional<QString> loyaltySettingsBusiness(const QString& id)
{
    return ApiEndpoints::fill(u"loyalty/settings/business/{}", {id});
}
inline std::optional<QString> creditBookById(const QString& id)
{
    return ApiEndpoints::fill(u"credit-books/{}", {id});
}
inline std::optional<QString> creditBookSettlements(const QString& id)
{
    return ApiEndpoints::fill(u"credit-books/{}/settlements", {id});
}
inline std::optional<QString> shippingAddressById(const QString& id)
{
    return ApiEndpoints::fill(u"shipping-addresses/{}", {id});
}
inline std::optional<QString> favouriteBusinessesByUser(const QString& id)
{
    return ApiEndpoints::fill(u"favourite-businesses/{}", {id});
}
inline std::optional<QString> favouriteBusinessItems(const QString& id)
{
    return ApiEndpoints::fill(u"favourite-businesses/{}/items", {id});
}
inline std::optional<QString> favouriteBusinessItem(const QString& id, const QString& itemId)
{
    return ApiEndpoints::fill(u"favourite-businesses/{}/items/{}", {id, itemId});
}

} // namespace customer_paths
