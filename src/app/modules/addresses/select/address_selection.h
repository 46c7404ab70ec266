// The openers the address selection and the address forms share (addresses_feature.h has the one
// other features call).
#pragma once

#include "app/modules/addresses/addresses_feature.h"
#include "app/models/shipping_address.h"

#include <any>

#include <qcoro/qcorotask.h>

namespace address_selection {

// Whether the restaurant the storefront orders from charges its standard delivery price.
bool storefrontUsesStandardCharges();

} // namespace address_selection
