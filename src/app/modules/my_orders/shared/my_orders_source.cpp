/*
 * Reads one page of a receiver's orders through the REST API and turns both a refused request and
 * an unreadable payload into the page's error text, with no orders and no further page.
 */
#include "app/modules/my_orders/shared/my_orders_source.h"

#include "app/base/json/json_write.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include <stdexcept>

QCoro::Task<MyOrdersSource::Page> RestMyOrdersSource::page(QString receiverId, QString cursor)
{
    Page out;
    jsonio::Object query;
    query["receiverId"] = jsonio::str(receiverId);
    query["limit"] = kPageSize;
    query["view"] = "summary";
    // The first page is asked for by leaving the key out, not by sending it blank.
    if (!cursor.isEmpty())
        query["lastOrderDocId"] = jsonio::str(cursor);
    auto request = OrderWorkflowOrdersApi::legacyGetOrdersByReceiver(jsonio::JsonMap(std::move(query)));
    const LegacyOrdersResponse reply = co_await std::move(request);
    if (!reply.success) {
        out.error = reply.message;
        co_return out;
    }
    try {
        out.orders = RoleScopedOrderListFetch::parseOrdersPayload(reply.data);
    } catch (const std::exception& error) {
        out.error = QString::fromUtf8(error.what());
        co_return out;
    }
    const auto* more = reply.data.get().if_contains("hasMore");
    // A missing or non-boolean value counts as false, so paging stops rather than asking on
    // without end.
    out.hasMore = more && more->is_bool() && more->get_bool();
    co_return out;
}
