// The point of sale: its screen "/pos/items", the catalogue source and the held-orders store.
#pragma once

// The split bill sheets, which other features' payment steps open too (registered by the feature).
#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"

#include "app/models/product.h"
#include "framework/navigator.h"

#include <functional>
#include <optional>

struct Feature;

Feature posFeature();

// The product pop-up for a use outside the sale (recording waste): `prefill` is the line being
// edited (none for a new choice), `wasteChoice` shows the choice between the product alone and with
// its options, and the configured line goes to `take` instead of into the sale. The handle's
// outcome comes when the pop-up closes.
fw::DialogHandle openProductPopupOutsideSale(Product product, std::optional<Product> prefill, bool wasteChoice,
                                             std::function<void(const Product& line, bool productAlone)> take);
