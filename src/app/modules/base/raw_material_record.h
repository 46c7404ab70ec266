// The record a raw material is saved as, from the product editor's raw-material pop-up and from
// the product list's quick add alike.
#pragma once

#include "app/models/product.h"

#include <cstdint>

namespace raw_materials {

// `record` named `name` at `price` for the business, with no original price, sold as nothing
// else: no variations, parts or fixed items, not online, untaxed, no add-on, not popular.
Product saveRecord(Product record, const QString& name, int64_t price, const QString& businessId);

} // namespace raw_materials
