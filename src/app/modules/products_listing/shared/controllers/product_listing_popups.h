// The pop-ups the product list asks a person to answer, beside its confirmations
// (ControllerDialogs): a raw material's form, the variants' low-stock thresholds and the phone's
// cost sheet. The controller gets them in its constructor from its binding and includes no
// widgets; the program's own are registered by the feature (product_listing_popups_on_screen.h).
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

using VariantAlerts = std::vector<std::pair<QString, int64_t>>;

class ProductListingPopups {
public:
    virtual ~ProductListingPopups() = default;
    // The stored raw material, or nothing when the pop-up was cancelled.
    virtual QCoro::Task<std::optional<Product>> rawMaterial(Business business, std::optional<Product> existing) = 0;
    // The thresholds OK returned, or nothing on Cancel.
    virtual QCoro::Task<std::optional<VariantAlerts>> variationAlerts(Product product, VariantAlerts current) = 0;
    // Shows the composite product's cost sheet; it closes by itself.
    virtual void costSheet(Product product, QString businessId, bool inventoryEnabled) = 0;
};
