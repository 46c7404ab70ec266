/*
 * Turns each workflow call into an ApiOperation and hands it to V1ApiInvoker::run. The typed calls
 * pass through runWorkflowMap, which fills in a default decoder. The older queries meet in
 * legacyOrdersQuery, which flattens success and failure into one LegacyOrdersResponse and, for the
 * business list, may go through the offline list cache. Ids are trimmed and checked before they go
 * into a path. Apart from one shared error constant, this code holds no state between calls; what
 * lasts is kept by the cache.
 */
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/workflow/workflow_paths.h"
#include "app/base/json/json_read.h"
#include "data/local/offline_list_cache.h"
#include "data/remote/session_ports.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "data/remote/v1/core/area_frame.h"

using namespace remote;

namespace {

// Built on first use and handed out by reference, so the get, upsert and delete of a hold report a
// blank id with the same error.
const ApiError& holdIdRequired()
{
    static const ApiError e = area::Guards::local("BAD_REQUEST", "holdId is empty", "Hold id is required.");
    return e;
}

QCoro::Task<ApiResult<jsonio::JsonMap>> runWorkflowMap(ApiOperation<jsonio::JsonMap> op)
{
    // A decoder set by the caller wins. Only listOrders and getOrderById bring their own; the
    // status and hold calls rely on this default.
    if (!op.decode)
        op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}

// Common start of the three hold calls. The id is trimmed before the check, so an id of only
// spaces counts as empty, and the trimmed form is what the path carries.
ApiOperation<jsonio::JsonMap> holdOperation(const char* name, QByteArray method, const QString& holdId)
{
    const QString id = holdId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QString::fromLatin1(name);
    op.method = std::move(method);
    area::require(op, id, holdIdRequired());
    op.path = workflow_paths::workflowOrderHold(id);
    return op;
}

} // namespace

// Builds the body of a status change. The order id is left out because changeOrderStatus puts it
// in the path. The three fields set first are sent even when empty or false, and newStatus goes
// out exactly as given, without trimming.
jsonio::Object WorkflowOrdersPayload::forStatusChange(const WorkflowStatusChange& c)
{
    jsonio::Object m{{"businessId", jsonio::str(c.businessId.trimmed())},
                     {"newStatus", jsonio::str(c.newStatus)},
                     {"updateInventory", c.updateInventory}};
    // The pointers refer to fields of `c`, so the table costs no string copies and is valid only
    // within this call.
    const std::pair<const char*, const QString*> texts[] = {{"receiverId", &c.receiverId},
                                                            {"assignedUserId", &c.assignedUserId},
                                                            {"assignedUserName", &c.assignedUserName},
                                                            {"assignedUserRole", &c.assignedUserRole},
                                                            {"assignedUserPhoneNo", &c.assignedUserPhoneNo},
                                                            {"assignedUserEmail", &c.assignedUserEmail},
                                                            {"actorUserId", &c.actorUserId},
                                                            {"actorUserName", &c.actorUserName},
                                                            {"actorUserRole", &c.actorUserRole},
                                                            {"actorUserPhoneNo", &c.actorUserPhoneNo},
                                                            {"actorUserEmail", &c.actorUserEmail}};
    for (const auto& [key, value] : texts)
        area::putTrimmedIfSet(m, key, *value);
    // An empty log list leaves the key out of the body, so the server sees no "statusLogs" rather
    // than an empty array.
    if (!c.statusLogs.empty())
        m["statusLogs"] = c.statusLogs.get();
    return m;
}

