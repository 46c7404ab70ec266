/*
 * Writes delivery choices to the app's preferences: the address list and the chosen address under
 * keys that start with the user's id, the area info under one fixed key.
 */
#include "app/core/services/delivery_address_cache.h"

#include "app/base/json/json_map.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/models/area_info.h"
#include "app/models/shipping_address.h"
#include "framework/async.h"
#include "framework/registry.h"

namespace {
QString signedInUserId()
{
    // Read afresh at each call, so a write after a change of account goes to the new user's key;
    // id "42" gives "42@selectedUserDeliveryArea".
    return Session::getLoggedInUser().id;
}
} // namespace

void DeliveryAddressCache::setUserDeliveryAreas(const std::vector<ShippingAddress>& addresses)
{
    if (const auto storefront = fw::Registry::instance().find<StorefrontShippingAddresses>())
        storefront->setShippingAddresses(addresses);
    app_prefs::putListObject(signedInUserId() + kDeliveryAreasSuffix, addresses,
                             [](const ShippingAddress& a) { return a.toMap(); });
}

void DeliveryAddressCache::selectedUserDeliveryArea(const ShippingAddress& address)
{
    app_prefs::putObject(signedInUserId() + kSelectedDeliveryAreaSuffix, address,
                         [](const ShippingAddress& a) { return a.toMap(); });
    // An address without an id is kept locally only. The sync is not awaited, so the stored choice
    // stands whatever its outcome.
    if (!address.id.isEmpty())
        fw::spawn(AddressSelectionService::instance().syncLastSelectedAddressToServer(address),
                  QStringLiteral("syncLastSelectedAddressToServer"));
}

void DeliveryAddressCache::setSelectedAreaInfo(const AreaInfo& areaInfo)
{
    prefs_json::putObject(kAreaInfo, areaInfo.toMap());
}
