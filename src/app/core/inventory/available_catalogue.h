// The catalogue a stock screen works on, read from the products-with-inventory reply: the products
// on sale, each variant as a product of its own, and the stock kept for them. The reply's
// "InventoryInfo" comes either as the map of stock by product or already under
// "inventoryInfoDataMap"; both read the same.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/inventory.h"
#include "app/models/product.h"

#include <vector>

struct AvailableCatalogue {
    std::vector<Product> products;
    std::vector<Product> wholeProducts; // the products on sale as read, their variants inside them
    InventoryInfo info;
};

AvailableCatalogue availableCatalogueFrom(const jsonio::Object& data);
