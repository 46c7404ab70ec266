/*
 * Answers the refund screens by calling the order, workflow and refund APIs and unpacking their
 * replies. The reads give nullopt for a failed reply as well as for one without data, while
 * processRefund hands the whole ApiResult on so that the caller can see the error. The desk list
 * is the one composed answer: point-of-sale orders are read first, then the online ones, both as
 * Order, and the two are sorted together. If either source fails the whole list is nullopt, so a
 * caller is not given half a list as if it were complete.
 */
#include "app/modules/refund/shared/services/rest_refund_gateway.h"

#include "app/base/json/json_write.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include <algorithm>
#include <exception>

namespace {

// The desk lists the orders of the last pages: enough for a day's refunds at a busy till.
constexpr int kDeskPages = 5;
// Goes to the point-of-sale listing together with kDeskPages. The online listing is bounded by its
// pages alone: 5 pages of 100 ask for at most 500 rows.
constexpr int kDeskRecords = 500;
constexpr int kOnlinePageSize = 100;

// The business's delivered and refunded online orders, a page at a time up to the desk's bound;
// an order delivered with a copy for the till comes as that copy, which names the order as its
// source. Nothing when a page cannot be read.
QCoro::Task<std::optional<std::vector<Order>>> onlineRefundOrders(QString businessId, QString search)
{
    std::vector<Order> out;
    for (int page = 1; page <= kDeskPages; ++page) {
        jsonio::Object query{{"businessId", jsonio::str(businessId)},
                             {"senderId", jsonio::str(businessId)},
                             {"view", "summary"},
                             {"page", page},
                             {"limit", kOnlinePageSize}};
        if (!search.isEmpty())
            query["search"] = jsonio::str(search);
        auto listing =
            OrderWorkflowOrdersApi::legacyOrdersQuery(jsonio::JsonMap(std::move(query)), QStringLiteral("refund"));
        const LegacyOrdersResponse reply = co_await std::move(listing);
        if (!reply.success)
            co_return std::nullopt;
        std::vector<Order> orders;
        try {
            orders = RoleScopedOrderListFetch::parseOrdersPayload(reply.data);
        } catch (const std::exception&) {
            co_return std::nullopt;
        }
        // Measured on the page as it came, before the ONLINE filter: 100 rows with 3 online ones
        // among them still call for the next page, while 99 rows mark the last one. Counting the
        // kept orders would end the loop too early.
        const bool full = orders.size() >= size_t(kOnlinePageSize);
        for (Order& o : orders)
            if (o.orderType == QLatin1String("ONLINE"))
                out.push_back(std::move(o));
        if (!full)
            break;
    }
    co_return out;
}

} // namespace

QCoro::Task<std::optional<jsonio::Object>> RestRefundGateway::posOrder(QString orderId, bool showLoading)
{
    auto reading = PosOrderApi::getById(std::move(orderId), showLoading);
    const remote::ApiResult<PosOrder> reply = co_await std::move(reading);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    co_return reply.data()->raw.get();
}

QCoro::Task<std::optional<jsonio::Object>> RestRefundGateway::onlineOrder(QString businessId, QString orderId, bool showLoading)
{
    auto reading = OrderWorkflowOrdersApi::getOrderById(std::move(businessId), std::move(orderId), showLoading);
    const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(reading);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    co_return reply.data()->get();
}

QCoro::Task<remote::ApiResult<jsonio::JsonMap>> RestRefundGateway::processRefund(PosRefundRequest request)
{
    auto sending = PosRefundApi::processRefund(std::move(request));
    co_return co_await std::move(sending);
}

QCoro::Task<std::optional<std::vector<Order>>> RestRefundGateway::deskOrders(QString businessId, QString search)
{
    // Trimmed once for both sources, so a search made of blanks adds no search key to either
    // query.
    search = search.trimmed();
    PosOrderListFilter filter;
    // "scope" "refund": every sale of the business, whichever till rang it up; the back end checks
    // the refund right for it.
    jsonio::Object filters{{"status", "completed,refunded"}, {"scope", "refund"}};
    if (!search.isEmpty())
        filters["search"] = jsonio::str(search);
    filter.filters = jsonio::JsonMap(std::move(filters));
    auto listing = PosOrderApi::listAll(businessId, std::move(filter), kDeskPages, kDeskRecords);
    const auto reply = co_await std::move(listing);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    // The adapter needs a whole Business. The default one supplies the other fields, and its id is
    // replaced when the desk asked for a different business.
    Business business = BusinessContext::getDefaultBusiness();
    if (business.id != businessId)
        business.id = businessId;
    const User user = Session::getLoggedInUser();
    std::vector<Order> orders;
    for (const PosOrder& pos : reply.data()->items)
        orders.push_back(PosOrderWorkflowAdapter::toClientOrderPattern(pos, business, user));
    // Started only once the point-of-sale orders are in, so a failure there costs no online
    // request.
    auto online = onlineRefundOrders(businessId, search);
    std::optional<std::vector<Order>> onlineOrders = co_await std::move(online);
    if (!onlineOrders)
        co_return std::nullopt;
    for (Order& o : *onlineOrders)
        orders.push_back(std::move(o));
    // Highest serial number first across both sources. The sort is stable, so at equal numbers a
    // point-of-sale order stays ahead of an online one, in the order they were appended.
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.serialNo > b.serialNo; });
    co_return orders;
}

QCoro::Task<std::optional<RefundModel>> RestRefundGateway::refundOf(QString orderId)
{
    auto reading = PosRefundApi::getRefundByOrderId(std::move(orderId));
    const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(reading);
    // No record and a failed read look the same to the caller.
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    co_return RefundModel::fromMap(reply.data()->get());
}
