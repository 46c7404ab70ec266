// The catalogue stock filter: keeps the products of which at least one unit can be sold from
// the current stock, whatever the customer then chooses. It asks a looser question than the
// strict test before an order (no chosen quantity or choice is read), on the same stock keys.
#pragma once

#include <vector>

struct Business;
struct Product;
class StockMap;

class InventoryWiseProductUtility {
public:
    // The input list itself when the business does not check its stock or the map is empty;
    // else the available products in input order. A product of a type other than "G", "CP" and
    // "RM" is dropped whenever filtering runs.
    static std::vector<Product> filterAvailableProducts(const Business& business, const StockMap& stock,
                                                        const std::vector<Product>& products);
    static std::vector<Product> filterAvailableProducts(bool checkAndUpdateInventory, const StockMap& stock,
                                                        const std::vector<Product>& products);

    static bool isProductCompletelyAvailable(const Product& product, const StockMap& stock);
};
