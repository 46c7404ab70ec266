// What staff throw away, as the selection of the waste screens holds it: one bundle per product
// picked (a size of a product counts as a product of its own), each with the stock items one unit
// of it takes, and the names, kinds and values the screens show and the save sends.
//
// Values are whole currency units; every product of counts and prices is checked, so a count
// typed up to the field's limit gives no value rather than a wrapped one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/product.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace waste {

// The largest count the screens take for one product (the back end's own limit).
inline constexpr int64_t kMaxQuantity = 999999;

struct BundleLine {
    QString productId; // the stock item the line lowers
    QString productName;
    QString categoryId;
    QString unitCode;
    int64_t wasteAmount = 0; // one unit's value
    int64_t quantityPerBundle = 1;
    bool operator==(const BundleLine&) const = default;
};

struct Bundle {
    QString bundleId; // "simple_" + product id, or "order_" + order id + "_" + line index + "_" + line key
    QString sourceProductId;
    QString sourceProductName;
    QString sourceKind;
    int64_t bundleQuantity = 1;
    // What is left of an order line to waste; none for the catalogue's bundles.
    std::optional<int64_t> maxBundleQuantity;
    std::vector<BundleLine> lines;
    bool operator==(const Bundle&) const = default;

    // One bundle's value, and the value of all of them; none when it does not fit in 64 bits.
    std::optional<int64_t> valuationPerBundle() const;
    std::optional<int64_t> totalValuation() const;
};

// The name a product is listed and titled under: "Margherita - Medium" for a size of a product.
QString listingDisplayName(const Product& product);
// One unit's value: the size's or product's selling price, else its original price, else 0.
int64_t listingUnitPrice(const Product& product);
// The stock item a product's own waste lowers: its id, or "<product>_<size>" for a size.
QString inventorySkuId(const Product& product);
// "time_deal", "deal", "composite", "raw" or "general".
QString classify(const Product& product);
// The labels the history shows for a kind and for a waste source.
QString kindLabel(const QString& kind);
QString sourceLabel(const QString& wasteSource);

// The bundle of a product wasted as itself, `count` times.
Bundle simpleBundle(const Product& product, int64_t count);

// The bundles of the save request: those with a count and lines, in order.
jsonio::JsonList requestBundles(const std::vector<Bundle>& bundles);

// Sums that stay exact or say they cannot.
std::optional<int64_t> checkedMultiply(int64_t a, int64_t b);
std::optional<int64_t> checkedAdd(int64_t a, int64_t b);

} // namespace waste
