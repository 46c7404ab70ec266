// The stock operations of a storefront sale: the stock of every key an order will take (looked
// up before placing it), the deduction of a sold order, and the deduction of items from an
// in-memory stock map that the allocation by priority works on.
#pragma once

#include "app/core/inventory/stock_map.h"
#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>

#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

struct Business;
struct Deal;
struct Product;

class InventoryService {
public:
    // An item of a sale as the allocation sees it.
    using SaleItem = std::variant<Product, Deal>;

    // Sends the order's deductions when the business uses the older stock switch
    // "checkAndUpdateInventory" (the switch itself, not the resolved settings), the items are
    // not empty and the business has an id. Nothing to send is a success; a refused call is the
    // failure the checkout logs (the order stands either way).
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> updateInventoryStock(Business business, std::vector<Product> items);

    // The stock of every key the items take. A blank business, no items or no keys give an empty
    // map without a request; a failed look-up gives an empty map too (the checkout then sees no
    // stock entries). A reply whose stock data cannot be read is a failure ("PARSE_ERROR").
    static QCoro::Task<remote::ApiResult<StockMap>> loadStockMapForItems(QString businessId, std::vector<Product> items);

    // Deducts the items from `stock` in place: a product once, a deal's fixed products and its
    // chosen optional products each times the deal's quantity. Stops at the first fixed item
    // whose deductions cannot be known, with what came before it applied: false, and `refusal`
    // says why.
    static bool applyItemsOnInventoryMap(StockMap& stock, const std::vector<SaleItem>& items, QString* refusal = nullptr);
};
