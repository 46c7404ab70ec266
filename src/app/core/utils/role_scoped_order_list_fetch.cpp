/*
 * Reads a period's orders page by page into one result. Each reply goes through the shared parser,
 * and its orders are added to those already collected. The loop ends at the last page, at the
 * first failed or unreadable reply, or at the page cap. Orders gathered until then are kept in the
 * last two cases, so a caller must look at failure and truncated before treating the list as
 * complete.
 */
#include "app/core/utils/role_scoped_order_list_fetch.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/business_date_time.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include <stdexcept>

namespace {

std::vector<Order> parseOrders(const boost::json::object& data)
{
    std::vector<Order> out;
    const auto* list = data.if_contains("Orders");
    if (!list || list->is_null())
        return out;
    // Thrown instead of returning an empty list, so that a malformed reply is not taken for a
    // period without orders.
    if (!list->is_array())
        throw std::runtime_error("\"Orders\" is not a list");
    out.reserve(list->get_array().size());
    for (const auto& element : list->get_array())
        if (std::optional<Order> order = jsonio::readRecord<Order>(element))
            out.push_back(std::move(*order));
    return out;
}

} // namespace

std::vector<Order> RoleScopedOrderListFetch::parseOrdersPayload(const jsonio::JsonMap& data)
{
    return parseOrders(data.get());
}

std::vector<Order> RoleScopedOrderListFetch::parseListOrdersResult(const remote::ApiResult<jsonio::JsonMap>& result)
{
    // A failed reply and one without data both give an empty list here, so a caller that must tell
    // them apart has to test for failure first, as fetchSummaryOrders does.
    if (result.isFailure() || !result.data())
        return {};
    return parseOrdersPayload(*result.data());
}

QCoro::Task<RoleScopedOrderListFetch::Fetched>
RoleScopedOrderListFetch::fetchSummaryOrders(QString businessId, QDate from, QDate to, QString dataModeTag,
                                             QString preparingPersonId, QString packagingPersonId, QString deliveryPersonId,
                                             QString salesPersonId, QString orderTakerPersonId)
{
    Fetched fetched;
    // The bounds are computed once, so every page is asked for the same period.
    const auto [start, end] = BusinessDateTime::dayBoundsUtc(from, to);
    // Every page of the period: one unpaged call would stop at the back end's first page and
    // leave the rest of a busy period out of the figures.
    for (int page = 1;; ++page) {
        // With 100 orders a page, the cap allows 5,000 orders; page 51 is never requested, and the
        // flag tells the caller that more may exist.
        if (page > kMaxPages) {
            fetched.truncated = true;
            break;
        }
        // Built anew each round because the query is moved into the request; only the page number
        // differs.
        WorkflowOrderListQuery query;
        query.businessId = businessId;
        query.startDate = start;
        query.endDate = end;
        query.orderDataMode = dataModeTag;
        query.page = page;
        query.limit = kPageLimit;
        query.preparingPersonId = preparingPersonId;
        query.packagingPersonId = packagingPersonId;
        query.deliveryPersonId = deliveryPersonId;
        query.salesPersonId = salesPersonId;
        query.orderTakerPersonId = orderTakerPersonId;
        auto request = OrderWorkflowOrdersApi::listOrders(std::move(query));
        const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(request);
        if (reply.isFailure()) {
            fetched.failure = reply.error()->userMessage();
            break;
        }
        std::vector<Order> read;
        // The parser's exception becomes a failure text here, so it does not escape from the
        // awaited task.
        try {
            read = parseListOrdersResult(reply);
        } catch (const std::exception& error) {
            fetched.failure = QString::fromUtf8(error.what());
            break;
        }
        const size_t listed = read.size();
        std::move(read.begin(), read.end(), std::back_inserter(fetched.orders));
        const boost::json::object& data = reply.data()->get();
        bool hasNext = false;
        // The reply's own paging record decides when present. Without it a full page suggests
        // another: 100 orders lead to one more request, 37 end the loop.
        if (const auto* paging = data.if_contains("__workflowPagination"); paging && paging->is_object())
            hasNext = remote::ApiPagination::fromMap(paging->get_object()).hasNext;
        else
            hasNext = listed >= size_t(kPageLimit);
        if (!hasNext)
            break;
    }
    co_return fetched;
}
