// The signed-in user's delivery addresses and choices, kept in the box per user, and the
// delivery area chosen on the storefront.
#pragma once

#include <QtCore/QString>

#include <vector>

struct AreaInfo;
struct ShippingAddress;

// The storefront order controller's observable list of the user's delivery addresses; when it is
// not registered, the list is only stored.
class StorefrontShippingAddresses {
public:
    virtual ~StorefrontShippingAddresses() = default;
    virtual void setShippingAddresses(const std::vector<ShippingAddress>& addresses) = 0;
};

class DeliveryAddressCache {
public:
    DeliveryAddressCache() = delete;

    static inline const QString kDeliveryAreasSuffix = QStringLiteral("@listUserDeliveryAreas");
    static inline const QString kSelectedDeliveryAreaSuffix = QStringLiteral("@selectedUserDeliveryArea");
    static inline const QString kAreaInfo = QStringLiteral("areaInfo");

    // Hands the list to the storefront's address list, then stores it for the signed-in user.
    static void setUserDeliveryAreas(const std::vector<ShippingAddress>& addresses);
    // Stores the chosen delivery address for the signed-in user and, when it has an id, tells the
    // server in the background.
    static void selectedUserDeliveryArea(const ShippingAddress& address);
    // Stores the chosen delivery area of a business under "areaInfo", which a sign-out keeps.
    static void setSelectedAreaInfo(const AreaInfo& areaInfo);
};
