// The back end's product catalogue: pages and the whole list of a business's products, one
// product, create, update, patch, approve, delete, bulk create and bulk low-stock thresholds.
// ProductPayload writes the product's write forms and reads list and single answers.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/product.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"

#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

struct ProductPayload {
    // The product map without "id", the cart or screen state keys and the approval (the back end
    // decides it from who is signed in), with the business id.
    static jsonio::Object forApi(const Product& product, const QString& businessId);
    // The write form; a blank "productName" takes the product's name trimmed; no "expiryDate"
    // for a product without one.
    static jsonio::Object forCreate(const Product& product, const QString& businessId);
    // The write form without "createdDate"; "expiryDate" sent null when the date was removed in
    // the editor, left out when there never was one.
    static jsonio::Object forUpdate(const Product& product, const QString& businessId);
    // A bare list, or the first of "Products", "products", "items" that is not null.
    static remote::Decoded<std::vector<Product>> decodeList(const jsonio::Value& data);
    // "product" when it is an object, else the data; not an object: the blank product.
    static remote::Decoded<Product> decode(const jsonio::Value& data);
};

class ProductApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Product>>> list(QString businessId, int limit, int page,
                                                                               QString view, jsonio::JsonMap extraFilters = {});
    // Pages of 100, at most 50 pages and 5000 products. With `useOfflineCache`, while offline and
    // offline reading is allowed, the products come from the desktop offline list cache
    // ("OFFLINE_CACHE_MISS" when it holds none); online, a non-empty list is stored there. A
    // store that fails is logged and the fetched list is returned all the same: the fetch
    // succeeded, and the next one stores it again.
    static QCoro::Task<remote::ApiResult<remote::area::AllPages<Product>>>
    listAll(QString businessId, QString view = {}, jsonio::JsonMap extraFilters = {}, bool useOfflineCache = false);
    static QCoro::Task<remote::ApiResult<Product>> getById(QString productId, bool showLoading = false);
    static QCoro::Task<remote::ApiResult<Product>> create(Product product, QString businessId);
    static QCoro::Task<remote::ApiResult<Product>> update(QString productId, Product product, QString businessId);
    static QCoro::Task<remote::ApiResult<Product>> patch(QString productId, jsonio::JsonMap body);
    static QCoro::Task<remote::ApiResult<Product>> approve(QString productId);
    static QCoro::Task<remote::ApiResult<bool>> remove(QString productId);
    // An empty list succeeds at once with no products and sends nothing.
    static QCoro::Task<remote::ApiResult<std::vector<Product>>> bulkCreate(std::vector<Product> products, QString businessId);
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> bulkPatchLowInventoryAlerts(QString businessId,
                                                                                       jsonio::JsonList updates);
};
