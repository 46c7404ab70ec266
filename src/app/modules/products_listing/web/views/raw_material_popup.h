// The raw-material pop-up of the product list: an optional picture, name, price per one unit, unit,
// "Available" and "sell as individual", then Save (or Update) or Cancel. A tap outside does not close it.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace RawMaterialPopup {
// Completes with the stored raw material, or nothing when the pop-up was cancelled.
QCoro::Task<std::optional<Product>> show(Business business, std::optional<Product> existing);
} // namespace RawMaterialPopup
