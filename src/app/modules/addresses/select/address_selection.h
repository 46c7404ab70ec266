// The openers the address selection and the address forms share (addresses_feature.h has the one
// other features call).
#pragma once

#include "app/models/shipping_address.h"

#include <any>

#include <qcoro/qcorotask.h>

namespace address_selection {

// Whether the restaurant the storefront orders from charges its standard delivery price.
bool storefrontUsesStandardCharges();
// The customer's address form for a new address, at its path or over the current screen; what
// it closed with.
QCoro::Task<std::any> openCustomerFormRoute(ShippingAddress blank);
QCoro::Task<std::any> openCustomerFormPopup(ShippingAddress blank);

} // namespace address_selection
