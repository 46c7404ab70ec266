/*
 * Converts products to and from JSON and runs the catalogue calls on them. ProductPayload shapes
 * the bodies, with the create and update forms both starting from forApi, and reads the replies.
 * ProductApi trims the ids and sends most calls through kProductsResource, while the bulk calls
 * build their own operations. listAll repeats list page by page, optionally through the offline
 * cache, and approve is a patch with a fixed body.
 */
#include "data/remote/v1/products/product_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/products/product_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/offline_list_walk.h"
#include "data/remote/v1/core/resource.h"
#include "data/local/offline_list_cache.h"
#include "data/remote/session_ports.h"
#include "framework/log.h"
#include "framework/registry.h"

using namespace remote;

namespace {

const ApiError& productIdInvalid()
{
    static const ApiError e = area::Guards::validationId(QStringLiteral("Invalid product id."));
    return e;
}

// One error covers both a blank id and an empty patch body, so the caller cannot tell the two
// apart.
const ApiError& productPatchInvalid()
{
    static const ApiError e =
        area::Guards::local("VALIDATION_ERROR", "id or patch body invalid", "Could not update the product.");
    return e;
}

Decoded<Product> decodeProductReply(const jsonio::Value& data, const jsonio::Value&)
{
    return ProductPayload::decode(data);
}

// Ties the name, the paths and the single-product decoder together for the calls below. Paged
// lists bring their own decoder.
const area::Resource<Product> kProductsResource{"products", "products", product_paths::productById, &decodeProductReply};

} // namespace

jsonio::Object ProductPayload::forApi(const Product& product, const QString& businessId)
{
    jsonio::Object map = product.toMap();
    map.stable_erase("id");
    // These keys are dropped if present; erasing an absent one does nothing. Unlike stable_erase,
    // erase may move the last member into the gap, so nothing may rely on the order of keys in the
    // body.
    for (const char* key : {"selectedQuantity", "isSelected", "isAnyVariationSelected", "initialOrderQty", "orderModificationTag",
                            "discountAppliedUsingPromo", "selectedOptionGroups"})
        map.erase(key);
    // Set last, so it replaces any business id that the product's own map carried.
    map["businessId"] = jsonio::str(businessId.trimmed());
    return map;
}

jsonio::Object ProductPayload::forCreate(const Product& product, const QString& businessId)
{
    jsonio::Object map = forApi(product, businessId);
    const auto* name = map.if_contains("productName");
    // A missing or blank name is filled from the product, while a non-blank one stays as toMap
    // wrote it, untrimmed. The pointer leads into the map and adding a key can move its members,
    // so the name is read before the assignment and not after.
    if (!name || jsonio::readAnyAsText(name).trimmed().isEmpty())
        map["productName"] = jsonio::str(product.productName.trimmed());
    return map;
}

jsonio::Object ProductPayload::forUpdate(const Product& product, const QString& businessId)
{
    jsonio::Object map = forApi(product, businessId);
    map.stable_erase("createdDate");
    // Three cases follow. A product with a date keeps the value from forApi; one loaded with a
    // date that is now gone sends null; one that never had a date sends no key. The second depends
    // on hadExpiryDateOnLoad still holding what was true at load time.
    if (!product.hasExpiryDate) {
        if (product.hadExpiryDateOnLoad)
            map["expiryDate"] = nullptr; // the editor removed the date: the back end clears it
        else
            map.stable_erase("expiryDate");
    }
    return map;
}

Decoded<std::vector<Product>> ProductPayload::decodeList(const jsonio::Value& data)
{
    std::vector<Product> out;
    const jsonio::Array* list = area::findFirstSetList(data, {"Products", "products", "items"});
    // A reply with no recognised list counts as a successful empty one, not as an error.
    if (!list)
        return Decoded<std::vector<Product>>::ok(std::move(out));
    out.reserve(list->size());
    jsonio::ReadStatus status;
    for (const auto& item : *list) {
        const auto* map = item.if_object();
        if (!map)
            continue;
        out.push_back(Product::fromMap(*map, status));
        // Checked after each record, so the first bad one ends the loop and fails the whole list:
        // if the third of five cannot be read, the two good ones before it are dropped too. Items
        // that are not objects were skipped earlier and do not fail anything.
        if (!status.ok())
            return Decoded<std::vector<Product>>::fail(status.message());
    }
    return Decoded<std::vector<Product>>::ok(std::move(out));
}

