// The strict stock test before an order is placed, the allocation of short stock by priority,
// the stock keys a cart touches, and which products may receive stock-in. All of them read what
// a line takes from stock from StockRequirements, the one rule.
#pragma once

#include "app/core/constants/shared_enums.h"
#include "app/core/inventory/stock_map.h"

#include <QtCore/QStringList>

#include <vector>

struct Business;
struct Product;

struct OutOfStockReport {
    // The failing products, highest priority amount first.
    std::vector<Product> outOfStock;
    // The map that was tested, unchanged.
    const StockMap* inventoryState = nullptr;
};

class InventoryUtility {
public:
    // Tests each product on its own against the whole, unchanged map; nothing is tested when
    // the business does not check its stock. Consuming stock from one product to the next is
    // the allocation's work. A product whose needs cannot be known (fixed items nested too deep)
    // is reported out of stock.
    static OutOfStockReport CheckOutOfStock(const Business& business, const StockMap& stock,
                                            const std::vector<Product>& products);
    static OutOfStockReport CheckOutOfStock(bool checkAndUpdateInventory, const StockMap& stock,
                                            const std::vector<Product>& products);
};

class InventoryAllocationUtility {
public:
    // The products that can be served, highest priority amount first, consumed from a copy of
    // the map (the caller's map is left as it was).
    static std::vector<Product> allocateProductsByPriority(const Business& business, const StockMap& stock,
                                                           const std::vector<Product>& products);
    // The same, consuming the served products' stock from `stock`. A product is served whole
    // or not at all; one that does not fit is skipped and a cheaper one may still fit. When the
    // business does not check its stock every product is served and still consumed. While stock
    // is checked, a product whose needs cannot be known (fixed items nested too deep) is not served.
    static std::vector<Product> allocateProductsByPriorityOnExistingInventory(const Business& business,
                                                                              const std::vector<Product>& products,
                                                                              StockMap& stock);
    static std::vector<Product> allocateProductsByPriorityOnExistingInventory(bool checkAndUpdateInventory,
                                                                              const std::vector<Product>& products,
                                                                              StockMap& stock);
    static StockMap deepCopyInventoryMap(const StockMap& stock) { return stock; }

    // (selling price + the chosen, available, not free options of the chosen groups, each times
    // its quantity, at least 1) times the line's quantity, in whole currency units.
    static int64_t getProductTotalAmountForPriority(const Product& product);
    // Indices of `products` by priority amount, highest first; equal amounts keep input order.
    static std::vector<size_t> priorityOrder(const std::vector<Product>& products);
};

class InventorySkuKeys {
public:
    // Every stock key the products take from, in first-seen order, without repeats.
    static QStringList collectFromItems(const std::vector<Product>& products);
};

class InventoryEligibility {
public:
    // Stock-in is for raw materials and general products; never a composite, and never a bundle
    // without variants (its fixed items hold the stock).
    static bool isAllowedStockInProduct(const Product& product);
    // A general product standing for one variant of a catalogue product.
    static bool isStockInVariationRow(const Product& product);
    static bool matchesStockInProductTypeFilter(const Product& product, StockInProductTypeFilter filter);
    // Tabs 0 to 3 in the order of the enumeration; any other index is `all`.
    static StockInProductTypeFilter filterForTab(int tabIndex);
};
