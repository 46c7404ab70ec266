#include "app/core/inventory/inventory_wise_product_utility.h"
#include "app/core/utils/pos_line_readers.h"

#include "app/core/inventory/stock_map.h"
#include "app/core/inventory/stock_requirements.h"
#include "app/models/business.h"
#include "app/models/product.h"

namespace {

using pos_lines::baseProductId;
using stock_keys::kMaxFixedDepth;

bool hasStock(const StockMap& stock, const QString& key)
{
    const auto total = stock.total(key);
    return total && *total > 0;
}

bool hasAtLeast(const StockMap& stock, const QString& key, int64_t need)
{
    const auto total = stock.total(key);
    return total && *total >= need;
}

// Any one option of the group can be had: one without a linked product, or one whose product
// (or any variant of it) is in stock.
bool hasAtLeastOneAvailableOption(const OptionGroup& group, const StockMap& stock)
{
    for (const auto& option : group.options) {
        if (option.productId.isEmpty())
            return true;
        const QString key = baseProductId(option.productId);
        if (hasStock(stock, key))
            return true;
        const QString variantPrefix = key + u'_';
        for (const auto& [entryKey, data] : stock.entries())
            if (entryKey.startsWith(variantPrefix) && data.totalQuantity > 0)
                return true;
    }
    return false;
}

bool groupsAvailable(const std::vector<OptionGroup>& groups, const StockMap& stock)
{
    for (const auto& g : groups)
        if (!hasAtLeastOneAvailableOption(g, stock))
            return false;
    return true;
}

bool variantsInStock(const Product& p, const StockMap& stock)
{
    for (const auto& v : p.variations.combinedVariants)
        if (!hasStock(stock, stock_keys::variantKey(p.id, v.id)))
            return false;
    return !p.variations.combinedVariants.empty();
}

bool variantOptionsAvailable(const Product& p, const StockMap& stock)
{
    for (const auto& v : p.variations.combinedVariants)
        if (!groupsAvailable(v.optionGroups, stock))
            return false;
    return true;
}

bool componentsForOneUnit(const std::vector<CompositeProductInfo>& components, const StockMap& stock)
{
    if (components.empty())
        return false;
    for (const auto& c : components)
        if (!hasAtLeast(stock, baseProductId(c.productId), c.quantity))
            return false;
    return true;
}

bool available(const Product& p, const StockMap& stock, int depth);

bool generalAvailable(const Product& p, const StockMap& stock, int depth)
{
    const bool hasVariants = p.hasCatalogVariations();
    if (hasVariants) {
        if (!variantsInStock(p, stock) || !variantOptionsAvailable(p, stock))
            return false;
    } else if (p.fixedItems.empty()) {
        if (!hasStock(stock, baseProductId(p.id)))
            return false;
    }
    // A bundle without variants holds no stock of its own: its fixed items decide.
    for (const auto& fixed : p.fixedItems)
        if (depth >= kMaxFixedDepth || !available(fixed, stock, depth + 1))
            return false;
    return groupsAvailable(p.optionGroups, stock);
}

bool compositeAvailable(const Product& p, const StockMap& stock)
{
    if (p.hasCatalogVariations()) {
        for (const auto& v : p.variations.combinedVariants)
            if (!componentsForOneUnit(v.compositeProducts, stock))
                return false;
        if (!variantOptionsAvailable(p, stock))
            return false;
    } else if (!componentsForOneUnit(p.compositeProducts, stock)) {
        return false;
    }
    return groupsAvailable(p.optionGroups, stock);
}

bool available(const Product& p, const StockMap& stock, int depth)
{
    const QString type = p.productType.trimmed();
    if (type == QLatin1String("G"))
        return generalAvailable(p, stock, depth);
    if (type == QLatin1String("CP"))
        return compositeAvailable(p, stock);
    if (type == QLatin1String("RM"))
        return hasStock(stock, baseProductId(p.id));
    return false;
}

} // namespace

std::vector<Product> InventoryWiseProductUtility::filterAvailableProducts(const Business& business, const StockMap& stock,
                                                                          const std::vector<Product>& products)
{
    return filterAvailableProducts(business.checkAndUpdateInventory, stock, products);
}

std::vector<Product> InventoryWiseProductUtility::filterAvailableProducts(bool checkAndUpdateInventory, const StockMap& stock,
                                                                          const std::vector<Product>& products)
{
    if (!checkAndUpdateInventory || stock.empty())
        return products;
    std::vector<Product> kept;
    for (const auto& p : products)
        if (available(p, stock, 0))
            kept.push_back(p);
    return kept;
}

bool InventoryWiseProductUtility::isProductCompletelyAvailable(const Product& product, const StockMap& stock)
{
    return available(product, stock, 0);
}