Decoded<Product> ProductPayload::decode(const jsonio::Value& data)
{
    return area::decodeRecord<Product>(data, "product", &Product::fromMap, Product::empty());
}

QCoro::Task<ApiResult<PaginatedList<Product>>> ProductApi::list(QString businessId, int limit, int page, QString view,
                                                                jsonio::JsonMap extraFilters)
{
    // This method takes limit before page, but pageQuery takes page before limit. Both are plain
    // ints, so a swap would compile unnoticed.
    const area::ListQuery listRequest = area::pageQuery(businessId, page, limit, {}, view);
    auto decode = [](const jsonio::Value& data, const jsonio::Value& meta) {
        auto products = ProductPayload::decodeList(data);
        // A failed decode has no value, so its problem text is carried over before anything is
        // dereferenced.
        if (!products.value)
            return Decoded<PaginatedList<Product>>::fail(products.problem);
        PaginatedList<Product> page;
        page.items.reserve(qsizetype(products.value->size()));
        // The page holds a Qt list while decodeList gives a std::vector, so each product is moved
        // across.
        for (Product& p : *products.value)
            page.items.append(std::move(p));
        // Paging comes from the reply's meta, not from the data that held the products.
        page.pagination = area::readPaging(meta, area::Paging::Nested);
        return Decoded<PaginatedList<Product>>::ok(std::move(page));
    };
    return kProductsResource.page(listRequest, decode, {.filters = extraFilters.get()});
}

QCoro::Task<ApiResult<area::AllPages<Product>>> ProductApi::listAll(QString businessId, QString view,
                                                                    jsonio::JsonMap extraFilters, bool useOfflineCache)
{
    const QString id = businessId.trimmed();
    // Captures by value because this function returns its task before later pages are fetched,
    // when its parameters are gone. The walk calls it with page then size, and list wants them the
    // other way round.
    auto fetch = [id, view, extraFilters](int page, int size) { return list(id, size, page, view, extraFilters); };
    // A blank id takes this branch even when the cache was asked for, so the guard refuses it and
    // the cache is never read or written under a blank key.
    if (!useOfflineCache || id.isEmpty())
        return area::listAll<Product>(area::guardBlank(id, area::Guards::businessIdRequired()), {}, fetch);
    const ApiError miss =
        ApiError::local(QStringLiteral("OFFLINE_CACHE_MISS"), QStringLiteral("No cached products for this business."),
                        QStringLiteral("No offline product cache found. Connect to the internet and run offline bootstrap."));
    // The reader and the writer capture the same trimmed id, so a stored list is found again under
    // the id it was saved with.
    return area::listAllThroughOfflineCache<Product>(
        {}, fetch, [id](const OfflineListCache& cache) { return cache.readProducts(id); },
        [id](OfflineListCache& cache, const std::vector<Product>& products, QString* error) {
            return cache.cacheProducts(id, products, error);
        },
        miss, QStringLiteral("ProductApi.listAll: the products of ") + id);
}

QCoro::Task<ApiResult<Product>> ProductApi::getById(QString productId, bool showLoading)
{
    const QString id = productId.trimmed();
    return kProductsResource.getOne(id, productIdInvalid(), showLoading);
}

QCoro::Task<ApiResult<Product>> ProductApi::create(Product product, QString businessId)
{
    const QString id = businessId.trimmed();
    return kProductsResource.createFor(id, ProductPayload::forCreate(product, id));
}

