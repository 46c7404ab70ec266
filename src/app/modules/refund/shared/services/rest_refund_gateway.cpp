#include "app/modules/refund/shared/services/rest_refund_gateway.h"

#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include <algorithm>

namespace {

// The desk lists the orders of the last pages: enough for a day's refunds at a busy till.
constexpr int kDeskPages = 5;
constexpr int kDeskRecords = 500;

} // namespace

QCoro::Task<std::optional<jsonio::Object>> RestRefundGateway::posOrder(QString orderId, bool showLoading)
{
    auto reading = PosOrderApi::getById(std::move(orderId), showLoading);
    const remote::ApiResult<PosOrder> reply = co_await std::move(reading);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    co_return reply.data()->raw.get();
}

QCoro::Task<remote::ApiResult<jsonio::JsonMap>> RestRefundGateway::processRefund(PosRefundRequest request)
{
    auto sending = PosRefundApi::processRefund(std::move(request));
    co_return co_await std::move(sending);
}

QCoro::Task<std::optional<std::vector<Order>>> RestRefundGateway::deskOrders(QString businessId)
{
    PosOrderListFilter filter;
    // "scope" "refund": every sale of the business, whichever till rang it up; the back end checks
    // the refund right for it.
    filter.filters = jsonio::JsonMap(jsonio::Object{{"status", "completed,refunded"}, {"scope", "refund"}});
    auto listing = PosOrderApi::listAll(businessId, std::move(filter), kDeskPages, kDeskRecords);
    const auto reply = co_await std::move(listing);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    Business business = BusinessContext::getDefaultBusiness();
    if (business.id != businessId)
        business.id = businessId;
    const User user = Session::getLoggedInUser();
    std::vector<Order> orders;
    for (const PosOrder& pos : reply.data()->items)
        orders.push_back(PosOrderWorkflowAdapter::toClientOrderPattern(pos, business, user));
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) { return a.serialNo > b.serialNo; });
    co_return orders;
}

QCoro::Task<std::optional<RefundModel>> RestRefundGateway::refundOf(QString orderId)
{
    auto reading = PosRefundApi::getRefundByOrderId(std::move(orderId));
    const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(reading);
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    co_return RefundModel::fromMap(reply.data()->get());
}