// Reads one page of a business's orders as summaries. Filters go into the query string, and the
// decoder folds the paging of the reply's meta into the data map, so callers get both in one
// value.
QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::listOrders(WorkflowOrderListQuery q)
{
    const QString id = q.businessId.trimmed();
    auto op =
        area::businessOperation<jsonio::JsonMap>(QStringLiteral("workflow.orders.list"), QStringLiteral("workflow/orders"), id);
    op.cancel = q.cancel;
    addQueryItem(op.query, QStringLiteral("orderDataMode"), q.orderDataMode);
    addQueryItem(op.query, QStringLiteral("startDate"), jsonio::toMapTimeStamp(q.startDate));
    addQueryItem(op.query, QStringLiteral("endDate"), jsonio::toMapTimeStamp(q.endDate));
    // A page below 1 is left out instead of being corrected, so the server's own default applies.
    if (q.page && *q.page >= 1)
        addQueryItem(op.query, QStringLiteral("page"), QString::number(*q.page));
    // The limit is capped at 100: a request for 250 sends 100, 40 stays 40, and 0 or a negative
    // number sends no limit.
    if (q.limit && *q.limit >= 1)
        addQueryItem(op.query, QStringLiteral("limit"), QString::number(std::min(*q.limit, 100)));
    // The cashier stands in when the sales person is blank. With salesPersonId "  " and cashierId
    // "c7" the query carries salesPersonId=c7; with both set, the cashier is ignored.
    const QString salesPerson = q.salesPersonId.trimmed().isEmpty() ? q.cashierId : q.salesPersonId;
    const std::pair<const char*, const QString*> people[] = {{"salesPersonId", &salesPerson},
                                                             {"orderTakerPersonId", &q.orderTakerPersonId},
                                                             {"preparingPersonId", &q.preparingPersonId},
                                                             {"packagingPersonId", &q.packagingPersonId},
                                                             {"deliveryPersonId", &q.deliveryPersonId}};
    // Blank ids are skipped so that an unset person does not become an empty filter.
    for (const auto& [key, value] : people)
        if (const QString t = value->trimmed(); !t.isEmpty())
            addQueryItem(op.query, QString::fromLatin1(key), t);
    addQueryItem(op.query, QStringLiteral("view"), QStringLiteral("summary"));
    op.decode = [](const jsonio::Value& data, const jsonio::Value& meta) {
        jsonio::JsonMap map = *area::dataMap(data, meta).value;
        // Without readable paging in the meta the key is absent, so callers must check for it
        // before reading page numbers. When present, it replaces a field of the same name in the
        // data.
        if (auto paging = ApiPagination::tryFromEnvelopeMeta(meta))
            map.get()["__workflowPagination"] = jsonio::Object{{"page", paging->page},       {"limit", paging->limit},
                                                               {"total", paging->total},     {"totalPages", paging->totalPages},
                                                               {"hasNext", paging->hasNext}, {"hasPrev", paging->hasPrev}};
        return Decoded<jsonio::JsonMap>::ok(std::move(map));
    };
    return runWorkflowMap(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::getOrderById(QString businessId, QString orderId,
                                                                             bool showLoading)
{
    const QString business = businessId.trimmed();
    const QString order = orderId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("workflow.orders.get");
    op.showLoading = showLoading;
    // Both ids must be non-blank, since the order goes into the path and the business into the
    // query. One error covers either being missing, and its user message speaks of the order id.
    area::requireThat(op, !business.isEmpty() && !order.isEmpty(),
                      area::Guards::local("BAD_REQUEST", "businessId and orderId are required", "Order id is required."));
    op.path = workflow_paths::workflowOrderById(order);
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    addQueryItem(op.query, QStringLiteral("orderDataMode"), QStringLiteral("actual"));
    op.decode = [](const jsonio::Value& data, const jsonio::Value& meta) {
        // The order may come wrapped in "Order" or "order", or bare. The first of the two keys
        // that holds an object is unwrapped, so a null "Order" still lets "order" be tried; with
        // neither, the whole data map is the order.
        if (const auto* map = data.if_object())
            for (const char* key : {"Order", "order"})
                if (const auto* inner = map->if_contains(key); inner && inner->is_object())
                    return Decoded<jsonio::JsonMap>::ok(jsonio::JsonMap(inner->get_object()));
        return area::dataMap(data, meta);
    };
    return runWorkflowMap(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::changeOrderStatus(WorkflowStatusChange change)
{
    const QString order = change.orderId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("workflow.orders.status");
    op.method = "PUT";
    op.showLoading = true;
    area::require(op, order, area::Guards::local("BAD_REQUEST", "orderId is empty", "Order id is required."));
    op.path = workflow_paths::workflowOrderStatus(order);
    // The body is built from the untouched `change`; trimming of its other texts happens inside
    // forStatusChange.
    op.body = V1ApiInvoker::encode(WorkflowOrdersPayload::forStatusChange(change));
    return runWorkflowMap(std::move(op));
}

QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::getOrderHold(QString holdId, QString senderId)
{
    auto op = holdOperation("workflow.orderHolds.getById", "GET", holdId);
    op.showLoading = true;
    // The sender is optional: a blank one is left out of the query and does not fail the call.
    if (const QString sender = senderId.trimmed(); !sender.isEmpty())
        addQueryItem(op.query, QStringLiteral("senderId"), sender);
    return runWorkflowMap(std::move(op));
}

// Sends the caller's document as it is. The hold id travels only in the path and is not written
// into the body.
QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::upsertOrderHold(QString holdId, jsonio::JsonMap body)
{
    auto op = holdOperation("workflow.orderHolds.upsert", "PUT", holdId);
    op.showLoading = true;
    op.body = V1ApiInvoker::encode(body.get());
    return runWorkflowMap(std::move(op));
}

// Unlike the other two hold calls, which turn the loading flag on themselves, this one leaves the
// choice to the caller.
QCoro::Task<ApiResult<jsonio::JsonMap>> OrderWorkflowOrdersApi::deleteOrderHold(QString holdId, bool showLoading)
{
    auto op = holdOperation("workflow.orderHolds.delete", "DELETE", holdId);
    op.showLoading = showLoading;
    return runWorkflowMap(std::move(op));
}

namespace {

// Maps a typed result to the older answer shape. A failure returns early with `data` still empty.
// The "200" of a success is a fixed text, not the status read from the reply, and a success
// without data is still a success with an empty map.
LegacyOrdersResponse legacyResponseOf(const ApiResult<jsonio::JsonMap>& result)
{
    LegacyOrdersResponse response;
    if (result.isFailure()) {
        response.message = result.error()->userMessage();
        response.code = result.error()->code();
        return response;
    }
    if (result.data())
        response.data = *result.data();
    response.success = true;
    response.message = QStringLiteral("success");
    response.code = QStringLiteral("200");
    return response;
}

// `op` is taken by value so that it belongs to the coroutine frame and does not depend on the
// caller's locals.
QCoro::Task<LegacyOrdersResponse> sendLegacy(ApiOperation<jsonio::JsonMap> op)
{
    auto running = V1ApiInvoker::run(std::move(op));
    const ApiResult<jsonio::JsonMap> result = co_await std::move(running);
    co_return legacyResponseOf(result);
}

// Chooses between the offline copy and the network for the business list. `query` is the cache's
// key for both reading and storing, so it must be the same map the request was built from. Holding
// `cache` as a shared pointer by value keeps it alive while the request is awaited.
QCoro::Task<LegacyOrdersResponse> throughBusinessListCache(ApiOperation<jsonio::JsonMap> op,
                                                           std::shared_ptr<OfflineListCache> cache, jsonio::Object query)
{
    if (!session_ports::isConnectionAvailable() && cache->canUseOfflineRead()) {
        // No stored answer for this query falls through to the network call, whose failure then
        // becomes the response. A stored but empty list is an answer: success, with the "No cached
        // orders found." message.
        if (auto orders = cache->readOrders(query)) {
            // The code and message tell a reader of the answer that these orders were not fetched now.
            LegacyOrdersResponse cached;
            cached.success = true;
            cached.code = QStringLiteral("OFFLINE_CACHE");
            cached.message =
                orders->empty() ? QStringLiteral("No cached orders found.") : QStringLiteral("Loaded from local cache");
            jsonio::Object data;
            data["Orders"] = std::move(*orders);
            cached.data = jsonio::JsonMap(std::move(data));
            co_return cached;
        }
    }
    auto running = V1ApiInvoker::run(std::move(op));
    const ApiResult<jsonio::JsonMap> result = co_await std::move(running);
    // The connection is asked about again because it may have changed during the await. Only a
    // successful reply with data is stored, so a failed fetch never overwrites an earlier copy.
    if (result.isSuccess() && result.data() && session_ports::isConnectionAvailable()) {
        const jsonio::Value* orders = jsonio::find(result.data()->get(), "Orders");
        const jsonio::Array list = orders && orders->is_array() ? orders->get_array() : jsonio::Array{};
        QString error;
        // The fetch succeeded: a copy that could not be kept is logged, never the call's failure.
        if (!cache->cacheOrders(query, list, &error))
            qCWarning(lcRemote).noquote() << "legacyOrdersQuery: the offline copy was not stored:" << error;
    }
    co_return legacyResponseOf(result);
}

} // namespace

// Prepares the query and picks the route; it is a plain function that returns the task of the
// coroutine it chose. The map is completed before it is used for both the request and the cache,
// so the two agree on its content.
QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyOrdersQuery(jsonio::JsonMap params, QString kind,
                                                                            bool useBusinessListCache)
{
    jsonio::Object query = params.get();
    if (!query.contains("orderDataMode"))
        query["orderDataMode"] = jsonio::str(currentOrderDataModeTag());
    // A caller's own "scope" is removed first, so the kind alone decides it. For "business" no
    // scope is sent at all, even if the caller passed one.
    query.erase("scope");
    if (kind != QLatin1String("business"))
        query["scope"] = jsonio::str(kind);
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("workflow.orders.query.") + kind;
    op.path = QStringLiteral("workflow/orders");
    V1ApiInvoker::addQuery(op.query, query);
    op.decode = &area::dataMap;
    // The cache is null when the switch is off, the kind is not "business" or none is registered,
    // and each of these leads to the plain network call.
    const auto cache =
        useBusinessListCache && kind == QLatin1String("business") ? fw::Registry::instance().find<OfflineListCache>() : nullptr;
    if (!cache)
        return sendLegacy(std::move(op));
    // `query` can be moved only now, after addQuery has read it for the request.
    return throughBusinessListCache(std::move(op), cache, std::move(query));
}

QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyGetAllOrders(jsonio::JsonMap params, bool useOfflineCache)
{
    return legacyOrdersQuery(std::move(params), QStringLiteral("business"), useOfflineCache);
}

// Sends scope=hold. Like the person queries below, it leaves the cache switch at its default of
// false, so it goes to the network even while offline.
QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyGetHoldOrders(jsonio::JsonMap params)
{
    return legacyOrdersQuery(std::move(params), QStringLiteral("hold"));
}

QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyGetOrdersByReceiver(jsonio::JsonMap params)
{
    return legacyOrdersQuery(std::move(params), QStringLiteral("receiver"));
}

QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyGetOrdersByPreparingPerson(jsonio::JsonMap params)
{
    return legacyOrdersQuery(std::move(params), QStringLiteral("preparing"));
}

QCoro::Task<LegacyOrdersResponse> OrderWorkflowOrdersApi::legacyGetOrdersByDeliveryPerson(jsonio::JsonMap params)
{
    return legacyOrdersQuery(std::move(params), QStringLiteral("delivery"));
}
