/*
 * Decodes the products and stock of one reply, keeps the products on sale and splits their
 * variants with the stock at hand. A product list that is missing or cannot be decoded leaves both
 * product lists without entries from the reply.
 */
#include "app/core/inventory/available_catalogue.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/products/product_api.h"

#include <boost/json.hpp>

AvailableCatalogue availableCatalogueFrom(const jsonio::Object& data)
{
    std::vector<Product> products;
    if (const auto* list = data.if_contains("Products")) {
        auto decoded = ProductPayload::decodeList(*list);
        if (decoded.value)
            products = std::move(*decoded.value);
    }
    AvailableCatalogue out;
    if (const auto* m = data.if_contains("InventoryInfo"); m && m->is_object()) {
        jsonio::ReadStatus status;
        if (m->as_object().contains("inventoryInfoDataMap"))
            out.info = InventoryInfo::fromMap(m->as_object(), status);
        else
            out.info = InventoryInfo::fromMap(jsonio::Object{{"inventoryInfoDataMap", *m}}, status);
    }
    std::vector<Product> available;
    for (auto& p : products)
        if (p.isCurrentlyAvailable)
            available.push_back(std::move(p));
    // The split reads `available` and the stock, so it comes after both are filled and before the
    // list is moved away.
    out.products = Product::splitAllVarientsAsIndividualProduct(available, false, out.info);
    out.wholeProducts = std::move(available);
    return out;
}
