// What staff throw away, as the selection of the waste screens holds it: one bundle per product
// picked (a size of a product counts as a product of its own), each with the stock items one unit
// of it takes, and the names, kinds and values the screens show and the save sends.
//
// Values are whole currency units; every product of counts and prices is checked, so a count
// typed up to the field's limit gives no value rather than a wrapped one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/product.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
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
    // "simple_" + product id; "cfg_" + product id + "_" + a fresh key for one configuration of a
    // product (its options, fixed items); or "order_" + order id + "_" + line index + "_" + line key
    QString bundleId;
    // The line under the title: the configuration's size or name, or the product's name and
    // " only" when it was wasted without its options.
    QString detailSubtitle;
    // The configured line as the product pop-up gave it back, to open it again when the bundle is
    // edited; none for a product wasted as itself.
    std::shared_ptr<const Product> product;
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

// Two look-ups into the loaded catalogue: a product by id (null when absent), and the name an item
// is listed under, with a fallback for an item the catalogue does not hold.
using ProductLookup = std::function<const Product*(const QString& id)>;
using NameLookup = std::function<QString(const QString& id, const QString& fallback)>;

// A product's recipe: its size's when the size carries one, else its own.
std::vector<CompositeProductInfo> compositeParts(const Product& product);
// The record that carries an item's recipe: the catalogue's copy when it has one, else the item.
const Product& recipeCarrier(const Product& item, const ProductLookup& products);
// One line per ingredient with an id and a positive quantity, `multiplier` times (at least once).
std::vector<BundleLine> ingredientLines(const Product& composite, const QString& categoryId, const QString& unitCode,
                                        int64_t multiplier, const NameLookup& names);
// The name of the line that stands for a configured product itself ("Item" at the very least).
QString ownLineLabel(const Product& product);
// What one unit of a configured product takes out of stock: its own item (or its recipe when it is
// made of ingredients), then the chosen options, then its fixed items; never empty. A deal with
// fixed items and no price or choice of its own is its fixed items alone.
// `selectedOptionIds`: group id -> chosen option ids; `fixedQuantities`: fixed item id -> count.
std::vector<BundleLine> configuredLines(const Product& product, const QHash<QString, QStringList>& selectedOptionIds,
                                        const QHash<QString, int64_t>& fixedQuantities, const ProductLookup& products,
                                        const NameLookup& names);
// The same lines in any order give the same text; "" for none.
QString linesSignature(const std::vector<BundleLine>& lines);
// The configured bundle ("cfg_...") of `productId` with the same lines, to add a second equal
// choice to rather than list it twice; null when there is none.
const Bundle* findMergeableConfigured(const std::vector<Bundle>& bundles, const QString& productId,
                                      const std::vector<BundleLine>& lines);

// A configured bundle's subtitle: the size or own name of the configured line, when the product's
// title does not say it already; empty for none.
QString configuredSubtitle(const Product& line, const Product& catalogueProduct);
// The lines a panel lists under a bundle: all but a priceless line that only repeats its title.
std::vector<BundleLine> panelLines(const Bundle& bundle);
// A configured product's lines under its bundle as the till lists them in its cart: its own
// name, its options (a composite one with its recipe indented under it), its special note and
// what to do when it is not available, and its fixed items, each at `bundleQuantity` units.
QString posStyleBulletText(const Product& product, int64_t bundleQuantity, const ProductLookup& products,
                           const NameLookup& names);

// Sums that stay exact or say they cannot.
std::optional<int64_t> checkedMultiply(int64_t a, int64_t b);
std::optional<int64_t> checkedAdd(int64_t a, int64_t b);
// The sum of `part(item)` over `items`; none when a part is none or the sum does not fit.
template <typename Items, typename Part>
std::optional<int64_t> checkedSum(const Items& items, Part part)
{
    int64_t sum = 0;
    for (const auto& item : items) {
        const std::optional<int64_t> one = part(item);
        const auto next = one ? checkedAdd(sum, *one) : std::nullopt;
        if (!next)
            return std::nullopt;
        sum = *next;
    }
    return sum;
}

// A selection's units and its value; the value is none when a bundle has none or the sum does not fit.
int64_t totalQuantityOf(const std::vector<Bundle>& bundles);
std::optional<int64_t> totalValueOf(const std::vector<Bundle>& bundles);

} // namespace waste
