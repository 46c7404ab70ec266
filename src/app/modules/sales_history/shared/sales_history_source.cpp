/*
 * Reads a business's finished sales over a window through the POS order listing and turns them
 * into a sales history's list. The reply is converted order by order, passed through a
 * FinishedOrderCollector made for that one load, checked again against the staff filter and sorted
 * newest first. The collector remembers the numbers and ids it accepted, so the order of the
 * offers decides which copy of a sale stays. A failed read comes back as error text in the load,
 * with no orders.
 */
#include "app/modules/sales_history/shared/sales_history_source.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include <boost/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace sales_history_rest {
namespace {

const QString kDelivered = QStringLiteral("DELIVERED");
const QString kRefunded = QStringLiteral("REFUNDED");
constexpr int kMaxOrders = 5000;

} // namespace
} // namespace sales_history_rest

bool FinishedOrderCollector::offer(const Order& order)
{
    const QString state = OrderWorkStatusUtils::normalize(order.currentState);
    if (state != sales_history_rest::kDelivered && state != sales_history_rest::kRefunded)
        return false;
    const QString source = order.sourceOrderId.trimmed();
    const QString id = order.id.trimmed();
    // Both kinds of id share one set, so after an order with id "a" and source "b", one whose
    // source is "a" is refused. A number of 0 or below and a blank id never match, so orders
    // lacking them aren't taken for copies of each other.
    if ((order.serialNo > 0 && m_serials.count(order.serialNo)) || (!source.isEmpty() && m_ids.count(source))
        || (!id.isEmpty() && m_ids.count(id)))
        return false;
    if (order.serialNo > 0)
        m_serials.insert(order.serialNo);
    if (!source.isEmpty())
        m_ids.insert(source);
    if (!id.isEmpty())
        m_ids.insert(id);
    return true;
}

QCoro::Task<SalesHistorySource::Load> RestSalesHistorySource::delivered(QString businessId, QDateTime from, QDateTime to,
                                                                        SalesStaffFilter staff)
{
    Load out;
    businessId = businessId.trimmed();
    const QString salesPersonId = staff.salesPersonId.trimmed();
    const QString orderTakerId = staff.orderTakerPersonId.trimmed();
    // Without a business there is nothing to read: the history is empty.
    if (businessId.isEmpty())
        co_return out;
    jsonio::Object query;
    query["status"] = "completed,refunded";
    // The bounds go out in UTC with milliseconds, whatever zone they arrive in, so a window
    // closing in a day's last second keeps its fraction.
    query["createdFrom"] = jsonio::toJsonString(from.toUTC().toString(Qt::ISODateWithMs));
    query["createdTo"] = jsonio::toJsonString(to.toUTC().toString(Qt::ISODateWithMs));
    if (!salesPersonId.isEmpty())
        query["cashierId"] = jsonio::toJsonString(salesPersonId);
    if (!orderTakerId.isEmpty())
        query["orderTakerPersonId"] = jsonio::toJsonString(orderTakerId);
    PosOrderListFilter filter{jsonio::JsonMap(std::move(query)), true};
    auto request = PosOrderApi::listAll(businessId, std::move(filter), 50, sales_history_rest::kMaxOrders);
    const auto reply = co_await std::move(request);
    // A success without data counts as a failure too, and a blank message gets the general text,
    // so a failed load never has an empty error and can't pass for a period without sales.
    if (reply.isFailure() || !reply.data()) {
        const QString message = reply.isFailure() ? reply.error()->userMessage().trimmed() : QString();
        out.error = message.isEmpty() ? QStringLiteral("Failed to load sales history.") : message;
        co_return out;
    }
    out.truncated = reply.data()->truncated;
    const Business business = BusinessContext::getDefaultBusiness();
    const User user = Session::getLoggedInUser();
    FinishedOrderCollector collector;
    for (const PosOrder& pos : reply.data()->items) {
        Order converted = PosOrderWorkflowAdapter::toClientOrderPattern(pos, business, user);
        // The offer comes before the staff checks, so the first copy of a sale settles it even
        // when those checks then drop it.
        if (!collector.offer(converted))
            continue;
        if (!salesPersonId.isEmpty() && converted.salesPersonInfo.id.trimmed() != salesPersonId)
            continue;
        // An order taker's sales are those they took, and those they sold themselves.
        if (!orderTakerId.isEmpty() && converted.orderTakerPersonInfo.id.trimmed() != orderTakerId
            && converted.salesPersonInfo.id.trimmed() != orderTakerId)
            continue;
        out.orders.push_back(std::move(converted));
    }
    // Orders of the same time go by the higher number; those equal in both keep the listing's
    // order.
    std::stable_sort(out.orders.begin(), out.orders.end(), [](const Order& a, const Order& b) {
        if (a.createdDate != b.createdDate)
            return a.createdDate > b.createdDate;
        return a.serialNo > b.serialNo;
    });
    co_return out;
}
