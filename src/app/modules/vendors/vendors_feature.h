// Suppliers and supplier demands: the desktop supplier list with its form, the demand desk and
// the composition of a new demand.
#pragma once

#include "app/models/business.h"
#include "app/models/vendor_info.h"

#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;

Feature vendorsFeature();

// The supplier picker of `business` in a pop-up over the current screen, a new supplier's form
// opening in a pop-up of its own: the supplier chosen, or none when the picker was closed without one.
QCoro::Task<std::optional<VendorInfo>> pickSupplierInPopup(Business business);
