// AddressSelectionService: whether a business delivers to an address, with which delivery area
// and charge; the businesses that deliver around a point; the delivery label of a business for
// a position; place picks turned into addresses; and the signed-in customer's last chosen
// delivery address kept in step with the server.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/models/shipping_address.h"
#include "app/core/services/place_pick.h"
#include "app/core/compute/distance_calculator_using_math.h"

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct AddressSelectionResult {
    AreaInfo deliveryArea; // the empty area when none applies
    bool deliverable = false;

    static AddressSelectionResult notDeliverable() { return {}; }
};

class AddressSelectionService {
public:
    // One shared door holding no state of its own: the checkout and address controllers that use it
    // come and go with their screens, the delivery rules do not.
    static AddressSelectionService& instance();

    // Standard charges: the first area applies whatever the distance, delivering when it has an
    // id or a charge. Distance ranges: the address must have a position other than 0, 0; the
    // area is the one the radius filter picks for the business (none beyond 10 km). A business
    // whose coordinates or area ids do not read fails the task (DistanceFormatError): its
    // callers decide what to show, the check does not call it undeliverable.
    QCoro::Task<AddressSelectionResult> validateDeliveryForBusiness(ShippingAddress address, Business business);

    static AreaInfo standardAreaInfoFor(const Business& business);
    static int64_t standardDeliveryChargesFor(const Business& business);

    // The radius filter's result, unchanged: standard-charge businesses with an area at any
    // distance, the others within 10 km, nearest first. Fails as the filter does.
    QCoro::Task<DistanceFilterResult> filterBusinessesWithinRadius(std::vector<Business> businesses, double latitude,
                                                                   double longitude);

    // The storefront's delivery label for a business seen from a position: what the business
    // itself decides (standard area), else the name of the distance area that applies, else
    // the empty text. A failure of the radius filter is passed on.
    QCoro::Task<QString> deliveryLabelFor(Business business, double latitude, double longitude);

    // A new address from a place pick: a fresh local id linked to the signed-in user when
    // `asNewAddress` and someone with an id is signed in, else the current address's identity;
    // the pick's position, cleaned address, city and country; contact fields copied; province,
    // area, street and floor empty.
    static ShippingAddress shippingAddressFromPickResult(const ShippingAddress& current, const PickResult& pick,
                                                         bool asNewAddress);

    // A place from what the address search reports: the place details of its place id through
    // the back end's proxy; else the first reverse-geocoding result for its coordinates; else
    // the coordinates with the trimmed address text (or the coordinates written with 6
    // decimals). Nothing without coordinates.
    QCoro::Task<std::optional<PickResult>> pickResultFromAddressResult(AddressResult result);

    // The entry whose id is the stored user's last chosen address id.
    static std::optional<ShippingAddress> resolveLastSelectedFromServer(const std::vector<ShippingAddress>& addresses);

    // With a user signed in who has an id, and an address with an id: the stored user's
    // `lastSelectedShippingAddressId` becomes the address id and is saved under "LoggedInUser",
    // then {"lastSelectedShippingAddressId": id} is sent as a user update without the loader.
    // A failure of the update is printed and goes no further; the local save stands.
    QCoro::Task<void> syncLastSelectedAddressToServer(ShippingAddress address);

    // With a user signed in who has an id: the user is fetched by id and, when the reply holds
    // one readable user, it replaces the record saved under "LoggedInUser". A failure, or a reply
    // without a user, leaves the saved user as it was and is not reported.
    QCoro::Task<void> refreshLoggedInUserProfile();

private:
    AddressSelectionService() = default;
};
