#include "app/core/inventory/inventory_utility.h"

#include "app/core/inventory/stock_requirements.h"
#include "app/models/business.h"
#include "app/models/product.h"

#include <QtCore/QSet>

#include <algorithm>
#include <numeric>

OutOfStockReport InventoryUtility::CheckOutOfStock(const Business& business, const StockMap& stock,
                                                   const std::vector<Product>& products)
{
    return CheckOutOfStock(business.checkAndUpdateInventory, stock, products);
}

OutOfStockReport InventoryUtility::CheckOutOfStock(bool checkAndUpdateInventory, const StockMap& stock,
                                                   const std::vector<Product>& products)
{
    OutOfStockReport report;
    report.inventoryState = &stock;
    if (!checkAndUpdateInventory)
        return report;
    for (size_t i : InventoryAllocationUtility::priorityOrder(products)) {
        // A line whose needs cannot be known is reported with the lines that do not fit.
        const auto needs = StockRequirements::forProduct(products[i]);
        if (!needs || !StockRequirements::fits(stock, *needs))
            report.outOfStock.push_back(products[i]);
    }
    return report;
}

int64_t InventoryAllocationUtility::getProductTotalAmountForPriority(const Product& product)
{
    return product.unitPriceWithOptions() * product.selectedQuantity.value();
}

std::vector<size_t> InventoryAllocationUtility::priorityOrder(const std::vector<Product>& products)
{
    std::vector<int64_t> amounts;
    amounts.reserve(products.size());
    for (const auto& p : products)
        amounts.push_back(getProductTotalAmountForPriority(p));
    std::vector<size_t> order(products.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return amounts[a] > amounts[b]; });
    return order;
}

std::vector<Product> InventoryAllocationUtility::allocateProductsByPriority(const Business& business, const StockMap& stock,
                                                                            const std::vector<Product>& products)
{
    if (products.empty())
        return {};
    StockMap copy = deepCopyInventoryMap(stock);
    return allocateProductsByPriorityOnExistingInventory(business, products, copy);
}

std::vector<Product>
InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(const Business& business,
                                                                          const std::vector<Product>& products, StockMap& stock)
{
    return allocateProductsByPriorityOnExistingInventory(business.checkAndUpdateInventory, products, stock);
}

std::vector<Product>
InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(bool checkAndUpdateInventory,
                                                                          const std::vector<Product>& products, StockMap& stock)
{
    std::vector<Product> served;
    for (size_t i : priorityOrder(products)) {
        const auto needs = StockRequirements::forProduct(products[i]);
        if (checkAndUpdateInventory && (!needs || !StockRequirements::fits(stock, *needs)))
            continue;
        if (needs)
            StockRequirements::consume(stock, *needs);
        served.push_back(products[i]);
    }
    return served;
}

QStringList InventorySkuKeys::collectFromItems(const std::vector<Product>& products)
{
    QStringList keys;
    QSet<QString> seen;
    for (const auto& product : products) {
        const auto needs = StockRequirements::forProduct(product);
        if (!needs)
            continue;
        for (const auto& need : *needs)
            if (!seen.contains(need.key)) {
                seen.insert(need.key);
                keys.append(need.key);
            }
    }
    return keys;
}

bool InventoryEligibility::isAllowedStockInProduct(const Product& product)
{
    const QString type = product.productType.trimmed();
    if (type == QLatin1String("RM"))
        return true;
    if (type == QLatin1String("G"))
        return product.fixedItems.empty() || product.hasCatalogVariations();
    return false;
}

bool InventoryEligibility::isStockInVariationRow(const Product& product)
{
    return product.productType.trimmed() == QLatin1String("G")
        && (!product.baseCatalogProductName.trimmed().isEmpty() || product.id.contains(u'_'));
}

bool InventoryEligibility::matchesStockInProductTypeFilter(const Product& product, StockInProductTypeFilter filter)
{
    const QString type = product.productType.trimmed();
    switch (filter) {
    case StockInProductTypeFilter::all: return true;
    case StockInProductTypeFilter::general: return type == QLatin1String("G") && !isStockInVariationRow(product);
    case StockInProductTypeFilter::variation: return isStockInVariationRow(product);
    case StockInProductTypeFilter::rawMaterial: return type == QLatin1String("RM");
    }
    return true;
}

StockInProductTypeFilter InventoryEligibility::filterForTab(int tabIndex)
{
    switch (tabIndex) {
    case 1: return StockInProductTypeFilter::general;
    case 2: return StockInProductTypeFilter::variation;
    case 3: return StockInProductTypeFilter::rawMaterial;
    default: return StockInProductTypeFilter::all;
    }
}
