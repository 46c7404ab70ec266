/*
 * Links sold items with the back end's stock: it sends adjustments for items, loads a stock map
 * for their keys, and applies a sale to such a map in memory without a request. The stock rules
 * themselves sit in ComprehensiveInventoryUpdater. Cases with nothing to do return success, so
 * success does not prove that a request was made.
 */
#include "app/core/services/inventory_service.h"

#include "app/base/json/json_read.h"
#include "app/core/inventory/inventory_utility.h"
#include "app/core/services/comprehensive_inventory_updater.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "app/models/business.h"
#include "app/models/deal.h"
#include "app/models/inventory.h"
#include "app/models/optional_product_info.h"
#include "app/models/product.h"
#include "framework/log.h"

#include <boost/json.hpp>

using remote::ApiResult;
using remote::NoPayload;

QCoro::Task<ApiResult<NoPayload>> InventoryService::updateInventoryStock(Business business, std::vector<Product> items)
{
    const QString businessId = business.id.trimmed();
    if (!business.checkAndUpdateInventory || items.empty() || businessId.isEmpty())
        co_return ApiResult<NoPayload>::success(NoPayload{});
    QString refused;
    // No value means that an item was refused, with the reason in refused; an empty list means
    // that nothing needs adjusting. The first must be ruled out before the list is dereferenced.
    const std::optional<std::vector<StockAdjustLine>> lines = ComprehensiveInventoryUpdater::adjustLinesForItems(items, &refused);
    if (!lines)
        co_return ApiResult<NoPayload>::failure(
            remote::ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("fixed item refused"), refused));
    if (lines->empty())
        co_return ApiResult<NoPayload>::success(NoPayload{});
    auto task =
        InventoryWritesApi::adjustStock(businessId.trimmed(), jsonio::JsonList(ComprehensiveInventoryUpdater::toJson(*lines)));
    const ApiResult<jsonio::JsonMap> sent = co_await std::move(task);
    if (!sent.isSuccess())
        co_return ApiResult<NoPayload>::failure(*sent.error());
    co_return ApiResult<NoPayload>::success(NoPayload{});
}

QCoro::Task<ApiResult<StockMap>> InventoryService::loadStockMapForItems(QString businessId, std::vector<Product> items)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty() || items.empty())
        co_return ApiResult<StockMap>::success(StockMap());
    const QStringList keys = InventorySkuKeys::collectFromItems(items);
    if (keys.isEmpty())
        co_return ApiResult<StockMap>::success(StockMap());
    auto task = InventoryReadsApi::stockLookup(id, keys);
    const ApiResult<jsonio::JsonMap> reply = co_await std::move(task);
    // A failed look-up gives an empty map, just like having no keys, so a caller cannot read an
    // empty map as "out of stock". Only a reply that arrives but cannot be read is a failure.
    if (!reply.isSuccess() || !reply.data())
        co_return ApiResult<StockMap>::success(StockMap());
    jsonio::ReadStatus status;
    const InventoryInfo info = InventoryInfo::fromMap(reply.data()->get(), status);
    if (!status.ok()) {
        qCWarning(lcBusiness).noquote() << "[InventoryService] stock look-up reply unreadable: " + status.message();
        co_return ApiResult<StockMap>::failure(
            remote::ApiError(QStringLiteral("PARSE_ERROR"), status.message(),
                             QStringLiteral("The server response could not be understood. Please try again."), 0));
    }
    co_return ApiResult<StockMap>::success(StockMap::fromInventoryInfo(info));
}

// Works on the caller's map in place and stops at the first refusal. Nothing is rolled back here,
// so after false the map may hold the changes of earlier items.
bool InventoryService::applyItemsOnInventoryMap(StockMap& stock, const std::vector<SaleItem>& items, QString* refusal)
{
    for (const SaleItem& item : items) {
        if (const Product* product = std::get_if<Product>(&item)) {
            if (!ComprehensiveInventoryUpdater::updateInventoryForProduct(stock, *product, 1, nullptr, refusal))
                return false;
            continue;
        }
        const Deal& deal = std::get<Deal>(item);
        // The deal's quantity is passed on for each of its parts: 3 of a deal with two fixed
        // products and one selected option make three updates, each with 3.
        const int64_t q = deal.selectedQuantity.value();
        for (const Product& fixed : deal.fixedProducts)
            if (!ComprehensiveInventoryUpdater::updateInventoryForProduct(stock, fixed, q, nullptr, refusal))
                return false;
        // Options that were not selected are skipped, so they can neither change the stock nor
        // cause a refusal.
        for (const OptionalProductInfo& group : deal.optionalProductsInfo)
            for (const Product& optional : group.productsInfo)
                if (optional.isSelected && !ComprehensiveInventoryUpdater::updateInventoryForProduct(stock, optional, q, nullptr, refusal))
                    return false;
    }
    return true;
}
