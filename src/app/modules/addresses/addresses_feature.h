// Delivery addresses kept for a receiver: the till's delivery address, chosen among the customer's
// saved addresses or added for them.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"

#include <any>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
namespace fw {
class Navigator;
}

Feature addressesFeature();

namespace ReceiverAddressPicker {
// The receiver's saved addresses. "Add New Address" closes the list and opens the receiver's
// address form in its place (the city of `draft` to start); an address saved there is the one
// chosen, and back from the form brings the list again. Answers the chosen address; nothing on
// Cancel.
QCoro::Task<std::optional<ShippingAddress>> pick(fw::Navigator* navigator, ReceiverInfo receiver, ShippingAddress draft);
// The receiver's address form for a customer kept by the business's staff (the customer records'
// mode: the contact name and number are the receiver's, shown and not asked; no saved addresses
// are offered). Save hands the checked address to `keep`, which saves it or keeps it until the
// customer is saved; the form closes only once `keep` answers it. Answers the kept address;
// nothing on back.
QCoro::Task<std::optional<ShippingAddress>>
editForCustomer(ReceiverInfo receiver, ShippingAddress address,
                std::function<QCoro::Task<std::optional<ShippingAddress>>(ShippingAddress)> keep);
// The receiver's address form in a pop-up in the picker's place: a new delivery address found by
// place search or on the map (its point typed only where no place is found), labelled Home, Work
// or a name of the user's and saved under the receiver, or one of the receiver's saved addresses.
// Answers the stored or chosen address; nothing on back (a receiver without an id saves nothing).
QCoro::Task<std::optional<ShippingAddress>> addForReceiver(ReceiverInfo receiver, ShippingAddress draft);
} // namespace ReceiverAddressPicker

namespace AddressSelection {
struct Chosen {
    ShippingAddress address; // the whole record, without a point for a standard delivery charge
    AreaInfo area;           // the delivery area the restaurant delivers it in
};
// The signed-in profile's saved addresses, one chosen for an order from `business` (a new one may
// be added on the way): over the current screen when `asPopup`, else at the screen's path.
// Nothing when the person went back.
QCoro::Task<std::optional<Chosen>> choose(Business business, bool asPopup);
} // namespace AddressSelection

namespace address_selection {
// The customer's address form for a new address, at its path or over the current screen; what
// it closed with (the checkout asks it for a missing contact number).
QCoro::Task<std::any> openCustomerFormRoute(ShippingAddress blank);
QCoro::Task<std::any> openCustomerFormPopup(ShippingAddress blank);
} // namespace address_selection

namespace receiver_address_form {
// Where the map pick opens: the typed latitude and longitude, each 33.7022 and 73.0712 when it
// does not read as a number, the latitude clamped and the longitude wrapped into range.
GeoCoordinates mapPickStart(const QString& latitude, const QString& longitude);
// The label stored for a kind: "Home", "Work", or the custom label trimmed.
QString resolvedLabel(const QString& labelType, const QString& customLabel);
} // namespace receiver_address_form