QCoro::Task<ApiResult<Product>> ProductApi::update(QString productId, Product product, QString businessId)
{
    const QString id = productId.trimmed();
    const QString business = businessId.trimmed();
    return kProductsResource.updateFor(id, business, ProductPayload::forUpdate(product, business));
}

QCoro::Task<ApiResult<Product>> ProductApi::patch(QString productId, jsonio::JsonMap body)
{
    const QString id = productId.trimmed();
    // Starts from the resource's update operation, then changes the method to PATCH. The rule is
    // attached before the run: an id of "  " is refused, and so is a good id with an empty body.
    auto op = kProductsResource.update(id, body.get(), "patch");
    op.method = "PATCH";
    op.showLoading = true;
    area::requireThat(op, !id.isEmpty() && !body.empty(), productPatchInvalid());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Product>> ProductApi::approve(QString productId)
{
    // The body is never empty, so of the two conditions in patch only a blank id can refuse an
    // approval.
    return patch(std::move(productId), jsonio::JsonMap(jsonio::Object{{"approvalStatus", "approved"}}));
}

QCoro::Task<ApiResult<bool>> ProductApi::remove(QString productId)
{
    const QString id = productId.trimmed();
    return kProductsResource.removeOne(id, productIdInvalid());
}

QCoro::Task<ApiResult<std::vector<Product>>> ProductApi::bulkCreate(std::vector<Product> products, QString businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<std::vector<Product>> op;
    op.name = QStringLiteral("products.bulkCreate");
    op.method = "POST";
    op.path = QStringLiteral("products/bulk");
    op.showLoading = false;
    area::require(op, id, area::Guards::businessIdRequired());
    // The guard is tested first, so an empty list with a blank business id still ends in the
    // business id error. Only with a usable id does an empty list succeed at once.
    if (!op.guard && products.empty())
        co_return ApiResult<std::vector<Product>>::success(std::vector<Product>{});
    jsonio::Array items;
    // Each item carries the business id through forCreate, in addition to the one beside "items".
    for (const Product& p : products)
        items.emplace_back(ProductPayload::forCreate(p, id));
    op.body = V1ApiInvoker::encode(jsonio::Object{{"businessId", jsonio::str(id)}, {"items", std::move(items)}});
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        // Stricter than decodeList: a reply that is not an object fails here. An object without a
        // "created" array still succeeds with no products.
        if (!map)
            return Decoded<std::vector<Product>>::fail(QStringLiteral("bulk create reply is not an object"));
        std::vector<Product> created;
        if (const auto* list = map->if_contains("created"); list && list->is_array())
            for (const auto& item : list->get_array()) {
                // Only "created" is read, so five products sent and three listed there give a
                // result of three. An item that is not an object becomes the blank product instead
                // of being skipped as in decodeList.
                auto one = ProductPayload::decode(item);
                if (!one.value)
                    return Decoded<std::vector<Product>>::fail(one.problem);
                created.push_back(std::move(*one.value));
            }
        return Decoded<std::vector<Product>>::ok(std::move(created));
    };
    // The early co_return above makes this function a coroutine, so it has to await the task
    // instead of returning it as the other methods do.
    auto task = V1ApiInvoker::run(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<jsonio::JsonMap>> ProductApi::bulkPatchLowInventoryAlerts(QString businessId, jsonio::JsonList updates)
{
    const QString id = businessId.trimmed();
    auto op = area::bodyOperation<jsonio::JsonMap>(
        QStringLiteral("products.bulkPatchLowInventoryAlerts"), "PATCH", QStringLiteral("products/bulk/low-inventory-alerts"),
        jsonio::Object{{"businessId", jsonio::str(id)}, {"updates", updates.get()}}, &area::dataMap, true);
    // Attached after the body is built but before the run. Either a blank business id or an empty
    // list of updates triggers it, with one message for both.
    area::requireThat(op, !id.isEmpty() && !updates.empty(),
                      area::Guards::local("VALIDATION_ERROR", "businessId or updates invalid", "Nothing to save."));
    return V1ApiInvoker::run(std::move(op));
}
